/*
 * Drives two plug-ins through their life: find the services, configure them, find the account
 * view, connect the player's menu to it, then call its startup(). A failed step goes through
 * stop(), the same teardown that a normal shut-down uses, so the plug-in pointers double as the
 * record of what has been acquired. A flow started from the menu is counted while it runs, and a
 * shut-down requested meanwhile is carried out when the count returns to zero. Service answers and
 * plug-in signals are copied into the activity log along the way.
 */
#include "PlayerHost.h"

#include "AccountViewInterface.h"
#include "ActivityLog.h"
#include "CommonMenuBar.h"
#include "DemoPluginContext.h"
#include "InterfaceIds.h"
#include "MenuInterface.h"
#include "PlayerSetup.h"
#include "StartupInterface.h"
#include "TrovaServicesControlInterface.h"
#include "TrovaServicesInterface.h"

#include <QAction>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTimer>

#include <string>

namespace DemoPlayer {
namespace {

using OrbelPlayerX::CommonMenuBar;
using OrbelPlayerX::PlayerSetup;
using Services = OrbelPlayerX::TrovaServicesInterface;
namespace InterfaceIds = OrbelPlayerX::InterfaceIds;

const Ulvo::StandardString ServicesControlId("com.orbel.playerX.pluginInterface.TrovaServicesControl");

// Returns null when the plug-in reports anything but 0. The pointer travels as void*, so Interface
// must be exactly the type the plug-in stored under this id; the compiler cannot check the cast.
template <class Interface>
Interface* interfaceOf(Ulvo::Plugin* plugin, const Ulvo::StandardString& id)
{
    void* out = nullptr;
    return plugin->getInterface(id, &out) == 0 ? static_cast<Interface*>(out) : nullptr;
}

QString nameOf(Ulvo::Plugin* plugin)
{
    return QString::fromStdString(plugin->pluginInfo()->identifier.toStdString());
}

} // namespace

PlayerHost::PlayerHost(DemoPluginContext& context, ActivityLog& log)
    : m_context(context)
    , m_log(log)
{
    // Keeps the newest problem for problemSuffix(), since findPlugin itself returns just a number.
    // The lambda holds this, so the destructor has to clear the reporter before the host is gone.
    m_context.setReporter([this](const QString& problem) {
        m_lastProblem = problem;
        m_log.add(QStringLiteral("host"), problem);
    });
}

PlayerHost::~PlayerHost()
{
    if (isRunning()) {
        stop();
    }
    m_context.setReporter({});
}

bool PlayerHost::start(const HostSettings& settings, const PlayerMenu& menu, QString* error)
{
    if (isRunning()) {
        *error = QStringLiteral("the plug-ins are already started");
        return false;
    }
    m_releaseTimeoutMs = settings.releaseTimeoutMs;
    m_lastProblem.clear();
    m_context.refreshAvailablePlugins();
    // The order matters: && stops at the first failure, with the error set by the step that
    // failed, and startup() runs only after the menu items have been handed over and connected.
    if (loadServices(settings, error) && loadAccountView(error) && wireMenu(menu, error)) {
        m_log.add(QStringLiteral("host"), QStringLiteral("startup()"));
        m_startup->startup();
        return true;
    }
    stop();
    return false;
}

bool PlayerHost::loadServices(const HostSettings& settings, QString* error)
{
    const Ulvo::PluginContext::PluginInterfaceFilter filter(InterfaceIds::TrovaServices);
    if (m_context.findPlugin(&m_servicesPlugin, filter, {}, true) != 0) {
        // Set back to null so that stop() does not release a plug-in the host never got.
        m_servicesPlugin = nullptr;
        *error = QStringLiteral("the account services cannot be loaded from %1%2")
                     .arg(m_context.pluginFolder(), problemSuffix());
        return false;
    }
    m_services = interfaceOf<Services>(m_servicesPlugin, InterfaceIds::TrovaServices);
    m_control = interfaceOf<OrbelPlayerX::TrovaServicesControlInterface>(m_servicesPlugin, ServicesControlId);
    // The plug-in pointer stays set on this failure, so the stop() in start() gives its reference
    // back.
    if (!m_services || !m_control) {
        *error = QStringLiteral("%1 does not offer the account services and their control")
                     .arg(nameOf(m_servicesPlugin));
        return false;
    }
    m_log.add(QStringLiteral("host"), QStringLiteral("loaded %1").arg(nameOf(m_servicesPlugin)));
    // The observer captures the log alone, not the host; releaseServices() removes it before the
    // plug-in is released.
    ActivityLog* const log = &m_log;
    m_control->setActivityObserver(
        [log](const QString& line) { log->add(QStringLiteral("services"), line); });
    QString fileError;
    if (!m_control->openAccountFile(settings.accountFile, &fileError)) {
        *error = QStringLiteral("cannot use the account file %1: %2").arg(settings.accountFile, fileError);
        return false;
    }
    m_control->setAnswerDelay(settings.answerDelayMs);
    m_control->setNetworkAvailable(settings.networkAvailable);
    m_control->setDeregistrationRefused(settings.deregistrationRefused);
    logServiceAnswers();
    return true;
}

bool PlayerHost::loadAccountView(QString* error)
{
    const Ulvo::PluginContext::PluginInterfaceFilter filter(InterfaceIds::AccountView);
    if (m_context.findPlugin(&m_accountViewPlugin, filter, {}, true) != 0) {
        m_accountViewPlugin = nullptr;
        *error = QStringLiteral("the account view cannot be loaded%1").arg(problemSuffix());
        return false;
    }
    m_accountView =
        interfaceOf<OrbelPlayerX::AccountViewInterface>(m_accountViewPlugin, InterfaceIds::AccountView);
    m_menu = interfaceOf<OrbelPlayerX::MenuInterface>(m_accountViewPlugin, InterfaceIds::Menu);
    m_startup = interfaceOf<OrbelPlayerX::StartupInterface>(m_accountViewPlugin, InterfaceIds::Startup);
    if (!m_accountView || !m_menu || !m_startup) {
        *error = QStringLiteral("%1 does not offer its account view, menu and start-up interfaces")
                     .arg(nameOf(m_accountViewPlugin));
        return false;
    }
    if (!logPluginSignals()) {
        *error = QStringLiteral("%1 lacks one of the player's signals").arg(nameOf(m_accountViewPlugin));
        return false;
    }
    m_log.add(QStringLiteral("host"), QStringLiteral("loaded %1").arg(nameOf(m_accountViewPlugin)));
    return true;
}

bool PlayerHost::wireMenu(const PlayerMenu& menu, QString* error)
{
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, menu.registerItem);
    PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, menu.deregisterItem);
    // The device item is not counted as a flow and so does not hold up a shut-down.
    const bool wired =
        connectMenuItem(menu.registerItem, SLOT(registerComputerMenuItemSelected()), true) &&
        connectMenuItem(menu.deregisterItem, SLOT(deregisterComputerMenuItemSelected()), true) &&
        connectMenuItem(menu.manageDevicesItem, SLOT(manageDeviceMenuItemSelected()), false);
    if (!wired) {
        *error = QStringLiteral("%1 lacks one of the menu slots").arg(nameOf(m_accountViewPlugin));
    }
    return wired;
}

// A flow runs modally inside the plug-in's slot; the connections around it tell the host when it has
// returned, since connections run in the order they were made.
bool PlayerHost::connectMenuItem(QAction* item, const char* slot, bool startsFlow)
{
    if (!item) {
        return true;
    }
    if (startsFlow) {
        // Recorded at once, so that unwireMenu() also removes it when the plug-in's slot turns out
        // to be missing.
        m_menuConnections.append(connect(item, &QAction::triggered, this, [this] { ++m_flowDepth; }));
    }
    const QMetaObject::Connection toPlugin = connect(item, SIGNAL(triggered()), m_menu->menuObject(), slot);
    if (!toPlugin) {
        return false;
    }
    m_menuConnections.append(toPlugin);
    if (startsFlow) {
        // Must be connected after the plug-in's slot. When Register is clicked, the depth goes
        // from 0 to 1, the slot runs its dialog and returns, then flowReturned() brings the depth
        // back to 0.
        m_menuConnections.append(connect(item, &QAction::triggered, this, &PlayerHost::flowReturned));
    }
    return true;
}

void PlayerHost::flowReturned()
{
    --m_flowDepth;
    // Only the outermost flow carries out a postponed shut-down: at depth 2, the first return
    // leaves 1 and nothing is released yet.
    if (m_flowDepth == 0 && m_shutDownPending) {
        shutDown();
    }
}

void PlayerHost::logServiceAnswers()
{
    // These connections all use this as their context object, which lets releaseServices() drop
    // them with a single disconnect.
    connect(m_services, &Services::loginComplete, this,
            [this] { logAnswer(QStringLiteral("loginComplete()")); });
    connect(m_services, &Services::registerDesktopComplete, this,
            [this] { logAnswer(QStringLiteral("registerDesktopComplete()")); });
    connect(m_services, &Services::deregisterDesktopComplete, this,
            [this] { logAnswer(QStringLiteral("deregisterDesktopComplete()")); });
    connect(m_services, &Services::queryDeviceStatusComplete, this,
            [this](const std::string& email, bool registered) {
                logAnswer(QStringLiteral("queryDeviceStatusComplete(\"%1\", %2)")
                              .arg(QString::fromStdString(email), registered ? "true" : "false"));
            });
    connect(m_services, &Services::serviceCallComplete, this,
            [this](Services::TrovaServiceType type, Services::TrovaServicesError failure,
                   const std::string& text, int code) {
                logAnswer(QStringLiteral("serviceCallComplete(type %1, error %2, \"%3\", %4)")
                              .arg(type)
                              .arg(failure)
                              .arg(QString::fromStdString(text))
                              .arg(code));
            });
}

void PlayerHost::logAnswer(const QString& text)
{
    m_log.add(QStringLiteral("signal"), text);
    emit servicesAnswered();
}

bool PlayerHost::logPluginSignals()
{
    QObject* const plugin = m_menu->menuObject();
    // The plug-in is known only as a QObject, so its signals are matched by name at run time. A
    // missing one makes connect() return an invalid connection, which counts as false and makes
    // start() fail.
    return connect(plugin, SIGNAL(userHasAccepted()), this, SLOT(userHasAccepted())) &&
           connect(plugin, SIGNAL(userHasCanceled()), this, SLOT(userHasCanceled()));
}

void PlayerHost::userHasAccepted()
{
    m_log.add(QStringLiteral("plug-in"), QStringLiteral("userHasAccepted()"));
}

void PlayerHost::userHasCanceled()
{
    m_log.add(QStringLiteral("plug-in"), QStringLiteral("userHasCanceled()"));
}

QString PlayerHost::registrationSummary() const
{
    // The summary is empty before the services are loaded and again after they are released.
    if (!m_services) {
        return QString();
    }
    std::string summary;
    m_services->getRegistrationSummary(summary);
    return QString::fromStdString(summary);
}

void PlayerHost::shutDown()
{
    if (!isRunning()) {
        return;
    }
    if (isFlowRunning()) {
        if (!m_shutDownPending) {
            m_log.add(QStringLiteral("host"),
                      QStringLiteral("shut-down waits until the running flow has returned"));
        }
        m_shutDownPending = true;
        return;
    }
    stop();
    m_log.add(QStringLiteral("host"), QStringLiteral("stopped"));
    emit stopped();
}

void PlayerHost::stop()
{
    // Teardown runs against the order of start(): the menu first, so that no click reaches a
    // plug-in being released, then the account view, then the services it may hold, and the
    // libraries last. Each helper copes with things that were never acquired, which makes this
    // usable after a start() that stopped halfway.
    m_shutDownPending = false;
    unwireMenu();
    const bool accountViewGone = releaseAccountView();
    // The services cannot go while a lingering account view still holds them.
    releaseServices(accountViewGone ? m_releaseTimeoutMs : 0);
    m_context.unloadUnusedPlugins();
}

void PlayerHost::unwireMenu()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_menuConnections)) {
        disconnect(connection);
    }
    m_menuConnections.clear();
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, nullptr);
    PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, nullptr);
}

bool PlayerHost::releaseAccountView()
{
    const bool gone =
        !m_accountViewPlugin ||
        releaseAndWait(m_accountViewPlugin, QStringLiteral("the account view"), m_releaseTimeoutMs);
    // Cleared even after a timeout: the host's reference has been given back, so it may no longer
    // use these pointers.
    m_accountViewPlugin = nullptr;
    m_accountView = nullptr;
    m_menu = nullptr;
    m_startup = nullptr;
    return gone;
}

void PlayerHost::releaseServices(int timeoutMs)
{
    // The observer and the connections are removed first, because the plug-in may already be
    // deleted once its reference is released.
    if (m_control) {
        m_control->setActivityObserver({});
    }
    if (m_services) {
        disconnect(m_services, nullptr, this, nullptr);
    }
    if (m_servicesPlugin) {
        releaseAndWait(m_servicesPlugin, QStringLiteral("the account services"), timeoutMs);
    }
    m_servicesPlugin = nullptr;
    m_services = nullptr;
    m_control = nullptr;
}

bool PlayerHost::releaseAndWait(Ulvo::Plugin* plugin, const QString& name, int timeoutMs)
{
    plugin->release();
    // With a timeout of 0 the deadline has already expired, so the loop is skipped and the plug-in
    // is checked just once.
    const QDeadlineTimer deadline(timeoutMs);
    QTimer tick;
    // The timer wakes the event loop every 10 ms; without it, WaitForMoreEvents could block past
    // the deadline when no other event arrives. User input is held back meanwhile.
    tick.start(10);
    while (m_context.isInstantiated(plugin) && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents);
    }
    // This compares the pointer without touching the object, so it can be asked after deletion;
    // referenceCount() below is reached only while the plug-in still exists.
    if (!m_context.isInstantiated(plugin)) {
        return true;
    }
    m_log.add(QStringLiteral("host"),
              QStringLiteral("%1 still holds %2 reference(s) of its own; its library stays loaded")
                  .arg(name)
                  .arg(plugin->referenceCount()));
    return false;
}

QString PlayerHost::problemSuffix() const
{
    // Adds nothing to the message when the context has reported no problem since start() cleared
    // the last one.
    return m_lastProblem.isEmpty() ? QString() : QStringLiteral(": ") + m_lastProblem;
}

} // namespace DemoPlayer
