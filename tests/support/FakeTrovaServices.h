#pragma once

#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"

#include <QHash>
#include <QQueue>
#include <QStringList>

#include <string>

namespace KeshTest {

using Services = OrbelPlayerX::TrovaServicesInterface;

// One answer of the account services: a completion signal, a device status or a failure report.
struct ServiceAnswer
{
    enum Kind
    {
        LoginComplete,
        RegisterDesktopComplete,
        DeregisterDesktopComplete,
        DeviceStatus,
        Failure
    };

    Kind kind = Failure;
    Services::TrovaServiceType serviceType = Services::Login;
    Services::TrovaServicesError error = Services::InvalidValues;
    std::string text;
    int code = 0;
    std::string email;
    bool registered = false;

    static ServiceAnswer loginComplete() { return of(LoginComplete); }
    static ServiceAnswer registerDesktopComplete() { return of(RegisterDesktopComplete); }
    static ServiceAnswer deregisterDesktopComplete() { return of(DeregisterDesktopComplete); }
    static ServiceAnswer deviceStatus(std::string email, bool registered);
    // `error` is an int so that values outside the enum's members can be reported too.
    static ServiceAnswer failure(Services::TrovaServiceType type, int error, std::string text = {},
                                 int code = 0);

private:
    static ServiceAnswer of(Kind kind)
    {
        ServiceAnswer answer;
        answer.kind = kind;
        return answer;
    }
};

// How an answer reaches the caller: emitted inside the call, queued through the event loop, or emitted from
// another thread (so the receiver gets it queued, as from the real services).
enum class Delivery
{
    InsideCall,
    Queued,
    FromThread
};

// Account services that record every call and answer only what a test scripts or delivers.
class FakeTrovaServices : public OrbelPlayerX::TrovaServicesInterface, public Ulvo::Plugin
{
public:
    explicit FakeTrovaServices(Ulvo::PluginContext* context);

    // Answers the next `request` ("login", "registerDesktop", "deregisterDesktop", "queryDeviceStatus") with
    // `answer`. A request without a scripted answer stays unanswered until the test delivers one.
    void script(const QString& request, const ServiceAnswer& answer);
    void setDelivery(Delivery delivery) { m_delivery = delivery; }
    // Delivers `answer` now, through the current delivery, whether or not anything asked for it.
    void deliver(const ServiceAnswer& answer);

    QStringList calls() const { return m_calls; }
    void clearCalls() { m_calls.clear(); }
    bool startupQuery() const { return m_startupQuery; }
    void setAccountEmail(const std::string& email) { m_accountEmail = email; }
    // Hands out nothing from getInterface, as a broken services plug-in would.
    void setWithholdInterface(bool withhold) { m_withholdInterface = withhold; }

    int getInterface(const Ulvo::StandardString& id, void** out) override;

    void getEmail(std::string& email) override;
    void setStartupQuery(bool startupQuery) override;
    void cancelPendingRequests() override;
    void login(std::string email, std::string password) override;
    void logout() override;
    void registerDesktop(bool forceFlip) override;
    void deregisterDesktop() override;
    void getRegistrationSummary(std::string& summary) override;
    void queryDeviceStatus() override;

private:
    void request(const QString& name, const QString& call);
    void emitAnswer(const ServiceAnswer& answer);

    QStringList m_calls;
    QHash<QString, QQueue<ServiceAnswer>> m_scripted;
    Delivery m_delivery = Delivery::InsideCall;
    bool m_startupQuery = false;
    bool m_withholdInterface = false;
    std::string m_accountEmail;
};

// Registers the argument types of the services' signals, as the plug-in does, for tests that run presenters
// without a plug-in object.
void registerServiceMetaTypes();

} // namespace KeshTest
