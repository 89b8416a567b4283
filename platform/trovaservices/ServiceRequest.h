#pragma once

#include "TrovaServicesInterface.h"

#include <string>

namespace OrbelPlayerX {

// One request to the account services, waiting for its answer.
struct ServiceRequest
{
    TrovaServicesInterface::TrovaServiceType type = TrovaServicesInterface::Login;
    // Numbers the answer too (the failure report's code), so a log can pair the two.
    int number = 0;
    std::string email;
    std::string password;
    bool forceFlip = false;
    // Cut off before its turn: answered with RequestCanceled, not carried out.
    bool canceled = false;
};

} // namespace OrbelPlayerX
