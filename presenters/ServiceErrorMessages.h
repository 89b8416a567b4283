#pragma once

#include "TrovaServicesInterface.h"

#include <QString>

namespace OrbelPlayerX {

// The failure texts the register and deregister flows show in their dialogs. Each call translates afresh,
// so a change of language takes effect at the next failure.
class ServiceErrorMessages
{
public:
    static QString credentialsMismatchMessage();
    static QString invalidValuesMessage();
    static QString networkTroubleMessage();

    // The text for a failed login, for the errors that do not end the flow. Any value the services do not
    // tell apart counts as trouble with the network, so a failure never goes without a word.
    static QString forLoginFailure(TrovaServicesInterface::TrovaServicesError error);
};

} // namespace OrbelPlayerX
