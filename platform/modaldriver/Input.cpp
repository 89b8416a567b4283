/*
 * Plays a user's keyboard and mouse by building Qt events and sending them straight to a widget.
 * Delivery is synchronous, so the widget's handlers have run by the time a function returns.
 * Clicks move the focus first and then send press and release; link clicks first search the label
 * for a point over the link.
 */
#include "Input.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPointer>

namespace ModalDriver {
namespace {

void sendMouse(QWidget* widget, QEvent::Type type, const QPoint& position, Qt::MouseButton button)
{
    // Qt reports the buttons held after the event, so a press includes its own button and a
    // release does not.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), QPointF(widget->mapToGlobal(position)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The release goes where the press went, unless the press deleted it.
void sendKeyClick(QWidget* target, Qt::Key key, const QString& text)
{
    const QPointer<QWidget> receiver(target);
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    if (receiver) {
        QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
        QApplication::sendEvent(target, &release);
    }
}

// The toolkit moves the focus on a click only for events from the window system; events sent by a program
// leave it where it was.
void focusAsClicked(QWidget* widget)
{
    // Climbs from the clicked widget and stops without a change at one that already has the focus.
    // It does not climb past the window, so the focus of a parent window is left alone.
    for (QWidget* candidate = widget; candidate && !candidate->hasFocus();
         candidate = candidate->parentWidget()) {
        // Strong and wheel focus contain the click bit, so they pass as well; tab focus alone does
        // not.
        if (candidate->isEnabled() && (candidate->focusPolicy() & Qt::ClickFocus) == Qt::ClickFocus) {
            candidate->setFocus(Qt::MouseFocusReason);
            return;
        }
        if (candidate->isWindow()) {
            return;
        }
    }
}

// Finds a point over the link by hovering across the label, as a user's pointer would.
bool findLink(QLabel* label, const QString& target, QPoint* found)
{
    QString hovered;
    // The label also sends this signal with an empty link when the pointer leaves one, so the
    // variable tells what lies under the latest point.
    const auto connection =
        QObject::connect(label, &QLabel::linkHovered, [&hovered](const QString& link) { hovered = link; });
    bool located = false;
    // Testing every second pixel each way needs a quarter of the events.
    for (int y = 1; y < label->height() && !located; y += 2) {
        for (int x = 1; x < label->width() && !located; x += 2) {
            sendMouse(label, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
            if (hovered == target) {
                *found = QPoint(x, y);
                located = true;
            }
        }
    }
    QObject::disconnect(connection);
    return located;
}

} // namespace

void pressKey(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    // Input fields insert the text of a key event, not its code, so a space must carry its text.
    sendKeyClick(target, key, key == Qt::Key_Space ? QStringLiteral(" ") : QString());
}

void type(QLineEdit* input, const QString& text)
{
    for (const QChar character : text) {
        sendKeyClick(input, Qt::Key_unknown, QString(character));
    }
}

void click(QWidget* widget)
{
    const QPoint middle = widget->rect().center();
    focusAsClicked(widget);
    sendMouse(widget, QEvent::MouseButtonPress, middle, Qt::LeftButton);
    sendMouse(widget, QEvent::MouseButtonRelease, middle, Qt::LeftButton);
}

bool clickLink(QLabel* label, const QString& target)
{
    QPoint position;
    // The search ends with the pointer over the link, so the press below follows a hover at the
    // same point.
    if (!label->isVisible() || !findLink(label, target, &position)) {
        return false;
    }
    sendMouse(label, QEvent::MouseButtonPress, position, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, position, Qt::LeftButton);
    return true;
}

} // namespace ModalDriver
