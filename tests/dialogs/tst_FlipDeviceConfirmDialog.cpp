#include "ContextTranslator.h"
#include "DialogTesting.h"
#include "FlipDeviceConfirmDialog.h"
#include "WarningCatcher.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::FlipDeviceConfirmDialog;
using OrbelPlayerX::IFlipDeviceConfirmDialog;

namespace {

const QString formName = QStringLiteral("FlipDeviceConfirm");
const QString description =
    QStringLiteral("This computer has been registered to a different Orbel Account in the last 12 months.");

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
    void showModal_data();
    void showModal();
};

// The word filled into the description at each showing.
void FlipDeviceConfirmDialogTest::textsOfShowing()
{
    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    QString text;
    QCOMPARE(runShown(dialog, QString(),
                      [&](QDialog* shown) {
                          text = shown->findChild<QLabel*>(QStringLiteral("DescriptionLabel"))->text();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(text,
             QStringLiteral("This %1 has been registered to a different Orbel Account in the last 12 months.")
                 .arg(ContextTranslator::marked(QStringLiteral("computer"), QStringLiteral("QObject"))));
}

void FlipDeviceConfirmDialogTest::showModal_data()
{
    QTest::addColumn<QStringList>("runs");

    const QString date = QStringLiteral("Registered to another Orbel Account on 3 March 2025.");
    const QString longer =
        QStringLiteral("Registered to another Orbel Account on 3 March 2025, on 4 April 2025, on "
                       "5 May 2025, on 6 June 2025 and on 7 July 2025, from this computer.");
    QTest::newRow("a detail") << QStringList{date};
    QTest::newRow("no detail") << QStringList{""};
    QTest::newRow("second run") << QStringList{"first", date};
    QTest::newRow("no detail after a detail") << QStringList{date, ""};
    QTest::newRow("a longer detail after a short one") << QStringList{"short", longer};
}

void FlipDeviceConfirmDialogTest::showModal()
{
    QFETCH(QStringList, runs);

    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    KeshTest::WarningCatcher warnings;
    for (const QString& text : runs) {
        QCOMPARE(runShown(dialog, text,
                          [&](QDialog* shown) {
                              const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                              QLabel* date = dialog.dateLabel();
                              QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("DescriptionLabel"))->text(),
                                       description);
                              QCOMPARE(date->text(), text);
                              QVERIFY(date->height() >= 30);
                              QVERIFY(date->height() >= date->heightForWidth(date->width()));
                              QCOMPARE(shown->windowTitle(), QStringLiteral("Confirm Registration"));
                              QVERIFY(fixedToContent(shown));
                          }),
                 QString());
    }
    QCOMPARE(warnings.take().filter(QStringLiteral("QString::arg")), QStringList());
}

QTEST_MAIN(FlipDeviceConfirmDialogTest)
#include "tst_FlipDeviceConfirmDialog.moc"
