#include "DialogFont.h"

#include <QApplication>
#include <QFont>

namespace ModalDriver {

void useDialogFont(int points)
{
    const QString family = QStringLiteral("MS Shell Dlg 2");
    QFont::insertSubstitution(family, QStringLiteral("DejaVu Sans Condensed"));
    QApplication::setFont(QFont(family, points));
}

} // namespace ModalDriver
