#pragma once

#include "TrovaServicesInterface.h"

#include <QObject>

#include <string>

namespace OrbelPlayerX {

// What the player calls on the account view; the plug-in implements the first three as slots and the last
// two as signals.
class AccountViewInterface : public QObject
{
public:
    using QObject::QObject;

    virtual void registerComputerMenuItemSelected() = 0;
    virtual void deregisterComputerMenuItemSelected() = 0;
    virtual void serviceFailure(TrovaServicesInterface::TrovaServiceType serviceType,
                                TrovaServicesInterface::TrovaServicesError, std::string, int) = 0;
    virtual void userHasCanceled() = 0;
    virtual void userHasAccepted() = 0;
};

} // namespace OrbelPlayerX
