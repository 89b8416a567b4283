#pragma once

class QDialog;

namespace OrbelPlayerX {

// Equips a dialog whose form is set up with what every dialog of the plug-in does as it is shown: its
// colours made readable on its palette (ContrastColours), its size grown where its texts need more room
// (RoomForText), and its place over the window it opens over (OverActiveWindow). Event filters run newest
// first, so they are installed in the reverse of that order: the place is taken for the size the dialog is
// shown at, and the size for the colours and texts it is shown with. The keys typed in its fields pass its
// group boxes on their way to its default button (GroupBoxKeys). Then, while it is shown: a Wayland
// compositor told that it is modal where the toolkit does not tell it (CompositorModality), and the keyboard
// given back to it when the window it blocks is activated (KeyboardReturn, WaylandKeyboardReturn with Qt 5).
void equip(QDialog* dialog);

} // namespace OrbelPlayerX
