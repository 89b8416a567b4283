#pragma once

#include <QObject>

class QDialog;
class QWidget;

namespace OrbelPlayerX {

// Opens a dialog centred over the window that is active when it is shown, and transient for it, so that the
// window manager keeps it above that window: the player's window when a flow starts from the player's menu,
// the flow's dialog, itself centred over the player's window, when the flow opens another one. That window
// does not become the dialog's parent: the dialog's owner deletes it, also after the window is gone, and a
// window deleted while the dialog is shown leaves the dialog alone. With no active window the dialog opens
// where the toolkit puts a window without parent. Install it before anything that resizes the dialog when it
// is shown (event filters run newest first), so that it centres the size the dialog is shown at.
class OverActiveWindow : public QObject
{
public:
    // Watches `dialog` for as long as the dialog lives.
    explicit OverActiveWindow(QDialog* dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void placeOver(const QWidget* window);
    void forget();

    QDialog* m_dialog;
};

} // namespace OrbelPlayerX
