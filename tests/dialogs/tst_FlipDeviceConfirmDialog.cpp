/*
 * Shows one dialog object twice through its interface, reading the description label while it is
 * open and then rejecting it, and expects the same finished sentence both times.
 */
#include "ContextTranslator.h"
#include "DialogTesting.h"
#include "FlipDeviceConfirmDialog.h"

#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::FlipDeviceConfirmDialog;
using OrbelPlayerX::IFlipDeviceConfirmDialog;

namespace {

const QString formName = QStringLiteral("FlipDeviceConfirm");

QString runShown(IFlipDeviceConfirmDialog& dialog, const QString& text,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(text); }, whileShown);
}

} // namespace

class FlipDeviceConfirmDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void textsOfShowing();
};

// The word filled into the description at each showing, once however often the dialog is shown.
void FlipDeviceConfirmDialogTest::textsOfShowing()
{
    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    // Only the filled-in word is expected to carry the translator's mark, with QObject as its
    // context; the sentence around it is expected plain.
    const QString description =
        QStringLiteral("This %1 has been registered to a different Orbel Account in the last 12 months.")
            .arg(ContextTranslator::marked(QStringLiteral("computer"), QStringLiteral("QObject")));
    // The same object serves both passes, so state left by the first showing can spoil the second.
    // Neither the empty text nor the date may alter the description.
    for (const QString& detail : {QString(), QStringLiteral("3 March 2025")}) {
        // Fresh for each pass: if the callback never ran, the empty string would fail the
        // comparison below instead of passing on the previous text.
        QString text;
        QCOMPARE(runShown(dialog, detail,
                          [&](QDialog* shown) {
                              text = shown->findChild<QLabel*>(QStringLiteral("DescriptionLabel"))->text();
                              dialog.rejectDialog();
                          }),
                 QString());
        QCOMPARE(text, description);
    }
}

QTEST_MAIN(FlipDeviceConfirmDialogTest)
#include "tst_FlipDeviceConfirmDialog.moc"
