/*
 * Changes a password in the ways a user or the program can, and checks both the text that results
 * and what is passed on to assistive technology about it. Each data row names a way, which
 * changeAsAUserWould carries out while an AccessibilityEvents object records; the expected reports
 * are written as counts and spelled out with the field's mask character. The other tests ask the
 * accessible interface directly, and show how a plain QLineEdit behaves by contrast.
 */
#include "AccessibilityEvents.h"
#include "PasswordField.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::PasswordField;

namespace {

// Eight characters long: the rows below rely on it with "delete 8" and with their eight "insert
// 1".
const QString secret = QStringLiteral("Se3cret!");

// "insert 3" stands for an insertion of three mask characters.
QStringList masked(const QStringList& changes, QChar mask)
{
    QStringList spelled;
    for (const QString& change : changes) {
        const QStringList words = change.split(QLatin1Char(' '));
        // With '*' as the mask, "insert 3" becomes "insert ***".
        spelled << words.first() + QLatin1Char(' ') + QString(words.last().toInt(), mask);
    }
    return spelled;
}

// A way not listed here changes nothing, and the row then fails on its text, as in each row the
// text before differs from the text after.
void changeAsAUserWould(PasswordField& field, const QString& way)
{
    if (way == QLatin1String("typing")) {
        QTest::keyClicks(&field, secret);
    } else if (way == QLatin1String("backspace")) {
        QTest::keyClick(&field, Qt::Key_Backspace);
    } else if (way == QLatin1String("typing over a selection")) {
        // With all eight characters selected, one key press has to report a removal and then an
        // insertion.
        field.selectAll();
        QTest::keyClicks(&field, QStringLiteral("x"));
    } else if (way == QLatin1String("pasting")) {
        // Sets the clipboard itself, so the result does not depend on what was there.
        QGuiApplication::clipboard()->setText(QStringLiteral("Pasted-77"));
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
    } else if (way == QLatin1String("undoing")) {
        QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    } else if (way == QLatin1String("an input method")) {
        // An input method hands over its text in one event without key presses, so the three
        // characters arrive as a single insertion.
        QInputMethodEvent commit;
        commit.setCommitString(QStringLiteral("K\u00e9y"));
        QCoreApplication::sendEvent(&field, &commit);
    } else if (way == QLatin1String("clearSecret")) {
        field.clearSecret();
    }
}

} // namespace

// The password field tells assistive technology how many characters it holds and where the caret is, never
// which characters.
class PasswordFieldTest : public QObject
{
    Q_OBJECT

private slots:
    void reportsChangesMasked_data();
    void reportsChangesMasked();
    void tellsWhatItShows();
    void toolkitLineEditPassesTypedCharactersOn();
};

void PasswordFieldTest::reportsChangesMasked_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QString>("after");
    QTest::addColumn<QStringList>("passedOn");

    // Each key press is a change of its own, hence eight reports; the pasted nine characters
    // further down come as one.
    QTest::newRow("typing") << ""
                            << "typing" << secret
                            << QStringList{"insert 1", "insert 1", "insert 1", "insert 1",
                                           "insert 1", "insert 1", "insert 1", "insert 1"};
    QTest::newRow("backspace") << secret << "backspace" << secret.chopped(1) << QStringList{"delete 1"};
    QTest::newRow("typing over a selection") << secret << "typing over a selection"
                                             << "x" << QStringList{"delete 8", "insert 1"};
    QTest::newRow("pasting") << ""
                             << "pasting"
                             << "Pasted-77" << QStringList{"insert 9"};
    QTest::newRow("undoing, which empties a password") << secret << "undoing"
                                                       << "" << QStringList{"delete 8"};
    QTest::newRow("an input method") << ""
                                     << "an input method"
                                     << "K\u00e9y" << QStringList{"insert 3"};
    QTest::newRow("clearSecret") << secret << "clearSecret"
                                 << "" << QStringList{"delete 8"};
}

void PasswordFieldTest::reportsChangesMasked()
{
    QFETCH(QString, before);
    QFETCH(QString, way);
    QFETCH(QString, after);
    QFETCH(QStringList, passedOn);

    PasswordField field;
    field.setText(before);
    field.show();
    // Recording starts after the first text is set and the field is shown, so that neither ends up
    // among the reports compared below.
    AccessibilityEvents events;
    changeAsAUserWould(field, way);
    QCOMPARE(field.text(), after);
    // The mask comes from the field, as the style decides which character it is.
    QCOMPARE(events.textPassedOn(&field), masked(passedOn, field.maskCharacter()));
}

void PasswordFieldTest::tellsWhatItShows()
{
    PasswordField field;
    field.show();
    // Nothing is read from it here; it keeps accessibility switched on while the interface is
    // queried.
    AccessibilityEvents events;
    QTest::keyClicks(&field, secret);
    // Start 2 and length 3, so the selection ends at 5, which is also where the caret is left.
    field.setSelection(2, 3);
    // The toolkit keeps ownership of the interface, so it is not deleted here.
    QAccessibleInterface* const accessible = QAccessible::queryAccessibleInterface(&field);
    QVERIFY(accessible && accessible->isValid());
    QCOMPARE(accessible->role(), QAccessible::EditableText);
    QVERIFY(accessible->state().passwordEdit);
    QVERIFY(accessible->state().editable);
    const QString shown(secret.size(), field.maskCharacter());
    QCOMPARE(accessible->text(QAccessible::Value), shown);
    QAccessibleTextInterface* const text = accessible->textInterface();
    QVERIFY(text);
    QCOMPARE(text->characterCount(), secret.size());
    QCOMPARE(text->text(0, text->characterCount()), shown);
    QCOMPARE(text->selectionCount(), 1);
    // Starting from -1, a call that fills in nothing fails the comparisons.
    int start = -1;
    int end = -1;
    text->selection(0, &start, &end);
    QCOMPARE(start, 2);
    QCOMPARE(end, 5);
    QCOMPARE(text->cursorPosition(), field.cursorPosition());
}

// Why the field exists: the toolkit's own line edit hands every typed character on, also in password mode.
// Once this fails, the toolkit has changed and the README's security note needs a look.
void PasswordFieldTest::toolkitLineEditPassesTypedCharactersOn()
{
    QLineEdit field;
    field.setEchoMode(QLineEdit::Password);
    field.show();
    AccessibilityEvents events;
    QTest::keyClicks(&field, QStringLiteral("ab"));
    // The extra parentheses keep the macro from taking the comma in the braces as one between its
    // arguments.
    QCOMPARE(events.textPassedOn(&field), (QStringList{"insert a", "insert b"}));
}

QTEST_MAIN(PasswordFieldTest)
#include "tst_PasswordField.moc"
