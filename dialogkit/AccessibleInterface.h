#pragma once

class QAccessibleInterface;

namespace OrbelPlayerX {

// Makes `own` the accessible interface of its widget. The toolkit keeps the first interface made for a
// widget, and where assistive technology listens it makes one as soon as the widget reports a change, such
// as a form setting its text: one made so is deleted first, so that clients ask `own` from then on.
void useAccessibleInterface(QAccessibleInterface* own);

} // namespace OrbelPlayerX
