#pragma once

namespace ModalDriver {

// Gives the application the player's dialog font, "MS Shell Dlg 2", at `points`: the forms are laid out for
// it at 8 pt. A condensed face stands in for it where it is not installed, as in the demo player.
void useDialogFont(int points = 8);

} // namespace ModalDriver
