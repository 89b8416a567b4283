#pragma once

#include <QObject>

class QDialog;
struct gtk_shell1;

namespace OrbelPlayerX {

// Has a Wayland compositor show the dialog as the modal dialog it is, which the toolkit does not tell it.
// Where the compositor offers GNOME's gtk_shell1 (GNOME Shell), the dialog is declared modal at each showing:
// GNOME then attaches it to the window it is transient for, centres it there, dims that window and keeps the
// keyboard with the dialog when that window is clicked; taken for a plain window, it would open at the top
// left of the screen. Where the compositor leaves title bars to its clients (GNOME Shell again), the dialog
// goes without the one the toolkit would draw: that one offers Minimize and Maximize on every window, also on
// a dialog that cannot be resized, and its window is given to the compositor at the content's size, so the
// compositor centres it off by half the title bar. GNOME draws attached dialogs without a title bar anyway.
// Elsewhere (other compositors, X11) nothing changes.
class CompositorModality : public QObject
{
public:
    // Watches `dialog` for as long as the dialog lives.
    explicit CompositorModality(QDialog* dialog);
    ~CompositorModality() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void declareModal();

    QDialog* m_dialog;
    gtk_shell1* m_shell = nullptr;
};

} // namespace OrbelPlayerX
