#pragma once

#include "framework/StandardString.h"

namespace OrbelPlayerX {
namespace InterfaceIds {

// Defined here, not in the library, so that a host that includes this header has them too.
inline const Ulvo::StandardString AccountView("com.orbel.playerX.pluginInterface.AccountView");
inline const Ulvo::StandardString Menu("com.orbel.playerX.pluginInterface.Menu");
inline const Ulvo::StandardString Startup("com.orbel.playerX.pluginInterface.Startup");
// Offered by the account-services plug-in; used only to look it up.
inline const Ulvo::StandardString TrovaServices("com.orbel.playerX.pluginInterface.TrovaServices");

} // namespace InterfaceIds
} // namespace OrbelPlayerX
