#include "DialogHelpers.h"

#include "LinkKeyboardAccess.h"
#include "LinkLabelAccessible.h"
#include "MessageLineAccessible.h"

#include <QAccessible>
#include <QDialog>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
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
    QAccessible::registerAccessibleInterface(new LinkLabelAccessible(label));
}

void makeNotice(QLabel* label)
{
    QAccessible::registerAccessibleInterface(new MessageLineAccessible(label));
}

void makeMessageLine(QLabel* line)
{
    makeNotice(line);
    QSizePolicy policy = line->sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    line->setSizePolicy(policy);
    line->hide();
}

void showMessage(QLabel* line, const QString& text, const QString& message)
{
    // Without a message the line is left without text: its format around nothing shows the same, and a rich
    // text costs the toolkit a text document at every change.
    const QString shown = message.isEmpty() ? QString() : text;
    if (line->hasFocus()) {
        line->setText(shown);
        return;
    }
    line->hide();
    line->setText(shown);
    if (message.isEmpty()) {
        return;
    }
    line->show();
    if (line->isVisible()) {
        QAccessibleEvent alert(line, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
}

void showBusy(QDialog* dialog, QLabel* line, const QString& doing)
{
    if (doing.isEmpty()) {
        dialog->unsetCursor();
        return;
    }
    dialog->setCursor(Qt::BusyCursor);
    if (qobject_cast<QPushButton*>(dialog->focusWidget())) {
        // Focused before it is shown, it is spoken once, as a notification shown. At once, as the button is
        // disabled next and would hand the focus on to whatever follows it.
        line->setText(doing);
        line->setFocus(Qt::OtherFocusReason);
        line->show();
        return;
    }
    // From the next turn of the event loop, and only while the request is still pending: an answer that came
    // within the call leaves no wait to show or to speak, and showing the line costs a relayout.
    QMetaObject::invokeMethod(
        line,
        [dialog, line, doing] {
            if (dialog->isVisible() && dialog->cursor().shape() == Qt::BusyCursor) {
                showMessage(line, doing, doing);
            }
        },
        Qt::QueuedConnection);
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
