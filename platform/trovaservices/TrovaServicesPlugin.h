#pragma once

#include "AccountService.h"
#include "AccountStore.h"
#include "RequestWorker.h"
#include "TrovaServicesControlInterface.h"
#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"

#include <atomic>
#include <functional>
#include <mutex>

namespace OrbelPlayerX {

// The stand-in account-services plug-in of the host. Every request is answered exactly once, from a worker
// thread after the answer delay, so receivers on the GUI thread get their answers queued as they would from
// the real services. getEmail and getRegistrationSummary answer at once.
class TrovaServicesPlugin : public TrovaServicesInterface,
                            public TrovaServicesControlInterface,
                            public Ulvo::Plugin
{
    Q_OBJECT

public:
    explicit TrovaServicesPlugin(Ulvo::PluginContext* context);
    // A request still waiting, or being carried out, is dropped without an answer.
    ~TrovaServicesPlugin() override;

    int getInterface(const Ulvo::StandardString& id, void** out) override;

    void getEmail(std::string& email) override;
    void setStartupQuery(bool startupQuery) override;
    void cancelPendingRequests() override;
    void login(std::string email, std::string password) override;
    // Forgets the session at once; there is no answer to wait for.
    void logout() override;
    void registerDesktop(bool forceFlip) override;
    void deregisterDesktop() override;
    void getRegistrationSummary(std::string& summary) override;
    void queryDeviceStatus() override;

    bool openAccountFile(const QString& path, QString* error) override;
    void setAnswerDelay(int milliseconds) override;
    void setNetworkAvailable(bool available) override;
    void setDeregistrationRefused(bool refused) override;
    void setActivityObserver(std::function<void(const QString&)> observer) override;

private:
    void post(ServiceRequest request, const QString& description);
    // On the worker thread.
    void answer(ServiceRequest& request);
    AccountService::Outcome carryOut(const ServiceRequest& request, AccountService::DeviceStatus* status);
    void emitAnswer(const ServiceRequest& request, const AccountService::Outcome& outcome,
                    const AccountService::DeviceStatus& status);
    QString describeSuccess(const ServiceRequest& request, const AccountService::DeviceStatus& status) const;
    void report(const QString& activity);
    // The user's default account file, unless the host chose one; m_serviceMutex must be held.
    void openDefaultFileUnlessChosen();

    std::mutex m_serviceMutex;
    AccountStore m_store;
    AccountService m_service;
    bool m_fileChosen = false;
    std::atomic<bool> m_networkAvailable{true};
    std::atomic<bool> m_deregistrationRefused{false};
    std::atomic<bool> m_startupQuery{false};
    std::atomic<int> m_lastNumber{0};
    // Held while an answer leaves; once m_closing is set under it, no answer leaves any more.
    std::mutex m_answerMutex;
    bool m_closing = false;
    std::mutex m_observerMutex;
    std::function<void(const QString&)> m_observer;
    // Last, so that it starts when everything it reaches is built.
    RequestWorker m_worker;
};

} // namespace OrbelPlayerX
