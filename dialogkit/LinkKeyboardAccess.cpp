#include "LinkKeyboardAccess.h"

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>

namespace OrbelPlayerX {
namespace {

void sendKey(QWidget* receiver, Qt::Key key)
{
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
    QCoreApplication::sendEvent(receiver, &press);
}

bool isBacktab(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Backtab ||
           (key->key() == Qt::Key_Tab && key->modifiers().testFlag(Qt::ShiftModifier));
}

} // namespace

LinkKeyboardAccess::LinkKeyboardAccess(QLabel* label)
    : QObject(label)
    , m_label(label)
{
    m_label->installEventFilter(this);
}

bool LinkKeyboardAccess::eventFilter(QObject*, QEvent* event)
{
    if (event->type() == QEvent::FocusIn) {
        selectLink(static_cast<QFocusEvent*>(event)->reason());
        return false;
    }
    return event->type() == QEvent::KeyPress && handleKey(static_cast<QKeyEvent*>(event));
}

void LinkKeyboardAccess::selectLink(Qt::FocusReason reason)
{
    if (reason != Qt::TabFocusReason && reason != Qt::BacktabFocusReason) {
        return;
    }
    // Without a selection the label looks for a link from its start (Tab) or its end (Backtab); a link
    // clicked earlier would otherwise be the starting point.
    m_label->setSelection(0, 0);
    sendKey(m_label, reason == Qt::TabFocusReason ? Qt::Key_Tab : Qt::Key_Backtab);
}

bool LinkKeyboardAccess::handleKey(const QKeyEvent* key)
{
    if (!m_label->hasSelectedText()) {
        return false;
    }
    if (isBacktab(key) && m_label->selectionStart() == 0) {
        // The parent moves the focus on from the label as a whole.
        sendKey(m_label->parentWidget(), Qt::Key_Backtab);
        return true;
    }
    if (key->key() == Qt::Key_Space && key->modifiers() == Qt::NoModifier) {
        sendKey(m_label, Qt::Key_Return);
        return true;
    }
    return false;
}

} // namespace OrbelPlayerX
