#include "ContextTranslator.h"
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

QList<FormObject> formObjects()
{
    const QString top = QStringLiteral("verticalLayout_2");
    const int keyboardLinks = int(Qt::LinksAccessibleByMouse | Qt::LinksAccessibleByKeyboard);
    return {
        {top, "QVBoxLayout", formName, {}},
        {"label", "QLabel", formName, {{"minimumSize", QSize(0, 30)}, {"font", "bold"}}},
        {"AccountDetailsLabel", "QLabel", formName, {{"minimumSize", QSize(500, 36)}, {"wordWrap", true}}},
        {"DateLabel",
         "QLabel",
         formName,
         {{"minimumSize", QSize(0, 36)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"SupportLink",
         "QLabel",
         formName,
         {{"minimumSize", QSize(0, 36)},
          {"wordWrap", true},
          {"openExternalLinks", false},
          {"textInteractionFlags", keyboardLinks}}},
        {"line", "QFrame", formName, {{"frameShape", "HLine"}, {"frameShadow", "Sunken"}}},
        {"horizontalLayout", "QHBoxLayout", top, {}},
        {"OKButton",
         "QPushButton",
         formName,
         {{"sizePolicy", "Preferred/Fixed"},
          {"minimumSize", QSize(100, 0)},
          {"autoDefault", false},
          {"default", false}}},
    };
}

const QString webLink = QStringLiteral("Link: opens a web page in your browser.");

QList<AccessibleControl> accessibleControls()
{
    return {
        // The detail line begins with a blank in front of the detail.
        {"DateLabel", QAccessible::StaticText,
         " " + detail + "  Learn more about device registration limits.", webLink},
        {"SupportLink", QAccessible::StaticText,
         "If you need assistance registering this computer, contact Orbel Support.", webLink},
        {"OKButton", QAccessible::Button, "OK", ""},
    };
}

} // namespace

class FlipDeviceLimitReachedDialogTest : public QObject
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
    void detailLine_data();
    void detailLine();
    void markupInTheTextTakesEffect();
    void closing_data();
    void closing();
    void keys_data();
    void keys();
    void linksOnlyHandOnTheirKeys_data();
    void linksOnlyHandOnTheirKeys();
    void focusRounds_data();
    void focusRounds();
    void accessibleNamesAndRoles_data();
    void accessibleNamesAndRoles();
    void everyControlIsAccessible();
};

void FlipDeviceLimitReachedDialogTest::dialogItself()
{
    FlipDeviceLimitReachedDialog dialog;
    checkDialogItself(&dialog, formName, QStringLiteral("OrbelPlayerX::FlipDeviceLimitReachedDialog"),
                      QSize(518, 273), QStringLiteral("verticalLayout_2"));
}

void FlipDeviceLimitReachedDialogTest::objects_data()
{
    addObjectRows(formObjects());
}

void FlipDeviceLimitReachedDialogTest::objects()
{
    FlipDeviceLimitReachedDialog dialog;
    checkObjectRow(&dialog);
}

void FlipDeviceLimitReachedDialogTest::layouts_data()
{
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("items");

    QTest::newRow("dialog") << "verticalLayout_2" << QStringList{"label",
                                                                 "AccountDetailsLabel",
                                                                 "DateLabel",
                                                                 "SupportLink",
                                                                 "spacer 20x40 Minimum/Expanding",
                                                                 "line",
                                                                 "horizontalLayout"};
    QTest::newRow("buttons") << "horizontalLayout"
                             << QStringList{"spacer 40x20 Expanding/Minimum", "OKButton"};
}

void FlipDeviceLimitReachedDialogTest::layouts()
{
    QFETCH(QString, layout);
    QFETCH(QStringList, items);

    FlipDeviceLimitReachedDialog dialog;
    QCOMPARE(layoutItems(dialog.findChild<QLayout*>(layout)), items);
}

void FlipDeviceLimitReachedDialogTest::nothingElse()
{
    FlipDeviceLimitReachedDialog dialog;
    QCOMPARE(namedObjects(&dialog), objectNames(formObjects()));
}

void FlipDeviceLimitReachedDialogTest::tabOrder()
{
    FlipDeviceLimitReachedDialog dialog;
    QCOMPARE(tabChain(&dialog), (QStringList{"DateLabel", "SupportLink", "OKButton"}));
}

void FlipDeviceLimitReachedDialogTest::texts_data()
{
    addTextColumns();
    const QString shellFont = QStringLiteral("'MS Shell Dlg 2', 8pt");
    QTest::newRow("title before the first showing") << formName << "windowTitle"
                                                    << "Dialog";
    QTest::newRow("heading") << "label"
                             << "text"
                             << "{#ff0000, bold: Registration Limit Reached}";
    QTest::newRow("account details")
        << "AccountDetailsLabel"
        << "text"
        << "This computer has previously been registered to a Orbel Account using a different email address.";
    QTest::newRow("detail line") << "DateLabel"
                                 << "text"
                                 << QStringLiteral(
                                        "{%1:  %2  }{%1, link learn_more, underline, #0000ff: Learn more "
                                        "about device registration limits}{%1: .}")
                                        .arg(shellFont, QStringLiteral("%1"));
    QTest::newRow("support")
        << "SupportLink"
        << "text"
        << "If you need assistance registering this computer, contact {link support, underline, "
           "#0000ff: Orbel Support}.";
    QTest::newRow("OK") << "OKButton"
                        << "text"
                        << "OK";
    QTest::newRow("detail line description") << "DateLabel"
                                             << "accessibleDescription" << webLink;
    QTest::newRow("support description") << "SupportLink"
                                         << "accessibleDescription" << webLink;
}

void FlipDeviceLimitReachedDialogTest::texts()
{
    ContextTranslator translator;
    FlipDeviceLimitReachedDialog dialog;
    checkTextRow(&dialog, formName);
}

void FlipDeviceLimitReachedDialogTest::titleOfShowing()
{
    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    // Installed after construction: the title is translated at each showing.
    ContextTranslator translator;
    QString title;
    QCOMPARE(runShown(dialog, detail,
                      [&](QDialog* shown) {
                          title = shown->windowTitle();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(title, ContextTranslator::marked(QStringLiteral("Registration Limit Reached"),
                                              QStringLiteral("QObject")));
}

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
    WarningCatcher warnings;
    int tallestWithout = 0;
    int shortestWith = QWIDGETSIZE_MAX;
    for (const QString& text : runs) {
        QCOMPARE(
            runShown(
                dialog, text,
                [&](QDialog* shown) {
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
    QCOMPARE(warnings.warnings().filter(QStringLiteral("QString::arg")), QStringList());
}

void FlipDeviceLimitReachedDialogTest::markupInTheTextTakesEffect()
{
    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    const QColor green(0, 0xc0, 0);
    QCOMPARE(runShown(dialog, QStringLiteral("<font color='#00c000'>Try again after 4 April 2026.</font>"),
                      [&](QDialog*) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QVERIFY(pixelsLike(dialog.dateLabel(), green) > 20);
                      }),
             QString());
}

void FlipDeviceLimitReachedDialogTest::closing_data()
{
    addClosingRows();
}

void FlipDeviceLimitReachedDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    checkClosing(
        &dialog, [&] { dialog.showModal(detail); }, [&] { finish(dialog, how); }, result);
}

void FlipDeviceLimitReachedDialogTest::keys_data()
{
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");

    QTest::newRow("Return") << "" << int(Qt::Key_Return) << false;
    QTest::newRow("Enter") << "" << int(Qt::Key_Enter) << false;
    QTest::newRow("Return on OK") << "OKButton" << int(Qt::Key_Return) << false;
    QTest::newRow("Escape") << "" << int(Qt::Key_Escape) << true;
}

void FlipDeviceLimitReachedDialogTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, closes);

    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    KeyOutcome outcome;
    QCOMPARE(runShown(dialog, detail,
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

void FlipDeviceLimitReachedDialogTest::linksOnlyHandOnTheirKeys_data()
{
    addLinkColumns();
    addLinkRows(QStringLiteral("learn more"), QStringLiteral("DateLabel"), QStringLiteral("learn_more"));
    addLinkRows(QStringLiteral("support"), QStringLiteral("SupportLink"), QStringLiteral("support"));
}

void FlipDeviceLimitReachedDialogTest::linksOnlyHandOnTheirKeys()
{
    QFETCH(QString, labelName);
    QFETCH(QString, key);
    QFETCH(QString, way);

    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, detail,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          checkLinkHandsOnItsKey(shown, shown->findChild<QLabel*>(labelName), key, way);
                      }),
             QString());
}

void FlipDeviceLimitReachedDialogTest::focusRounds_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focused");

    QTest::newRow("Tab") << detail << int(Qt::Key_Tab) << QStringList{"DateLabel", "SupportLink", "OKButton"};
    QTest::newRow("Backtab") << detail << int(Qt::Key_Backtab)
                             << QStringList{"SupportLink", "DateLabel", "OKButton"};
    QTest::newRow("Tab without a detail line")
        << "" << int(Qt::Key_Tab) << QStringList{"SupportLink", "OKButton"};
}

void FlipDeviceLimitReachedDialogTest::focusRounds()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QStringList, focused);

    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    QStringList round;
    QCOMPARE(runShown(dialog, text,
                      [&](QDialog* shown) {
                          round = focusRound(shown, Qt::Key(key));
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(round, focused);
}

void FlipDeviceLimitReachedDialogTest::accessibleNamesAndRoles_data()
{
    addAccessibleRows(accessibleControls());
}

void FlipDeviceLimitReachedDialogTest::accessibleNamesAndRoles()
{
    FlipDeviceLimitReachedDialog concrete;
    IFlipDeviceLimitReachedDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, detail,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          checkAccessibleRow(shown);
                      }),
             QString());
}

void FlipDeviceLimitReachedDialogTest::everyControlIsAccessible()
{
    FlipDeviceLimitReachedDialog dialog;
    QStringList controls = tabChain(&dialog);
    controls.sort();
    QCOMPARE(controls, controlNames(accessibleControls()));
}

QTEST_MAIN(FlipDeviceLimitReachedDialogTest)
#include "tst_FlipDeviceLimitReachedDialog.moc"
