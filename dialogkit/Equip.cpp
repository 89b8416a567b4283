#include "Equip.h"

#include "ContrastColours.h"
#include "OverActiveWindow.h"
#include "RoomForText.h"

#include <QDialog>

namespace OrbelPlayerX {

void equip(QDialog* dialog)
{
    new OverActiveWindow(dialog);
    new RoomForText(dialog);
    new ContrastColours(dialog);
}

} // namespace OrbelPlayerX
