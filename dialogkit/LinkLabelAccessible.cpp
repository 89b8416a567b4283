/*
 * Answers a screen reader from the label's current state: an accessible name set on the label wins
 * over its visible words, and a press looks the target up in the markup at that moment, while
 * other queries and actions go to the base class.
 */
#include "LinkLabelAccessible.h"

#include "DialogHelpers.h"

#include <QLabel>
#include <QRegularExpression>

namespace OrbelPlayerX {

LinkLabelAccessible::LinkLabelAccessible(QLabel* label)
    : QAccessibleWidget(label, QAccessible::Link)
{}

QString LinkLabelAccessible::text(QAccessible::Text kind) const
{
    if (kind == QAccessible::Name && label()->accessibleName().isEmpty()) {
        return plainText(label());
    }
    return QAccessibleWidget::text(kind);
}

QStringList LinkLabelAccessible::actionNames() const
{
    return QStringList{pressAction()} + QAccessibleWidget::actionNames();
}

void LinkLabelAccessible::doAction(const QString& actionName)
{
    if (actionName != pressAction()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The first double-quoted href gives the target; a text without one emits nothing.
    static const QRegularExpression target(QStringLiteral("href\\s*=\\s*\"([^\"]*)\""));
    const QRegularExpressionMatch link = target.match(label()->text());
    if (link.hasMatch()) {
        emit label()->linkActivated(link.captured(1));
    }
}

QLabel* LinkLabelAccessible::label() const
{
    return static_cast<QLabel*>(widget());
}

} // namespace OrbelPlayerX
