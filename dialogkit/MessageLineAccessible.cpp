/*
 * Names the line by its current message, read anew at each query, unless an accessible name set on
 * the widget takes precedence.
 */
#include "MessageLineAccessible.h"

#include "DialogHelpers.h"

#include <QLabel>

namespace OrbelPlayerX {

MessageLineAccessible::MessageLineAccessible(QLabel* line)
    : QAccessibleWidget(line, QAccessible::Notification)
{}

QString MessageLineAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty()) {
        return plainText(static_cast<QLabel*>(widget()));
    }
    return QAccessibleWidget::text(kind);
}

} // namespace OrbelPlayerX
