#include "KeyboardReturn.h"

#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QWindow>

namespace OrbelPlayerX {
namespace {

bool isPopup(const QWindow* window)
{
    return window->type() == Qt::Popup || window->type() == Qt::ToolTip;
}

} // namespace

KeyboardReturn::KeyboardReturn(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

bool KeyboardReturn::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog) {
        return false;
    }
    if (event->type() == QEvent::Show) {
        m_watch = connect(qApp, &QGuiApplication::focusWindowChanged, this, &KeyboardReturn::focusMoved);
    } else if (event->type() == QEvent::Hide) {
        disconnect(m_watch);
    }
    return false;
}

void KeyboardReturn::giveBack(QWindow*)
{
    dialogWindow()->requestActivate();
}

QWindow* KeyboardReturn::dialogWindow() const
{
    return m_dialog->windowHandle();
}

// Only a window this dialog blocks is given the keyboard back from: not the dialog's own popups, not a dialog
// opened over it, which is the modal window then, and not another program, which leaves the toolkit no focus.
void KeyboardReturn::focusMoved(QWindow* focus)
{
    QWindow* const dialog = dialogWindow();
    if (focus && focus != dialog && !isPopup(focus) && QGuiApplication::modalWindow() == dialog) {
        giveBack(focus);
    }
}

} // namespace OrbelPlayerX
