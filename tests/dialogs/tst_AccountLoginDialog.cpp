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
    void messageGoesOnTheFocusedControl_data();
    void messageGoesOnTheFocusedControl();
};

void AccountLoginDialogTest::showModalStartsAfresh_data()
{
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
    int returned = -1;
    QCOMPARE(runModal(
                 formName, [&] { returned = dialog.showModal(); },
                 [&](QDialog*) {
                     fillIn(dialog);
                     finish(dialog, how);
                 }),
             QString());
    QCOMPARE(returned, result);
    QCOMPARE(dialog.emailInput()->text().isEmpty(), clearsInputs);
    QCOMPARE(dialog.passwordInput()->text().isEmpty(), clearsInputs);
}

void AccountLoginDialogTest::messageGoesOnTheFocusedControl_data()
{
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("descriptions");

    const QString first = QStringLiteral("Those values don't look correct?");
    const QString second = QStringLiteral("Email or Password does not match your account.");
    const QString email = QStringLiteral("The e-mail address of your Orbel Account.");
    const QString submit = QStringLiteral("Logs in and registers this computer to your Orbel Account.");
    QTest::newRow("on a control without a description of its own")
        << QStringList{"PasswordInput", first} << QStringList{email, first, submit};
    QTest::newRow("before a control's own description")
        << QStringList{"LoginButton", first} << QStringList{email, "", first + " " + submit};
    QTest::newRow("a new message for the same control")
        << QStringList{"PasswordInput", first, "", second} << QStringList{email, second, submit};
    QTest::newRow("a message for another control takes it from the first")
        << QStringList{"PasswordInput", first, "EmailInput", second}
        << QStringList{second + " " + email, "", submit};
    QTest::newRow("cleared") << QStringList{"PasswordInput", first, "", ""} << QStringList{email, "", submit};
}

// Steps are pairs: the control to focus (empty: the focus stays) and the message to set.
void AccountLoginDialogTest::messageGoesOnTheFocusedControl()
{
    QFETCH(QStringList, steps);
    QFETCH(QStringList, descriptions);

    AccountLoginDialog dialog;
    QStringList shown;
    const QStringList controls{"EmailInput", "PasswordInput", "LoginButton"};
    const auto describedControls = [&](QDialog* dialogShown) {
        QStringList described;
        for (const QString& name : controls) {
            described << dialogShown->findChild<QWidget*>(name)->accessibleDescription();
        }
        return described;
    };
    QCOMPARE(runShown(dialog,
                      [&](QDialog* dialogShown) {
                          for (int step = 0; step + 1 < steps.size(); step += 2) {
                              if (!steps.at(step).isEmpty()) {
                                  dialogShown->findChild<QWidget*>(steps.at(step))->setFocus();
                              }
                              dialog.setErrorText(steps.at(step + 1));
                          }
                          shown = describedControls(dialogShown);
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(shown, descriptions);
    // The next showing starts without a message anywhere.
    QCOMPARE(runShown(dialog,
                      [&](QDialog* dialogShown) {
                          shown = describedControls(dialogShown);
                          dialog.rejectDialog();
                      }),
             QString());
    QCOMPARE(shown, (QStringList{"The e-mail address of your Orbel Account.", "",
                                 "Logs in and registers this computer to your Orbel Account."}));
}

QTEST_MAIN(AccountLoginDialogTest)
#include "tst_AccountLoginDialog.moc"
