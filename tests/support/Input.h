#pragma once

#include <Qt>

class QLabel;
class QString;
class QWidget;

namespace KeshTest {

// Sends a key press and release where a user's would go: to the dialog's focus widget, else to the dialog.
void pressKey(QWidget* dialog, Qt::Key key);

// Clicks the link with `target` in `label` with the mouse, at the link's real position. Returns false when
// the shown label has no such link.
bool clickLink(QLabel* label, const QString& target);

} // namespace KeshTest
