#include "FocusedMessage.h"

#include <QString>
#include <QVariant>
#include <QWidget>

namespace OrbelPlayerX {
namespace {

// Set while a control carries a message: its description without the message.
const char* const OwnDescription = "keshOwnAccessibleDescription";

QWidget* carrierIn(QWidget* window)
{
    for (QWidget* control : window->findChildren<QWidget*>()) {
        // property() would search the class's declared properties first, for every control at every showing.
        if (control->dynamicPropertyNames().contains(OwnDescription)) {
            return control;
        }
    }
    return nullptr;
}

void giveBackOwnDescription(QWidget* control)
{
    control->setAccessibleDescription(control->property(OwnDescription).toString());
    control->setProperty(OwnDescription, QVariant());
}

} // namespace

void describeOnFocusedControl(QWidget* window, const QString& message)
{
    QWidget* const control = message.isEmpty() ? nullptr : window->focusWidget();
    QWidget* const carrier = carrierIn(window);
    if (carrier && carrier != control) {
        giveBackOwnDescription(carrier);
    }
    if (!control) {
        return;
    }
    if (carrier != control) {
        control->setProperty(OwnDescription, control->accessibleDescription());
    }
    const QString own = control->property(OwnDescription).toString();
    control->setAccessibleDescription(own.isEmpty() ? message : message + QLatin1Char(' ') + own);
}

} // namespace OrbelPlayerX
