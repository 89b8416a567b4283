#include "OverActiveWindow.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QScreen>
#include <QWindow>

namespace OrbelPlayerX {
namespace {

// Moves `place` into `area` where it fits, its top left corner first where it does not.
QRect within(QRect place, const QRect& area)
{
    place.moveRight(qMin(place.right(), area.right()));
    place.moveBottom(qMin(place.bottom(), area.bottom()));
    place.moveLeft(qMax(place.left(), area.left()));
    place.moveTop(qMax(place.top(), area.top()));
    return place;
}

} // namespace

OverActiveWindow::OverActiveWindow(QDialog* dialog)
    : QObject(dialog)
    , m_dialog(dialog)
{
    dialog->installEventFilter(this);
}

bool OverActiveWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_dialog) {
        return false;
    }
    // The toolkit has made the dialog's native window by now but shows it only after this event, so the
    // window manager learns place and owner before it maps the dialog.
    if (event->type() == QEvent::Show) {
        const QWidget* active = QApplication::activeWindow();
        if (active && active != m_dialog && active->isVisible() && active->windowHandle()) {
            placeOver(active);
        }
    } else if (event->type() == QEvent::Hide) {
        forget();
    }
    return false;
}

void OverActiveWindow::placeOver(const QWidget* window)
{
    m_dialog->windowHandle()->setTransientParent(window->windowHandle());
    QRect place(QPoint(), m_dialog->size());
    place.moveCenter(window->geometry().center());
    m_dialog->setGeometry(within(place, window->windowHandle()->screen()->availableGeometry()));
}

// The next showing starts afresh: without an active window the toolkit places the dialog as it places a
// window without parent, which it does only for a window that was not placed on purpose.
void OverActiveWindow::forget()
{
    m_dialog->setAttribute(Qt::WA_Moved, false);
    if (m_dialog->windowHandle()) {
        m_dialog->windowHandle()->setTransientParent(nullptr);
    }
}

} // namespace OrbelPlayerX
