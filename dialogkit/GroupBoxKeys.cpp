#include "GroupBoxKeys.h"

#include <QDialog>
#include <QEvent>
#include <QGroupBox>

namespace OrbelPlayerX {

GroupBoxKeys::GroupBoxKeys(QDialog* dialog)
    : QObject(dialog)
{
    for (QGroupBox* box : dialog->findChildren<QGroupBox*>()) {
        box->installEventFilter(this);
    }
}

// Ignored and not delivered, the key goes on to the group box's parent as if the group box had left it.
bool GroupBoxKeys::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || static_cast<QWidget*>(watched)->hasFocus()) {
        return false;
    }
    event->ignore();
    return true;
}

} // namespace OrbelPlayerX
