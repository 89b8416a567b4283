/*
 * Runs one set of table-driven tests over the dialogs that dialogsUnderTest() describes, with the
 * descriptions supplying the expected values. Each table has the form name as its first column; a
 * test turns it back into the description with rowDialog(), builds a fresh dialog with make() and,
 * if it must be on screen, opens it through runShown(). The checks run in a callback while the
 * dialog is modal, or afterwards on values copied out of it. Translators and event recorders are
 * created at a chosen moment, because that moment decides which texts and events they see.
 */
#include "AccessibilityEvents.h"
#include "ContextTranslator.h"
#include "ContrastColours.h"
#include "DialogTesting.h"
#include "DialogUnderTest.h"
#include "Input.h"
#include "KeyOpenRecorder.h"
#include "RichText.h"
#include "UrlRecorder.h"
#include "WarningCatcher.h"

#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QWindow>
#include <QtTest>

using namespace KeshDialogTest;

// What all five dialogs have in common, one table each over the five: their forms, texts, keys, links, focus,
// accessibility and the ways they end.
class DialogsTest : public QObject
{
    Q_OBJECT

private slots:
    void initialSize_data();
    void initialSize();
    void objects_data();
    void objects();
    void nothingElse_data();
    void nothingElse();
    void tabOrder_data();
    void tabOrder();
    void texts_data();
    void texts();
    void titleOfShowing_data();
    void titleOfShowing();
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
    void everyControlIsAccessible_data();
    void everyControlIsAccessible();
    void builtWithAccessibilityActive_data();
    void builtWithAccessibilityActive();
    void errorText_data();
    void errorText();
    void errorFormatOfShowing_data();
    void errorFormatOfShowing();
    void errorTextIsAnnounced_data();
    void errorTextIsAnnounced();
    void busyWhilePending_data();
    void busyWhilePending();
    void busyEndedWithinTheCall_data();
    void busyEndedWithinTheCall();
    void markupInTheTextTakesEffect_data();
    void markupInTheTextTakesEffect();
    void detailLine_data();
    void detailLine();
    void tabFollowsReadingOrder_data();
    void tabFollowsReadingOrder();
    void opensOverTheActiveWindow_data();
    void opensOverTheActiveWindow();
    void outlivesTheWindowItOpenedOver_data();
    void outlivesTheWindowItOpenedOver();
};

namespace {

// Every table begins with the form of the dialog a row is about; its rows are named "<form>: <row>".
void addFormColumn()
{
    // Must be called before the other columns are added: newRow() writes the form name first, and
    // Qt Test matches values to columns by position.
    QTest::addColumn<QString>("form");
}

// Starts a row with its form already filled in; the caller streams the remaining values in the
// order of its columns. For a form named DeregisterComputer and the row "left to right" the row is
// called "DeregisterComputer: left to right". Both parts are passed as arguments to the format, so
// a percent sign in them does no harm.
QTestData& newRow(const DialogUnderTest& dialog, const QString& row)
{
    return QTest::addRow("%s: %s", qPrintable(dialog.formName), qPrintable(row)) << dialog.formName;
}

// One row per dialog, named after its form.
void addDialogRows()
{
    addFormColumn();
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        QTest::newRow(qPrintable(dialog.formName)) << dialog.formName;
    }
}

// QFETCH looks its value up in the current row by column name, which is why it works in this
// helper. It can only be called from a running test whose table has the `form` column.
const DialogUnderTest& rowDialog()
{
    QFETCH(QString, form);
    return dialogUnderTest(form);
}

// Shows `dialog` with `text` and applies `whileShown` to it; the dialog is rejected afterwards unless it
// was closed. Returns what went wrong, or an empty text.
QString runShown(const DialogUnderTest& under, QDialog* dialog, const QString& text,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        under.formName, [&] { under.showModal(dialog, text); },
        [&](QDialog* shown) {
            // Runs however the callback ends, including a failed check that returns early. A
            // dialog that was closed already is left alone: rejecting it again would change its
            // result and emit a second rejected(), and closing() counts those signals.
            const auto close = qScopeGuard([&] {
                if (shown->isVisible()) {
                    under.rejectDialog(shown);
                }
            });
            whileShown(shown);
        });
}

// Takes a copy, so the caller's list keeps its order. Used where only the set of names matters.
QStringList sorted(QStringList names)
{
    names.sort();
    return names;
}

// Until the returned guard goes, appends to `clicked` the object name of every push button of the dialog that
// is clicked.
auto recordClicks(QDialog* dialog, QStringList* clicked)
{
    // Kept so that exactly these connections can be removed; the dialog can outlive the list that
    // `clicked` points to.
    QList<QMetaObject::Connection> connections;
    for (QPushButton* button : dialog->findChildren<QPushButton*>()) {
        connections << QObject::connect(button, &QPushButton::clicked,
                                        [clicked, button] { *clicked << button->objectName(); });
    }
    // The guard holds its own copy of the connections, as the local list is gone when it runs.
    // Callers must store the returned guard in a variable, or it would disconnect everything at
    // the end of the same statement.
    return qScopeGuard([connections] {
        for (const QMetaObject::Connection& connection : connections) {
            QObject::disconnect(connection);
        }
    });
}

// Turns "Return" into the enumerator name "Key_Return" and looks up its value. A name that Qt::Key
// lacks yields -1, so the names used in the tables have to match the enumerators.
Qt::Key keyNamed(const QString& name)
{
    const QMetaEnum keys = QMetaEnum::fromType<Qt::Key>();
    return Qt::Key(keys.keyToValue(qPrintable(QStringLiteral("Key_") + name)));
}

// Follows the link with `key` in `label` of the shown dialog `way`: a click, or Tab (or Backtab) until the
// label has the focus and then the key.
void follow(QDialog* shown, QLabel* label, const QString& key, const QString& way)
{
    if (way == QLatin1String("click")) {
        // A failing check returns from follow() only. The calling test goes on, and its count of
        // activated links then fails as well.
        QVERIFY2(ModalDriver::clickLink(label, key), qPrintable(key));
        return;
    }
    if (way == QLatin1String("press action")) {
        // As a screen reader's user does through the accessibility bus.
        QAccessibleActionInterface* const actions =
            QAccessible::queryAccessibleInterface(label)->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::pressAction()));
        actions->doAction(QAccessibleActionInterface::pressAction());
        return;
    }
    // For example "Backtab, Space" gives two names: Backtab is pressed until the label has the
    // focus, then Space follows the link.
    const QStringList keysPressed = way.split(QStringLiteral(", "));
    QVERIFY2(reachWith(shown, label, keyNamed(keysPressed.at(0))), qPrintable(way));
    ModalDriver::pressKey(shown, keyNamed(keysPressed.at(1)));
}

// Sorted for comparison with a tab chain that is sorted too, since the descriptions need not list
// the controls in tab order.
QStringList controlNames(const QList<AccessibleControl>& controls)
{
    QStringList names;
    for (const AccessibleControl& control : controls) {
        names << control.name;
    }
    return sorted(names);
}

// Whether `first` comes before `next` in the reading order of `direction`: rows top to bottom, and within a
// row, where the two overlap in height, from the side the direction starts at.
bool readsBefore(const QRect& first, const QRect& next, Qt::LayoutDirection direction)
{
    // QRect::bottom() is the last row inside the rectangle. One at top 10 with height 20 ends at
    // 29, so a neighbour starting at 29 still shares its row and one starting at 30 is in the
    // next.
    const bool sameRow = first.top() <= next.bottom() && next.top() <= first.bottom();
    if (!sameRow) {
        return first.top() < next.top();
    }
    // Right to left compares the right edges, the side where reading starts. Two equal edges give
    // false in either direction.
    return direction == Qt::LeftToRight ? first.left() < next.left() : first.right() > next.right();
}

// The steps of a round of focused widgets, the last back to the first, that go against the reading order.
QStringList againstReadingOrder(QDialog* shown, const QStringList& round, Qt::LayoutDirection direction)
{
    QStringList against;
    for (int index = 0; index < round.size(); ++index) {
        const QString& from = round.at(index);
        // The remainder pairs the last widget with the first: a round of three gives the steps 0
        // to 1, 1 to 2 and 2 to 0. A round of one is compared with itself and counts as one step
        // against the order.
        const QString& to = round.at((index + 1) % round.size());
        // Places are taken in the dialog's coordinates, because widgets in different containers
        // have positions that cannot be compared directly. An unknown name gives an empty
        // rectangle.
        const auto place = [shown](const QString& name) {
            const QWidget* widget = shown->findChild<QWidget*>(name);
            return widget ? QRect(widget->mapTo(shown, QPoint()), widget->size()) : QRect();
        };
        if (!readsBefore(place(from), place(to), direction)) {
            against << from + QStringLiteral(" to ") + to;
        }
    }
    return against;
}

// A window of the player, placed off the centre of the screen and active.
std::unique_ptr<QWidget> activePlayerWindow()
{
    auto window = std::make_unique<QWidget>();
    window->setWindowTitle(QStringLiteral("Player"));
    // The available area need not begin at the origin, for instance beside a panel, hence the
    // offsets from its own corner below.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // Up and left of the screen's middle, where a dialog without owner opens, yet with room around to
    // centre the largest dialog over it.
    window->setGeometry(screen.left() + 80, screen.top() + 50, 500, 360);
    window->show();
    window->activateWindow();
    // Activation is up to the window system and arrives later. Dialogs look for the active window
    // when they open, so the tests must not go on before this; a timeout is only logged, and the
    // window is returned all the same.
    if (!QTest::qWaitForWindowActive(window.get())) {
        qWarning("the player's window was not activated");
    }
    return window;
}

} // namespace

void DialogsTest::initialSize_data()
{
    addFormColumn();
    QTest::addColumn<QSize>("size");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        newRow(dialog, QStringLiteral("before the first showing")) << dialog.initialSize;
    }
}

void DialogsTest::initialSize()
{
    QFETCH(QSize, size);
    // The dialog is never shown here, so this is the size that construction alone gives it.
    QCOMPARE(rowDialog().make()->size(), size);
}

void DialogsTest::objects_data()
{
    addFormColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QVariantMap>("properties");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const FormObject& object : dialog.objects) {
            // One row for each object, so a failure names the object and the rest are still
            // checked.
            newRow(dialog, object.name) << object.name << object.className << object.properties;
        }
    }
}

void DialogsTest::objects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QVariantMap, properties);

    const auto dialog = rowDialog().make();
    // Searches for QObject and not QWidget, so that objects of the form that are no widgets can be
    // listed as well.
    const QObject* object = dialog->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    // Compares the exact class: a subclass put in place of the described one fails, where a cast
    // would accept it.
    QCOMPARE(QString::fromLatin1(object->metaObject()->className()), className);
    checkProperties(object, properties);
}

void DialogsTest::nothingElse_data()
{
    addDialogRows();
}

// The counterpart of objects(), which finds missing objects but not extra ones: here the complete
// set of names has to agree, so a widget added to the form must be added to the description too.
void DialogsTest::nothingElse()
{
    const DialogUnderTest& under = rowDialog();
    QStringList names;
    for (const FormObject& object : under.objects) {
        names << object.name;
    }
    QCOMPARE(namedWidgets(under.make().get()), sorted(names));
}

void DialogsTest::tabOrder_data()
{
    addDialogRows();
}

void DialogsTest::tabOrder()
{
    const DialogUnderTest& under = rowDialog();
    // Left unsorted, as the sequence is what is being tested. The temporary dialog lives until the
    // end of the full expression, long enough for tabChain() to read it.
    QCOMPARE(tabChain(under.make().get()), under.tabOrder);
}

void DialogsTest::texts_data()
{
    addFormColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QString>("shown");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const FormText& text : dialog.texts) {
            newRow(dialog, text.row) << text.object << text.property << text.shown;
        }
    }
}

void DialogsTest::texts()
{
    QFETCH(QString, form);
    QFETCH(QString, name);
    QFETCH(QString, property);
    QFETCH(QString, shown);

    // Installed before the dialog is built, unlike in titleOfShowing(), because these are the
    // texts that construction sets.
    ContextTranslator translator;
    const auto dialog = rowDialog().make();
    // findChild() searches only below the dialog, so a row about the dialog's own property uses
    // the form name and is handled separately.
    const QObject* object = name == form ? dialog.get() : dialog->findChild<QObject*>(name);
    QVERIFY2(object, qPrintable(name));
    QString text = object->property(property.toLatin1().constData()).toString();
    // An empty text must be really empty: a mark on its own would mean that an empty string had
    // been sent for translation.
    if (shown.isEmpty()) {
        QCOMPARE(text, QString());
        return;
    }
    // Marking an empty string yields the bare mark for the form's context. The text must end with
    // it, which proves that it was translated under the form's name; the mark is then cut off
    // before the words are compared.
    const QString mark = ContextTranslator::marked(QString(), form);
    QVERIFY2(text.endsWith(mark), qPrintable(text));
    text.chop(mark.size());
    // A rich text is reduced to its summary only if the expected text is plain. When the
    // description itself contains markup, the two are compared as they are.
    const bool summarized = Qt::mightBeRichText(text) && !Qt::mightBeRichText(shown);
    QCOMPARE(summarized ? richTextSummary(text) : text, shown);
}

void DialogsTest::titleOfShowing_data()
{
    addDialogRows();
}

void DialogsTest::titleOfShowing()
{
    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    // Installed after construction: the title is translated at each showing.
    ContextTranslator translator;
    QString title;
    QCOMPARE(
        runShown(under, dialog.get(), under.usualText, [&](QDialog* shown) { title = shown->windowTitle(); }),
        QString());
    // The title is looked up in the context QObject, whereas the texts set at construction use the
    // form's own name as context.
    QCOMPARE(title, ContextTranslator::marked(under.title, QStringLiteral("QObject")));
}

void DialogsTest::closing_data()
{
    addFormColumn();
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("result");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const Ending& ending : endings()) {
            newRow(dialog, ending.how) << ending.how << ending.result;
        }
    }
}

void DialogsTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    // Both spies watch the whole showing, so a signal sent twice, or one of each kind, is noticed.
    QSignalSpy accepted(dialog.get(), &QDialog::accepted);
    QSignalSpy rejected(dialog.get(), &QDialog::rejected);
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          // finish() is given both interface calls and uses them for the endings
                          // that go through the interface; runShown()'s own guard finds the dialog
                          // closed afterwards.
                          finish(
                              shown, how, [&] { under.acceptDialog(shown); },
                              [&] { under.rejectDialog(shown); });
                      }),
             QString());
    QCOMPARE(dialog->result(), result);
    // Exactly one signal for each ending: an accepted dialog must give the counts 1 and 0, a
    // rejected one 0 and 1.
    QCOMPARE(accepted.count(), result == QDialog::Accepted ? 1 : 0);
    QCOMPARE(rejected.count(), result == QDialog::Rejected ? 1 : 0);
}

void DialogsTest::keys_data()
{
    addFormColumn();
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<bool>("closes");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const KeyPress& press : dialog.keys) {
            // An empty `focus` leaves the focus where the showing put it, and an empty `clicks`
            // means that no button may be clicked. The key is stored as an int and cast back in
            // the test.
            newRow(dialog, press.row) << press.focus << int(press.key) << press.clicks << press.closes;
        }
    }
}

void DialogsTest::keys()
{
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(QString, clicks);
    QFETCH(bool, closes);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QStringList clicked;
    bool closed = false;
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          const auto recording = recordClicks(shown, &clicked);
                          if (!focus.isEmpty()) {
                              shown->findChild<QWidget*>(focus)->setFocus();
                          }
                          ModalDriver::pressKey(shown, Qt::Key(key));
                          // Has to be read inside the callback: afterwards runShown() rejects a
                          // dialog that is still open, and it would look closed in either case.
                          closed = !shown->isVisible();
                      }),
             QString());
    // At most one button, clicked once. A key that reached a button twice, or two buttons, would
    // give a longer list and fail.
    QCOMPARE(clicked, clicks.isEmpty() ? QStringList() : QStringList{clicks});
    QCOMPARE(closed, closes);
}

void DialogsTest::linksOnlyHandOnTheirKeys_data()
{
    addFormColumn();
    QTest::addColumn<QString>("labelName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("way");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const Link& link : dialog.links) {
            // Six rows for each link. The texts are also the instructions that follow()
            // interprets, so a new way needs a form that it understands.
            for (const char* way :
                 {"click", "Tab, Return", "Tab, Enter", "Tab, Space", "Backtab, Space", "press action"}) {
                newRow(dialog, QStringLiteral("%1 by %2").arg(link.row, QLatin1String(way)))
                    << link.label << link.key << QString::fromLatin1(way);
            }
        }
    }
}

// A followed link only hands its key on: one linkActivated(key), no button clicked, the dialog still open,
// no address opened.
void DialogsTest::linksOnlyHandOnTheirKeys()
{
    QFETCH(QString, labelName);
    QFETCH(QString, key);
    QFETCH(QString, way);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          auto* label = shown->findChild<QLabel*>(labelName);
                          KeshTest::UrlRecorder pages;
                          KeyOpenRecorder keys;
                          QStringList clicked;
                          // Must be a named variable to keep recording until the callback ends. It
                          // is created before follow(), like the recorders and the spy, so nothing
                          // the link sets off is missed.
                          const auto recording = recordClicks(shown, &clicked);
                          QSignalSpy activated(label, &QLabel::linkActivated);
                          follow(shown, label, key, way);
                          // Comes before the access to the first signal: if none was emitted, the
                          // check leaves the callback and the empty spy is not indexed.
                          QCOMPARE(activated.count(), 1);
                          QCOMPARE(activated.at(0).at(0).toString(), key);
                          QCOMPARE(clicked, QStringList());
                          QVERIFY(shown->isVisible());
                          QVERIFY(pages.urls().isEmpty());
                          QVERIFY(keys.urls().isEmpty());
                      }),
             QString());
}

void DialogsTest::focusRounds_data()
{
    addFormColumn();
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<QStringList>("focused");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const FocusRound& round : dialog.focusRounds) {
            // Each round brings its own text instead of the usual one, so that a description can
            // give different stops for a dialog shown with a text and without one.
            newRow(dialog, round.row) << round.text << int(round.key) << round.focused;
        }
    }
}

void DialogsTest::focusRounds()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(QStringList, focused);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QStringList round;
    QCOMPARE(
        runShown(under, dialog.get(), text, [&](QDialog* shown) { round = focusRound(shown, Qt::Key(key)); }),
        QString());
    QCOMPARE(round, focused);
}

void DialogsTest::accessibleNamesAndRoles_data()
{
    addFormColumn();
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("role");
    QTest::addColumn<QString>("accessibleName");
    QTest::addColumn<QString>("description");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        for (const AccessibleControl& control : dialog.controls) {
            newRow(dialog, control.name)
                << control.name << int(control.role) << control.accessibleName << control.description;
        }
    }
}

// As a screen reader finds the controls of the dialog a flow shows.
void DialogsTest::accessibleNamesAndRoles()
{
    QFETCH(QString, name);
    QFETCH(int, role);
    QFETCH(QString, accessibleName);
    QFETCH(QString, description);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          QWidget* control = shown->findChild<QWidget*>(name);
                          QVERIFY2(control, qPrintable(name));
                          QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
                          QVERIFY(accessible);
                          const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
                          // Compared by name so that a failure prints roles and not numbers.
                          QCOMPARE(QString::fromLatin1(roles.valueToKey(accessible->role())),
                                   QString::fromLatin1(roles.valueToKey(role)));
                          QCOMPARE(accessible->text(QAccessible::Name), accessibleName);
                          QCOMPARE(accessible->text(QAccessible::Description), description);
                          // The description lists the controls a keyboard user can stop at, so
                          // each of them has to report itself as focusable.
                          QVERIFY(accessible->state().focusable);
                      }),
             QString());
}

void DialogsTest::everyControlIsAccessible_data()
{
    addDialogRows();
}

// accessibleNamesAndRoles() checks only what the description lists. This test makes sure the list
// is complete: a widget that joins the tab chain without a description, or a described one that
// leaves it, fails here.
void DialogsTest::everyControlIsAccessible()
{
    const DialogUnderTest& under = rowDialog();
    QCOMPARE(sorted(tabChain(under.make().get())), controlNames(under.controls));
}

void DialogsTest::builtWithAccessibilityActive_data()
{
    addDialogRows();
}

// A host may build the plug-in while a screen reader runs. The bridge then asks for the interface of every
// widget that reports a change, as the form sets its texts, and keeps what it got: each control must still
// present itself as it does when built before, and a password field must still hide what is typed.
void DialogsTest::builtWithAccessibilityActive()
{
    const DialogUnderTest& under = rowDialog();
    // Has to exist before make(): the interfaces of interest are those handed out while the form
    // is still setting up its widgets.
    const AccessibilityEvents bridge;
    const auto dialog = under.make();
    const QMetaEnum roles = QMetaEnum::fromType<QAccessible::Role>();
    // The roles of the interfaces that clients can reach the widget through: the one the toolkit answers with
    // now, and every one the bridge was handed that is still there.
    const auto presented = [&](const QString& name) {
        QWidget* const widget = dialog->findChild<QWidget*>(name);
        QList<QAccessible::Id> ids = bridge.interfacesHandedOut(widget);
        // Asks for the current interface as well, so there is at least one to look at even if the
        // bridge was handed none for this widget.
        ids << QAccessible::uniqueId(QAccessible::queryAccessibleInterface(widget));
        QStringList seen;
        for (QAccessible::Id id : ids) {
            // An interface that has since been deleted is no longer found under its id and is left
            // out; clients cannot reach it any more.
            if (QAccessibleInterface* const accessible = QAccessible::accessibleInterface(id)) {
                const QString role = QString::fromLatin1(roles.valueToKey(accessible->role()));
                // Interfaces that agree collapse into one role. A control handed out early as
                // Client and answering as Button now would read "name: Client, Button" and differ
                // from the expected single role.
                if (!seen.contains(role)) {
                    seen << role;
                }
            }
        }
        return name + QStringLiteral(": ") + seen.join(QStringLiteral(", "));
    };
    QStringList expected;
    QStringList actual;
    for (const AccessibleControl& control : under.controls) {
        expected << control.name + QStringLiteral(": ") + QString::fromLatin1(roles.valueToKey(control.role));
        actual << presented(control.name);
    }
    // Notices are the lines that speak messages. They are expected to have the Notification role
    // from the beginning, before any message is set.
    for (const QString& notice : under.notices) {
        expected << notice + QStringLiteral(": Notification");
        actual << presented(notice);
    }
    QCOMPARE(actual, expected);
    // The loop body does not run for a dialog without such a field, so the test needs no separate
    // case for it.
    for (auto* password : dialog->findChildren<QLineEdit*>(QStringLiteral("PasswordInput"))) {
        // A disabled field takes no keys, and a form may start with it disabled.
        password->setEnabled(true);
        QTest::keyClicks(password, QStringLiteral("secret"));
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(password);
        QVERIFY(accessible->state().passwordEdit);
        // The mask character depends on the style in use, so it is asked for and not written down.
        const QChar mask(
            password->style()->styleHint(QStyle::SH_LineEdit_PasswordCharacter, nullptr, password));
        // The six letters of "secret" must read as six mask characters. The check below expects
        // the same of the change events: six single insertions of the mask and no typed letter.
        QCOMPARE(accessible->textInterface()->text(0, 6), QString(6, mask));
        const QString maskedInsertion = QStringLiteral("insert ") + mask;
        QCOMPARE(bridge.textPassedOn(password), QStringList(QVector<QString>(6, maskedInsertion).toList()));
    }
}

void DialogsTest::errorText_data()
{
    addFormColumn();
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("red");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        // Dialogs without an error label have no message line, so they get no rows in this table
        // or in the other error tables.
        if (!dialog.errorLabel.isEmpty()) {
            newRow(dialog, QStringLiteral("a message")) << QStringList{dialog.errorMessage} << true;
            newRow(dialog, QStringLiteral("empty")) << QStringList{""} << false;
            // Only the last message may count: the earlier one must leave no pixel behind.
            newRow(dialog, QStringLiteral("cleared after a message"))
                << QStringList{dialog.errorMessage, ""} << false;
        }
    }
}

void DialogsTest::errorText()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, red);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          for (const QString& message : messages) {
                              under.setErrorText(shown, message);
                          }
                          auto* label = shown->findChild<QLabel*>(under.errorLabel);
                          if (red) {
                              // The red is computed for the label because it depends on the
                              // background it has to stand out from; a fixed Qt::red might not
                              // match what is painted.
                              QVERIFY(pixelsLike(label, QColor(OrbelPlayerX::ContrastColours::red(label))) >
                                      20);
                          } else {
                              QVERIFY(paintsNothing(label));
                          }
                      }),
             QString());
}

void DialogsTest::errorFormatOfShowing_data()
{
    addFormColumn();
    QTest::addColumn<QString>("context");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (!dialog.errorLabel.isEmpty()) {
            newRow(dialog, QStringLiteral("red format")) << dialog.errorContext;
        }
    }
}

void DialogsTest::errorFormatOfShowing()
{
    QFETCH(QString, context);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    // Installed after construction: the format is translated with each message.
    ContextTranslator translator;
    QString error;
    QString red;
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          under.setErrorText(shown, QStringLiteral("Wrong"));
                          // Read as raw text with its markup, because the format is what is
                          // compared here; errorText() covers what is painted.
                          error = shown->findChild<QLabel*>(under.errorLabel)->text();
                          red = OrbelPlayerX::ContrastColours::red(shown);
                      }),
             QString());
    // The mark is put on the format before the values are filled in, as the lookup must happen
    // with the placeholders still in place.
    QCOMPARE(error, ContextTranslator::marked(QStringLiteral("<font color='%1'>%2</font>"), context)
                        .arg(red, QStringLiteral("Wrong")));
}

void DialogsTest::errorTextIsAnnounced_data()
{
    addFormColumn();
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("notifications");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (dialog.errorLabel.isEmpty()) {
            continue;
        }
        const QString message = dialog.errorMessage;
        // Shown with each message, the line is spoken as a notification; hidden without one.
        const QStringList announced{"NameChanged", "ObjectShow", "Alert"};
        newRow(dialog, QStringLiteral("a message")) << QStringList{message} << true << announced;
        // Six events in all: three for the first message, then hide, show and alert. There is no
        // second NameChanged since the text is the same, and it takes the hiding and showing to
        // have the repeated message spoken.
        newRow(dialog, QStringLiteral("the same message again"))
            << QStringList{message, message} << true
            << announced + QStringList{"ObjectHide", "ObjectShow", "Alert"};
        newRow(dialog, QStringLiteral("cleared"))
            << QStringList{message, ""} << true << announced + QStringList{"ObjectHide", "NameChanged"};
        // A line without a message is left without text, so clearing an empty one changes nothing.
        newRow(dialog, QStringLiteral("empty")) << QStringList{""} << true << QStringList{};
        // In a dialog that is not on screen the line cannot become visible, so just the change of
        // its name is reported.
        newRow(dialog, QStringLiteral("a message to the hidden dialog"))
            << QStringList{message} << false << QStringList{"NameChanged"};
    }
}

void DialogsTest::errorTextIsAnnounced()
{
    QFETCH(QStringList, messages);
    QFETCH(bool, shown);
    QFETCH(QStringList, notifications);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    // Used for both the shown and the hidden dialog. Its recorder is created inside, after the
    // dialog has opened, so that the events of the showing itself are left out.
    const auto setMessages = [&] {
        AccessibilityEvents events;
        for (const QString& message : messages) {
            under.setErrorText(dialog.get(), message);
        }
        QLabel* const line = dialog->findChild<QLabel*>(under.errorLabel);
        QCOMPARE(events.about(line).join(", "), notifications.join(", "));
        QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(line);
        QCOMPARE(accessible->role(), QAccessible::Notification);
        // Whitespace is evened out on both sides, so line breaks in a message do not matter.
        QCOMPARE(accessible->text(QAccessible::Name).simplified(), messages.constLast().simplified());
        // isHidden() tells whether the line itself was hidden, independent of its parents.
        // isVisible() would be false for each message in the rows where the dialog is not shown.
        QCOMPARE(line->isHidden(), messages.constLast().isEmpty());
    };
    if (shown) {
        QCOMPARE(runShown(under, dialog.get(), under.usualText, [&](QDialog*) { setMessages(); }), QString());
    } else {
        setMessages();
    }
}

void DialogsTest::busyWhilePending_data()
{
    addFormColumn();
    QTest::addColumn<QString>("focusBefore");
    QTest::addColumn<QString>("focusWhilePending");
    QTest::addColumn<QStringList>("notifications");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (dialog.busyText.isEmpty()) {
            continue;
        }
        // The line is spoken as it is shown anew, the focus staying where the user types.
        newRow(dialog, QStringLiteral("sent from the password"))
            << "PasswordInput"
            << "PasswordInput" << QStringList{"NameChanged", "ObjectShow", "Alert"};
        // The button is disabled next; the line takes the focus.
        newRow(dialog, QStringLiteral("sent from its button"))
            << dialog.requestButton << dialog.errorLabel << QStringList{"NameChanged", "ObjectShow"};
    }
}

// As the flow does while it waits for an answer: busy, its buttons disabled, then no longer busy.
void DialogsTest::busyWhilePending()
{
    // The rows differ in where the focus is when the request is sent. From the password field it
    // stays there and the line raises an alert; from the request button it moves to the line, and
    // no alert is expected.
    QFETCH(QString, focusBefore);
    QFETCH(QString, focusWhilePending);
    QFETCH(QStringList, notifications);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          auto* line = shown->findChild<QLabel*>(under.errorLabel);
                          // Done before the recorder is created, so that events caused by placing
                          // the focus are not counted.
                          shown->findChild<QWidget*>(focusBefore)->setFocus();
                          AccessibilityEvents events;
                          under.setBusy(shown, true);
                          // Disabling a focused button makes it lose the focus. This comes after
                          // setBusy(), in the order a flow uses, and the focus must end up on the
                          // line.
                          shown->findChild<QPushButton*>(under.requestButton)->setEnabled(false);
                          // Queued calls are posted as MetaCall events. Delivering just these
                          // stands for the next turn of the event loop, after which the busy line
                          // has to be up, without handling unrelated events.
                          QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                          QCOMPARE(shown->focusWidget()->objectName(), focusWhilePending);
                          QCOMPARE(line->text(), under.busyText);
                          QAccessibleInterface* const accessible =
                              QAccessible::queryAccessibleInterface(line);
                          QCOMPARE(accessible->role(), QAccessible::Notification);
                          QCOMPARE(accessible->text(QAccessible::Name), under.busyText);
                          QCOMPARE(events.about(line), notifications);
                          QCOMPARE(shown->cursor().shape(), Qt::BusyCursor);
                          under.setBusy(shown, false);
                          // The busy cursor must go with the wait; one left behind would make the
                          // dialog look as if it were still working.
                          QCOMPARE(shown->cursor().shape(), Qt::ArrowCursor);
                      }),
             QString());
}

void DialogsTest::busyEndedWithinTheCall_data()
{
    addFormColumn();
    QTest::addColumn<bool>("withMessage");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (!dialog.busyText.isEmpty()) {
            newRow(dialog, QStringLiteral("accepted")) << false;
            newRow(dialog, QStringLiteral("refused")) << true;
        }
    }
}

// An answer that comes inside the call that sent the request, as from services that answer at once: the wait
// is over before the event loop turns, and the line neither shows nor speaks it, nor covers the answer.
void DialogsTest::busyEndedWithinTheCall()
{
    QFETCH(bool, withMessage);

    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          auto* line = shown->findChild<QLabel*>(under.errorLabel);
                          shown->findChild<QWidget*>(QStringLiteral("PasswordInput"))->setFocus();
                          AccessibilityEvents events;
                          // Nothing is delivered between the two calls, so anything the first one
                          // queued is still pending when the wait ends.
                          under.setBusy(shown, true);
                          under.setBusy(shown, false);
                          if (withMessage) {
                              under.setErrorText(shown, under.errorMessage);
                          }
                          // Runs what is left in the queue after the answer has been set. A late
                          // busy update would replace the message or show the line, and the checks
                          // below would find it.
                          QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
                          QCOMPARE(line->isVisible(), withMessage);
                          QCOMPARE(richTextWords(line->text()).simplified(),
                                   withMessage ? under.errorMessage.simplified() : QString());
                          const QStringList spoken{"NameChanged", "ObjectShow", "Alert"};
                          // The three events of a single message: had the busy text been announced
                          // first, there would be more of them, and without a message there must
                          // be none.
                          QCOMPARE(events.about(line), withMessage ? spoken : QStringList());
                      }),
             QString());
}

void DialogsTest::markupInTheTextTakesEffect_data()
{
    addFormColumn();
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (!dialog.markupLabel.isEmpty()) {
            newRow(dialog, QStringLiteral("green"));
        }
    }
}

void DialogsTest::markupInTheTextTakesEffect()
{
    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    // The same green as the QColor below: hexadecimal c0 is 192, so both mean (0, 192, 0). The
    // markup is part of the text given to the showing, and it must colour the label instead of
    // appearing as characters.
    const QString green = QStringLiteral("<font color='#00c000'>%1</font>").arg(under.usualText);
    QCOMPARE(runShown(under, dialog.get(), green,
                      [&](QDialog* shown) {
                          // In a colour of its own hue that has contrast enough.
                          const QColor readable = OrbelPlayerX::ContrastColours::readable(
                              QColor(0, 0xc0, 0), shown->palette().color(QPalette::Window));
                          // A label that printed the tags literally, or dropped the colour, would
                          // have hardly any pixel like this one.
                          QVERIFY(pixelsLike(shown->findChild<QLabel*>(under.markupLabel), readable) > 20);
                      }),
             QString());
}

void DialogsTest::detailLine_data()
{
    addFormColumn();
    QTest::addColumn<QStringList>("runs");
    // Longer than the usual text so that it needs more lines; a dialog that kept the height of the
    // first showing would cut it off.
    const QString longer =
        QStringLiteral("Registered to another Orbel Account on 3 March 2025, on 4 April 2025, on 5 May 2025, "
                       "on 6 June 2025 and on 7 July 2025, from this computer.");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        if (dialog.detail.label.isEmpty()) {
            continue;
        }
        const QString text = dialog.usualText;
        newRow(dialog, QStringLiteral("a text")) << QStringList{text};
        newRow(dialog, QStringLiteral("no text")) << QStringList{""};
        newRow(dialog, QStringLiteral("a longer text after a text")) << QStringList{text, longer};
        newRow(dialog, QStringLiteral("a text after none")) << QStringList{"", text};
        newRow(dialog, QStringLiteral("none after a text")) << QStringList{text, ""};
    }
}

// Each showing of a dialog that is reused shows its own text, with room for all of it, and nothing of the
// text before.
void DialogsTest::detailLine()
{
    QFETCH(QStringList, runs);

    const DialogUnderTest& under = rowDialog();
    const DetailLine& detail = under.detail;
    const auto dialog = under.make();
    KeshTest::WarningCatcher warnings;
    // The starting values make the final comparison hold when `runs` has only one kind of text:
    // with texts only this stays 0, and with empty ones only the other bound stays at the maximum.
    int tallestWithout = 0;
    int shortestWith = QWIDGETSIZE_MAX;
    for (const QString& text : runs) {
        QCOMPARE(runShown(under, dialog.get(), text,
                          [&](QDialog* shown) {
                              auto* line = shown->findChild<QLabel*>(detail.label);
                              // Some dialogs hide the line when there is no text, others keep it
                              // with its fixed words around an empty value.
                              const bool hidden = detail.emptyHides && text.isEmpty();
                              QCOMPARE(line->isVisible(), !hidden);
                              if (!hidden) {
                                  QCOMPARE(richTextWords(line->text()), detail.words.arg(text));
                                  QVERIFY(line->height() >= detail.minimumHeight);
                                  // The height needed for the text wrapped at the line's actual
                                  // width, so no part of it is cut off.
                                  QVERIFY(line->height() >= line->heightForWidth(line->width()));
                              }
                              QVERIFY(fixedToContent(shown));
                              // Refers to the bound this run belongs to. With runs of "" and a
                              // text and heights of 200 and 230, the bounds become 200 and 230,
                              // and the check after the loop finds 200 < 230.
                              int& bound = text.isEmpty() ? tallestWithout : shortestWith;
                              bound = text.isEmpty() ? qMax(bound, shown->height())
                                                     : qMin(bound, shown->height());
                          }),
                 QString());
    }
    // Where the line stays, an empty text may leave the height as it is, so only a hidden line has
    // to make the dialog shorter.
    if (detail.emptyHides) {
        QVERIFY(tallestWithout < shortestWith);
    }
    // Qt warns if arg() finds no place marker. On a reused dialog that would mean the new text was
    // put into a sentence already filled in by the showing before.
    QCOMPARE(warnings.take().filter(QStringLiteral("QString::arg")), QStringList());
}

void DialogsTest::tabFollowsReadingOrder_data()
{
    addFormColumn();
    QTest::addColumn<Qt::LayoutDirection>("direction");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        newRow(dialog, QStringLiteral("left to right")) << Qt::LeftToRight;
        newRow(dialog, QStringLiteral("right to left")) << Qt::RightToLeft;
    }
}

// The direction is the application's, as a catalogue of a right-to-left language sets it when installed.
void DialogsTest::tabFollowsReadingOrder()
{
    QFETCH(Qt::LayoutDirection, direction);

    // Set before the dialog is built, so that its layout and tab order are made for this
    // direction.
    QGuiApplication::setLayoutDirection(direction);
    // The direction belongs to the whole application; the guard sets it back even if a check
    // returns early, so later tests start left to right.
    const auto leftToRight = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
    const DialogUnderTest& under = rowDialog();
    const auto dialog = under.make();
    QStringList against;
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          const QStringList round = focusRound(shown, Qt::Key_Tab);
                          against = againstReadingOrder(shown, round, direction);
                      }),
             QString());
    // Going round, Tab goes back from the last control to the first once.
    QCOMPARE(against.size(), 1);
}

void DialogsTest::opensOverTheActiveWindow_data()
{
    addFormColumn();
    QTest::addColumn<bool>("withWindow");
    for (const DialogUnderTest& dialog : dialogsUnderTest()) {
        newRow(dialog, QStringLiteral("over the player's window")) << true;
        newRow(dialog, QStringLiteral("without a window")) << false;
    }
}

// Centred over the window that was active, transient for it and not its child; without one, where the toolkit
// places a dialog without parent.
void DialogsTest::opensOverTheActiveWindow()
{
    QFETCH(bool, withWindow);

    const DialogUnderTest& under = rowDialog();
    // The window must be active before the dialog opens, and it stays alive to the end of the
    // test. Without one the pointer is null, which the code below uses to tell the two cases
    // apart.
    const auto window = withWindow ? activePlayerWindow() : nullptr;
    const auto dialog = under.make();
    QPoint centre;
    QPoint expected;
    const QWindow* transientParent = nullptr;
    QCOMPARE(runShown(under, dialog.get(), under.usualText,
                      [&](QDialog* shown) {
                          centre = shown->geometry().center();
                          // Read during the showing, since the link to the window is expected to
                          // be gone once the dialog has closed.
                          transientParent = shown->windowHandle()->transientParent();
                          if (window) {
                              expected = window->geometry().center();
                          } else {
                              // A plain dialog of the same size shows where the toolkit puts one
                              // without a parent, so the test need not know that rule.
                              QDialog bare;
                              bare.setFixedSize(shown->size());
                              bare.show();
                              expected = bare.geometry().center();
                          }
                      }),
             QString());
    // Centring an odd width over an even one cannot be exact, so one pixel is allowed, over both
    // axes together: (301, 230) passes for (300, 230), while (301, 231) has the distance 2 and
    // fails.
    QVERIFY2((centre - expected).manhattanLength() <= 1,
             qPrintable(QStringLiteral("centred at (%1, %2), not at (%3, %4)")
                            .arg(centre.x())
                            .arg(centre.y())
                            .arg(expected.x())
                            .arg(expected.y())));
    if (window) {
        QCOMPARE(transientParent, window->windowHandle());
    }
    // A child would be deleted along with its window; the dialog must belong to its owner alone.
    // The transient link has to be undone too, or the closed dialog would stay tied to a window
    // that may go away.
    QCOMPARE(dialog->parent(), nullptr);
    QCOMPARE(dialog->windowHandle()->transientParent(), nullptr);
}

void DialogsTest::outlivesTheWindowItOpenedOver_data()
{
    addDialogRows();
}

// The player may close its window while a dialog is shown over it; the dialog's owner deletes the dialog
// later.
void DialogsTest::outlivesTheWindowItOpenedOver()
{
    const DialogUnderTest& under = rowDialog();
    auto window = activePlayerWindow();
    // Released from its unique_ptr because the test allows for the dialog being destroyed with the
    // window, where a second deletion would crash. The QPointer turns null in that case, and the
    // checks below report it.
    QPointer<QDialog> dialog = under.make().release();
    // Deletes the dialog at the end on each path; if it is already gone the pointer is null and
    // the delete does nothing.
    const auto deleteDialog = qScopeGuard([&] { delete dialog; });
    QCOMPARE(runShown(under, dialog, under.usualText,
                      [&](QDialog* shown) {
                          window.reset();
                          // Lets the events that follow from the window's destruction take effect
                          // before the dialog's state is checked.
                          QCoreApplication::processEvents();
                          QVERIFY(shown->isVisible());
                          QCOMPARE(shown->windowHandle()->transientParent(), nullptr);
                      }),
             QString());
    QVERIFY(dialog);
    // A second showing, now that the earlier window no longer exists: nothing kept from the first
    // showing may still refer to it. The guard in runShown() closes the dialog again.
    QCOMPARE(runShown(under, dialog, under.usualText, [](QDialog* shown) { QVERIFY(shown->isVisible()); }),
             QString());
    QVERIFY(dialog);
}

QTEST_MAIN(DialogsTest)
#include "tst_Dialogs.moc"
