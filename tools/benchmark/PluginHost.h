#pragma once

#include "FakeTrovaServices.h"
#include "HostedLibrary.h"
#include "TestPluginContext.h"

#include <QAction>
#include <QString>

#include <string>

namespace OrbelPlayerX {
class AccountViewInterface;
class StartupInterface;
} // namespace OrbelPlayerX

// Hosts the built account view plug-in as a player does: loads its library with the system's loader, takes
// a plug-in from `_getPlugin` and its three interfaces, gives it the player's two menu items, and releases
// and unloads it again. The account services are fakes that answer inside each call.
class PluginHost
{
public:
    PluginHost();
    PluginHost(const PluginHost&) = delete;
    PluginHost& operator=(const PluginHost&) = delete;

    bool loadLibrary();
    bool unloadLibrary();
    bool isLibraryMapped() const { return m_library.isMapped(); }
    // _getPlugin and the three interfaces.
    bool create();
    // startup() with its status answer given inside the call.
    void startup();
    void release();
    // Scripts the answers to a whole registration, then a whole deregistration, with the account `email`.
    void answerRegistrationAndDeregistration(const std::string& email);
    // The services' requests since the last call, such as "login(...)" or "registerDesktop(false)".
    QStringList takeCalls();

    OrbelPlayerX::AccountViewInterface* accountView() const { return m_accountView; }
    QString problem() const { return m_problem; }

private:
    using GetPlugin = int (*)(Ulvo::PluginContext*, Ulvo::Plugin**);

    bool fail(const QString& problem);

    KeshTest::TestPluginContext m_context;
    KeshTest::FakeTrovaServices* m_services;
    HostedLibrary m_library;
    Ulvo::Plugin* m_plugin = nullptr;
    OrbelPlayerX::AccountViewInterface* m_accountView = nullptr;
    OrbelPlayerX::StartupInterface* m_startup = nullptr;
    QAction m_registerItem;
    QAction m_deregisterItem;
    QString m_problem;
};
