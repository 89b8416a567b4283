#include "DialogHelpers.h"

#include <QDialog>
#include <QLabel>
#include <QRegularExpression>
#include <QString>

namespace OrbelPlayerX {

void fitAndFixSize(QDialog* dialog)
{
    // The size fixed at an earlier showing would clamp the new one.
    dialog->setMinimumSize(0, 0);
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->adjustSize();
    dialog->setFixedSize(dialog->size());
}

void fillPlaceMarker(QLabel* label, const QString& phrase)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d"));
    if (label->text().contains(marker)) {
        label->setText(label->text().arg(phrase));
    }
}

} // namespace OrbelPlayerX
