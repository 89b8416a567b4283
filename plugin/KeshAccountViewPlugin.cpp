#include "KeshAccountViewPlugin.h"

#include "CommonMenuBar.h"
#include "DeregisterPresenter.h"
#include "InterfaceIds.h"
#include "OSUtilities.h"
#include "PluginHold.h"
#include "RegisterPresenter.h"
#include "WebPages.h"
#include "Wiring.h"

#include <QAction>
#include <QMetaType>

#include <utility>

namespace OrbelPlayerX {

KeshAccountViewPlugin::KeshAccountViewPlugin(Ulvo::PluginContext* context)
    : Ulvo::Plugin(context)
{
    try {
        m_registerPresenter = new RegisterPresenter(context);
        m_registerPresenter->setOwner(this);
        m_deregisterPresenter = new DeregisterPresenter(context);
        registerMetaTypes();
        Wiring::acquireTrovaServices(context, this, m_servicesPlugin, m_services);
        Wiring::connectOrThrow(m_services, SIGNAL(queryDeviceStatusComplete(const std::string&, bool)), this,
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
    delete std::exchange(m_registerPresenter, nullptr);
    delete std::exchange(m_deregisterPresenter, nullptr);
    Wiring::releaseTrovaServices(m_servicesPlugin, m_services);
}

// The answers of the account services may come from another thread; their queued delivery needs every
// argument type registered under the exact spelling of the signal's signature. Once per load is enough.
void KeshAccountViewPlugin::registerMetaTypes()
{
    static const bool registered = [] {
        qMetaTypeId<TrovaServicesInterface::TrovaServicesError>();
        qRegisterMetaType<TrovaServicesInterface::TrovaServicesError>(
            "TrovaServicesInterface::TrovaServicesError");
        qRegisterMetaType<std::string>("std::string");
        // Without this a failure report emitted from another thread is dropped and its flow waits for ever.
        qMetaTypeId<TrovaServicesInterface::TrovaServiceType>();
        qRegisterMetaType<TrovaServicesInterface::TrovaServiceType>(
            "TrovaServicesInterface::TrovaServiceType");
        return true;
    }();
    Q_UNUSED(registered);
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
    m_services->setStartupQuery(true);
    m_services->queryDeviceStatus();
}

void KeshAccountViewPlugin::retainForStatusQuery()
{
    ++m_pendingStatusQueries;
    retain();
}

// The answer's e-mail only tells whether an account holds this computer; it is not kept: nothing here reads
// it again, and the deregister flow asks the services for the account's e-mail as it starts.
void KeshAccountViewPlugin::queryDeviceStatusSuccess(const std::string& accountEmail, bool registered)
{
    m_services->setStartupQuery(false);
    showRegisteredState(registered && !accountEmail.empty());
    releaseForStatusAnswer();
}

// An answer to somebody else's query must not give back a reference this object never took. This may
// delete the object: nothing may follow it.
void KeshAccountViewPlugin::releaseForStatusAnswer()
{
    if (m_pendingStatusQueries > 0) {
        --m_pendingStatusQueries;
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
    m_services->setStartupQuery(false);
    // A failed status query is answered by its failure report alone; keeping its reference would keep this
    // object alive for as long as the account services were unreachable.
    if (serviceType == TrovaServicesInterface::QueryDeviceStatus) {
        releaseForStatusAnswer();
    }
}

void KeshAccountViewPlugin::manageDeviceMenuItemSelected()
{
    WebPages::open(OSUtilities::getPlayerConfigValue(OSUtilities::WebDeviceManagerUrl));
}

void KeshAccountViewPlugin::registerComputerMenuItemSelected()
{
    // What the last flow left connected goes first, so that connections do not pile up with every flow.
    disconnect(m_registerPresenter, nullptr, this, nullptr);
    connect(m_registerPresenter, &RegisterPresenter::ok, this, &KeshAccountViewPlugin::registerPresenterOk);
    connect(m_registerPresenter, &RegisterPresenter::canceled, this,
            &KeshAccountViewPlugin::registerPresenterCanceled);
    const PluginHold hold(this);
    m_registerPresenter->show();
}

// The flow's canceled() stays connected until the player has heard how the flow ended, and only then: the
// player hears one answer per flow. ok() stays connected after that, because a registration the user walked
// away from may still complete, and the menu must follow it.
bool KeshAccountViewPlugin::endRegisterFlow()
{
    return disconnect(m_registerPresenter, &RegisterPresenter::canceled, this,
                      &KeshAccountViewPlugin::registerPresenterCanceled);
}

void KeshAccountViewPlugin::registerPresenterOk()
{
    retainForStatusQuery();
    m_services->queryDeviceStatus();
    if (endRegisterFlow()) {
        emit userHasAccepted();
    }
}

void KeshAccountViewPlugin::registerPresenterCanceled()
{
    if (endRegisterFlow()) {
        emit userHasCanceled();
    }
}

void KeshAccountViewPlugin::deregisterComputerMenuItemSelected()
{
    std::string accountEmail;
    m_services->getEmail(accountEmail);
    disconnect(m_deregisterPresenter, nullptr, this, nullptr);
    connect(m_deregisterPresenter, &DeregisterPresenter::ok, this,
            &KeshAccountViewPlugin::deregisterPresenterComplete);
    connect(m_deregisterPresenter, &DeregisterPresenter::canceled, this,
            &KeshAccountViewPlugin::deregisterPresenterComplete);
    const PluginHold hold(this);
    m_deregisterPresenter->show(QString::fromStdString(accountEmail));
}

// As for the register flow, ok() stays connected once the flow has ended: a deregistration the user walked
// away from may still complete, and log out, and the menu must follow it.
void KeshAccountViewPlugin::deregisterPresenterComplete()
{
    disconnect(m_deregisterPresenter, &DeregisterPresenter::canceled, this,
               &KeshAccountViewPlugin::deregisterPresenterComplete);
    retainForStatusQuery();
    m_services->queryDeviceStatus();
}

} // namespace OrbelPlayerX
