#pragma once

#include "HostSettings.h"
#include "PlayerMenu.h"

#include <QMetaObject>
#include <QObject>
#include <QString>
#include <QVector>

class QAction;

namespace Ulvo {
class Plugin;
} // namespace Ulvo

namespace OrbelPlayerX {
class AccountViewInterface;
class MenuInterface;
class StartupInterface;
class TrovaServicesControlInterface;
class TrovaServicesInterface;
} // namespace OrbelPlayerX

namespace DemoPlayer {

class ActivityLog;
class DemoPluginContext;

// Starts and stops the plug-ins as the player does: the account services first, configured through their
// control interface, then the account view, whose menu slots it wires to the player's menu before it calls
// startup(). It takes one reference on each plug-in and gives both back at shut-down.
class PlayerHost : public QObject
{
    Q_OBJECT

public:
    PlayerHost(DemoPluginContext& context, ActivityLog& log);
    ~PlayerHost() override;

    // Returns false with the reason in `error`, leaving nothing loaded, when a plug-in or one of its
    // interfaces cannot be had or the account file cannot be used.
    bool start(const HostSettings& settings, const PlayerMenu& menu, QString* error);

    // Releases the account view, then the services, and unloads their libraries. While a flow runs (its
    // modal dialog is open) nothing is released until the menu slot that started it has returned.
    void shutDown();

    bool isRunning() const { return m_accountViewPlugin != nullptr; }
    bool isFlowRunning() const { return m_flowDepth > 0; }
    bool isShutDownPending() const { return m_shutDownPending; }
    Ulvo::Plugin* accountViewPlugin() const { return m_accountViewPlugin; }
    Ulvo::Plugin* servicesPlugin() const { return m_servicesPlugin; }
    QString registrationSummary() const;

signals:
    // The account services answered something; the registration may have changed.
    void servicesAnswered();
    void stopped();

private slots:
    void userHasAccepted();
    void userHasCanceled();

private:
    bool loadServices(const HostSettings& settings, QString* error);
    bool loadAccountView(QString* error);
    bool wireMenu(const PlayerMenu& menu, QString* error);
    bool connectMenuItem(QAction* item, const char* slot, bool startsFlow);
    void flowReturned();
    void logServiceAnswers();
    bool logPluginSignals();
    void logAnswer(const QString& text);
    void stop();
    void unwireMenu();
    // True when the account view is gone; it may live on while it holds references of its own.
    bool releaseAccountView();
    void releaseServices(int timeoutMs);
    // Gives back the host's reference and waits, up to the timeout, for the plug-in to be deleted.
    bool releaseAndWait(Ulvo::Plugin* plugin, const QString& name, int timeoutMs);
    QString problemSuffix() const;

    DemoPluginContext& m_context;
    ActivityLog& m_log;
    int m_releaseTimeoutMs = 0;
    Ulvo::Plugin* m_servicesPlugin = nullptr;
    OrbelPlayerX::TrovaServicesInterface* m_services = nullptr;
    OrbelPlayerX::TrovaServicesControlInterface* m_control = nullptr;
    Ulvo::Plugin* m_accountViewPlugin = nullptr;
    OrbelPlayerX::AccountViewInterface* m_accountView = nullptr;
    OrbelPlayerX::MenuInterface* m_menu = nullptr;
    OrbelPlayerX::StartupInterface* m_startup = nullptr;
    QVector<QMetaObject::Connection> m_menuConnections;
    int m_flowDepth = 0;
    bool m_shutDownPending = false;
    QString m_lastProblem;
};

} // namespace DemoPlayer
