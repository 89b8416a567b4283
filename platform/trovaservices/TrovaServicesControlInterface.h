#pragma once

#include <QString>

#include <functional>

namespace OrbelPlayerX {

// The host's handle on the stand-in account services, offered by the services plug-in under
// "com.orbel.playerX.pluginInterface.TrovaServicesControl" next to the account-services interface.
class TrovaServicesControlInterface
{
public:
    virtual ~TrovaServicesControlInterface() = default;

    // Uses the account file at `path` (created when missing). Returns false with a message in `error` when
    // the file cannot be read or is corrupt; the file is then left untouched and every request fails.
    virtual bool openAccountFile(const QString& path, QString* error) = 0;
    // How long the worker waits before it answers a request; 0 answers as soon as the worker runs.
    virtual void setAnswerDelay(int milliseconds) = 0;
    // While the network is "down" every request fails with a general failure.
    virtual void setNetworkAvailable(bool available) = 0;
    // While set, every deregistration is refused as for a computer whose registration the services keep for
    // another account; logins and registrations go on as usual.
    virtual void setDeregistrationRefused(bool refused) = 0;
    // Told of every request as it arrives and of every answer as it leaves, in words fit for a log (never a
    // password). Called on the thread that makes the request or sends the answer.
    virtual void setActivityObserver(std::function<void(const QString&)> observer) = 0;
};

} // namespace OrbelPlayerX
