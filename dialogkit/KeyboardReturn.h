#pragma once

#include <QObject>

class QDialog;
class QWindow;

namespace OrbelPlayerX {

// Gives the keyboard back to a dialog while it runs, when the window it blocks is activated: a click on the
// player's window, or the desktop activating it. Under X11 the window manager sends the focus on to the modal
// dialog itself, but a Wayland compositor that does not know the dialog is modal makes the player's window
// the active one, the toolkit moves its focus there, and every key typed next is dropped in the blocked
// window until the user clicks the dialog. The dialog then asks to be activated again, as far as the toolkit
// can ask.
class KeyboardReturn : public QObject
{
public:
    // Watches `dialog` for as long as the dialog lives.
    explicit KeyboardReturn(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    // Asks for the dialog's activation after the toolkit gave the focus to `taker`.
    virtual void giveBack(QWindow* taker);

    QWindow* dialogWindow() const;

private:
    void focusMoved(QWindow* focus);

    QDialog* m_dialog;
    QMetaObject::Connection m_watch;
};

} // namespace OrbelPlayerX
