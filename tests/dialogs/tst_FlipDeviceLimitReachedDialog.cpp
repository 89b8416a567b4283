/*
 * Shows the flip limit dialog with and without a detail text. With one, the line is visible and
 * holds that text plus a sentence about registration limits; without one it is hidden and the
 * dialog is shorter. A data row lists the texts that one dialog object is shown with in turn, so
 * anything left over from an earlier showing turns up in the next. Heights and warnings gather
 * over the row and are checked after its last showing.
 */
#include "DialogTesting.h"
#include "FlipDeviceLimitReachedDialog.h"
#include "RichText.h"
#include "WarningCatcher.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::FlipDeviceLimitReachedDialog;
using OrbelPlayerX::IFlipDeviceLimitReachedDialog;

namespace {

const QString formName = QStringLiteral("FlipDeviceLimitReached");
const QString detail = QStringLiteral("You can register this computer to another account on 3 March 2026.");

QString runShown(IFlipDeviceLimitReachedDialog& dialog, const QString& text,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(text); }, whileShown);
}

} // namespace

class FlipDeviceLimitReachedDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void detailLine_data();
    void detailLine();
};

void FlipDeviceLimitReachedDialogTest::detailLine_data()
{
    QTest::addColumn<QStringList>("runs");

    const QString later = QStringLiteral("Try again after 4 April 2026.");
    QTest::newRow("a detail") << QStringList{detail};
    QTest::newRow("no detail") << QStringList{""};
    QTest::newRow("a new detail") << QStringList{detail, later};
    QTest::newRow("a detail after none") << QStringList{"", later};
    QTest::newRow("none after a detail") << QStringList{detail, ""};
}

void FlipDeviceLimitReachedDialogTest::detailLine()
{
    QFETCH(QStringList, runs);

    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    KeshTest::WarningCatcher warnings;
    // These start values let a row with only one kind of text pass the final comparison: with no
    // empty text, 0 stays below any real height.
    int tallestWithout = 0;
    int shortestWith = QWIDGETSIZE_MAX;
    for (const QString& text : runs) {
        QCOMPARE(
            runShown(
                dialog, text,
                [&](QDialog* shown) {
                    // Rejects the dialog on every way out of the lambda, since a failing QCOMPARE
                    // returns early from here.
                    const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                    QLabel* line = dialog.dateLabel();
                    QCOMPARE(line->isVisible(), !text.isEmpty());
                    if (line->isVisible()) {
                        QCOMPARE(
                            richTextWords(line->text()),
                            QStringLiteral(" %1  Learn more about device registration limits.").arg(text));
                    }
                    QCOMPARE(shown->windowTitle(), QStringLiteral("Registration Limit Reached"));
                    QVERIFY(fixedToContent(shown));
                    int& bound = text.isEmpty() ? tallestWithout : shortestWith;
                    bound = text.isEmpty() ? qMax(bound, shown->height()) : qMin(bound, shown->height());
                }),
            QString());
    }
    QVERIFY(tallestWithout < shortestWith);
    // QString::arg warns when its template has no place marker left, which would happen if an
    // already filled text served as the template again.
    QCOMPARE(warnings.take().filter(QStringLiteral("QString::arg")), QStringList());
}

QTEST_MAIN(FlipDeviceLimitReachedDialogTest)
#include "tst_FlipDeviceLimitReachedDialog.moc"
