#pragma once

#include <QObject>

#include <string>

#if defined(TROVA_SERVICES_CONTRACT_LIBRARY)
#define TROVA_SERVICES_CONTRACT_API Q_DECL_EXPORT
#else
#define TROVA_SERVICES_CONTRACT_API Q_DECL_IMPORT
#endif

namespace OrbelPlayerX {

// The account services, offered by another plug-in of the host under
// "com.orbel.playerX.pluginInterface.TrovaServices". Every request is answered exactly once: by its
// completion signal or by serviceCallComplete, during the call or later, possibly from another thread.
class TROVA_SERVICES_CONTRACT_API TrovaServicesInterface : public QObject
{
    Q_OBJECT

public:
    // Both travel as 32-bit values; a fixed underlying type keeps any value a peer sends well defined.
    enum TrovaServiceType : qint32
    {
        Login = 1,
        Logout = 2,
        GetEmail = 3,
        QueryDeviceStatus = 4,
        RegisterDesktop = 5,
        DeregisterDesktop = 6
    };

    enum TrovaServicesError : qint32
    {
        InvalidValues = 0,
        GeneralFailure = 1,
        WrongPassword = 2,
        UnknownAccount = 3,
        NetworkUnavailable = 4,
        ServerError = 5,
        NotLoggedIn = 6,
        NotRegistered = 7,
        Timeout = 8,
        FlipConfirmationNeeded = 9,
        FlipLimitReached = 10,
        DeviceLimitReached = 11,
        RequestCanceled = 12,
        UnexpectedResponse = 13
    };

    explicit TrovaServicesInterface(QObject* parent = nullptr);
    ~TrovaServicesInterface() override;

    virtual void getEmail(std::string& email) = 0;
    virtual void setStartupQuery(bool startupQuery) = 0;
    // Answers every pending request with RequestCanceled, as a shutdown does.
    virtual void cancelPendingRequests() = 0;
    virtual void login(std::string email, std::string password) = 0;
    virtual void logout() = 0;
    virtual void registerDesktop(bool forceFlip) = 0;
    virtual void deregisterDesktop() = 0;
    // A one-line, human-readable account of this computer's registration, for a host's status display.
    virtual void getRegistrationSummary(std::string& summary) = 0;
    virtual void queryDeviceStatus() = 0;

signals:
    void loginComplete();
    void registerDesktopComplete();
    void deregisterDesktopComplete();
    void queryDeviceStatusComplete(const std::string& email, bool registered);
    void serviceCallComplete(TrovaServicesInterface::TrovaServiceType serviceType,
                             TrovaServicesInterface::TrovaServicesError error, std::string text, int code);
};

} // namespace OrbelPlayerX

Q_DECLARE_METATYPE(OrbelPlayerX::TrovaServicesInterface::TrovaServiceType)
Q_DECLARE_METATYPE(OrbelPlayerX::TrovaServicesInterface::TrovaServicesError)
