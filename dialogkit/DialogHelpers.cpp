#include "DialogHelpers.h"

#include "AccessibleInterface.h"
#include "LinkKeyboardAccess.h"
#include "LinkLabelAccessible.h"
#include "MessageLineAccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QRegularExpression>
#include <QString>
#include <QTextDocument>
#include <QTextDocumentFragment>

namespace OrbelPlayerX {

void fitAndFixSize(QDialog* dialog)
{
    // Activated, the layouts place the children at the dialog's width, where a wrapped text is measured for
    // its height; started from the width it is likely to get, the text is measured once, not at the size
    // the dialog had before as well.
    dialog->resize(dialog->layout()->totalSizeHint().width(), dialog->height());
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

void makeLink(QLabel* label)
{
    new LinkKeyboardAccess(label);
    useAccessibleInterface(new LinkLabelAccessible(label));
}

void makeNotice(QLabel* label)
{
    useAccessibleInterface(new MessageLineAccessible(label));
}

void showNotice(QLabel* notice, const QString& text, const QString& message)
{
    // Without a message the notice is left without text: its format around nothing shows the same, and a
    // rich text costs the toolkit a text document at every change.
    const QString shown = message.isEmpty() ? QString() : text;
    if (notice->hasFocus()) {
        notice->setText(shown);
        return;
    }
    notice->hide();
    notice->setText(shown);
    if (message.isEmpty()) {
        return;
    }
    notice->show();
    if (notice->isVisible()) {
        QAccessibleEvent alert(notice, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

QString plainText(const QLabel* label)
{
    const QString text = label->text();
    return Qt::mightBeRichText(text) ? QTextDocumentFragment::fromHtml(text).toPlainText().trimmed() : text;
}

void fillPlaceMarker(QLabel* label, const QString& phrase)
{
    static const QRegularExpression marker(QStringLiteral("%L?\\d"));
    if (label->text().contains(marker)) {
        label->setText(label->text().arg(phrase));
    }
}

} // namespace OrbelPlayerX
