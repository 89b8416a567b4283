/*
 * Drives the dialog that takes this computer off its account, turning clicks into service requests
 * and their answers into ok() or canceled(). In the normal form a click on Deregister sends a
 * login, whose completion sends the deregistration; with the warning visible the click sends the
 * deregistration directly. Each request is preceded by await() and its answer claimed by take(),
 * so a report that is not awaited here is ignored. Success closes the dialog and emits ok(), while
 * a cancellation travels through the dialog's rejected signal to canceled(). The buttons stay
 * disabled from the request until a failure or the next show() enables them.
 */
#include "DeregisterPresenter.h"

#include "DeregisterComputerDialog.h"
#include "FocusRules.h"
#include "OSUtilities.h"
#include "ServiceErrorMessages.h"
#include "WebPages.h"
#include "Wiring.h"
#include "framework/Plugin.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace OrbelPlayerX {
namespace {

// The refused deregistration's message sends the user to the customer support link. It shows in
// not-my-account mode; in the normal form the not-my-account link is the way to it.
QWidget* wayToCustomerSupport(IDeregisterComputerDialog* dialog)
{
    // isHidden() asks about the label's own state, whereas isVisible() would also be false
    // whenever the dialog itself is not on screen.
    QLabel* const support = dialog->customerSupportLinkLabel();
    return support->isHidden() ? dialog->notMyAccountLinkLabel() : support;
}

} // namespace

DeregisterPresenter::DeregisterPresenter(Ulvo::PluginContext* context)
    : QObject(nullptr)
    , m_dialog(new DeregisterComputerDialog)
    , m_loginAnswer(SIGNAL(loginComplete()), SLOT(serviceLoginComplete()))
    , m_deregistrationAnswer(SIGNAL(deregisterDesktopComplete()), SLOT(serviceDeregisterDesktopComplete()))
{
    connectDialog();
    // Last, as it keeps nothing when it fails: the members alone then give back what was built.
    Wiring::acquireTrovaServices(context, this, m_servicesPlugin, m_services);
}

DeregisterPresenter::~DeregisterPresenter()
{
    Wiring::releaseTrovaServices(m_servicesPlugin, m_services);
}

void DeregisterPresenter::connectDialog()
{
    connect(m_dialog->cancelButton(), &QPushButton::clicked, this, &DeregisterPresenter::serviceCancelButton);
    // Escape and the window's close button arrive here too, and serviceCancelButton merely rejects
    // the dialog, so canceled() has this one source.
    connect(m_dialog.get(), &QDialog::rejected, this, &DeregisterPresenter::serviceRejected);
    connect(m_dialog->deregisterButton(), &QPushButton::clicked, this,
            &DeregisterPresenter::serviceDeregisterButton);
    for (QLabel* link : {m_dialog->notMyAccountLinkLabel(), m_dialog->customerSupportLinkLabel(),
                         m_dialog->registrationLimitsLinkLabel()}) {
        connect(link, &QLabel::linkActivated, this, &DeregisterPresenter::serviceLinkActivated);
    }
    connect(m_dialog->forgotPasswordButton(), &QPushButton::clicked, this,
            &DeregisterPresenter::serviceForgotPasswordButton);
}

// Undoes what an earlier run may have left: not-my-account mode disables both inputs and swaps the
// links, and a finished or refused deregistration leaves its button disabled.
void DeregisterPresenter::show(QString email)
{
    m_dialog->userInput()->setEnabled(email.isEmpty());
    m_dialog->customerSupportLinkLabel()->hide();
    m_dialog->registrationLimitsLinkLabel()->hide();
    m_dialog->notMyAccountLinkLabel()->show();
    // Hiding the warning also ends not-my-account mode, because serviceDeregisterButton reads the
    // mode from it.
    m_dialog->warningLabel()->hide();
    m_dialog->passwordInput()->setEnabled(true);
    m_dialog->deregisterButton()->setEnabled(true);
    m_dialog->cancelButton()->setEnabled(true);
    m_dialog->showModal(email);
}

void DeregisterPresenter::serviceRejected()
{
    emit canceled();
}

void DeregisterPresenter::serviceCancelButton()
{
    m_dialog->rejectDialog();
}

void DeregisterPresenter::serviceLinkActivated(QString link)
{
    // Three labels share this slot, told apart by the link's target text; an unknown target does
    // nothing.
    if (link == QLatin1String("not_my_account")) {
        enterNotMyAccountMode();
    } else if (link == QLatin1String("registration_limits")) {
        WebPages::openInPlayerLanguage(WebPages::computerRegistrationLimitsPage());
    } else if (link == QLatin1String("customer_support")) {
        WebPages::openInPlayerLanguage(customerSupportPage());
    }
}

void DeregisterPresenter::serviceForgotPasswordButton()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::ForgotPasswordUrl));
}

void DeregisterPresenter::serviceDeregisterButton()
{
    const std::string email = m_dialog->userInput()->text().toStdString();
    const std::string password = m_dialog->passwordInput()->text().toStdString();
    m_dialog->setErrorText(QString());
    // With the warning visible the fields are not checked and no login is sent. Otherwise both
    // must be filled: an e-mail with an empty password sends nothing, shows the error text and
    // leaves the buttons enabled.
    if (m_dialog->warningLabel()->isVisible()) {
        setButtonsEnabled(false);
        requestDeregistration();
    } else if (!email.empty() && !password.empty()) {
        setButtonsEnabled(false);
        // The wait starts before the request goes out, so that the answer cannot come before there
        // is a connection to receive it.
        m_loginAnswer.await(m_services, this);
        m_services->login(email, password);
    } else {
        FocusRules::onFirstEmpty({m_dialog->userInput(), m_dialog->passwordInput()});
        m_dialog->setErrorText(ServiceErrorMessages::invalidValuesMessage());
    }
}

// The buttons are still disabled from the click and stay so through the second request.
void DeregisterPresenter::serviceLoginComplete()
{
    if (m_loginAnswer.take()) {
        requestDeregistration();
    }
}

void DeregisterPresenter::requestDeregistration()
{
    m_deregistrationAnswer.await(m_services, this);
    m_services->deregisterDesktop();
}

void DeregisterPresenter::serviceDeregisterDesktopComplete()
{
    if (m_deregistrationAnswer.take()) {
        deregistered();
    }
}

// The failure report reaches every receiver of the services, whoever sent the request: only a failure of a
// request this presenter is waiting for is its to handle.
void DeregisterPresenter::serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                         TrovaServicesInterface::TrovaServicesError error, std::string, int)
{
    // The type is tested before take(), so a failure of another kind does not use up the wait. The
    // buttons are enabled before the handler runs, because it may move the focus to Deregister,
    // which cannot take it while disabled, or disable that button again.
    if (serviceType == TrovaServicesInterface::Login && m_loginAnswer.take()) {
        setButtonsEnabled(true);
        loginFailed(error);
    } else if (serviceType == TrovaServicesInterface::DeregisterDesktop && m_deregistrationAnswer.take()) {
        setButtonsEnabled(true);
        deregisterDesktopFailed(error);
    }
}

void DeregisterPresenter::loginFailed(TrovaServicesInterface::TrovaServicesError error)
{
    switch (error) {
    case TrovaServicesInterface::NotRegistered:
        // Nothing left to deregister.
        m_dialog->acceptDialog();
        emit ok();
        break;
    // The dialog's rejected signal leads to canceled(); emitting it here as well would answer the
    // flow twice.
    case TrovaServicesInterface::RequestCanceled:
        m_dialog->rejectDialog();
        break;
    default:
        FocusRules::afterLoginFailure(error, m_dialog->passwordInput(), m_dialog->deregisterButton());
        m_dialog->setErrorText(ServiceErrorMessages::forLoginFailure(error));
        break;
    }
}

void DeregisterPresenter::deregisterDesktopFailed(TrovaServicesInterface::TrovaServicesError error)
{
    switch (error) {
    case TrovaServicesInterface::WrongPassword:
    case TrovaServicesInterface::UnknownAccount:
        FocusRules::moveTo(wayToCustomerSupport(m_dialog.get()));
        m_dialog->setErrorText(QObject::tr(
            "Could not deregister using previous user's credentials. Visit customer support link below."));
        // Disabled after the focus has left it, so that the focus is not pushed on to an unrelated
        // control. It stays disabled until the next show(), while Cancel remains usable.
        m_dialog->deregisterButton()->setEnabled(false);
        break;
    // A computer that is no longer registered has reached the flow's goal, so this failure ends as
    // a success does, logout included.
    case TrovaServicesInterface::NotRegistered:
        deregistered();
        break;
    case TrovaServicesInterface::RequestCanceled:
        m_dialog->rejectDialog();
        break;
    // The user may try again: in the normal form the next click logs in anew, in not-my-account
    // mode it repeats just the deregistration.
    default:
        FocusRules::moveTo(m_dialog->deregisterButton());
        m_dialog->setErrorText(ServiceErrorMessages::networkTroubleMessage());
        break;
    }
}

// The session goes before ok() is emitted, because the plug-in answers ok() with a new device
// status query.
void DeregisterPresenter::deregistered()
{
    m_services->logout();
    m_dialog->acceptDialog();
    emit ok();
}

void DeregisterPresenter::enterNotMyAccountMode()
{
    m_dialog->userInput()->setEnabled(false);
    m_dialog->passwordInput()->setEnabled(false);
    m_dialog->customerSupportLinkLabel()->show();
    m_dialog->registrationLimitsLinkLabel()->show();
    // The link that was followed goes; what the user reads next is the warning and the help links below it.
    // The focus moves first, so that it does not pass through the controls in between.
    FocusRules::moveTo(m_dialog->registrationLimitsLinkLabel());
    m_dialog->notMyAccountLinkLabel()->hide();
    // With its text, so that a screen reader speaks the warning as it appears.
    m_dialog->setWarningText(QObject::tr(
        "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a 12-month period. You should only deregister if you cannot retrieve the password from the account that this computer is currently registered to."));
    // This switches the mode: from now on Deregister skips the login.
    m_dialog->warningLabel()->show();
}

void DeregisterPresenter::setButtonsEnabled(bool enabled)
{
    // Before the buttons are disabled: the focus must not pass from one of them to an unrelated control.
    m_dialog->setBusy(!enabled);
    m_dialog->deregisterButton()->setEnabled(enabled);
    m_dialog->cancelButton()->setEnabled(enabled);
}

QString DeregisterPresenter::customerSupportPage()
{
    switch (OSUtilities::getPlatform()) {
    case OSUtilities::Mac:
        return WebPages::supportPage(QStringLiteral("/orbel/mac/player/support"));
    case OSUtilities::Windows:
        return WebPages::supportPage(QStringLiteral("/orbel/windows/player/support"));
    default:
        return WebPages::homePage();
    }
}

} // namespace OrbelPlayerX
