#pragma once

#include "KeshLibraryApi.h"

class QAction;

namespace OrbelPlayerX {

// The player's menu bar, as the utility library exposes it to plug-ins.
class KESH_LIBRARY_API CommonMenuBar
{
public:
    enum ActionId : unsigned int
    {
        RegisterComputerAction = 8505,
        DeregisterComputerAction = 8508
    };

    // The player's action with that id, or null when the player has no such menu.
    static QAction* getAction(unsigned int id);
};

} // namespace OrbelPlayerX
