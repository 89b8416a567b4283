#include "RegisterPresenter.h"

#include "AccountLoginDialog.h"
#include "FocusRules.h"
#include "OSUtilities.h"
#include "ServiceErrorMessages.h"
#include "WebPages.h"
#include "Wiring.h"
#include "framework/Plugin.h"

#include <QLineEdit>
#include <QPushButton>

namespace OrbelPlayerX {
namespace {

// Shows a sub-presenter's dialog; its first answer reaches `okSlot` or `canceledSlot` of `receiver`.
template <class SubPresenter>
void showAnsweringTo(SubPresenter& presenter, QObject* receiver, const char* okSlot, const char* canceledSlot,
                     const std::string& text)
{
    Wiring::connectOrThrow(&presenter, SIGNAL(ok()), receiver, okSlot);
    Wiring::connectOrThrow(&presenter, SIGNAL(canceled()), receiver, canceledSlot);
    presenter.show(text);
}

} // namespace

RegisterPresenter::RegisterPresenter(Ulvo::PluginContext* context)
    : RegisterPresenter(std::make_unique<AccountLoginDialog>(), context)
{
    QObject::connect(dialog->submitButton(), SIGNAL(clicked()), this, SLOT(serviceSubmitButton()));
    QObject::connect(dialog, SIGNAL(rejected()), this, SLOT(serviceRejected()));
    QObject::connect(dialog->cancelButton(), SIGNAL(clicked()), this, SLOT(serviceCancelButton()));
    QObject::connect(dialog->learnMoreLabel(), SIGNAL(linkActivated(QString)), this,
                     SLOT(linkClicked(QString)));
    QObject::connect(dialog->createAccountButton(), SIGNAL(clicked()), this, SLOT(createAccountClicked()));
    QObject::connect(dialog->forgotPasswordButton(), SIGNAL(clicked()), this, SLOT(forgotPasswordClicked()));
    Wiring::acquireTrovaServices(context, servicesPlugin, services);
    Wiring::connectOrThrow(services, Wiring::ServiceFailureSignal, this, Wiring::ServiceFailureSlot);
}

// The argument keeps the dialog until the sub-presenters are built, so a sub-presenter that cannot be built
// does not leak it. Once this constructor has run the object counts as built, and a failure in the
// constructor above runs the destructor, which gives back the dialog and the services reference.
RegisterPresenter::RegisterPresenter(std::unique_ptr<IAccountLoginDialog> ownedDialog,
                                     Ulvo::PluginContext* context)
    : QObject(nullptr)
    , dialog(ownedDialog.get())
    , servicesPlugin(nullptr)
    , services(nullptr)
    , context(context)
{
    ownedDialog.release();
}

RegisterPresenter::~RegisterPresenter()
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
    Wiring::releaseTrovaServices(servicesPlugin, services);
}

void RegisterPresenter::show()
{
    dialog->showModal();
    // The flow may have ended while a request was pending, with both buttons still disabled.
    setButtonsEnabled(true);
}

void RegisterPresenter::linkClicked(QString link)
{
    if (link == QLatin1String("about_vod")) {
        WebPages::open(OSUtilities::appendLanguageCodeToURL(WebPages::webRoot()) +
                       QStringLiteral("/movies/register-your-device/"));
    }
}

void RegisterPresenter::createAccountClicked()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::CreateAccountUrl));
}

void RegisterPresenter::forgotPasswordClicked()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::ForgotPasswordUrl));
}

void RegisterPresenter::serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                       TrovaServicesInterface::TrovaServicesError error, std::string text,
                                       int)
{
    setButtonsEnabled(true);
    if (serviceType == TrovaServicesInterface::Login) {
        loginFailed(error);
    } else if (serviceType == TrovaServicesInterface::RegisterDesktop) {
        registerDesktopFailed(error, text);
    }
}

void RegisterPresenter::loginFailed(TrovaServicesInterface::TrovaServicesError error)
{
    QObject::disconnect(services, SIGNAL(loginComplete()), this, nullptr);
    if (error == TrovaServicesInterface::RequestCanceled) {
        dialog->rejectDialog();
    } else {
        FocusRules::afterLoginFailure(error, dialog->passwordInput(), dialog->submitButton());
        dialog->setErrorText(ServiceErrorMessages::forLoginFailure(error));
    }
}

void RegisterPresenter::registerDesktopFailed(TrovaServicesInterface::TrovaServicesError error,
                                              const std::string& text)
{
    QObject::disconnect(services, SIGNAL(registerDesktopComplete()), this, nullptr);
    switch (error) {
    case TrovaServicesInterface::FlipConfirmationNeeded:
        showAnsweringTo(flipConfirmPresenter, this, SLOT(serviceFlipConfirmOk()),
                        SLOT(serviceFlipConfirmCanceled()), text);
        break;
    case TrovaServicesInterface::FlipLimitReached:
        showAnsweringTo(flipDeviceLimitReachedPresenter, this, SLOT(serviceFlipLimitOk()),
                        SLOT(serviceFlipLimitOk()), text);
        break;
    case TrovaServicesInterface::DeviceLimitReached:
        showAnsweringTo(deviceLimitReachedPresenter, this, SLOT(serviceDeviceLimitConfirmOk()),
                        SLOT(serviceDeviceLimitConfirmOk()), text);
        break;
    case TrovaServicesInterface::RequestCanceled:
        dialog->rejectDialog();
        break;
    default:
        // As for a failed login: the user is never left with enabled buttons and no word of what happened.
        FocusRules::moveTo(dialog->submitButton());
        dialog->setErrorText(ServiceErrorMessages::networkTroubleMessage());
        break;
    }
}

void RegisterPresenter::serviceCancelButton()
{
    dialog->rejectDialog();
}

void RegisterPresenter::serviceSubmitButton()
{
    const std::string email = dialog->emailInput()->text().toStdString();
    const std::string password = dialog->passwordInput()->text().toStdString();
    dialog->setErrorText(QString());
    if (email.empty() || password.empty()) {
        FocusRules::onFirstEmpty({dialog->emailInput(), dialog->passwordInput()});
        dialog->setErrorText(ServiceErrorMessages::invalidValuesMessage());
        return;
    }
    Wiring::connectOrThrow(services, SIGNAL(loginComplete()), this, SLOT(serviceLoginComplete()));
    setButtonsEnabled(false);
    services->login(email, password);
}

void RegisterPresenter::serviceLoginComplete()
{
    QObject::disconnect(services, SIGNAL(loginComplete()), this, nullptr);
    Wiring::connectOrThrow(services, SIGNAL(registerDesktopComplete()), this,
                           SLOT(serviceRegisterDesktopComplete()));
    services->registerDesktop(false);
}

void RegisterPresenter::serviceRegisterDesktopComplete()
{
    QObject::disconnect(services, SIGNAL(registerDesktopComplete()), this, nullptr);
    dialog->acceptDialog();
    emit ok();
}

void RegisterPresenter::serviceRejected()
{
    emit canceled();
}

void RegisterPresenter::serviceFlipConfirmOk()
{
    stopListeningTo(&flipConfirmPresenter);
    Wiring::connectOrThrow(services, SIGNAL(registerDesktopComplete()), this,
                           SLOT(serviceRegisterDesktopComplete()));
    services->registerDesktop(true);
}

void RegisterPresenter::serviceFlipConfirmCanceled()
{
    stopListeningTo(&flipConfirmPresenter);
    services->logout();
    dialog->rejectDialog();
}

void RegisterPresenter::serviceDeviceLimitConfirmOk()
{
    stopListeningTo(&deviceLimitReachedPresenter);
    dialog->acceptDialog();
    emit canceled();
}

void RegisterPresenter::serviceFlipLimitOk()
{
    stopListeningTo(&flipDeviceLimitReachedPresenter);
    services->logout();
    dialog->acceptDialog();
    emit ok();
}

void RegisterPresenter::setButtonsEnabled(bool enabled)
{
    dialog->submitButton()->setEnabled(enabled);
    dialog->cancelButton()->setEnabled(enabled);
}

void RegisterPresenter::stopListeningTo(QObject* subPresenter)
{
    QObject::disconnect(subPresenter, SIGNAL(ok()), this, nullptr);
    QObject::disconnect(subPresenter, SIGNAL(canceled()), this, nullptr);
}

} // namespace OrbelPlayerX
