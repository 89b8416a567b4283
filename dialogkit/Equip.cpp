/*
 * Attaches the helper objects to one dialog, with build flags choosing the Wayland ones.
 */
#include "Equip.h"

#include "ContrastColours.h"
#include "GroupBoxKeys.h"
#include "KeyboardReturn.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"
#ifdef KESH_WAYLAND
#include "CompositorModality.h"
#endif
#ifdef KESH_WAYLAND_ACTIVATION
#include "WaylandKeyboardReturn.h"
#endif

#include <QDialog>

namespace OrbelPlayerX {

void equip(QDialog* dialog)
{
    new OverActiveWindow(dialog);
    new RoomForText(dialog);
    new ContrastColours(dialog);
    // Collects the group boxes as it is built, so later ones go unwatched.
    new GroupBoxKeys(dialog);
#ifdef KESH_WAYLAND
    // May change a window flag, which would hide a dialog already shown.
    new CompositorModality(dialog);
#endif
#ifdef KESH_WAYLAND_ACTIVATION
    new WaylandKeyboardReturn(dialog);
#else
    new KeyboardReturn(dialog);
#endif
}

} // namespace OrbelPlayerX
