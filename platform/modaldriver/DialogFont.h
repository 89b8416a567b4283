#pragma once

namespace ModalDriver {

// The player's dialog font, for which the forms are laid out at 8 pt, and the condensed face that stands in
// for it where it is not installed.
inline constexpr char dialogFontFamily[] = "MS Shell Dlg 2";
inline constexpr char dialogFontStandIn[] = "DejaVu Sans Condensed";

// Gives the application the player's dialog font at `points`, as the demo player does.
void useDialogFont(int points = 8);

} // namespace ModalDriver
