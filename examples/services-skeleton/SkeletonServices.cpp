/*
 * Answers each request inside the call itself: the signal goes out before the method returns, with
 * no queue and no state kept between calls. The request methods differ just in the service type
 * they pass to fail.
 */
#include "SkeletonServices.h"

#include "InterfaceIds.h"

SkeletonServices::SkeletonServices(Ulvo::PluginContext* context)
    : Ulvo::Plugin(context)
{}

int SkeletonServices::getInterface(const Ulvo::StandardString& id, void** out)
{
    if (!out) {
        return 1;
    }
    *out = id == OrbelPlayerX::InterfaceIds::TrovaServices ? static_cast<TrovaServicesInterface*>(this)
                                                           : nullptr;
    return *out ? 0 : 3;
}

void SkeletonServices::getEmail(std::string& email)
{
    email.clear();
}

void SkeletonServices::setStartupQuery(bool) {}

void SkeletonServices::login(std::string, std::string)
{
    fail(Login);
}

void SkeletonServices::registerDesktop(bool)
{
    fail(RegisterDesktop);
}

void SkeletonServices::deregisterDesktop()
{
    fail(DeregisterDesktop);
}

void SkeletonServices::getRegistrationSummary(std::string& summary)
{
    summary = "This computer is not registered.";
}

void SkeletonServices::queryDeviceStatus()
{
    emit queryDeviceStatusComplete(std::string(), false);
}

void SkeletonServices::fail(TrovaServiceType type)
{
    emit serviceCallComplete(type, NetworkUnavailable, std::string(), 0);
}
