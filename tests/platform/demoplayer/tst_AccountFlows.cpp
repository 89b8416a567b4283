/*
 * Runs whole registration and deregistration flows through the real plug-ins, with scripted
 * dialogs in place of a user. A test prepares earlier registrations, calls begin(), adds dialog
 * steps to the script and triggers a menu item with choose(). It then compares the log lines
 * written since begin() with the expected requests, answers and signals. verifyAfterwards() comes
 * last, because it restarts the host and moves the log mark.
 */
#include "HostFixture.h"
#include "Input.h"
#include "ModalScript.h"
#include "OSUtilities.h"
#include "PlayerSetup.h"

#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTest>

using ModalDriver::ModalScript;
using OrbelPlayerX::PlayerSetup;

namespace {

struct Account
{
    QString email;
    QString password;
};

const Account Jane{QStringLiteral("jane@example.com"), QStringLiteral("Jane-passphrase 1")};
const Account John{QStringLiteral("john@example.com"), QStringLiteral("John-passphrase 2")};
const Account Kim{QStringLiteral("kim@example.com"), QStringLiteral("Kim-passphrase 3")};
const Account Family{QStringLiteral("family@example.com"), QStringLiteral("Family-passphrase 4")};
const QString Ann = QStringLiteral("ann@example.com");

// Must match the wording of HostFixture::menuState() exactly.
const QString RegisterShown = QStringLiteral("register shown, deregister hidden");
const QString DeregisterShown = QStringLiteral("register hidden, deregister shown");

// The player with its two plug-ins, on an account file with accounts for every flow. Family has no player
// left; the services answer every request from their worker thread.
class FlowFixture : public HostFixture
{
public:
    FlowFixture()
    {
        for (const Account& account : {Jane, John, Kim}) {
            addAccount(account.email, account.password);
        }
        // A limit of 2 with 2 other players already counted leaves no room for this computer.
        addAccount(Family.email, Family.password, 2, 2);
        addAccount(Ann, QStringLiteral("Ann-passphrase 5"));
    }

    // This computer's earlier registrations, in order; the last one stays current when `current` is set.
    void registeredBefore(const QStringList& emails, bool current)
    {
        // Call this before begin(), so that the host already finds the registrations when it
        // starts. A failed QVERIFY in this and the other helpers leaves only the helper; the test
        // is marked as failed but its function runs on.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QString& email : emails) {
            QVERIFY(store.registerComputer(email, now));
        }
        if (!current) {
            QVERIFY(store.deregisterComputer(now));
        }
    }

    // Starts the host and waits for its first status query to be answered. The mark is set last,
    // so the lines of the start-up stay out of what the tests compare.
    void begin()
    {
        QString error;
        QVERIFY2(start(&error), qPrintable(error));
        QVERIFY(settle());
        mark();
    }

    // Plays one menu choice from start to end; the script must hold its steps by then. The script
    // is started before the trigger because the dialogs open and close inside trigger(), and the
    // checks right after it expect a finished script. The final settle() waits for outstanding
    // status queries, so services() sees their answers too.
    void choose(QAction& item)
    {
        QVERIFY2(item.isVisible(), qPrintable(item.text()));
        script.start();
        item.trigger();
        QVERIFY2(script.finished() && script.failure().isEmpty(), qPrintable(script.failure()));
        QVERIFY(settle());
    }

    // What the services were asked and answered, without their request numbers.
    QStringList services() const
    {
        // "#12 login complete" becomes "login complete", which keeps the expected lists
        // independent of how many requests came before.
        static const QRegularExpression number(QStringLiteral("^#\\d+ "));
        QStringList lines = linesFrom(QStringLiteral("services"));
        lines.replaceInStrings(number, QString());
        return lines;
    }

    // How every flow must leave the player, also after a restart: no dialog open, the account view back to
    // the host's one reference, the menu and the account file in step.
    void verifyAfterwards(const QString& menu, const QString& registeredTo)
    {
        QVERIFY(!QApplication::activeModalWidget());
        QVERIFY(settle());
        QCOMPARE(menuState(), menu);
        QCOMPARE(registeredEmail(), registeredTo);

        // The second half repeats the checks on a new start, which shows that the result comes
        // from the account file and not from the state of the running host.
        host.shutDown();
        QCOMPARE(leftBehind(), QStringList());
        // Puts the items back as the constructor left them. Otherwise the menu from before the
        // restart could pass for one set by the new start.
        registerItem.setVisible(true);
        deregisterItem.setVisible(false);
        begin();
        QCOMPARE(menuState(), menu);
        QCOMPARE(registeredEmail(), registeredTo);
    }

    // Steps are added by the tests and played by choose().
    ModalScript script;
};

// Looks for a descendant by both class and name, so a widget of another class counts as missing.
// It aborts instead of returning null, since the callers use the result at once inside a dialog's
// callback.
template <class Widget>
Widget* find(QDialog* dialog, const QString& name)
{
    auto* widget = dialog->findChild<Widget*>(name);
    if (!widget) {
        qFatal("%s has no %s", qPrintable(dialog->objectName()), qPrintable(name));
    }
    return widget;
}

void type(QDialog* dialog, const QString& input, const QString& text)
{
    ModalDriver::type(find<QLineEdit>(dialog, input), text);
}

void click(QDialog* dialog, const QString& button)
{
    ModalDriver::click(find<QPushButton>(dialog, button));
}

// The action runs later, when the dialog is open, so it holds its own copy of the account;
// limitsEndTheRegistration() passes a temporary.
ModalScript::Action logIn(const Account& account)
{
    return [account](QDialog* dialog) {
        type(dialog, QStringLiteral("EmailInput"), account.email);
        type(dialog, QStringLiteral("PasswordInput"), account.password);
        click(dialog, QStringLiteral("LoginButton"));
    };
}

// Copies the button name for the same reason as logIn().
ModalScript::Action press(const QString& button)
{
    return [button](QDialog* dialog) { click(dialog, button); };
}

} // namespace

class tst_AccountFlows : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void registersThisComputer();
    void flipNeedsTheUsersConfirmation_data();
    void flipNeedsTheUsersConfirmation();
    void limitsEndTheRegistration_data();
    void limitsEndTheRegistration();
    void deregistersWithThePassword();
    void wrongPasswordKeepsTheRegistration();
    void deregistersWithoutCredentialsWhenNotMyAccount();
};

void tst_AccountFlows::initTestCase()
{
    // Sends the standard paths to Qt's test locations, away from the user's own files.
    QStandardPaths::setTestModeEnabled(true);
}

// Runs after each test function and each data row, also after a failure, so a dialog left open or
// a changed setup does not reach the next one. The test's fixture is already destroyed by then.
void tst_AccountFlows::cleanup()
{
    ModalDriver::rejectAllModals();
    PlayerSetup::reset();
}

void tst_AccountFlows::registersThisComputer()
{
    FlowFixture fixture;
    fixture.begin();
    fixture.script.on(QStringLiteral("AccountLogin"), logIn(Jane));

    fixture.choose(fixture.registerItem);

    // The order matters: the login completes before the registration is asked for, and the closing
    // status query confirms the new owner.
    QCOMPARE(fixture.services(),
             QStringList({"login jane@example.com", "login complete", "register this computer",
                          "registration complete", "device status",
                          "device status: registered to jane@example.com"}));
    QCOMPARE(fixture.linesFrom(QStringLiteral("plug-in")), QStringList({"userHasAccepted()"}));
    fixture.verifyAfterwards(DeregisterShown, Jane.email);
}

// Both rows share the flow up to the confirmation dialog and differ in the button pressed there.
// Confirming sends a second registration request that allows the move; declining only logs out and
// leaves the computer unregistered.
void tst_AccountFlows::flipNeedsTheUsersConfirmation_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("afterConfirmation");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QString>("menu");
    QTest::addColumn<QString>("registeredTo");

    QTest::newRow("confirmed") << QStringLiteral("RegisterButton")
                               << QStringList({"register this computer, moving it from another account",
                                               "registration complete", "device status",
                                               "device status: registered to john@example.com"})
                               << QStringLiteral("userHasAccepted()") << DeregisterShown << John.email;
    QTest::newRow("declined") << QStringLiteral("CancelButton") << QStringList({"logout"})
                              << QStringLiteral("userHasCanceled()") << RegisterShown << QString();
}

void tst_AccountFlows::flipNeedsTheUsersConfirmation()
{
    QFETCH(QString, button);
    QFETCH(QStringList, afterConfirmation);
    QFETCH(QString, signal);
    QFETCH(QString, menu);
    QFETCH(QString, registeredTo);
    FlowFixture fixture;
    // Jane's registration is ended again, so the computer starts unregistered but with a past
    // owner. That is what makes John's registration a move between accounts.
    fixture.registeredBefore({Jane.email}, false);
    fixture.begin();
    // Filled inside the dialog callback, which captures by reference; that works because the
    // callback runs during choose(), while these locals exist.
    QString detail;
    fixture.script.on(QStringLiteral("AccountLogin"), logIn(John))
        .on(QStringLiteral("FlipDeviceConfirm"), [&](QDialog* dialog) {
            detail = find<QLabel>(dialog, QStringLiteral("DateLabel"))->text();
            click(dialog, button);
        });

    fixture.choose(fixture.registerItem);

    // The first four lines come before the user's answer: three requests and replies with fixed
    // text, then the refusal. Only the start of the refusal is compared, as a message follows the
    // error number.
    const QStringList untilConfirmation = fixture.services().mid(0, 4);
    QCOMPARE(untilConfirmation.mid(0, 3),
             QStringList({"login john@example.com", "login complete", "register this computer"}));
    // value() gives an empty string when the line is missing, so the check fails with a message
    // instead of an out-of-range access.
    QVERIFY2(untilConfirmation.value(3).startsWith(QStringLiteral("registration failed with 9: ")),
             qPrintable(untilConfirmation.value(3)));
    QVERIFY2(detail.contains(Jane.email), qPrintable(detail));
    QCOMPARE(fixture.services().mid(4), afterConfirmation);
    QCOMPARE(fixture.linesFrom(QStringLiteral("plug-in")), QStringList({signal}));
    fixture.verifyAfterwards(menu, registeredTo);
}

// Each row gives the earlier owners, the account that logs in, the limit dialog with the button to
// press, the expected error number, and the service lines, signal and pages that follow.
void tst_AccountFlows::limitsEndTheRegistration_data()
{
    QTest::addColumn<QStringList>("earlier");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("error");
    QTest::addColumn<QStringList>("afterwards");
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QStringList>("pages");

    const QString manager = PlayerSetup::configValue(OrbelPlayerX::OSUtilities::WebDeviceManagerUrl);
    // An empty `earlier` means that the computer had no owner before, so the refusal comes from
    // the account's player count alone. The two player limit rows differ only in the button, and
    // only the first expects a page to open.
    QTest::newRow("player limit, device manager opened")
        << QStringList() << Family.email << Family.password << QStringLiteral("DeviceLimitReached")
        << QStringLiteral("OpenDeviceManagerButton") << 11 << QStringList()
        << QStringLiteral("userHasCanceled()") << QStringList({manager});
    QTest::newRow("player limit, canceled")
        << QStringList() << Family.email << Family.password << QStringLiteral("DeviceLimitReached")
        << QStringLiteral("CancelButton") << 11 << QStringList() << QStringLiteral("userHasCanceled()")
        << QStringList();
    // Three accounts have owned this computer before, so Kim would be the fourth and is refused.
    // Unlike the player limit, this ending logs out, asks for the device status again and reports
    // acceptance, although nothing was registered.
    QTest::newRow("flip limit") << QStringList({Jane.email, John.email, Ann}) << Kim.email << Kim.password
                                << QStringLiteral("FlipDeviceLimitReached") << QStringLiteral("OKButton")
                                << 10
                                << QStringList({"logout", "device status", "device status: not registered"})
                                << QStringLiteral("userHasAccepted()") << QStringList();
}

void tst_AccountFlows::limitsEndTheRegistration()
{
    QFETCH(QStringList, earlier);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(int, error);
    QFETCH(QStringList, afterwards);
    QFETCH(QString, signal);
    QFETCH(QStringList, pages);
    FlowFixture fixture;
    // With an empty list, registeredBefore() would still ask the store to deregister a computer
    // that was not registered.
    if (!earlier.isEmpty()) {
        fixture.registeredBefore(earlier, false);
    }
    fixture.begin();
    // The login step comes first; the row's limit dialog follows once the registration has been
    // refused.
    fixture.script.on(QStringLiteral("AccountLogin"), logIn({email, password})).on(dialog, press(button));

    fixture.choose(fixture.registerItem);

    const QStringList services = fixture.services();
    QCOMPARE(services.mid(0, 3), QStringList({"login " + email, "login complete", "register this computer"}));
    QVERIFY2(services.value(3).startsWith(QStringLiteral("registration failed with %1: ").arg(error)),
             qPrintable(services.value(3)));
    QCOMPARE(services.mid(4), afterwards);
    QCOMPARE(fixture.linesFrom(QStringLiteral("plug-in")), QStringList({signal}));
    // An empty list here also proves that no page was opened by mistake.
    QCOMPARE(fixture.linesFrom(QStringLiteral("page")), pages);
    // Whichever limit was hit, the computer must end up unregistered, also after the restart.
    fixture.verifyAfterwards(RegisterShown, QString());
}

void tst_AccountFlows::deregistersWithThePassword()
{
    FlowFixture fixture;
    fixture.registeredBefore({Jane.email}, true);
    fixture.begin();
    QString shownUser;
    fixture.script.on(QStringLiteral("DeregisterComputer"), [&](QDialog* dialog) {
        // Read before typing, to show that the dialog already names the registered account; the
        // test therefore types only the password.
        shownUser = find<QLineEdit>(dialog, QStringLiteral("UserInput"))->text();
        type(dialog, QStringLiteral("PasswordInput"), Jane.password);
        click(dialog, QStringLiteral("DeregisterButton"));
    });

    fixture.choose(fixture.deregisterItem);

    QCOMPARE(shownUser, Jane.email);
    // The password is checked by a login of its own before the deregistration is requested, and a
    // logout ends that session.
    QCOMPARE(fixture.services(), QStringList({"login jane@example.com", "login complete",
                                              "deregister this computer", "deregistration complete", "logout",
                                              "device status", "device status: not registered"}));
    // Unlike registration, this flow must leave no line from the plug-in.
    QVERIFY(fixture.linesFrom(QStringLiteral("plug-in")).isEmpty());
    fixture.verifyAfterwards(RegisterShown, QString());
}

void tst_AccountFlows::wrongPasswordKeepsTheRegistration()
{
    FlowFixture fixture;
    fixture.registeredBefore({Jane.email}, true);
    fixture.begin();
    // Ties the second step to a dialog that shows the mismatch message. Both steps use the same
    // dialog name, so the name alone could not tell the first showing from the one after the
    // failed login.
    const auto showsMismatch = [](QDialog* dialog) {
        return find<QLabel>(dialog, QStringLiteral("MessageLabel"))
            ->text()
            .contains(QStringLiteral("Email or Password does not match your account."));
    };
    fixture.script
        .on(QStringLiteral("DeregisterComputer"),
            [](QDialog* dialog) {
                type(dialog, QStringLiteral("PasswordInput"), QStringLiteral("not Jane's"));
                click(dialog, QStringLiteral("DeregisterButton"));
            })
        .on(QStringLiteral("DeregisterComputer"), press(QStringLiteral("CancelButton")), showsMismatch);

    fixture.choose(fixture.deregisterItem);

    const QStringList services = fixture.services();
    QCOMPARE(services.value(0), QStringLiteral("login jane@example.com"));
    QVERIFY2(services.value(1).startsWith(QStringLiteral("login failed with 2: ")),
             qPrintable(services.value(1)));
    // No deregistration request may follow the failed login. Canceling still leads to a status
    // query, which must find Jane registered.
    QCOMPARE(services.mid(2),
             QStringList({"device status", "device status: registered to jane@example.com"}));
    QVERIFY(fixture.linesFrom(QStringLiteral("plug-in")).isEmpty());
    fixture.verifyAfterwards(DeregisterShown, Jane.email);
}

// Takes the link for users who do not own the registered account. The same dialog name then gets a
// second step, which presses the button without a password once the warning is visible.
void tst_AccountFlows::deregistersWithoutCredentialsWhenNotMyAccount()
{
    FlowFixture fixture;
    fixture.registeredBefore({Jane.email}, true);
    fixture.begin();
    const auto warns = [](QDialog* dialog) {
        return find<QLabel>(dialog, QStringLiteral("WarningLabel"))->isVisible();
    };
    fixture.script
        .on(QStringLiteral("DeregisterComputer"),
            [](QDialog* dialog) {
                // A failed QVERIFY returns from this callback only, so the failure is recorded
                // while the dialog stays under the script's control.
                QVERIFY(ModalDriver::clickLink(find<QLabel>(dialog, QStringLiteral("NotMyAccountLink")),
                                               QStringLiteral("not_my_account")));
            })
        .on(QStringLiteral("DeregisterComputer"), press(QStringLiteral("DeregisterButton")), warns);

    fixture.choose(fixture.deregisterItem);

    // No login lines appear: this way deregisters without credentials, but the logout and the
    // status query still follow.
    QCOMPARE(fixture.services(), QStringList({"deregister this computer", "deregistration complete", "logout",
                                              "device status", "device status: not registered"}));
    QVERIFY(fixture.linesFrom(QStringLiteral("plug-in")).isEmpty());
    fixture.verifyAfterwards(RegisterShown, QString());
}

// Creates the QApplication that the dialogs need. The moc file is included after it because the
// class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(tst_AccountFlows)
#include "tst_AccountFlows.moc"
