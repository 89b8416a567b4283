#pragma once

#include <QObject>

class QDialog;

namespace OrbelPlayerX {

// Keeps the dialog's group boxes from taking the keys typed in their fields. A key a field leaves, such as
// Enter, goes on to the field's parents and so to the dialog, which presses its default button with it. Qt
// 6's group box takes every key that the platform theme counts as pressing a button for its own, also when it
// has no check box to press, and GNOME's theme counts Return and Enter (as GTK presses a focused button with
// them): Enter in the password field inside the credentials box never reached the dialog there. A group box
// now answers only the keys typed while it has the focus itself.
class GroupBoxKeys : public QObject
{
public:
    // Watches the group boxes `dialog` holds now, for as long as the dialog lives.
    explicit GroupBoxKeys(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

} // namespace OrbelPlayerX
