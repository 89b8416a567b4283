#include "DialogHelpers.h"

#include "FocusedMessage.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QString>

namespace OrbelPlayerX {

void fitAndFixSize(QDialog* dialog)
{
    // Nested layouts keep the measures of the previous content until the top layout is activated again.
    dialog->layout()->activate();
    // The size fixed at an earlier showing would clamp the new one; the layout's minimum is what bounded the
    // dialog before its size was first fixed.
    dialog->setMinimumSize(dialog->layout()->totalMinimumSize());
    dialog->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    dialog->adjustSize();
    // The toolkit keeps a window within two thirds of a small screen and asks its wrapped texts for their
    // height at the width they would have liked; at the narrower width they need more.
    QSize size = dialog->size();
    if (dialog->layout()->hasHeightForWidth()) {
        size.setHeight(qMax(size.height(), dialog->layout()->totalHeightForWidth(size.width())));
    }
    dialog->setFixedSize(size);
}

void announceMessage(QLabel* label, const QString& message)
{
    describeOnFocusedControl(label->window(), message);
    if (message.isEmpty() || !label->isVisible()) {
        return;
    }
    QAccessibleEvent alert(label, QAccessible::Alert);
    QAccessible::updateAccessibility(&alert);
}

void fillPlaceMarker(QLabel* label, const QString& phrase)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d"));
    if (label->text().contains(marker)) {
        label->setText(label->text().arg(phrase));
    }
}

} // namespace OrbelPlayerX
