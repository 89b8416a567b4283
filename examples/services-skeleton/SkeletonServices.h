#pragma once

#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"

// Where an account-services plug-in starts: every request is answered, once, as if the network were down;
// the status query says this computer is not registered. Real services answer later, from their own thread.
class SkeletonServices : public OrbelPlayerX::TrovaServicesInterface, public Ulvo::Plugin
{
    Q_OBJECT

public:
    explicit SkeletonServices(Ulvo::PluginContext* context);

    int getInterface(const Ulvo::StandardString& id, void** out) override;

    void getEmail(std::string& email) override;
    void setStartupQuery(bool startupQuery) override;
    void cancelPendingRequests() override {}
    void login(std::string email, std::string password) override;
    void logout() override {}
    void registerDesktop(bool forceFlip) override;
    void deregisterDesktop() override;
    void getRegistrationSummary(std::string& summary) override;
    void queryDeviceStatus() override;

private:
    void fail(TrovaServiceType type);
};
