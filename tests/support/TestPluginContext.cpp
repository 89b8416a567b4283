/*
 * Keeps the plug-in descriptions and fake services that a test puts into a context, and logs what
 * is asked of it. Descriptions belong to the context; a fake made here is released once, when the
 * context is destroyed.
 */
#include "TestPluginContext.h"

#include "FakeTrovaServices.h"

namespace KeshTest {

TestPluginContext::~TestPluginContext()
{
    // Runs before the members are destroyed, so the descriptions and lists still exist during each
    // release.
    for (FakeTrovaServices* services : m_ownedServices) {
        services->release();
    }
}

Ulvo::PluginInfo* TestPluginContext::addInfo(std::initializer_list<const char*> interfaces)
{
    // Held by pointer, so the address handed out stays valid when the vector grows.
    m_infos.push_back(std::make_unique<Ulvo::PluginInfo>());
    Ulvo::PluginInfo* info = m_infos.back().get();
    for (const char* id : interfaces) {
        info->interfaces.append(Ulvo::StandardString(id));
    }
    availablePlugins.append(info);
    return info;
}

void TestPluginContext::addLoaded(Ulvo::Plugin* plugin, Ulvo::PluginInfo* info)
{
    plugin->setPluginInfo(info);
    loadedPlugins.append(plugin);
}

FakeTrovaServices* TestPluginContext::addFakeServices()
{
    auto* services = new FakeTrovaServices(this);
    addLoaded(services, addInfo({"com.orbel.playerX.pluginInterface.TrovaServices"}));
    m_ownedServices.push_back(services);
    return services;
}

int TestPluginContext::loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out)
{
    loadRequests.append(info);
    // Without a loader the result is 3 and `out` is left untouched.
    return loader ? loader(info, out) : 3;
}

void TestPluginContext::pluginAboutToBeDeleted(Ulvo::Plugin* plugin)
{
    notifications.append({QStringLiteral("aboutToBeDeleted"), plugin});
}

void TestPluginContext::pluginDeleted(Ulvo::Plugin* plugin)
{
    notifications.append({QStringLiteral("deleted"), plugin});
    loadedPlugins.remove(plugin);
}

} // namespace KeshTest
