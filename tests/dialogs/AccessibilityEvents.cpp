/*
 * Takes over the toolkit's accessibility update handler, notes each event as it arrives and later
 * filters the notes by object. The handler is a plain function without an object, so record()
 * finds its target through the pointer `recording`; hence one AccessibilityEvents may live at a
 * time. Notes are kept in order of arrival.
 */
#include "AccessibilityEvents.h"

#include <QMetaEnum>

// The offscreen platform has no screen reader to switch accessibility on, and the toolkit offers no public
// call that does; without it no notification is sent at all.
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>

namespace KeshDialogTest {
namespace {

AccessibilityEvents* recording = nullptr;

void setAccessibilityActive(bool active)
{
    QGuiApplicationPrivate::platformIntegration()->accessibility()->setActive(active);
}

} // namespace

AccessibilityEvents::AccessibilityEvents()
    : previous(QAccessible::installUpdateHandler(&AccessibilityEvents::record))
{
    // Set before accessibility goes active, as record() uses the pointer without checking it.
    recording = this;
    setAccessibilityActive(true);
}

AccessibilityEvents::~AccessibilityEvents()
{
    // Switched off first and the handler put back next, so that no event reaches record() once the
    // pointer is null.
    setAccessibilityActive(false);
    QAccessible::installUpdateHandler(previous);
    recording = nullptr;
}

QStringList AccessibilityEvents::about(const QObject* object) const
{
    const QMetaEnum kinds = QMetaEnum::fromType<QAccessible::Event>();
    QStringList kindsSeen;
    for (const Notification& notification : notifications) {
        const bool tells =
            notification.kind == QAccessible::NameChanged ||
            notification.kind == QAccessible::DescriptionChanged || notification.kind == QAccessible::Alert ||
            notification.kind == QAccessible::ObjectShow || notification.kind == QAccessible::ObjectHide;
        if (notification.object == object && tells) {
            kindsSeen << QString::fromLatin1(kinds.valueToKey(notification.kind));
        }
    }
    return kindsSeen;
}

QStringList AccessibilityEvents::textPassedOn(const QObject* object) const
{
    QStringList changes;
    for (const Notification& notification : notifications) {
        // An empty text marks an event that was no text change, or one whose object offered no
        // text interface.
        if (notification.object == object && !notification.textChange.isEmpty()) {
            changes << notification.textChange;
        }
    }
    return changes;
}

QList<QAccessible::Id> AccessibilityEvents::interfacesHandedOut(const QObject* object) const
{
    QList<QAccessible::Id> handedOut;
    for (const Notification& notification : notifications) {
        // An id of 0 stands for no interface; an id seen again is listed once, at its first place.
        if (notification.object == object && notification.accessibleId &&
            !handedOut.contains(notification.accessibleId)) {
            handedOut << notification.accessibleId;
        }
    }
    return handedOut;
}

void AccessibilityEvents::record(QAccessibleEvent* event)
{
    QString textChange;
    // As the bridges do: through the event's interface, which must be there and offer text.
    QAccessibleInterface* const accessible = event->accessibleInterface();
    // Read while the event is being handled, since the interface may be gone by the time a test
    // asks.
    if (accessible && accessible->textInterface()) {
        if (event->type() == QAccessible::TextInserted) {
            textChange =
                QStringLiteral("insert ") + static_cast<QAccessibleTextInsertEvent*>(event)->textInserted();
        } else if (event->type() == QAccessible::TextRemoved) {
            textChange =
                QStringLiteral("delete ") + static_cast<QAccessibleTextRemoveEvent*>(event)->textRemoved();
        }
    }
    // The object's address is kept for comparison and is not dereferenced, so a note may outlive
    // its object.
    recording->notifications.append(
        {event->object(), event->type(), accessible ? QAccessible::uniqueId(accessible) : 0, textChange});
}

} // namespace KeshDialogTest
