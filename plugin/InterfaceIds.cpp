/*
 * Defines the ids by which plug-in interfaces are asked for; the included header's extern
 * declarations give these const objects external linkage.
 */
#include "InterfaceIds.h"

namespace OrbelPlayerX {
namespace InterfaceIds {

const Ulvo::StandardString AccountView("com.orbel.playerX.pluginInterface.AccountView");
const Ulvo::StandardString Menu("com.orbel.playerX.pluginInterface.Menu");
const Ulvo::StandardString Startup("com.orbel.playerX.pluginInterface.Startup");
const Ulvo::StandardString TrovaServices("com.orbel.playerX.pluginInterface.TrovaServices");

} // namespace InterfaceIds
} // namespace OrbelPlayerX
