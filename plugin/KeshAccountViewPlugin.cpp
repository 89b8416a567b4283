#include "KeshAccountViewPlugin.h"

#include "CommonMenuBar.h"
#include "DeregisterPresenter.h"
#include "InterfaceIds.h"
#include "OSUtilities.h"
#include "RegisterPresenter.h"
#include "Wiring.h"

#include <QAction>
#include <QDesktopServices>
#include <QMetaType>
#include <QUrl>

#include <utility>

namespace OrbelPlayerX {

KeshAccountViewPlugin::KeshAccountViewPlugin(Ulvo::PluginContext* context)
    : Ulvo::Plugin(context)
{
    try {
        registerPresenter = new RegisterPresenter(context);
        deregisterPresenter = new DeregisterPresenter(context);
        registerMetaTypes();
        Wiring::acquireTrovaServices(context, servicesPlugin, services);
        Wiring::connectOrThrow(services, Wiring::ServiceFailureSignal, this, Wiring::ServiceFailureSlot);
        Wiring::connectOrThrow(services, SIGNAL(queryDeviceStatusComplete(const std::string&, bool)), this,
                               SLOT(queryDeviceStatusSuccess(const std::string&, bool)));
    } catch (...) {
        releaseResources();
        throw;
    }
}

KeshAccountViewPlugin::~KeshAccountViewPlugin()
{
    releaseResources();
}

void KeshAccountViewPlugin::releaseResources()
{
    delete std::exchange(registerPresenter, nullptr);
    delete std::exchange(deregisterPresenter, nullptr);
    Wiring::releaseTrovaServices(servicesPlugin, services);
}

// The answers of the account services may come from another thread; their queued delivery needs every
// argument type registered under the exact spelling of the signal's signature.
void KeshAccountViewPlugin::registerMetaTypes()
{
    qMetaTypeId<TrovaServicesInterface::TrovaServicesError>();
    qRegisterMetaType<TrovaServicesInterface::TrovaServicesError>(
        "TrovaServicesInterface::TrovaServicesError");
    qRegisterMetaType<std::string>("std::string");
    // Without this a failure report emitted from another thread is dropped and its flow waits for ever.
    qMetaTypeId<TrovaServicesInterface::TrovaServiceType>();
    qRegisterMetaType<TrovaServicesInterface::TrovaServiceType>("TrovaServicesInterface::TrovaServiceType");
}

int KeshAccountViewPlugin::getInterface(const Ulvo::StandardString& id, void** out)
{
    if (!out) {
        return 1;
    }
    *out = nullptr;
    if (id == InterfaceIds::AccountView) {
        *out = static_cast<AccountViewInterface*>(this);
    } else if (id == InterfaceIds::Startup) {
        *out = static_cast<StartupInterface*>(this);
    } else if (id == InterfaceIds::Menu) {
        *out = static_cast<MenuInterface*>(this);
    }
    return *out ? 0 : 3;
}

QObject* KeshAccountViewPlugin::menuObject()
{
    return this;
}

void KeshAccountViewPlugin::startup()
{
    retainForStatusQuery();
    services->setStartupQuery(true);
    services->queryDeviceStatus();
}

void KeshAccountViewPlugin::retainForStatusQuery()
{
    ++pendingStatusQueries;
    retain();
}

void KeshAccountViewPlugin::queryDeviceStatusSuccess(const std::string& accountEmail, bool registered)
{
    services->setStartupQuery(false);
    if (!accountEmail.empty() && accountEmail != email.toStdString()) {
        email = QString::fromStdString(accountEmail);
    }
    showRegisteredState(registered && !accountEmail.empty());
    releaseForStatusAnswer();
}

// An answer to somebody else's query must not give back a reference this object never took. This may
// delete the object: nothing may follow it.
void KeshAccountViewPlugin::releaseForStatusAnswer()
{
    if (pendingStatusQueries > 0) {
        --pendingStatusQueries;
        release();
    }
}

void KeshAccountViewPlugin::showRegisteredState(bool registered)
{
    QAction* const registerItem = CommonMenuBar::getAction(CommonMenuBar::RegisterComputerAction);
    if (!registerItem) {
        return;
    }
    QAction* const deregisterItem = CommonMenuBar::getAction(CommonMenuBar::DeregisterComputerAction);
    QAction* const hidden = registered ? registerItem : deregisterItem;
    QAction* const shown = registered ? deregisterItem : registerItem;
    if (hidden) {
        hidden->setVisible(false);
    }
    if (shown) {
        shown->setVisible(true);
    }
}

void KeshAccountViewPlugin::serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                           TrovaServicesInterface::TrovaServicesError, std::string, int)
{
    services->setStartupQuery(false);
    // A failed status query is answered by its failure report alone; keeping its reference would keep this
    // object alive for as long as the account services were unreachable.
    if (serviceType == TrovaServicesInterface::QueryDeviceStatus) {
        releaseForStatusAnswer();
    }
}

void KeshAccountViewPlugin::manageDeviceMenuItemSelected()
{
    QDesktopServices::openUrl(QUrl(OSUtilities::getPlayerConfigValue(OSUtilities::WebDeviceManagerUrl)));
}

void KeshAccountViewPlugin::registerComputerMenuItemSelected()
{
    // The answer the last flow did not give is still connected, for a late arrival; connected again on top,
    // one more connection would pile up with every flow.
    disconnect(registerPresenter, nullptr, this, nullptr);
    Wiring::connectOrThrow(registerPresenter, SIGNAL(ok()), this, SLOT(registerPresenterOk()));
    Wiring::connectOrThrow(registerPresenter, SIGNAL(canceled()), this, SLOT(registerPresenterCanceled()));
    registerPresenter->show();
}

void KeshAccountViewPlugin::registerPresenterOk()
{
    disconnect(registerPresenter, SIGNAL(ok()), this, nullptr);
    retainForStatusQuery();
    services->queryDeviceStatus();
    emit userHasAccepted();
}

void KeshAccountViewPlugin::registerPresenterCanceled()
{
    disconnect(registerPresenter, SIGNAL(canceled()), this, nullptr);
    emit userHasCanceled();
}

void KeshAccountViewPlugin::deregisterComputerMenuItemSelected()
{
    std::string accountEmail;
    services->getEmail(accountEmail);
    email = QString::fromStdString(accountEmail);
    Wiring::connectOrThrow(deregisterPresenter, SIGNAL(ok()), this, SLOT(deregisterPresenterComplete()));
    Wiring::connectOrThrow(deregisterPresenter, SIGNAL(canceled()), this,
                           SLOT(deregisterPresenterComplete()));
    deregisterPresenter->show(email);
}

void KeshAccountViewPlugin::deregisterPresenterComplete()
{
    disconnect(deregisterPresenter, SIGNAL(ok()), this, nullptr);
    disconnect(deregisterPresenter, SIGNAL(canceled()), this, nullptr);
    retainForStatusQuery();
    services->queryDeviceStatus();
}

} // namespace OrbelPlayerX
