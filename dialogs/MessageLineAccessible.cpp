/*
 * Works out role and name from the label's present text at each query, so neither lags behind a
 * changed message.
 */
#include "MessageLineAccessible.h"

#include "DialogHelpers.h"

#include <QLabel>

namespace OrbelPlayerX {

MessageLineAccessible::MessageLineAccessible(QLabel* line)
    : QAccessibleWidget(line, QAccessible::Notification)
{}

QAccessible::Role MessageLineAccessible::role() const
{
    return message().isEmpty() ? QAccessible::StaticText : QAccessible::Notification;
}

QString MessageLineAccessible::text(QAccessible::Text kind) const
{
    // An accessible name set on the label takes precedence over the message; other kinds of text
    // are unaffected.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return message();
    }
    return QAccessibleWidget::text(kind);
}

QString MessageLineAccessible::message() const
{
    return plainText(static_cast<QLabel*>(widget()));
}

} // namespace OrbelPlayerX
