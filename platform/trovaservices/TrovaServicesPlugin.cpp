/*
 * Turns the host's account calls into numbered requests that a worker thread carries out and
 * answers with signals. A request goes through post() to the worker, which calls answer();
 * carryOut() produces the outcome and emitAnswer() logs and signals it. Lookups, logout and the
 * choice of account file run directly on the calling thread, so m_serviceMutex guards the service
 * and store against the worker. m_answerMutex keeps answers from leaving once destruction has
 * begun, and m_observerMutex guards the activity observer.
 */
#include "TrovaServicesPlugin.h"

#include <QMetaType>

#include <algorithm>
#include <chrono>

namespace OrbelPlayerX {

namespace {

const char* const ServicesInterfaceId = "com.orbel.playerX.pluginInterface.TrovaServices";
const char* const ControlInterfaceId = "com.orbel.playerX.pluginInterface.TrovaServicesControl";

// The answers leave from the worker thread; a queued connection needs every argument type registered
// under the spelling of the signal's signature.
void registerMetaTypes()
{
    qRegisterMetaType<TrovaServicesInterface::TrovaServiceType>("TrovaServicesInterface::TrovaServiceType");
    qRegisterMetaType<TrovaServicesInterface::TrovaServicesError>(
        "TrovaServicesInterface::TrovaServicesError");
    qRegisterMetaType<std::string>("std::string");
}

QString requestName(TrovaServicesInterface::TrovaServiceType type)
{
    switch (type) {
    case TrovaServicesInterface::Login:
        return QStringLiteral("login");
    case TrovaServicesInterface::RegisterDesktop:
        return QStringLiteral("registration");
    case TrovaServicesInterface::DeregisterDesktop:
        return QStringLiteral("deregistration");
    default:
        return QStringLiteral("device status");
    }
}

} // namespace

TrovaServicesPlugin::TrovaServicesPlugin(Ulvo::PluginContext* context)
    : Ulvo::Plugin(context)
    , m_service(m_store)
    , m_worker([this](ServiceRequest& request) { answer(request); })
{
    // No request can be posted before the constructor returns, so the types are registered before
    // the first answer although the worker thread already runs.
    registerMetaTypes();
}

TrovaServicesPlugin::~TrovaServicesPlugin()
{
    {
        // Waits for an answer that is just being emitted; a request finishing later sees m_closing
        // and sends nothing. The lock must be released before stop(), because a running handler
        // needs this mutex to return and stop() waits for it.
        std::lock_guard<std::mutex> lock(m_answerMutex);
        m_closing = true;
    }
    m_worker.stop();
}

// Returns 0 when the interface is found, 1 without an output pointer and 3 for an unknown id, with
// `out` then set to null. The casts matter: each interface is a different base of this object, and
// a void pointer keeps no type by which the address could be adjusted later.
int TrovaServicesPlugin::getInterface(const Ulvo::StandardString& id, void** out)
{
    if (!out) {
        return 1;
    }
    *out = nullptr;
    const std::string requested = id.toStdString();
    if (requested == ServicesInterfaceId) {
        *out = static_cast<TrovaServicesInterface*>(this);
    } else if (requested == ControlInterfaceId) {
        *out = static_cast<TrovaServicesControlInterface*>(this);
    }
    return *out ? 0 : 3;
}

void TrovaServicesPlugin::getEmail(std::string& email)
{
    // Shared with the worker, so this call may wait until the request being carried out is done.
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    openDefaultFileUnlessChosen();
    email = m_service.registeredEmail().toStdString();
}

void TrovaServicesPlugin::setStartupQuery(bool startupQuery)
{
    m_startupQuery = startupQuery;
}

void TrovaServicesPlugin::cancelPendingRequests()
{
    report(QStringLiteral("cancel the pending requests"));
    // The waiting requests are not dropped: each comes back through answer() and fails with
    // RequestCanceled. One already handed over runs to its normal end.
    m_worker.cancelPending();
}

void TrovaServicesPlugin::login(std::string email, std::string password)
{
    ServiceRequest request;
    request.type = Login;
    request.email = std::move(email);
    request.password = std::move(password);
    // Built before the request is moved away, and without the password, since this text goes to
    // the observer.
    const QString description = QStringLiteral("login %1").arg(QString::fromStdString(request.email));
    post(std::move(request), description);
}

// Takes effect at once instead of joining the queue, so a login still waiting there is carried out
// after it.
void TrovaServicesPlugin::logout()
{
    {
        std::lock_guard<std::mutex> lock(m_serviceMutex);
        m_service.logout();
    }
    report(QStringLiteral("logout"));
}

void TrovaServicesPlugin::registerDesktop(bool forceFlip)
{
    ServiceRequest request;
    request.type = RegisterDesktop;
    request.forceFlip = forceFlip;
    post(std::move(request), forceFlip
                                 ? QStringLiteral("register this computer, moving it from another account")
                                 : QStringLiteral("register this computer"));
}

void TrovaServicesPlugin::deregisterDesktop()
{
    ServiceRequest request;
    request.type = DeregisterDesktop;
    post(std::move(request), QStringLiteral("deregister this computer"));
}

void TrovaServicesPlugin::getRegistrationSummary(std::string& summary)
{
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    openDefaultFileUnlessChosen();
    QString text = m_service.summary();
    if (!m_networkAvailable) {
        text += QStringLiteral("; network unavailable");
    }
    summary = text.toStdString();
}

void TrovaServicesPlugin::queryDeviceStatus()
{
    ServiceRequest request;
    request.type = QueryDeviceStatus;
    // The start-up flag changes only the wording of the log entry; the request itself is the same.
    post(std::move(request),
         m_startupQuery ? QStringLiteral("device status at start-up") : QStringLiteral("device status"));
}

bool TrovaServicesPlugin::openAccountFile(const QString& path, QString* error)
{
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    // Set even if opening fails, so that a later request does not silently fall back to the
    // default file.
    m_fileChosen = true;
    m_service.logout();
    return m_store.open(path, error);
}

void TrovaServicesPlugin::setAnswerDelay(int milliseconds)
{
    // A negative delay counts as none: -5 becomes 0, and the request is due as soon as it is
    // posted.
    m_worker.setDelay(std::chrono::milliseconds(std::max(0, milliseconds)));
}

void TrovaServicesPlugin::setNetworkAvailable(bool available)
{
    m_networkAvailable = available;
    report(available ? QStringLiteral("network available") : QStringLiteral("network unavailable"));
}

void TrovaServicesPlugin::setDeregistrationRefused(bool refused)
{
    m_deregistrationRefused = refused;
    report(refused ? QStringLiteral("deregistrations refused") : QStringLiteral("deregistrations allowed"));
}

void TrovaServicesPlugin::setActivityObserver(std::function<void(const QString&)> observer)
{
    std::lock_guard<std::mutex> lock(m_observerMutex);
    m_observer = std::move(observer);
}

void TrovaServicesPlugin::post(ServiceRequest request, const QString& description)
{
    request.number = ++m_lastNumber;
    // Reported before the worker gets the request; with no delay its answer could otherwise reach
    // the log first.
    report(QStringLiteral("#%1 %2").arg(request.number).arg(description));
    m_worker.post(std::move(request));
}

void TrovaServicesPlugin::answer(ServiceRequest& request)
{
    AccountService::DeviceStatus status;
    // carryOut() has released m_serviceMutex when it returns, so a receiver called directly by a
    // signal can use getEmail() or the summary without blocking itself.
    const AccountService::Outcome outcome = carryOut(request, &status);
    std::lock_guard<std::mutex> lock(m_answerMutex);
    if (!m_closing) {
        emitAnswer(request, outcome, status);
    }
}

AccountService::Outcome TrovaServicesPlugin::carryOut(const ServiceRequest& request,
                                                      AccountService::DeviceStatus* status)
{
    // Cancellation is tested first, so a canceled request reports RequestCanceled even while the
    // network is down. The network is tested when the request's turn comes, not when it was
    // posted: an outage that begins during the answer delay fails it too.
    if (request.canceled) {
        return AccountService::Outcome::failure(RequestCanceled, QStringLiteral("The request was canceled."));
    }
    if (!m_networkAvailable) {
        return AccountService::Outcome::failure(NetworkUnavailable,
                                                QStringLiteral("The network is unavailable."));
    }
    std::lock_guard<std::mutex> lock(m_serviceMutex);
    openDefaultFileUnlessChosen();
    switch (request.type) {
    case Login:
        return m_service.login(QString::fromStdString(request.email),
                               QString::fromStdString(request.password));
    case RegisterDesktop:
        return m_service.registerDesktop(request.forceFlip);
    case DeregisterDesktop:
        if (m_deregistrationRefused) {
            return AccountService::Outcome::failure(
                WrongPassword, QStringLiteral("The services keep this computer's registration."));
        }
        return m_service.deregisterDesktop();
    default:
        // The only case that fills `status`; for the others it keeps its initial values.
        return m_service.deviceStatus(status);
    }
}

void TrovaServicesPlugin::emitAnswer(const ServiceRequest& request, const AccountService::Outcome& outcome,
                                     const AccountService::DeviceStatus& status)
{
    if (!outcome.succeeded) {
        report(QStringLiteral("#%1 %2 failed with %3: %4")
                   .arg(request.number)
                   .arg(requestName(request.type))
                   .arg(outcome.error)
                   .arg(outcome.text));
        // Every kind of request fails through this one signal, told apart by type and number. The
        // success signals below carry no number.
        emit serviceCallComplete(request.type, outcome.error, outcome.text.toStdString(), request.number);
        return;
    }
    report(QStringLiteral("#%1 %2").arg(request.number).arg(describeSuccess(request, status)));
    switch (request.type) {
    case Login:
        emit loginComplete();
        break;
    case RegisterDesktop:
        emit registerDesktopComplete();
        break;
    case DeregisterDesktop:
        emit deregisterDesktopComplete();
        break;
    default:
        emit queryDeviceStatusComplete(status.email.toStdString(), status.registered);
        break;
    }
}

QString TrovaServicesPlugin::describeSuccess(const ServiceRequest& request,
                                             const AccountService::DeviceStatus& status) const
{
    if (request.type != QueryDeviceStatus) {
        return QStringLiteral("%1 complete").arg(requestName(request.type));
    }
    // A registered computer is described by its account alone; only an unregistered one can show a
    // login, and an empty e-mail then means nobody is logged in.
    if (status.registered) {
        return QStringLiteral("device status: registered to %1").arg(status.email);
    }
    return status.email.isEmpty()
               ? QStringLiteral("device status: not registered")
               : QStringLiteral("device status: not registered, logged in as %1").arg(status.email);
}

void TrovaServicesPlugin::report(const QString& activity)
{
    std::function<void(const QString&)> observer;
    {
        std::lock_guard<std::mutex> lock(m_observerMutex);
        // Copied so that it is called without the lock: an observer may then replace itself
        // through setActivityObserver() without deadlock. A call already under way can still reach
        // the old observer after a replacement.
        observer = m_observer;
    }
    if (observer) {
        observer(activity);
    }
}

// The caller must hold m_serviceMutex. Opening waits until the account data is first needed, which
// lets the host choose another file beforehand. The flag is set before the attempt, so a failed
// open is not repeated here.
void TrovaServicesPlugin::openDefaultFileUnlessChosen()
{
    if (!m_fileChosen) {
        m_fileChosen = true;
        m_store.open(AccountStore::defaultPath());
    }
}

} // namespace OrbelPlayerX
