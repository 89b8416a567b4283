/*
 * Shows the device limit dialog through its interface, once or twice on the same object, and
 * checks that its account line holds exactly the text given to the current showing.
 */
#include "DeviceLimitReachedDialog.h"
#include "DialogTesting.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::DeviceLimitReachedDialog;
using OrbelPlayerX::IDeviceLimitReachedDialog;

namespace {

const QString formName = QStringLiteral("DeviceLimitReached");
const QString account = QStringLiteral("The Orbel Account jane@example.com has 5 registered players.");

// Returns runModal's report, empty when nothing went wrong; `whileShown` has to close the dialog.
QString runShown(IDeviceLimitReachedDialog& dialog, const QString& text,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(text); }, whileShown);
}

} // namespace

class DeviceLimitReachedDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void accountLine_data();
    void accountLine();
};

void DeviceLimitReachedDialogTest::accountLine_data()
{
    QTest::addColumn<QStringList>("runs");

    const QString other = QStringLiteral("The Orbel Account john@example.com has 5 registered players.");
    QTest::newRow("a text") << QStringList{account};
    QTest::newRow("no text") << QStringList{""};
    QTest::newRow("a new text") << QStringList{account, other};
    // The second showing passes an empty text, so a line that is only written for non-empty texts
    // would still show the first one.
    QTest::newRow("no text after a text") << QStringList{account, ""};
}

void DeviceLimitReachedDialogTest::accountLine()
{
    QFETCH(QStringList, runs);

    DeviceLimitReachedDialog concrete;
    IDeviceLimitReachedDialog& dialog = concrete;
    for (const QString& text : runs) {
        QCOMPARE(runShown(dialog, text,
                          [&](QDialog* shown) {
                              // Closes the dialog even when a check below fails and leaves the
                              // callback early, so the next run can start.
                              const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                              auto* line = shown->findChild<QLabel*>(QStringLiteral("AccountEmail"));
                              QCOMPARE(line->text(), text);
                              // Applies to the empty text too: the line keeps its minimum height
                              // instead of collapsing.
                              QVERIFY(line->height() >= 36);
                              QCOMPARE(shown->windowTitle(),
                                       QStringLiteral("Registered Player Limit Reached"));
                              QVERIFY(fixedToContent(shown));
                          }),
                 QString());
    }
}

QTEST_MAIN(DeviceLimitReachedDialogTest)
#include "tst_DeviceLimitReachedDialog.moc"
