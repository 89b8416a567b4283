/*
 * Gives up an owned dialog; unique_ptr calls this only with a non-null pointer.
 */
#include "OwnedDialog.h"

#include <QObject>

namespace OrbelPlayerX {

void DialogDisposal::operator()(QObject* dialog) const
{
    QObject::disconnect(dialog, nullptr, nullptr, nullptr);
    dialog->deleteLater();
}

} // namespace OrbelPlayerX
