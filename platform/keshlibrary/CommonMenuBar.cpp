/*
 * Looks up a menu action by its numeric id in PlayerSetup.
 */
#include "CommonMenuBar.h"

#include "PlayerSetup.h"

namespace OrbelPlayerX {

QAction* CommonMenuBar::getAction(unsigned int id)
{
    return PlayerSetup::menuAction(id);
}

} // namespace OrbelPlayerX
