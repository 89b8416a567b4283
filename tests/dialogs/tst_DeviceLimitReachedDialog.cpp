#include "ContextTranslator.h"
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

QString runShown(IDeviceLimitReachedDialog& dialog, const QString& text,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(text); }, whileShown);
}

QList<FormObject> formObjects()
{
    const QString top = QStringLiteral("verticalLayout_2");
    const QString buttonPolicy = QStringLiteral("Preferred/Fixed");
    return {
        {top, "QVBoxLayout", formName, {}},
        {"label",
         "QLabel",
         formName,
         {{"minimumSize", QSize(0, 30)}, {"font", "bold"}, {"textFormat", "RichText"}}},
        {"AccountEmail", "QLabel", formName, {{"minimumSize", QSize(0, 36)}, {"wordWrap", true}}},
        {"LinksLabel", "QLabel", formName, {{"minimumSize", QSize(0, 36)}, {"wordWrap", true}}},
        {"line", "QFrame", formName, {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"horizontalLayout", "QHBoxLayout", top, {}},
        {"OpenDeviceManagerButton",
         "QPushButton",
         formName,
         {{"sizePolicy", buttonPolicy},
          {"minimumSize", QSize(140, 0)},
          {"autoDefault", false},
          {"default", false}}},
        {"CancelButton",
         "QPushButton",
         formName,
         {{"sizePolicy", buttonPolicy},
          {"minimumSize", QSize(100, 0)},
          {"autoDefault", false},
          {"default", false}}},
    };
}

QList<AccessibleControl> accessibleControls()
{
    return {
        {"OpenDeviceManagerButton", QAccessible::Button, "Open Orbel Web Account Manager",
         "Opens a web page in your browser."},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
}

} // namespace

class DeviceLimitReachedDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void dialogItself();
    void objects_data();
    void objects();
    void layouts_data();
    void layouts();
    void nothingElse();
    void tabOrder();
    void texts_data();
    void texts();
    void titleOfShowing();
    void accountLine_data();
    void accountLine();
    void closing_data();
    void closing();
    void keys_data();
    void keys();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void everyControlIsAccessible();
};

void DeviceLimitReachedDialogTest::dialogItself()
{
    DeviceLimitReachedDialog dialog;
    checkDialogItself(&dialog, formName, QStringLiteral("OrbelPlayerX::DeviceLimitReachedDialog"),
                      QSize(492, 271), QStringLiteral("verticalLayout_2"));
}

void DeviceLimitReachedDialogTest::objects_data()
{
    addObjectRows(formObjects());
}

void DeviceLimitReachedDialogTest::objects()
{
    DeviceLimitReachedDialog dialog;
    checkObjectRow(&dialog);
}

void DeviceLimitReachedDialogTest::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("dialog") << "verticalLayout_2" << QStringList{"label",
                                                                 "AccountEmail",
                                                                 "LinksLabel",
                                                                 "spacer 500x1 Fixed/Minimum",
                                                                 "spacer 20x40 Minimum/Expanding",
                                                                 "line",
                                                                 "horizontalLayout"};
    QTest::newRow("buttons") << "horizontalLayout"
                             << QStringList{"spacer 40x20 Expanding/Minimum", "OpenDeviceManagerButton",
                                            "CancelButton"};
}

void DeviceLimitReachedDialogTest::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, items);

    DeviceLimitReachedDialog dialog;
    QCOMPARE(layoutItems(dialog.findChild<QLayout*>(layout)), items);
}

void DeviceLimitReachedDialogTest::nothingElse()
{
    DeviceLimitReachedDialog dialog;
    QCOMPARE(namedObjects(&dialog), objectNames(formObjects()));
}

void DeviceLimitReachedDialogTest::tabOrder()
{
    DeviceLimitReachedDialog dialog;
    QCOMPARE(tabChain(&dialog), (QStringList{"OpenDeviceManagerButton", "CancelButton"}));
}

void DeviceLimitReachedDialogTest::texts_data()
{
    addTextColumns();
    QTest::newRow("title before the first showing") << formName << "windowTitle"
                                                    << "Dialog";
    QTest::newRow("heading") << "label"
                             << "text"
                             << "{#ff0000, bold: Registered Player Limit Reached}";
    QTest::newRow("account") << "AccountEmail"
                             << "text"
                             << "";
    QTest::newRow("links")
        << "LinksLabel"
        << "text"
        << "{'MS Shell Dlg 2', 8pt: You must deregister or delete a computer or Orbel Certified "
           "device from your Orbel Account before you can register this computer.}";
    QTest::newRow("device manager") << "OpenDeviceManagerButton"
                                    << "text"
                                    << "Open Orbel Web Account Manager";
    QTest::newRow("cancel") << "CancelButton"
                            << "text"
                            << "Cancel";
    QTest::newRow("device manager description") << "OpenDeviceManagerButton"
                                                << "accessibleDescription"
                                                << "Opens a web page in your browser.";
}

void DeviceLimitReachedDialogTest::texts()
{
    ContextTranslator translator;
    DeviceLimitReachedDialog dialog;
    checkTextRow(&dialog, formName);
}

void DeviceLimitReachedDialogTest::titleOfShowing()
{
    DeviceLimitReachedDialog concrete;
    IDeviceLimitReachedDialog& dialog = concrete;
    // Installed after construction: the title is translated at each showing.
    ContextTranslator translator;
    QString title;
    QCOMPARE(runShown(dialog, account,
                      [&](QDialog* shown) {
                          title = shown->windowTitle();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(title, ContextTranslator::marked(QStringLiteral("Registered Player Limit Reached"),
                                              QStringLiteral("QObject")));
}

void DeviceLimitReachedDialogTest::accountLine_data()
{
    QTest::addColumn<QStringList>("runs");

    const QString other = QStringLiteral("The Orbel Account john@example.com has 5 registered players.");
    QTest::newRow("a text") << QStringList{account};
    QTest::newRow("no text") << QStringList{""};
    QTest::newRow("a new text") << QStringList{account, other};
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
                              const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                              auto* line = shown->findChild<QLabel*>(QStringLiteral("AccountEmail"));
                              QCOMPARE(line->text(), text);
                              QVERIFY(line->height() >= 36);
                              QCOMPARE(shown->windowTitle(),
                                       QStringLiteral("Registered Player Limit Reached"));
                              QVERIFY(fixedToContent(shown));
                          }),
                 QString());
    }
}

void DeviceLimitReachedDialogTest::closing_data()
{
    addClosingRows();
}

void DeviceLimitReachedDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    DeviceLimitReachedDialog concrete;
    IDeviceLimitReachedDialog& dialog = concrete;
    checkClosing(
        &dialog, [&] { dialog.showModal(account); }, [&] { finish(dialog, how); }, result);
}

void DeviceLimitReachedDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Return") << "" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << "" << int(Qt::Key_Enter) << false;
    QTest::newRow("Return on the device manager")
        << "OpenDeviceManagerButton" << int(Qt::Key_Return) << false;
    QTest::newRow("Return on Cancel") << "CancelButton" << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << true;
}

void DeviceLimitReachedDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);

    DeviceLimitReachedDialog concrete;
    IDeviceLimitReachedDialog& dialog = concrete;
    KeyOutcome outcome;
    QCOMPARE(runShown(dialog, account,
                      [&](QDialog* shown) {
                          outcome = pressIn(shown, focus, Qt::Key(key));
                          if (!outcome.closed) {
                              dialog.rejectDialog();
                          }
                      }),
             QString());
    QCOMPARE(outcome.clicked, QStringList());
    QCOMPARE(outcome.closed, closes);
}

void DeviceLimitReachedDialogTest::accessibleNamesAndRoles_data()
{
    addAccessibleRows(accessibleControls());
}

void DeviceLimitReachedDialogTest::accessibleNamesAndRoles()
{
    DeviceLimitReachedDialog dialog;
    checkAccessibleRow(&dialog);
}

void DeviceLimitReachedDialogTest::everyControlIsAccessible()
{
    DeviceLimitReachedDialog dialog;
    QStringList controls = tabChain(&dialog);
    controls.sort();
    QCOMPARE(controls, controlNames(accessibleControls()));
}

QTEST_MAIN(DeviceLimitReachedDialogTest)
#include "tst_DeviceLimitReachedDialog.moc"
