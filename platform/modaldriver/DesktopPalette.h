#pragma once

#include <QStringList>

class QPalette;

namespace ModalDriver {

// The palettes the dialogs are shown with on the desktops the player runs on: "light", the style's own, as
// Qt programs get it on the usual light desktops; "dark", the "darker" scheme of the qt5ct and qt6ct
// configuration tools, as from a dark desktop theme; and the two high-contrast schemes of desktops,
// "black-on-white" and "white-on-black".
QStringList desktopPaletteNames();
// The palette named `name`, or none (the style's own) for an unknown name.
QPalette desktopPalette(const QString& name);
// Gives the application the palette named `name`; returns false, changing nothing, for an unknown name.
bool useDesktopPalette(const QString& name);

} // namespace ModalDriver
