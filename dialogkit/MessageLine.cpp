#include "MessageLine.h"

#include "DialogHelpers.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

namespace OrbelPlayerX {

MessageLine::MessageLine(QLabel* label)
    : QObject(label)
    , m_label(label)
{
    makeNotice(label);
    QSizePolicy policy = label->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    label->setSizePolicy(policy);
    label->hide();
    label->window()->installEventFilter(this);
}

void MessageLine::showMessage(const QString& text, const QString& message)
{
    if (isPending()) {
        m_pending.clear();
        m_label->window()->unsetCursor();
    }
    showNotice(m_label, text, message);
}

void MessageLine::showPending(const QString& doing)
{
    m_pending = doing;
    QWidget* const dialog = m_label->window();
    dialog->setCursor(Qt::BusyCursor);
    if (qobject_cast<QAbstractButton*>(dialog->focusWidget())) {
        // At once: the flow disables the button next, which would hand the focus on to whatever follows it,
        // and a screen reader would announce that. The line takes the focus and is spoken as it does.
        m_label->setText(doing);
        m_label->setFocus(Qt::OtherFocusReason);
        m_label->show();
        return;
    }
    // From a field, at the next turn of the event loop: an answer that comes within the call leaves no wait
    // to show or to speak, and showing the line costs a relayout.
    QMetaObject::invokeMethod(this, &MessageLine::showPendingNow, Qt::QueuedConnection);
}

void MessageLine::endPending()
{
    if (!isPending()) {
        return;
    }
    m_pending.clear();
    m_label->window()->unsetCursor();
    if (m_label->hasFocus()) {
        // Hidden, the line would hand the focus on to the next control; the flow puts it where the user acts
        // next.
        m_label->clear();
        return;
    }
    showNotice(m_label, QString(), QString());
}

void MessageLine::showPendingNow()
{
    const bool shown = m_label->isVisible() && m_label->text() == m_pending;
    if (isPending() && m_label->window()->isVisible() && !shown) {
        showNotice(m_label, m_pending, m_pending);
    }
}

bool MessageLine::eventFilter(QObject* watched, QEvent* event)
{
    // A window minimized is hidden too, by the window system; the dialog closing is the flow's doing.
    if (event->type() == QEvent::Hide && !event->spontaneous() && watched == m_label->window()) {
        endPending();
    }
    return false;
}

} // namespace OrbelPlayerX
