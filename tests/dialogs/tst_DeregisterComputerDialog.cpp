/*
 * Runs DeregisterComputerDialog in real modal showings and checks what a showing resets, what it
 * keeps from the one before, where the focus starts, and how a warning text enlarges the dialog
 * and is announced. Each test builds its own dialog, hands it to runShown with an account, and
 * acts in a callback while the dialog is up. That callback has to end the dialog. Values are
 * either compared inside it, under a scope guard that rejects the dialog, or copied to locals and
 * compared after the showing.
 */
#include "AccessibilityEvents.h"
#include "ContextTranslator.h"
#include "ContrastColours.h"
#include "DeregisterComputerDialog.h"
#include "DialogTesting.h"
#include "RequiredDialogFont.h"
#include "WarningCatcher.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::DeregisterComputerDialog;
using OrbelPlayerX::IDeregisterComputerDialog;

namespace {

const QString formName = QStringLiteral("DeregisterComputer");
// The size of a showing without a warning. A warning adds to the height only, so the tests also
// use this as the base that the grown size is measured from.
const QSize initialSize(507, 321);
const QString email = QStringLiteral("jane@example.com");
// Long enough to wrap over more than two lines at the dialog's width, which
// warningGrowsTheDialog() checks before it trusts its measurements.
const QString warning = QStringLiteral(
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.");

// Opens the dialog for `account` and passes on runModal's report; callers compare it with an empty
// text, which means that nothing went wrong. There is no guard here, so `whileShown` itself must
// close the dialog on each of its paths.
QString runShown(IDeregisterComputerDialog& dialog, const QString& account,
                 const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(account); }, whileShown);
}

// `name` has to be the object name of a label in the form: findChild() returns null for an unknown
// name, and the callers dereference the result at once.
QLabel* label(QDialog* dialog, const char* name)
{
    return dialog->findChild<QLabel*>(QLatin1String(name));
}

// What a deregister flow leaves behind: typed password, a message, not-my-account mode with its warning.
void useNotMyAccountMode(IDeregisterComputerDialog& dialog)
{
    dialog.passwordInput()->setText(QStringLiteral("secret"));
    dialog.setErrorText(QStringLiteral("Wrong"));
    // The disabled password field, the hidden link and the warning are what a later showing keeps,
    // while the typed password and the message are dropped; showModalStartsAfresh() checks both
    // halves.
    dialog.passwordInput()->setEnabled(false);
    dialog.notMyAccountLinkLabel()->hide();
    dialog.setWarningText(warning);
}

} // namespace

class DeregisterComputerDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void textsOfShowing();
    void showModalStartsAfresh_data();
    void showModalStartsAfresh();
    void focusStartsInTheFirstOpenField_data();
    void focusStartsInTheFirstOpenField();
    void closing_data();
    void closing();
    void warningGrowsTheDialog_data();
    void warningGrowsTheDialog();
    void warningIsAnnounced_data();
    void warningIsAnnounced();
};

// The sizes the form gives the dialog hold at the font it is laid out for; a larger one needs more room.
void DeregisterComputerDialogTest::initTestCase()
{
    // Qt Test calls initTestCase() once before the test functions, so the font is in place when
    // the first dialog is built.
    KeshTest::useDialogFont();
}

// The words filled in at each showing and the warning's red format; the title and the message format are
// checked with the other dialogs'.
void DeregisterComputerDialogTest::textsOfShowing()
{
    DeregisterComputerDialog dialog;
    // Installed after construction: the texts of a showing are translated when it happens.
    ContextTranslator translator;
    // Copied out and compared after the showing: a failing QCOMPARE returns from the callback, and
    // without a scope guard that would skip rejectDialog().
    QString computerName;
    QString warningText;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          computerName = label(shown, "ComputerNameLabel")->text();
                          dialog.setWarningText(QStringLiteral("Careful"));
                          warningText = dialog.warningLabel()->text();
                          dialog.rejectDialog();
                      }),
             QString());
    // Only the words put in for %1 carry the translator's mark, with the context QObject. The
    // sentence around them was set when the dialog was built, before the translator was installed,
    // and so stays unmarked.
    QCOMPARE(computerName,
             QStringLiteral("Any Orbel VOD content purchased with this Orbel Account will no longer "
                            "play on %1.")
                 .arg(ContextTranslator::marked(QStringLiteral("this computer"), QStringLiteral("QObject"))));
    // The mark belongs to the format, so it is applied before the colour and the text are filled
    // in. Marking the finished string would describe a translation looked up with the values
    // already in it.
    QCOMPARE(warningText, ContextTranslator::marked(QStringLiteral("<font color='%1'>%2</font>"),
                                                    QStringLiteral("OrbelPlayerX::DeregisterComputerDialog"))
                              .arg(OrbelPlayerX::ContrastColours::red(&dialog), QStringLiteral("Careful")));
}

// An empty `previousEnd` stands for a dialog that has not been shown before; the other values are
// names that finish() takes to end an earlier showing.
void DeregisterComputerDialogTest::showModalStartsAfresh_data()
{
    QTest::addColumn<QString>("previousEnd");
    QTest::addColumn<QString>("account");

    QTest::newRow("first showing") << "" << email;
    QTest::newRow("first showing, no e-mail") << ""
                                              << "";
    QTest::newRow("after acceptDialog") << "acceptDialog" << email;
    QTest::newRow("after rejectDialog") << "rejectDialog" << email;
    QTest::newRow("after Escape") << "Escape" << email;
    QTest::newRow("after the close button") << "close button" << email;
    QTest::newRow("after the close button, no e-mail") << "close button"
                                                       << "";
}

// Shows the same dialog twice, except in the "first showing" rows. The first run leaves the
// not-my-account state behind and ends in the way the row names; the second must show the new
// account with an empty password and message, at the initial size.
void DeregisterComputerDialogTest::showModalStartsAfresh()
{
    QFETCH(QString, previousEnd);
    QFETCH(QString, account);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    const bool usedBefore = !previousEnd.isEmpty();
    // Stays empty when there was no earlier showing, so the comparison below then expects a
    // warning label without text.
    QString previousWarning;
    if (usedBefore) {
        // A different account from the one in the rows, so that an address left over from this
        // showing could not pass for the new one.
        QCOMPARE(runShown(dialog, QStringLiteral("john@example.com"),
                          [&](QDialog*) {
                              useNotMyAccountMode(dialog);
                              previousWarning = dialog.warningLabel()->text();
                              finish(dialog, previousEnd);
                          }),
                 QString());
    }
    // Starts after the first showing so that only the second one counts. Qt warns when
    // QString::arg() finds no place marker, which is what happens if a sentence whose %1 is
    // already filled in gets filled in again.
    KeshTest::WarningCatcher warnings;
    QCOMPARE(runShown(dialog, account,
                      [&](QDialog* shown) {
                          // A failed check returns from the callback early; the guard still
                          // rejects the dialog then, so the modal loop ends and the failure is
                          // reported.
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QCOMPARE(dialog.userInput()->text(), account);
                          QCOMPARE(dialog.passwordInput()->text(), QString());
                          QCOMPARE(label(shown, "MessageLabel")->text(), QString());
                          QCOMPARE(shown->windowTitle(), QStringLiteral("Deregister Computer"));
                          // Holds even after endings that leave the dialog at its grown size, as
                          // closing() describes, so the size has to be set back on showing as
                          // well.
                          QCOMPARE(shown->size(), initialSize);
                          QVERIFY(fixedSize(shown));
                          QCOMPARE(label(shown, "ComputerNameLabel")->text(),
                                   QStringLiteral(
                                       "Any Orbel VOD content purchased with this Orbel Account will no "
                                       "longer play on this computer."));
                          // This and the two checks below are about state that a showing does not
                          // reset: after an earlier use the warning is still there, the password
                          // field still disabled and the link still hidden.
                          QCOMPARE(dialog.warningLabel()->text(), previousWarning);
                          QCOMPARE(dialog.passwordInput()->isEnabled(), !usedBefore);
                          QCOMPARE(dialog.notMyAccountLinkLabel()->isVisible(), !usedBefore);
                      }),
             QString());
    QCOMPARE(warnings.take().filter(QStringLiteral("QString::arg")), QStringList());
}

void DeregisterComputerDialogTest::focusStartsInTheFirstOpenField_data()
{
    QTest::addColumn<bool>("userEditable");
    QTest::addColumn<QString>("focus");

    QTest::newRow("known account") << false << "PasswordInput";
    QTest::newRow("account to type") << true << "UserInput";
}

void DeregisterComputerDialogTest::focusStartsInTheFirstOpenField()
{
    QFETCH(bool, userEditable);
    QFETCH(QString, focus);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    // Set before the showing because the starting focus depends on it: with the account field
    // disabled the password field gets the focus, otherwise the account field does.
    dialog.userInput()->setEnabled(userEditable);
    QString focused;
    QCOMPARE(runShown(dialog, userEditable ? QString() : email,
                      [&](QDialog* shown) {
                          // Without a focused widget the name stays empty, which fails the
                          // comparison below instead of dereferencing null.
                          focused = shown->focusWidget() ? shown->focusWidget()->objectName() : QString();
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(focused, focus);
}

void DeregisterComputerDialogTest::closing_data()
{
    // Supplies the columns `how`, `result` and `throughInterface` that closing() fetches.
    addClosingRows();
}

// Only the dialog's own ending gives back the height a warning added.
void DeregisterComputerDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, throughInterface);
    const bool restoresSize = throughInterface;

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QSize grown;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog*) {
                          useNotMyAccountMode(dialog);
                          // Taken before finish(), since an ending through the interface shrinks
                          // the dialog again.
                          grown = dialog.size();
                          finish(dialog, how);
                      }),
             QString());
    QCOMPARE(dialog.result(), result);
    // Makes the next comparison meaningful: had the warning not added any height, the restored and
    // the grown size would be the same.
    QVERIFY(grown.height() > initialSize.height());
    QCOMPARE(dialog.size(), restoresSize ? initialSize : grown);
}

void DeregisterComputerDialogTest::warningGrowsTheDialog_data()
{
    QTest::addColumn<QStringList>("warnings");

    QTest::newRow("once") << QStringList{warning};
    // The second setting must replace the height of the first, not add to it. With a warning 60
    // high, the dialog is 321 + 60 = 381 high after both calls, not 441.
    QTest::newRow("twice") << QStringList{warning, warning};
}

void DeregisterComputerDialogTest::warningGrowsTheDialog()
{
    QFETCH(QStringList, warnings);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog* shown) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          for (const QString& text : warnings) {
                              dialog.setWarningText(text);
                          }
                          // The label's own size for its text; the layout places it afterwards.
                          QLabel* label = dialog.warningLabel();
                          const int warningHeight = label->sizeHint().height();
                          // The text must really wrap; a warning of a single line would leave the
                          // growth for wrapped text untested.
                          QVERIFY(warningHeight > 2 * label->fontMetrics().height());
                          QCOMPARE(shown->size(), initialSize + QSize(0, warningHeight));
                          // Checks the room the layout gave the label at its actual width, which
                          // the size hint above does not show.
                          QVERIFY(label->height() >= label->heightForWidth(label->width()));
                          QVERIFY(fixedSize(shown));
                          // A clipped or uncoloured text would leave few red pixels or none; the
                          // threshold leaves room for differences in how glyphs are drawn.
                          QVERIFY(pixelsLike(label, Qt::red) > 20);
                      }),
             QString());
    // The guard has rejected the dialog by now, so the added height must be gone again.
    QCOMPARE(dialog.size(), initialSize);
}

void DeregisterComputerDialogTest::warningIsAnnounced_data()
{
    QTest::addColumn<bool>("hiddenUntilSet");
    QTest::addColumn<QString>("notifications");
    // A visible label is hidden and shown again around the change, which is what brings the alert
    // about; one that starts hidden has no ObjectHide to report.
    QTest::newRow("shown, given a new text") << false << "ObjectHide, NameChanged, ObjectShow, Alert";
    // As the flow opens the not-my-account form.
    QTest::newRow("hidden, given a text") << true << "NameChanged, ObjectShow, Alert";
}

void DeregisterComputerDialogTest::warningIsAnnounced()
{
    QFETCH(bool, hiddenUntilSet);
    QFETCH(QString, notifications);

    DeregisterComputerDialog concrete;
    IDeregisterComputerDialog& dialog = concrete;
    QCOMPARE(runShown(dialog, email,
                      [&](QDialog*) {
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          // Done before the recorder exists, so that hiding the label here does
                          // not appear among the recorded events.
                          dialog.warningLabel()->setHidden(hiddenUntilSet);
                          AccessibilityEvents events;
                          dialog.setWarningText(warning);
                          // Joined into one string so that a failure prints the whole sequence and
                          // not just the first difference.
                          QCOMPARE(events.about(dialog.warningLabel()).join(", "), notifications);
                          QAccessibleInterface* const accessible =
                              QAccessible::queryAccessibleInterface(dialog.warningLabel());
                          QCOMPARE(accessible->role(), QAccessible::Notification);
                          // The label's text holds the font markup, but the name given to a screen
                          // reader must be the bare warning.
                          QCOMPARE(accessible->text(QAccessible::Name), warning);
                      }),
             QString());
}

QTEST_MAIN(DeregisterComputerDialogTest)
#include "tst_DeregisterComputerDialog.moc"
