#pragma once

#include "framework/PluginContext.h"

#include <QString>
#include <QVector>

#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace KeshTest {

class FakeTrovaServices;

// A host plug-in context to fill by hand: descriptions, loaded plug-ins, and a loader to stand in for the
// host's. It records every load request and deletion notification.
class TestPluginContext : public Ulvo::PluginContext
{
public:
    struct Notification
    {
        QString kind;
        Ulvo::Plugin* plugin;
        bool operator==(const Notification& other) const
        {
            return kind == other.kind && plugin == other.plugin;
        }
    };

    TestPluginContext() = default;
    ~TestPluginContext() override;

    // A description listing `interfaces`, owned by the context and appended to availablePlugins.
    Ulvo::PluginInfo* addInfo(std::initializer_list<const char*> interfaces);
    // Describes `plugin` with `info` and appends it to loadedPlugins; the caller keeps its reference.
    void addLoaded(Ulvo::Plugin* plugin, Ulvo::PluginInfo* info);
    // Account services offered by a loaded fake; the context holds the fake's first reference.
    FakeTrovaServices* addFakeServices();

    std::function<int(Ulvo::PluginInfo*, Ulvo::Plugin**)> loader;
    QVector<Ulvo::PluginInfo*> loadRequests;
    QVector<Notification> notifications;

    int refreshAvailablePlugins() override { return 0; }
    int loadPlugin(Ulvo::PluginInfo* info, Ulvo::Plugin** out) override;
    int unloadUnusedPlugins() override { return 0; }
    void pluginAboutToBeDeleted(Ulvo::Plugin* plugin) override;
    void pluginDeleted(Ulvo::Plugin* plugin) override;
    void flushDeferredDeletions() override {}

private:
    std::vector<std::unique_ptr<Ulvo::PluginInfo>> m_infos;
    std::vector<FakeTrovaServices*> m_ownedServices;
};

} // namespace KeshTest
