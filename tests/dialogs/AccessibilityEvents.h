#pragma once

#include <QAccessible>
#include <QStringList>

class QObject;

namespace KeshDialogTest {

// While it lives, accessibility is switched on as a screen reader would switch it on, and the notifications
// the widgets send to assistive technology are caught instead of being passed to the platform.
class AccessibilityEvents
{
public:
    AccessibilityEvents();
    ~AccessibilityEvents();
    AccessibilityEvents(const AccessibilityEvents&) = delete;
    AccessibilityEvents& operator=(const AccessibilityEvents&) = delete;

    // The notifications so far that tell what `object` says, in order: "NameChanged", "DescriptionChanged",
    // "Alert", "ObjectShow" and "ObjectHide" (screen readers speak a notification when it is shown). A rich
    // text label also reports how its text is laid out anew; that is left out.
    QStringList about(const QObject* object) const;
    // The text changes reported about `object` that the platform's bridge passes on, in order, as "insert
    // TEXT" or "delete TEXT": those whose object has, at that moment, a valid accessible interface that
    // offers text.
    QStringList textPassedOn(const QObject* object) const;

    // The interfaces handed to the bridge so far for `object`, by id, as clients address them: each must
    // still present the object, or be gone.
    QList<QAccessible::Id> interfacesHandedOut(const QObject* object) const;

private:
    struct Notification
    {
        const QObject* object;
        QAccessible::Event kind;
        QAccessible::Id accessibleId;
        // For a text change: "insert TEXT" or "delete TEXT", empty when the bridge would drop it.
        QString textChange;
    };

    static void record(QAccessibleEvent* event);

    QList<Notification> notifications;
    QAccessible::UpdateHandler previous;
};

} // namespace KeshDialogTest
