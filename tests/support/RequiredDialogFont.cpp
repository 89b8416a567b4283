/*
 * Sets the dialog font through ModalDriver, then ends the run with qFatal unless the family in use
 * is one of the two accepted.
 */
#include "RequiredDialogFont.h"

#include "DialogFont.h"

#include <QApplication>
#include <QFontInfo>

namespace KeshTest {

void useDialogFont(int points)
{
    ModalDriver::useDialogFont(points);
    // QFontInfo gives the family that was really matched, while QFont would repeat the requested
    // one.
    const QString family = QFontInfo(QApplication::font()).family();
    if (family != QLatin1String(ModalDriver::dialogFontFamily) &&
        family != QLatin1String(ModalDriver::dialogFontStandIn)) {
        qFatal("The dialogs are laid out in \"%s\" or its stand-in \"%s\", and neither is installed (the "
               "fonts give \"%s\" instead). Install the Debian package fonts-dejavu-extra, as "
               "scripts/install-deps.sh does.",
               ModalDriver::dialogFontFamily, ModalDriver::dialogFontStandIn, qPrintable(family));
    }
}

} // namespace KeshTest
