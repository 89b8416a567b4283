#include "RegisterPresenter.h"

#include "AccountLoginDialog.h"
#include "FocusRules.h"
#include "OSUtilities.h"
#include "PluginHold.h"
#include "ServiceErrorMessages.h"
#include "WebPages.h"
#include "Wiring.h"
#include "framework/Plugin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <utility>

namespace OrbelPlayerX {

RegisterPresenter::RegisterPresenter(Ulvo::PluginContext* context)
    : QObject(nullptr)
    , m_dialog(new AccountLoginDialog)
    , m_loginAnswer(SIGNAL(loginComplete()), SLOT(serviceLoginComplete()))
    , m_registrationAnswer(SIGNAL(registerDesktopComplete()), SLOT(serviceRegisterDesktopComplete()))
{
    connectDialog();
    // Last, as it keeps nothing when it fails: the members alone then give back what was built.
    Wiring::acquireTrovaServices(context, this, m_servicesPlugin, m_services);
}

RegisterPresenter::~RegisterPresenter()
{
    Wiring::releaseTrovaServices(m_servicesPlugin, m_services);
}

void RegisterPresenter::connectDialog()
{
    connect(m_dialog->submitButton(), &QPushButton::clicked, this, &RegisterPresenter::serviceSubmitButton);
    connect(m_dialog.get(), &QDialog::rejected, this, &RegisterPresenter::serviceRejected);
    connect(m_dialog->cancelButton(), &QPushButton::clicked, this, &RegisterPresenter::serviceCancelButton);
    connect(m_dialog->learnMoreLabel(), &QLabel::linkActivated, this, &RegisterPresenter::linkClicked);
    connect(m_dialog->createAccountButton(), &QPushButton::clicked, this,
            &RegisterPresenter::createAccountClicked);
    connect(m_dialog->forgotPasswordButton(), &QPushButton::clicked, this,
            &RegisterPresenter::forgotPasswordClicked);
}

void RegisterPresenter::setOwner(Ulvo::Plugin* owner)
{
    m_owner = owner;
}

void RegisterPresenter::show()
{
    m_dialog->showModal();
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

// The failure report reaches every receiver of the services, whoever sent the request: only a failure of a
// request this presenter is waiting for is its to handle.
void RegisterPresenter::serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                       TrovaServicesInterface::TrovaServicesError error, std::string text,
                                       int)
{
    if (serviceType == TrovaServicesInterface::Login && m_loginAnswer.take()) {
        setButtonsEnabled(true);
        loginFailed(error);
    } else if (serviceType == TrovaServicesInterface::RegisterDesktop && m_registrationAnswer.take()) {
        setButtonsEnabled(true);
        registerDesktopFailed(error, text);
    }
}

void RegisterPresenter::loginFailed(TrovaServicesInterface::TrovaServicesError error)
{
    if (error == TrovaServicesInterface::RequestCanceled) {
        m_dialog->rejectDialog();
    } else {
        FocusRules::afterLoginFailure(error, m_dialog->passwordInput(), m_dialog->submitButton());
        m_dialog->setErrorText(ServiceErrorMessages::forLoginFailure(error));
    }
}

void RegisterPresenter::registerDesktopFailed(TrovaServicesInterface::TrovaServicesError error,
                                              const std::string& text)
{
    switch (error) {
    case TrovaServicesInterface::FlipConfirmationNeeded:
        showAnswering(m_flipConfirmPresenter, &RegisterPresenter::serviceFlipConfirmOk,
                      &RegisterPresenter::serviceFlipConfirmCanceled, text);
        break;
    case TrovaServicesInterface::FlipLimitReached:
        showAnswering(m_flipDeviceLimitReachedPresenter, &RegisterPresenter::serviceFlipLimitOk,
                      &RegisterPresenter::serviceFlipLimitOk, text);
        break;
    case TrovaServicesInterface::DeviceLimitReached:
        showAnswering(m_deviceLimitReachedPresenter, &RegisterPresenter::serviceDeviceLimitConfirmOk,
                      &RegisterPresenter::serviceDeviceLimitConfirmOk, text);
        break;
    case TrovaServicesInterface::RequestCanceled:
        m_dialog->rejectDialog();
        break;
    default:
        // As for a failed login: the user is never left with enabled buttons and no word of what happened.
        FocusRules::moveTo(m_dialog->submitButton());
        m_dialog->setErrorText(ServiceErrorMessages::networkTroubleMessage());
        break;
    }
}

// Shows a sub-presenter's dialog; its first answer reaches `onOk` or `onCanceled`. A sub-dialog's answer
// can lead to another at once (a confirmed flip whose registration fails inside the call); that one is shown
// when the first has closed, as the first's modal loop is still running.
template <class SubPresenter>
void RegisterPresenter::showAnswering(SubPresenter& presenter, void (RegisterPresenter::*onOk)(),
                                      void (RegisterPresenter::*onCanceled)(), const std::string& text)
{
    if (m_subDialogOpen) {
        m_nextSubDialog = [=, &presenter] { showAnswering(presenter, onOk, onCanceled, text); };
        return;
    }
    // Ends last: a release of the owner inside the dialog deletes this presenter once the hold ends.
    const PluginHold hold(m_owner);
    connect(&presenter, &SubPresenter::ok, this, onOk);
    connect(&presenter, &SubPresenter::canceled, this, onCanceled);
    m_subDialogOpen = true;
    presenter.show(text);
    m_subDialogOpen = false;
    if (m_nextSubDialog) {
        std::exchange(m_nextSubDialog, nullptr)();
    }
}

void RegisterPresenter::serviceCancelButton()
{
    m_dialog->rejectDialog();
}

void RegisterPresenter::serviceSubmitButton()
{
    const std::string email = m_dialog->emailInput()->text().toStdString();
    const std::string password = m_dialog->passwordInput()->text().toStdString();
    m_dialog->setErrorText(QString());
    if (email.empty() || password.empty()) {
        FocusRules::onFirstEmpty({m_dialog->emailInput(), m_dialog->passwordInput()});
        m_dialog->setErrorText(ServiceErrorMessages::invalidValuesMessage());
        return;
    }
    m_loginAnswer.await(m_services, this);
    setButtonsEnabled(false);
    m_services->login(email, password);
}

// A registration still under way, or the flip or limit dialog it led to, answers for this login too: a
// second registration would open a second such dialog while the first runs.
void RegisterPresenter::serviceLoginComplete()
{
    if (m_loginAnswer.take() && !m_registrationAnswer.isAwaited() && !m_subDialogOpen) {
        requestRegistration(false);
    }
}

void RegisterPresenter::requestRegistration(bool forceFlip)
{
    m_registrationAnswer.await(m_services, this);
    m_services->registerDesktop(forceFlip);
}

void RegisterPresenter::serviceRegisterDesktopComplete()
{
    if (m_registrationAnswer.take()) {
        m_dialog->acceptDialog();
        emit ok();
    }
}

void RegisterPresenter::serviceRejected()
{
    emit canceled();
}

void RegisterPresenter::serviceFlipConfirmOk()
{
    stopListeningTo(&m_flipConfirmPresenter);
    // The buttons stay usable while the registration is repeated, so the dialog does not say that it waits:
    // a submit now logs in again.
    requestRegistration(true);
}

void RegisterPresenter::serviceFlipConfirmCanceled()
{
    stopListeningTo(&m_flipConfirmPresenter);
    m_services->logout();
    m_dialog->rejectDialog();
}

void RegisterPresenter::serviceDeviceLimitConfirmOk()
{
    stopListeningTo(&m_deviceLimitReachedPresenter);
    m_dialog->acceptDialog();
    emit canceled();
}

void RegisterPresenter::serviceFlipLimitOk()
{
    stopListeningTo(&m_flipDeviceLimitReachedPresenter);
    m_services->logout();
    m_dialog->acceptDialog();
    emit ok();
}

void RegisterPresenter::stopListeningTo(QObject* subPresenter)
{
    disconnect(subPresenter, nullptr, this, nullptr);
}

void RegisterPresenter::setButtonsEnabled(bool enabled)
{
    // Before the buttons are disabled: the focus must not pass from one of them to an unrelated control.
    m_dialog->setBusy(!enabled);
    m_dialog->submitButton()->setEnabled(enabled);
    m_dialog->cancelButton()->setEnabled(enabled);
}

} // namespace OrbelPlayerX
