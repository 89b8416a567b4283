#include "DialogFont.h"

#include <QApplication>
#include <QFont>

namespace ModalDriver {

void useDialogFont(int points)
{
    QFont::insertSubstitution(QLatin1String(dialogFontFamily), QLatin1String(dialogFontStandIn));
    QApplication::setFont(QFont(QLatin1String(dialogFontFamily), points));
}

} // namespace ModalDriver
