#pragma once

#include "framework/StandardString.h"

namespace OrbelPlayerX {
namespace InterfaceIds {

extern const Ulvo::StandardString AccountView;
extern const Ulvo::StandardString Menu;
extern const Ulvo::StandardString Startup;
// Offered by the account-services plug-in; used only to look it up.
extern const Ulvo::StandardString TrovaServices;

} // namespace InterfaceIds
} // namespace OrbelPlayerX
