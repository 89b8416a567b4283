#pragma once

#include "AccountViewInterface.h"
#include "MenuInterface.h"
#include "StartupInterface.h"
#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"

#include <QString>

#include <string>

namespace OrbelPlayerX {

class RegisterPresenter;
class DeregisterPresenter;

// The account view plug-in: the host's reference-counted plug-in object, the player's menu controller and the
// flow control of the register and deregister flows.
class KeshAccountViewPlugin : public AccountViewInterface,
                              public MenuInterface,
                              public StartupInterface,
                              public Ulvo::Plugin
{
    Q_OBJECT

public:
    // Throws CannotInitializeException when the account services or a connection to them cannot be had.
    explicit KeshAccountViewPlugin(Ulvo::PluginContext* context);
    ~KeshAccountViewPlugin() override;

    int getInterface(const Ulvo::StandardString& id, void** out) override;
    QObject* menuObject() override;
    void startup() override;

signals:
    void startRegisterComputer(bool);
    void startDeregisterComputer(std::string);
    void startLogin(QString);
    void startLogout();
    void startConfirmFlip(std::string);
    void startFlipLimitReached(std::string);
    void startDeviceLimitReached(std::string);
    void userHasCanceled() override;
    void userHasAccepted() override;

public slots:
    void registerComputerMenuItemSelected() override;
    void deregisterComputerMenuItemSelected() override;
    void queryDeviceStatusSuccess(const std::string& email, bool registered);
    void registerPresenterCanceled();
    void registerPresenterOk();
    void deregisterPresenterComplete();
    void serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                        TrovaServicesInterface::TrovaServicesError, std::string, int) override;
    void manageDeviceMenuItemSelected();

private:
    static void registerMetaTypes();
    void releaseResources();
    bool endRegisterFlow();
    // Every status query of this object holds a reference on it until its answer arrives.
    void retainForStatusQuery();
    void releaseForStatusAnswer();
    void showRegisteredState(bool registered);

    Ulvo::Plugin* m_servicesPlugin = nullptr;
    TrovaServicesInterface* m_services = nullptr;
    RegisterPresenter* m_registerPresenter = nullptr;
    DeregisterPresenter* m_deregisterPresenter = nullptr;
    // Status queries issued by this object whose answers are still out: only those give a reference back.
    int m_pendingStatusQueries = 0;
};

} // namespace OrbelPlayerX
