#pragma once

#include "DeviceLimitReachedPresenter.h"
#include "FlipConfirmPresenter.h"
#include "FlipDeviceLimitReachedPresenter.h"
#include "TrovaServicesInterface.h"

#include <QObject>
#include <QString>

#include <memory>
#include <string>

namespace Ulvo {
class Plugin;
class PluginContext;
} // namespace Ulvo

namespace OrbelPlayerX {

class IAccountLoginDialog;

// The flow that registers this computer to the user's account: log in, register, and on the services'
// answer finish, confirm a flip, report a limit or show a message. The flow's progress lives only in the
// open dialogs and in the connections to the pending answers.
class RegisterPresenter : public QObject
{
    Q_OBJECT

public:
    // Throws CannotInitializeException when the account services cannot be reached.
    explicit RegisterPresenter(Ulvo::PluginContext* context);
    ~RegisterPresenter() override;

    // Runs the login dialog; ok() or canceled() is emitted before this returns.
    void show();

signals:
    void ok();
    void canceled();

public slots:
    void linkClicked(QString link);
    void createAccountClicked();
    void forgotPasswordClicked();
    void serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                        TrovaServicesInterface::TrovaServicesError, std::string, int);
    void serviceCancelButton();
    void serviceSubmitButton();
    void serviceLoginComplete();
    void serviceRegisterDesktopComplete();
    void serviceRejected();
    void serviceFlipConfirmOk();
    void serviceFlipConfirmCanceled();
    void serviceDeviceLimitConfirmOk();
    void serviceFlipLimitOk();

private:
    RegisterPresenter(std::unique_ptr<IAccountLoginDialog> ownedDialog, Ulvo::PluginContext* context);

    void loginFailed(TrovaServicesInterface::TrovaServicesError error);
    void registerDesktopFailed(TrovaServicesInterface::TrovaServicesError error, const std::string& text);
    void setButtonsEnabled(bool enabled);
    void stopListeningTo(QObject* subPresenter);

    IAccountLoginDialog* dialog;
    Ulvo::Plugin* servicesPlugin;
    TrovaServicesInterface* services;
    Ulvo::PluginContext* context;
    FlipConfirmPresenter flipConfirmPresenter;
    FlipDeviceLimitReachedPresenter flipDeviceLimitReachedPresenter;
    DeviceLimitReachedPresenter deviceLimitReachedPresenter;
};

} // namespace OrbelPlayerX
