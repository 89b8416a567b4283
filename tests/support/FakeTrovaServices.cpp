/*
 * Plays the Trova services for tests, logging service calls as text and answering requests with
 * scripted answers. A request takes the next answer queued under its name; deliver() decides when
 * and on which thread it goes out, and emitAnswer() turns it into the matching signal. Answers
 * must be scripted before the request is made, as a request that finds none is logged and stays
 * unanswered.
 */
#include "FakeTrovaServices.h"

#include <QMetaObject>
#include <QMetaType>

#include <thread>

namespace KeshTest {

ServiceAnswer ServiceAnswer::deviceStatus(std::string email, bool registered)
{
    ServiceAnswer answer = of(DeviceStatus);
    answer.email = std::move(email);
    answer.registered = registered;
    return answer;
}

ServiceAnswer ServiceAnswer::failure(Services::TrovaServiceType type, int error, std::string text, int code)
{
    ServiceAnswer answer = of(Failure);
    answer.serviceType = type;
    answer.error = static_cast<Services::TrovaServicesError>(error);
    answer.text = std::move(text);
    answer.code = code;
    return answer;
}

FakeTrovaServices::FakeTrovaServices(Ulvo::PluginContext* context)
    : Ulvo::Plugin(context)
{}

void FakeTrovaServices::script(const QString& request, const ServiceAnswer& answer)
{
    // The queue is created on first use and served in order: a failure followed by a completion
    // makes the first request fail and the second succeed.
    m_scripted[request].enqueue(answer);
}

void FakeTrovaServices::deliver(const ServiceAnswer& answer)
{
    switch (m_delivery) {
    case Delivery::InsideCall:
        emitAnswer(answer);
        break;
    case Delivery::Queued:
        // The lambda holds its own copy of the answer, because it runs from the event loop after
        // the caller's reference may be gone.
        QMetaObject::invokeMethod(
            this, [this, answer] { emitAnswer(answer); }, Qt::QueuedConnection);
        break;
    case Delivery::FromThread:
        // The join means that emitting has ended before the request returns. Receivers living in
        // another thread get the signal queued under an automatic connection, so their slots run
        // later.
        std::thread([this, answer] { emitAnswer(answer); }).join();
        break;
    }
}

void FakeTrovaServices::emitAnswer(const ServiceAnswer& answer)
{
    switch (answer.kind) {
    case ServiceAnswer::LoginComplete:
        emit loginComplete();
        break;
    case ServiceAnswer::RegisterDesktopComplete:
        emit registerDesktopComplete();
        break;
    case ServiceAnswer::DeregisterDesktopComplete:
        emit deregisterDesktopComplete();
        break;
    case ServiceAnswer::DeviceStatus:
        emit queryDeviceStatusComplete(answer.email, answer.registered);
        break;
    case ServiceAnswer::Failure:
        emit serviceCallComplete(answer.serviceType, answer.error, answer.text, answer.code);
        break;
    }
}

int FakeTrovaServices::getInterface(const Ulvo::StandardString& id, void** out)
{
    if (!out) {
        return 1;
    }
    // The cast to the interface comes before the conversion to void*, which would otherwise lose
    // the base class's position in the object. A refusal stores null and returns 3.
    const bool offered = !m_withholdInterface && id == "com.orbel.playerX.pluginInterface.TrovaServices";
    *out = offered ? static_cast<OrbelPlayerX::TrovaServicesInterface*>(this) : nullptr;
    return offered ? 0 : 3;
}

void FakeTrovaServices::request(const QString& name, const QString& call)
{
    // Logged before the answer goes out, so calls made by a slot during delivery inside the call
    // appear after this one.
    m_calls.append(call);
    QQueue<ServiceAnswer>& scripted = m_scripted[name];
    if (!scripted.isEmpty()) {
        // The answer leaves the queue before it is delivered, so a repeated request from within a
        // slot gets the next one.
        deliver(scripted.dequeue());
    }
}

void FakeTrovaServices::getEmail(std::string& email)
{
    m_calls.append(QStringLiteral("getEmail"));
    email = m_accountEmail;
}

void FakeTrovaServices::setStartupQuery(bool startupQuery)
{
    m_calls.append(QStringLiteral("setStartupQuery(%1)").arg(startupQuery ? "true" : "false"));
    m_startupQuery = startupQuery;
}

void FakeTrovaServices::cancelPendingRequests()
{
    // Merely logged: scripted answers stay queued, and one already posted still arrives.
    m_calls.append(QStringLiteral("cancelPendingRequests"));
}

void FakeTrovaServices::login(std::string email, std::string password)
{
    // The script is looked up by the bare name, while the log includes the arguments, as in
    // "login(ann,x)" for ann and x.
    request(
        QStringLiteral("login"),
        QStringLiteral("login(%1,%2)").arg(QString::fromStdString(email), QString::fromStdString(password)));
}

void FakeTrovaServices::logout()
{
    m_calls.append(QStringLiteral("logout"));
}

void FakeTrovaServices::registerDesktop(bool forceFlip)
{
    request(QStringLiteral("registerDesktop"),
            QStringLiteral("registerDesktop(%1)").arg(forceFlip ? "true" : "false"));
}

void FakeTrovaServices::deregisterDesktop()
{
    request(QStringLiteral("deregisterDesktop"), QStringLiteral("deregisterDesktop"));
}

void FakeTrovaServices::getRegistrationSummary(std::string& summary)
{
    m_calls.append(QStringLiteral("getRegistrationSummary"));
    summary.clear();
}

void FakeTrovaServices::queryDeviceStatus()
{
    request(QStringLiteral("queryDeviceStatus"), QStringLiteral("queryDeviceStatus"));
}

// Queued connections need these types registered to copy signal arguments. Call this before the
// first delivery that crosses threads.
void registerServiceMetaTypes()
{
    qRegisterMetaType<Services::TrovaServicesError>("TrovaServicesInterface::TrovaServicesError");
    qRegisterMetaType<Services::TrovaServiceType>("TrovaServicesInterface::TrovaServiceType");
    qRegisterMetaType<std::string>("std::string");
}

} // namespace KeshTest
