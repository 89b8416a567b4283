/*
 * Keeps the interface's constructor and destructor out of the header its users include.
 */
#include "TrovaServicesInterface.h"

namespace OrbelPlayerX {

TrovaServicesInterface::TrovaServicesInterface(QObject* parent)
    : QObject(parent)
{}

TrovaServicesInterface::~TrovaServicesInterface() = default;

} // namespace OrbelPlayerX
