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

QList<FormObject> formObjects()
{
    const QString buttonPolicy = QStringLiteral("Preferred/Fixed");
    const QString top = QStringLiteral("verticalLayout_2");
    return {
        {top, "QVBoxLayout", formName, {}},
        {"horizontalLayout_2", "QHBoxLayout", top, {}},
        {"verticalLayout", "QVBoxLayout", "horizontalLayout_2", {}},
        {"DescriptionLabel", "QLabel", formName, {{"minimumSize", QSize(0, 30)}, {"wordWrap", true}}},
        {"DateLabel",
         "QLabel",
         formName,
         {{"sizePolicy", "Expanding/Preferred"},
          {"minimumSize", QSize(0, 30)},
          {"font", "bold"},
          {"wordWrap", true},
          {"openExternalLinks", false}}},
        {"NewEmailLabel", "QLabel", formName, {{"minimumSize", QSize(0, 30)}}},
        {"LearnMore",
         "QLabel",
         formName,
         {{"font", "normal"},
          {"mouseTracking", true},
          {"alignment", int(Qt::AlignCenter)},
          {"openExternalLinks", false},
          {"textInteractionFlags", int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard)}}},
        {"horizontalLayout", "QHBoxLayout", top, {}},
        {"RegisterButton",
         "QPushButton",
         formName,
         {{"sizePolicy", buttonPolicy},
          {"minimumSize", QSize(100, 0)},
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

const QString registerDescription =
    QStringLiteral("Registers this computer to the Orbel Account you have just logged in with.");

QList<AccessibleControl> accessibleControls()
{
    return {
        {"LearnMore", QAccessible::StaticText, "Click here to learn more.",
         "Link: opens a web page in your browser."},
        {"RegisterButton", QAccessible::Button, "Register", registerDescription},
        {"CancelButton", QAccessible::Button, "Cancel", ""},
    };
}

} // namespace

class FlipDeviceConfirmDialogTest : public QObject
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
    void textsOfShowing();
    void showModal_data();
    void showModal();
    void markupInTheTextTakesEffect();
    void closing_data();
    void closing();
    void keys_data();
    void keys();
    void learnMoreOnlyHandsOnItsKey_data();
    void learnMoreOnlyHandsOnItsKey();
    void focusRounds_data();
    void focusRounds();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void everyControlIsAccessible();
};

void FlipDeviceConfirmDialogTest::dialogItself()
{
    FlipDeviceConfirmDialog dialog;
    checkDialogItself(&dialog, formName, QStringLiteral("OrbelPlayerX::FlipDeviceConfirmDialog"),
                      QSize(533, 228), QStringLiteral("verticalLayout_2"));
}

void FlipDeviceConfirmDialogTest::objects_data()
{
    addObjectRows(formObjects());
}

void FlipDeviceConfirmDialogTest::objects()
{
    FlipDeviceConfirmDialog dialog;
    checkObjectRow(&dialog);
}

void FlipDeviceConfirmDialogTest::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("items");

    const QString side = QStringLiteral("spacer 20x20 Fixed/Minimum");
    QTest::newRow("dialog") << "verticalLayout_2"
                            << QStringList{"spacer 20x10 Minimum/Fixed",     "horizontalLayout_2",
                                           "spacer 500x1 Fixed/Minimum",     "LearnMore",
                                           "spacer 20x20 Minimum/Expanding", "horizontalLayout"};
    QTest::newRow("text row") << "horizontalLayout_2" << QStringList{side, "verticalLayout", side};
    QTest::newRow("texts") << "verticalLayout"
                           << QStringList{"DescriptionLabel", "DateLabel", "NewEmailLabel"};
    QTest::newRow("buttons") << "horizontalLayout"
                             << QStringList{"spacer 40x20 Expanding/Minimum", "RegisterButton",
                                            "CancelButton"};
}

void FlipDeviceConfirmDialogTest::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, items);

    FlipDeviceConfirmDialog dialog;
    QCOMPARE(layoutItems(dialog.findChild<QLayout*>(layout)), items);
}

void FlipDeviceConfirmDialogTest::nothingElse()
{
    FlipDeviceConfirmDialog dialog;
    QCOMPARE(namedObjects(&dialog), objectNames(formObjects()));
}

void FlipDeviceConfirmDialogTest::tabOrder()
{
    FlipDeviceConfirmDialog dialog;
    QCOMPARE(tabChain(&dialog), (QStringList{"LearnMore", "RegisterButton", "CancelButton"}));
}

void FlipDeviceConfirmDialogTest::texts_data()
{
    addTextColumns();
    QTest::newRow("title before the first showing") << formName << "windowTitle"
                                                    << "Dialog";
    QTest::newRow("description")
        << "DescriptionLabel"
        << "text"
        << "This %1 has been registered to a different Orbel Account in the last 12 months.";
    QTest::newRow("date") << "DateLabel"
                          << "text"
                          << "(Dynamic text)";
    QTest::newRow("new e-mail") << "NewEmailLabel"
                                << "text"
                                << "";
    QTest::newRow("learn more") << "LearnMore"
                                << "text"
                                << "{link about_vod, underline, #0000ff: Click here to learn more.}";
    QTest::newRow("register") << "RegisterButton"
                              << "text"
                              << "Register";
    QTest::newRow("cancel") << "CancelButton"
                            << "text"
                            << "Cancel";
    QTest::newRow("learn more description") << "LearnMore"
                                            << "accessibleDescription"
                                            << "Link: opens a web page in your browser.";
    QTest::newRow("register description") << "RegisterButton"
                                          << "accessibleDescription" << registerDescription;
}

void FlipDeviceConfirmDialogTest::texts()
{
    ContextTranslator translator;
    FlipDeviceConfirmDialog dialog;
    checkTextRow(&dialog, formName);
}

void FlipDeviceConfirmDialogTest::textsOfShowing()
{
    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    QString title;
    QString text;
    QCOMPARE(runShown(dialog, QString(),
                      [&](QDialog* shown) {
                          title = shown->windowTitle();
                          text = shown->findChild<QLabel*>(QStringLiteral("DescriptionLabel"))->text();
                          dialog.rejectDialog();
                      }),
             QString());
    const QString qobject = QStringLiteral("QObject");
    QCOMPARE(title, ContextTranslator::marked(QStringLiteral("Confirm Registration"), qobject));
    QCOMPARE(text,
             QStringLiteral("This %1 has been registered to a different Orbel Account in the last 12 months.")
                 .arg(ContextTranslator::marked(QStringLiteral("computer"), qobject)));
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
    WarningCatcher warnings;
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
    QCOMPARE(warnings.warnings().filter(QStringLiteral("QString::arg")), QStringList());
}

void FlipDeviceConfirmDialogTest::markupInTheTextTakesEffect()
{
    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    const QColor green(0, 0xc0, 0);
    QCOMPARE(runShown(dialog, QStringLiteral("<font color='#00c000'>3 March 2025</font>"),
                      [&](QDialog*) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QVERIFY(pixelsLike(dialog.dateLabel(), green) > 20);
                      }),
             QString());
}

void FlipDeviceConfirmDialogTest::closing_data()
{
    addClosingRows();
}

void FlipDeviceConfirmDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    checkClosing(
        &dialog, [&] { dialog.showModal(QStringLiteral("3 March 2025")); }, [&] { finish(dialog, how); },
        result);
}

void FlipDeviceConfirmDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Return") << "" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << "" << int(Qt::Key_Enter) << false;
    QTest::newRow("Return on Register") << "RegisterButton" << int(Qt::Key_Return) << false;
    QTest::newRow("Return on Cancel") << "CancelButton" << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << true;
}

void FlipDeviceConfirmDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);

    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    KeyOutcome outcome;
    QCOMPARE(runShown(dialog, QStringLiteral("3 March 2025"),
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

void FlipDeviceConfirmDialogTest::learnMoreOnlyHandsOnItsKey_data()
{
    addLinkColumns();
    addLinkRows(QStringLiteral("learn more"), QStringLiteral("LearnMore"), QStringLiteral("about_vod"));
}

void FlipDeviceConfirmDialogTest::learnMoreOnlyHandsOnItsKey()
{
    QFETCH(QString, key);
    QFETCH(QString, way);

    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, QStringLiteral("3 March 2025"),
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          checkLinkHandsOnItsKey(shown, dialog.learnMoreLabel(), key, way);
                      }),
             QString());
}

void FlipDeviceConfirmDialogTest::focusRounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focused");

    const QString text = QStringLiteral("3 March 2025");
    QTest::newRow("Tab") << text << int(Qt::Key_Tab)
                         << QStringList{"CancelButton", "LearnMore", "RegisterButton"};
    QTest::newRow("Backtab") << text << int(Qt::Key_Backtab)
                             << QStringList{"LearnMore", "CancelButton", "RegisterButton"};
}

void FlipDeviceConfirmDialogTest::focusRounds()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QStringList, focused);

    FlipDeviceConfirmDialog concrete;
    IFlipDeviceConfirmDialog& dialog = concrete;
    QStringList round;
    QCOMPARE(runShown(dialog, text,
                      [&](QDialog* shown) {
                          round = focusRound(shown, Qt::Key(key));
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(round, focused);
}

void FlipDeviceConfirmDialogTest::accessibleNamesAndRoles_data()
{
    addAccessibleRows(accessibleControls());
}

void FlipDeviceConfirmDialogTest::accessibleNamesAndRoles()
{
    FlipDeviceConfirmDialog dialog;
    checkAccessibleRow(&dialog);
}

void FlipDeviceConfirmDialogTest::everyControlIsAccessible()
{
    FlipDeviceConfirmDialog dialog;
    QStringList controls = tabChain(&dialog);
    controls.sort();
    QCOMPARE(controls, controlNames(accessibleControls()));
}

QTEST_MAIN(FlipDeviceConfirmDialogTest)
#include "tst_FlipDeviceConfirmDialog.moc"
