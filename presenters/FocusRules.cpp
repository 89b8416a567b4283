#include "FocusRules.h"

#include <QLineEdit>
#include <QPushButton>

namespace OrbelPlayerX {
namespace FocusRules {

void afterLoginFailure(TrovaServicesInterface::TrovaServicesError error, QLineEdit* password,
                       QPushButton* retry)
{
    switch (error) {
    case TrovaServicesInterface::InvalidValues:
    case TrovaServicesInterface::WrongPassword:
    case TrovaServicesInterface::UnknownAccount:
        moveTo(password);
        break;
    default:
        moveTo(retry);
        break;
    }
}

void onFirstEmpty(std::initializer_list<QLineEdit*> inputs)
{
    for (QLineEdit* input : inputs) {
        if (input->isEnabled() && input->text().isEmpty()) {
            moveTo(input);
            return;
        }
    }
}

void moveTo(QWidget* control)
{
    control->setFocus(Qt::TabFocusReason);
    // Already focused, or in a window that is not active, the control gets no focus event to select by.
    if (auto* input = qobject_cast<QLineEdit*>(control)) {
        input->selectAll();
    }
}

} // namespace FocusRules
} // namespace OrbelPlayerX
