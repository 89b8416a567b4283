#pragma once

#include <Qt>

class QLabel;
class QLineEdit;
class QString;
class QWidget;

namespace ModalDriver {

// What a user's keyboard and mouse do, sent as the toolkit's events to the widgets of a shown dialog.

// Sends a key press and release where a user's would go: to the dialog's focus widget, else to the dialog.
void pressKey(QWidget* dialog, Qt::Key key);

// Types `text` into `input` key by key, each character as the text of a key without a key code, so that
// characters that no key of a layout stands for arrive too.
void type(QLineEdit* input, const QString& text);

// Clicks the middle of `widget` with the left button. As with a real click, the focus first moves to the
// widget (or the nearest of its parents) that takes the focus on a click.
void click(QWidget* widget);

// Clicks the link with `target` in `label` with the mouse, at the link's real position. Returns false when
// the shown label has no such link.
bool clickLink(QLabel* label, const QString& target);

} // namespace ModalDriver
