/*
 * Tests that the login dialog starts clean at each showing and that showModal() reports how it
 * ended. Both tests fill the dialog in through its interface and close it by a named way while
 * showModal() is still running; runModal() gives back an empty string when that went well. The
 * first test then shows the same object again and looks for leftovers, while the second checks the
 * return value and which endings clear the inputs.
 */
#include "AccountLoginDialog.h"
#include "DialogTesting.h"

#include <QScopeGuard>
#include <QtTest>

using namespace KeshDialogTest;
using OrbelPlayerX::AccountLoginDialog;
using OrbelPlayerX::IAccountLoginDialog;

namespace {

const QString formName = QStringLiteral("AccountLogin");

QString runShown(IAccountLoginDialog& dialog, const std::function<void(QDialog*)>& whileShown)
{
    return runModal(
        formName, [&] { dialog.showModal(); }, whileShown);
}

// What a user leaves behind in the dialog before it closes.
void fillIn(IAccountLoginDialog& dialog)
{
    dialog.emailInput()->setText(QStringLiteral("jane@example.com"));
    dialog.passwordInput()->setText(QStringLiteral("secret"));
    // Normal echo and the focus on the password, set below, both differ from what a fresh showing
    // must have, so a missing reset shows up in showModalStartsAfresh().
    dialog.passwordInput()->setEchoMode(QLineEdit::Normal);
    dialog.setErrorText(QStringLiteral("Those values don't look correct?"));
    dialog.passwordInput()->setFocus();
}

} // namespace

class AccountLoginDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void showModalStartsAfresh_data();
    void showModalStartsAfresh();
    void closing_data();
    void closing();
};

void AccountLoginDialogTest::showModalStartsAfresh_data()
{
    // An empty value means no earlier showing. The others are passed to finish() as they stand, so
    // they must be names it knows.
    QTest::addColumn<QString>("previousEnd");
    QTest::newRow("first showing") << "";
    QTest::newRow("after acceptDialog") << "acceptDialog";
    QTest::newRow("after rejectDialog") << "rejectDialog";
    QTest::newRow("after Escape") << "Escape";
    QTest::newRow("after the close button") << "close button";
}

void AccountLoginDialogTest::showModalStartsAfresh()
{
    QFETCH(QString, previousEnd);

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    if (!previousEnd.isEmpty()) {
        QCOMPARE(runShown(dialog,
                          [&](QDialog*) {
                              fillIn(dialog);
                              finish(dialog, previousEnd);
                          }),
                 QString());
    }
    QCOMPARE(runShown(dialog,
                      [&](QDialog* shown) {
                          // A failed QCOMPARE returns from this lambda at once. The guard rejects
                          // the dialog on that path too, so that showModal() can return.
                          const auto close = qScopeGuard([&] { dialog.rejectDialog(); });
                          QCOMPARE(dialog.emailInput()->text(), QString());
                          QCOMPARE(dialog.passwordInput()->text(), QString());
                          QCOMPARE(dialog.passwordInput()->echoMode(), QLineEdit::Password);
                          QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("ErrorLabel"))->text(),
                                   QString());
                          QCOMPARE(shown->focusWidget(), dialog.emailInput());
                          QCOMPARE(shown->windowTitle(), QStringLiteral("Log in to your Orbel account"));
                          QVERIFY(fixedToContent(shown));
                      }),
             QString());
}

void AccountLoginDialogTest::closing_data()
{
    // The rows must supply the columns how, result and throughInterface, with the types closing()
    // fetches.
    addClosingRows();
}

// showModal returns how the dialog ended; only the dialog's own ending clears what was typed.
void AccountLoginDialogTest::closing()
{
    QFETCH(QString, how);
    QFETCH(int, result);
    QFETCH(bool, throughInterface);
    const bool clearsInputs = throughInterface;

    AccountLoginDialog concrete;
    IAccountLoginDialog& dialog = concrete;
    // Neither QDialog::Rejected (0) nor QDialog::Accepted (1), so a showModal() that never
    // returned a result cannot pass for either.
    int returned = -1;
    QCOMPARE(runModal(
                 formName, [&] { returned = dialog.showModal(); },
                 [&](QDialog*) {
                     fillIn(dialog);
                     finish(dialog, how);
                 }),
             QString());
    QCOMPARE(returned, result);
    // fillIn() has put text in both fields, so an empty field here means the ending cleared it.
    QCOMPARE(dialog.emailInput()->text().isEmpty(), clearsInputs);
    QCOMPARE(dialog.passwordInput()->text().isEmpty(), clearsInputs);
}

QTEST_MAIN(AccountLoginDialogTest)
#include "tst_AccountLoginDialog.moc"
