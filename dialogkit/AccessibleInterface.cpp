/*
 * Replaces a widget's accessible interface with a given one.
 */
#include "AccessibleInterface.h"

#include <QAccessible>

namespace OrbelPlayerX {

void useAccessibleInterface(QAccessibleInterface* own)
{
    if (QAccessible::isActive()) {
        QAccessible::deleteAccessibleInterface(
            QAccessible::uniqueId(QAccessible::queryAccessibleInterface(own->object())));
    }
    // Registration hands ownership of `own` to the toolkit's cache.
    QAccessible::registerAccessibleInterface(own);
}

} // namespace OrbelPlayerX
