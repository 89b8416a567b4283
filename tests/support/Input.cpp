/*
 * Plays keyboard and mouse input into widgets for the dialog tests. Key clicks go through QTest to
 * the widget that holds the focus. A link is clicked by first searching the label for a point that
 * reports it, then sending a press and a release to that same point.
 */
#include "Input.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QTest>

namespace KeshTest {
namespace {

void sendMouse(QLabel* label, QEvent::Type type, const QPoint& position, Qt::MouseButton button)
{
    // A press counts its button among the held ones; a release or a move holds none.
    const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::MouseButtons(button) : Qt::NoButton;
    QMouseEvent event(type, QPointF(position), QPointF(label->mapToGlobal(position)), button, held,
                      Qt::NoModifier);
    QApplication::sendEvent(label, &event);
}

// Finds a point over the link by hovering across the label, as a user's pointer would.
bool findLink(QLabel* label, const QString& target, QPoint* found)
{
    QString hovered;
    const auto connection =
        QObject::connect(label, &QLabel::linkHovered, [&hovered](const QString& link) { hovered = link; });
    bool located = false;
    for (int y = 1; y < label->height() && !located; y += 2) {
        for (int x = 1; x < label->width() && !located; x += 2) {
            sendMouse(label, QEvent::MouseMove, QPoint(x, y), Qt::NoButton);
            // sendEvent returns after the label has handled the move, so `hovered` is already up
            // to date here.
            if (hovered == target) {
                *found = QPoint(x, y);
                located = true;
            }
        }
    }
    // The lambda refers to the local `hovered`, so it must not stay connected after this function
    // returns.
    QObject::disconnect(connection);
    return located;
}

} // namespace

void pressKey(QWidget* dialog, Qt::Key key)
{
    QWidget* target = dialog->focusWidget() ? dialog->focusWidget() : dialog;
    QTest::keyClick(target, key);
}

bool clickLink(QLabel* label, const QString& target)
{
    QPoint position;
    if (!label->isVisible() || !findLink(label, target, &position)) {
        return false;
    }
    sendMouse(label, QEvent::MouseButtonPress, position, Qt::LeftButton);
    sendMouse(label, QEvent::MouseButtonRelease, position, Qt::LeftButton);
    return true;
}

} // namespace KeshTest
