/*
 * Takes one plug-in object through its life against fake account services: load the library,
 * create, start, release, unload, in that order. Loading, creating and unloading return false on
 * failure and leave the reason in m_problem, while startup() and release() use the pointers from
 * create() unchecked. The fakes reply from a script, so the replies are set before the call that
 * makes the requests.
 */
#include "PluginHost.h"

#include "AccountViewInterface.h"
#include "CommonMenuBar.h"
#include "InterfaceIds.h"
#include "PlayerSetup.h"
#include "StartupInterface.h"

using KeshTest::ServiceAnswer;
using OrbelPlayerX::CommonMenuBar;
using OrbelPlayerX::PlayerSetup;

namespace {

// The cast from void* adjusts nothing, so Interface must be the very type the plug-in stores for
// this id. A nonzero result gives null.
template <class Interface>
Interface* interfaceOf(Ulvo::Plugin* plugin, const Ulvo::StandardString& id)
{
    void* out = nullptr;
    return plugin->getInterface(id, &out) == 0 ? static_cast<Interface*>(out) : nullptr;
}

} // namespace

PluginHost::PluginHost()
    : m_services(m_context.addFakeServices())
    , m_library(QStringLiteral(KESH_ACCOUNT_VIEW_PLUGIN_PATH), "_getPlugin")
{
    // Registered by the host first, the toolkit's type registry never points into the plug-in's library.
    KeshTest::registerServiceMetaTypes();
    // Both actions are members passed by address, so this host has to outlive their use.
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, &m_registerItem);
    PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, &m_deregisterItem);
}

bool PluginHost::loadLibrary()
{
    return m_library.load() || fail(m_library.problem());
}

bool PluginHost::unloadLibrary()
{
    // Comes after release(), because the plug-in object's code lives in the library.
    return m_library.unload() || fail(m_library.problem());
}

bool PluginHost::create()
{
    if (m_library.entry<GetPlugin>()(&m_context, &m_plugin) != 0 || !m_plugin) {
        return fail(QStringLiteral("_getPlugin handed out no plug-in"));
    }
    namespace Ids = OrbelPlayerX::InterfaceIds;
    m_accountView = interfaceOf<OrbelPlayerX::AccountViewInterface>(m_plugin, Ids::AccountView);
    m_startup = interfaceOf<OrbelPlayerX::StartupInterface>(m_plugin, Ids::Startup);
    // Nothing here calls the menu interface, so only its presence is checked and the pointer is
    // not kept.
    const bool offersMenu = interfaceOf<void>(m_plugin, Ids::Menu) != nullptr;
    return (m_accountView && m_startup && offersMenu) || fail(QStringLiteral("an interface is missing"));
}

void PluginHost::startup()
{
    m_services->script(QStringLiteral("queryDeviceStatus"), ServiceAnswer::deviceStatus({}, false));
    m_startup->startup();
}

void PluginHost::release()
{
    // The interface pointers came from this object and may dangle once it is released, so all
    // three are cleared together.
    m_plugin->release();
    m_plugin = nullptr;
    m_accountView = nullptr;
    m_startup = nullptr;
}

void PluginHost::answerRegistrationAndDeregistration(const std::string& email)
{
    // The order below is the order of the requests: login, register, status true, then login,
    // deregister, status false.
    m_services->setAccountEmail(email);
    m_services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
    m_services->script(QStringLiteral("registerDesktop"), ServiceAnswer::registerDesktopComplete());
    m_services->script(QStringLiteral("queryDeviceStatus"), ServiceAnswer::deviceStatus(email, true));
    m_services->script(QStringLiteral("login"), ServiceAnswer::loginComplete());
    m_services->script(QStringLiteral("deregisterDesktop"), ServiceAnswer::deregisterDesktopComplete());
    m_services->script(QStringLiteral("queryDeviceStatus"), ServiceAnswer::deviceStatus(email, false));
}

QStringList PluginHost::takeCalls()
{
    const QStringList calls = m_services->calls();
    m_services->clearCalls();
    return calls;
}

bool PluginHost::fail(const QString& problem)
{
    // Returning false lets callers write `done || fail(reason)`. A later success does not clear
    // the text, so it counts only right after a false result.
    m_problem = problem;
    return false;
}
