/*
 * Picks one of three translated sentences for a login error.
 */
#include "ServiceErrorMessages.h"

#include <QObject>

namespace OrbelPlayerX {

QString ServiceErrorMessages::credentialsMismatchMessage()
{
    return QObject::tr("Email or Password does not match your account.");
}

QString ServiceErrorMessages::invalidValuesMessage()
{
    return QObject::tr("Those values don't look correct?");
}

QString ServiceErrorMessages::networkTroubleMessage()
{
    return QObject::tr("Technical difficulties with the network.  Please try again later.");
}

QString ServiceErrorMessages::forLoginFailure(TrovaServicesInterface::TrovaServicesError error)
{
    switch (error) {
    case TrovaServicesInterface::InvalidValues:
        return invalidValuesMessage();
    case TrovaServicesInterface::WrongPassword:
    // An unknown account reads like a wrong password, so the text does not tell which of the two
    // was wrong.
    case TrovaServicesInterface::UnknownAccount:
        return credentialsMismatchMessage();
    // RequestCanceled would land here too; RegisterPresenter rejects its dialog on that error
    // without asking for a text.
    default:
        return networkTroubleMessage();
    }
}

} // namespace OrbelPlayerX
