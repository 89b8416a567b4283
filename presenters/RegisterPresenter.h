#pragma once

#include "AwaitedAnswer.h"
#include "DeviceLimitReachedPresenter.h"
#include "FlipConfirmPresenter.h"
#include "FlipDeviceLimitReachedPresenter.h"
#include "IAccountLoginDialog.h"
#include "OwnedDialog.h"
#include "TrovaServicesInterface.h"

#include <QObject>
#include <QString>

#include <functional>
#include <string>

namespace Ulvo {
class Plugin;
class PluginContext;
} // namespace Ulvo

namespace OrbelPlayerX {

// The flow that registers this computer to the user's account: log in, register, and on the services'
// answer finish, confirm a flip, report a limit or show a message. The flow's progress lives only in the
// open dialogs and in the connections to the awaited answers: a completion or failure report of a request
// this presenter is not waiting for changes nothing.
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
    void connectDialog();
    void loginFailed(TrovaServicesInterface::TrovaServicesError error);
    void registerDesktopFailed(TrovaServicesInterface::TrovaServicesError error, const std::string& text);
    void requestRegistration(bool forceFlip);
    template <class SubPresenter>
    void showAnswering(SubPresenter& presenter, void (RegisterPresenter::*onOk)(),
                       void (RegisterPresenter::*onCanceled)(), const std::string& text);
    void stopListeningTo(QObject* subPresenter);
    void setButtonsEnabled(bool enabled);

    OwnedDialog<IAccountLoginDialog> m_dialog;
    Ulvo::Plugin* m_servicesPlugin = nullptr;
    TrovaServicesInterface* m_services = nullptr;
    FlipConfirmPresenter m_flipConfirmPresenter;
    FlipDeviceLimitReachedPresenter m_flipDeviceLimitReachedPresenter;
    DeviceLimitReachedPresenter m_deviceLimitReachedPresenter;
    AwaitedAnswer m_loginAnswer;
    AwaitedAnswer m_registrationAnswer;
    bool m_subDialogOpen = false;
    std::function<void()> m_nextSubDialog;
};

} // namespace OrbelPlayerX
