#pragma once

class QString;
class QWidget;

namespace OrbelPlayerX {

// Puts a message on the control that has the keyboard focus in `window`, as the start of its accessible
// description. Screen readers speak the focused control's name and description when it gains the focus and
// when its description changes; a label elsewhere in the window that gets a new text goes unheard. One
// control of a window carries a message at a time: it gets its own description back at the next message for
// another control, and at an empty message, which only clears.
void describeOnFocusedControl(QWidget* window, const QString& message);

} // namespace OrbelPlayerX
