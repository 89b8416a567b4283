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
    QLabel* const support = dialog->customerSupportLinkLabel();
    return support->isHidden() ? dialog->notMyAccountLinkLabel() : support;
}

} // namespace

DeregisterPresenter::DeregisterPresenter(Ulvo::PluginContext* context)
    : DeregisterPresenter(std::make_unique<DeregisterComputerDialog>(), context)
{
    Wiring::acquireTrovaServices(context, servicesPlugin, services);
    Wiring::connectOrThrow(services, Wiring::ServiceFailureSignal, this, Wiring::ServiceFailureSlot);
    Wiring::connectOrThrow(dialog->cancelButton(), SIGNAL(clicked()), this, SLOT(serviceCancelButton()));
    Wiring::connectOrThrow(dialog, SIGNAL(rejected()), this, SLOT(serviceRejected()));
    Wiring::connectOrThrow(dialog->deregisterButton(), SIGNAL(clicked()), this,
                           SLOT(serviceDeregisterButton()));
    Wiring::connectOrThrow(dialog->notMyAccountLinkLabel(), SIGNAL(linkActivated(QString)), this,
                           SLOT(serviceLinkActivated(QString)));
    Wiring::connectOrThrow(dialog->customerSupportLinkLabel(), SIGNAL(linkActivated(QString)), this,
                           SLOT(serviceLinkActivated(QString)));
    Wiring::connectOrThrow(dialog->forgotPasswordButton(), SIGNAL(clicked()), this,
                           SLOT(serviceForgotPasswordButton()));
    Wiring::connectOrThrow(dialog->registrationLimitsLinkLabel(), SIGNAL(linkActivated(QString)), this,
                           SLOT(serviceLinkActivated(QString)));
}

// Once this constructor has run the object counts as built, so a failure in the constructor above runs the
// destructor, which gives back the dialog and the services reference.
DeregisterPresenter::DeregisterPresenter(std::unique_ptr<IDeregisterComputerDialog> ownedDialog,
                                         Ulvo::PluginContext* context)
    : QObject(nullptr)
    , dialog(ownedDialog.release())
    , servicesPlugin(nullptr)
    , services(nullptr)
    , context(context)
{}

DeregisterPresenter::~DeregisterPresenter()
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
    Wiring::releaseTrovaServices(servicesPlugin, services);
}

void DeregisterPresenter::show(QString email)
{
    dialog->userInput()->setEnabled(email.isEmpty());
    dialog->customerSupportLinkLabel()->hide();
    dialog->registrationLimitsLinkLabel()->hide();
    dialog->notMyAccountLinkLabel()->show();
    dialog->warningLabel()->hide();
    dialog->passwordInput()->setEnabled(true);
    dialog->deregisterButton()->setEnabled(true);
    dialog->cancelButton()->setEnabled(true);
    dialog->showModal(email);
}

void DeregisterPresenter::serviceRejected()
{
    emit canceled();
}

void DeregisterPresenter::serviceCancelButton()
{
    dialog->rejectDialog();
}

void DeregisterPresenter::serviceLinkActivated(QString link)
{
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
    setButtonsEnabled(false);
    const std::string email = dialog->userInput()->text().toStdString();
    const std::string password = dialog->passwordInput()->text().toStdString();
    dialog->setErrorText(QString());
    if (dialog->warningLabel()->isVisible()) {
        Wiring::connectOrThrow(services, SIGNAL(deregisterDesktopComplete()), this,
                               SLOT(serviceDeregisterDesktopComplete()));
        services->deregisterDesktop();
    } else if (!email.empty() && !password.empty()) {
        Wiring::connectOrThrow(services, SIGNAL(loginComplete()), this, SLOT(serviceLoginComplete()));
        services->login(email, password);
    } else {
        setButtonsEnabled(true);
        FocusRules::onFirstEmpty({dialog->userInput(), dialog->passwordInput()});
        dialog->setErrorText(ServiceErrorMessages::invalidValuesMessage());
    }
}

void DeregisterPresenter::serviceLoginComplete()
{
    QObject::disconnect(services, SIGNAL(loginComplete()), this, nullptr);
    Wiring::connectOrThrow(services, SIGNAL(deregisterDesktopComplete()), this,
                           SLOT(serviceDeregisterDesktopComplete()));
    services->deregisterDesktop();
}

void DeregisterPresenter::serviceDeregisterDesktopComplete()
{
    QObject::disconnect(services, SIGNAL(deregisterDesktopComplete()), this, nullptr);
    deregistered();
}

void DeregisterPresenter::serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                         TrovaServicesInterface::TrovaServicesError error, std::string, int)
{
    setButtonsEnabled(true);
    if (serviceType == TrovaServicesInterface::Login) {
        loginFailed(error);
    } else if (serviceType == TrovaServicesInterface::DeregisterDesktop) {
        deregisterDesktopFailed(error);
    }
}

void DeregisterPresenter::loginFailed(TrovaServicesInterface::TrovaServicesError error)
{
    QObject::disconnect(services, SIGNAL(loginComplete()), this, nullptr);
    switch (error) {
    case TrovaServicesInterface::NotRegistered:
        // Nothing left to deregister.
        dialog->acceptDialog();
        emit ok();
        break;
    case TrovaServicesInterface::RequestCanceled:
        dialog->rejectDialog();
        break;
    default:
        FocusRules::afterLoginFailure(error, dialog->passwordInput(), dialog->deregisterButton());
        dialog->setErrorText(ServiceErrorMessages::forLoginFailure(error));
        break;
    }
}

void DeregisterPresenter::deregisterDesktopFailed(TrovaServicesInterface::TrovaServicesError error)
{
    QObject::disconnect(services, SIGNAL(deregisterDesktopComplete()), this, nullptr);
    switch (error) {
    case TrovaServicesInterface::WrongPassword:
    case TrovaServicesInterface::UnknownAccount:
        FocusRules::moveTo(wayToCustomerSupport(dialog));
        dialog->setErrorText(QObject::tr(
            "Could not deregister using previous user's credentials. Visit customer support link below."));
        dialog->deregisterButton()->setEnabled(false);
        break;
    case TrovaServicesInterface::NotRegistered:
        deregistered();
        break;
    case TrovaServicesInterface::RequestCanceled:
        dialog->rejectDialog();
        break;
    default:
        FocusRules::moveTo(dialog->deregisterButton());
        dialog->setErrorText(ServiceErrorMessages::networkTroubleMessage());
        break;
    }
}

void DeregisterPresenter::deregistered()
{
    services->logout();
    dialog->acceptDialog();
    emit ok();
}

void DeregisterPresenter::enterNotMyAccountMode()
{
    dialog->userInput()->setEnabled(false);
    dialog->passwordInput()->setEnabled(false);
    dialog->notMyAccountLinkLabel()->hide();
    dialog->customerSupportLinkLabel()->show();
    dialog->registrationLimitsLinkLabel()->show();
    dialog->warningLabel()->show();
    // The link that was followed is gone; what the user reads next is the warning and the help links below
    // it.
    FocusRules::moveTo(dialog->registrationLimitsLinkLabel());
    dialog->setWarningText(QObject::tr(
        "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in "
        "a "
        "12-month period. You should only deregister if you cannot retrieve the password from the account "
        "that this computer is currently registered to."));
}

void DeregisterPresenter::setButtonsEnabled(bool enabled)
{
    dialog->deregisterButton()->setEnabled(enabled);
    dialog->cancelButton()->setEnabled(enabled);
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
