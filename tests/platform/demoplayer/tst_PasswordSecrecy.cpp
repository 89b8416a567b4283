/*
 * Walks through the player's register and deregister dialogs with known passwords, then searches
 * everything the run produced for them. Each entry of flows() prepares a fixture, scripts the
 * dialogs and names the menu item; walk() starts the player, triggers that item and shuts down
 * again. The main test then searches the messages, output, activity log and files, all gathered
 * before the first check. Two further tests examine the search and the recorders themselves,
 * because a search that finds nothing proves something only if it would have found the password.
 */
#include "HostFixture.h"
#include "Input.h"
#include "MessageRecorder.h"
#include "ModalScript.h"
#include "OutputCapture.h"
#include "PlayerSetup.h"
#include "SecretSearch.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTime>
#include <QDialog>
#include <QDirIterator>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QStandardPaths>
#include <QTest>
#include <QTextDocument>

#include <cstdio>
#include <functional>
#include <thread>

using ModalDriver::ModalScript;

namespace {

// Distinctive, with letters outside ASCII so that every character encoding writes them differently.
const QString Password = QStringLiteral("Tq7!vL\u00fcnd-Oqx 3948");
// A rejected password is as secret as the right one, since it may be a slip of the real one or
// belong to another account.
const QString WrongPassword = QStringLiteral("Rm2@kH\u00f6ft-Zpw 6155");
// The search, the masking and the count of typed passwords all go by this list, so a new password
// used in a flow has to be added here.
const QStringList Secrets = {Password, WrongPassword};

const QString Jane = QStringLiteral("jane@example.com");
const QString John = QStringLiteral("john@example.com");
const QString Kim = QStringLiteral("kim@example.com");
const QString Family = QStringLiteral("family@example.com");
const QString Ann = QStringLiteral("ann@example.com");

// The player with its two plug-ins on an account file where every account has the same password. Family
// has no player left.
class SecrecyFixture : public HostFixture
{
public:
    // The trailing 2, 2 gives Family two players with both in use, which is what leads its log-in
    // to the player limit.
    SecrecyFixture()
    {
        for (const QString& email : {Jane, John, Kim, Ann}) {
            addAccount(email, Password);
        }
        addAccount(Family, Password, 2, 2);
    }

    // This computer's earlier registrations, in order; the last one stays current when `current` is set.
    void registeredBefore(const QStringList& emails, bool current)
    {
        // All registrations carry the same time, so their order comes from the order of the calls
        // alone.
        const QDateTime now = QDateTime::currentDateTimeUtc();
        for (const QString& email : emails) {
            store.registerComputer(email, now);
        }
        if (!current) {
            // Ends the current registration but keeps the earlier ones as history, which is what
            // makes the next log-in with another account a flip.
            store.deregisterComputer(now);
        }
    }

    // Starts the player, chooses `item`, lets the scripted dialogs run and shuts the player down. Returns
    // what went wrong, if anything.
    QString walk(QAction& item)
    {
        QString error;
        if (!start(&error) || !settle()) {
            return QStringLiteral("the player did not start: %1").arg(error);
        }
        // The script has to be running before the item is triggered, because trigger() returns
        // only after the modal dialogs have closed.
        script.start();
        item.trigger();
        // Copied only now, because the dialog actions add to the list while trigger() is running.
        QStringList problems = missing;
        if (!script.failure().isEmpty() || !script.finished()) {
            problems.append(script.failure().isEmpty() ? QStringLiteral("not every dialog was shown")
                                                       : script.failure());
        }
        // Lets the last status query finish before the shut-down, so that no answer is outstanding
        // when the host releases its plug-ins.
        if (!settle()) {
            problems.append(QStringLiteral("a status query is still unanswered"));
        }
        host.shutDown();
        // With no problems the joined text is empty, which the caller reads as success.
        return problems.join(QStringLiteral("; "));
    }

    // Every file in the account file's folder, one after the other.
    QByteArray filesBytes() const
    {
        QByteArray bytes;
        // Hidden files and subfolders are included, so a temporary or backup copy written beside
        // the account file is searched as well.
        QDirIterator files(folder.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly)) {
                bytes += file.readAll();
            }
        }
        return bytes;
    }

    // Builds an action that runs later, when the script meets the dialog. The text is captured by
    // value but the input name only as a pointer, so it has to be a string literal or live equally
    // long.
    ModalScript::Action type(const char* input, const QString& text)
    {
        return [this, input, text](QDialog* dialog) {
            if (auto* field = child<QLineEdit>(dialog, input)) {
                // An earlier attempt may have left text in the field, and typing would add to it.
                field->clear();
                ModalDriver::type(field, text);
                // Counts only passwords, and only when the field was there to take them:
                // logIn(Jane, Password) types two texts but adds 1.
                typedSecrets += Secrets.contains(text) ? 1 : 0;
            }
        };
    }

    ModalScript::Action click(const char* button)
    {
        return [this, button](QDialog* dialog) {
            if (auto* target = child<QAbstractButton>(dialog, button)) {
                ModalDriver::click(target);
            }
        };
    }

    // Two different failures are told apart: child() records a missing label, and this action
    // records a label that lacks the link.
    ModalScript::Action followLink(const char* label, const QString& link)
    {
        return [this, label, link](QDialog* dialog) {
            auto* target = child<QLabel>(dialog, label);
            if (target && !ModalDriver::clickLink(target, link)) {
                missing.append(QStringLiteral("%1 shows no link %2").arg(QLatin1String(label), link));
            }
        };
    }

    // The click comes last because it sends what the two fields hold at that moment.
    ModalScript::Action logIn(const QString& email, const QString& password)
    {
        return then({type("EmailInput", email), type("PasswordInput", password), click("LoginButton")});
    }

    // Combines several actions into one that runs them in order on the same dialog. The list is
    // copied, so temporary actions may be passed.
    static ModalScript::Action then(const QVector<ModalScript::Action>& actions)
    {
        return [actions](QDialog* dialog) {
            for (const ModalScript::Action& action : actions) {
                action(dialog);
            }
        };
    }

    // The flow has had its answer (the dialog no longer shows a request under way) and shows a message.
    static ModalScript::Condition showsMessage(const char* label)
    {
        return [label](QDialog* dialog) {
            const auto* message = dialog->findChild<QLabel*>(QLatin1String(label));
            QTextDocument shown;
            // The label may hold rich text. Converting it to plain text keeps markup without
            // words, such as an empty paragraph, from counting as a message.
            shown.setHtml(message ? message->text() : QString());
            return message && message->isVisible() && !shown.toPlainText().trimmed().isEmpty() &&
                   dialog->cursor().shape() != Qt::BusyCursor;
        };
    }

    ModalScript script;
    // The test demands more than 0 here, so a flow that never typed a password cannot pass for
    // having leaked none.
    int typedSecrets = 0;

private:
    // Finds a widget by its object name. If there is none, it returns null and notes the gap, so
    // the action does nothing and walk() reports the reason.
    template <class Widget>
    Widget* child(QDialog* dialog, const char* name)
    {
        auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
        if (!widget) {
            missing.append(QStringLiteral("%1 has no %2").arg(dialog->objectName(), QLatin1String(name)));
        }
        return widget;
    }

    // Collected instead of checked on the spot, because a failing QVERIFY inside an action would
    // only leave that action and not the test.
    QStringList missing;
};

// Prepares one flow on the fixture and tells which menu item starts it.
using Flow = std::function<QAction&(SecrecyFixture&)>;

// Built once and shared, so an index stored in a data row still means the same flow when the test
// runs. The lambdas keep no state and get a fresh fixture each time. They spell out QAction& as
// the return type, since a deduced one would try to copy the action.
const QVector<QPair<const char*, Flow>>& flows()
{
    static const QVector<QPair<const char*, Flow>> all = {
        {"register",
         [](SecrecyFixture& f) -> QAction& {
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(Jane, Password));
             return f.registerItem;
         }},
        {"register after a wrong password",
         [](SecrecyFixture& f) -> QAction& {
             // Two steps for the same dialog are taken in order. The second waits for the error
             // message, as it would otherwise type into a dialog still busy with the first
             // attempt. The e-mail address stays as it was, so only the password is typed again.
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(Jane, WrongPassword))
                 .on(QStringLiteral("AccountLogin"),
                     SecrecyFixture::then({f.type("PasswordInput", Password), f.click("LoginButton")}),
                     SecrecyFixture::showsMessage("ErrorLabel"));
             return f.registerItem;
         }},
        {"register without an e-mail address",
         [](SecrecyFixture& f) -> QAction& {
             // The password is typed although the log-in cannot succeed, so the path that turns
             // the input down is searched too. Cancelling then ends the dialog.
             f.script
                 .on(QStringLiteral("AccountLogin"),
                     SecrecyFixture::then({f.type("PasswordInput", Password), f.click("LoginButton")}))
                 .on(QStringLiteral("AccountLogin"), f.click("CancelButton"),
                     SecrecyFixture::showsMessage("ErrorLabel"));
             return f.registerItem;
         }},
        {"register offline",
         [](SecrecyFixture& f) -> QAction& {
             // Set before walk() starts the player, so the status query at start-up is offline as
             // well.
             f.settings.networkAvailable = false;
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(Jane, Password))
                 .on(QStringLiteral("AccountLogin"), f.click("CancelButton"),
                     SecrecyFixture::showsMessage("ErrorLabel"));
             return f.registerItem;
         }},
        {"flip declined",
         [](SecrecyFixture& f) -> QAction& {
             // Jane had this computer before, so John's log-in would move it to another account
             // and has to be confirmed first.
             f.registeredBefore({Jane}, false);
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(John, Password))
                 .on(QStringLiteral("FlipDeviceConfirm"), f.click("CancelButton"));
             return f.registerItem;
         }},
        {"flip confirmed",
         [](SecrecyFixture& f) -> QAction& {
             f.registeredBefore({Jane}, false);
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(John, Password))
                 .on(QStringLiteral("FlipDeviceConfirm"), f.click("RegisterButton"));
             return f.registerItem;
         }},
        {"player limit",
         [](SecrecyFixture& f) -> QAction& {
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(Family, Password))
                 .on(QStringLiteral("DeviceLimitReached"), f.click("OpenDeviceManagerButton"));
             return f.registerItem;
         }},
        {"flip limit",
         [](SecrecyFixture& f) -> QAction& {
             // Three earlier accounts make two changes, Jane to John and John to Ann. Kim's would
             // be the third, and it meets the limit dialog instead of the confirmation.
             f.registeredBefore({Jane, John, Ann}, false);
             f.script.on(QStringLiteral("AccountLogin"), f.logIn(Kim, Password))
                 .on(QStringLiteral("FlipDeviceLimitReached"), f.click("OKButton"));
             return f.registerItem;
         }},
        {"deregister",
         [](SecrecyFixture& f) -> QAction& {
             // The registration stays current here, since there must be one to deregister.
             f.registeredBefore({Jane}, true);
             f.script.on(
                 QStringLiteral("DeregisterComputer"),
                 SecrecyFixture::then({f.type("PasswordInput", Password), f.click("DeregisterButton")}));
             return f.deregisterItem;
         }},
        {"deregister after a wrong password",
         [](SecrecyFixture& f) -> QAction& {
             f.registeredBefore({Jane}, true);
             f.script
                 .on(QStringLiteral("DeregisterComputer"),
                     SecrecyFixture::then(
                         {f.type("PasswordInput", WrongPassword), f.click("DeregisterButton")}))
                 .on(QStringLiteral("DeregisterComputer"),
                     SecrecyFixture::then({f.type("PasswordInput", Password), f.click("DeregisterButton")}),
                     SecrecyFixture::showsMessage("MessageLabel"));
             return f.deregisterItem;
         }},
        {"deregister offline",
         [](SecrecyFixture& f) -> QAction& {
             f.registeredBefore({Jane}, true);
             f.settings.networkAvailable = false;
             f.script
                 .on(QStringLiteral("DeregisterComputer"),
                     SecrecyFixture::then({f.type("PasswordInput", Password), f.click("DeregisterButton")}))
                 .on(QStringLiteral("DeregisterComputer"), f.click("CancelButton"),
                     SecrecyFixture::showsMessage("MessageLabel"));
             return f.deregisterItem;
         }},
        {"not my account after typing the password",
         [](SecrecyFixture& f) -> QAction& {
             // The password is left in the field while the link is followed, without having been
             // submitted. The second step then deregisters from the warning and types nothing
             // more.
             f.registeredBefore({Jane}, true);
             f.script
                 .on(QStringLiteral("DeregisterComputer"),
                     SecrecyFixture::then(
                         {f.type("PasswordInput", Password),
                          f.followLink("NotMyAccountLink", QStringLiteral("not_my_account"))}))
                 .on(QStringLiteral("DeregisterComputer"), f.click("DeregisterButton"),
                     SecrecyFixture::showsMessage("WarningLabel"));
             return f.deregisterItem;
         }},
    };
    return all;
}

// Binds the list of secrets, so that the function takes one text and can be handed to replay().
QString masked(const QString& text)
{
    return SecretSearch::mask(text, Secrets);
}

QByteArray joined(const QStringList& lines)
{
    return lines.join(QLatin1Char('\n')).toUtf8();
}

} // namespace

// A password the user types reaches the account services and nothing else: no message of the toolkit or of
// the project, no output, no line of the player's activity log and no byte of the account file holds it, in
// any of the usual encodings.
class tst_PasswordSecrecy : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void searchFindsEveryFormOfThePassword_data();
    void searchFindsEveryFormOfThePassword();
    void recordsMessagesAndOutputOfEveryThread();
    void typedPasswordsLeaveNoTrace_data();
    void typedPasswordsLeaveNoTrace();
};

void tst_PasswordSecrecy::initTestCase()
{
    QStandardPaths::setTestModeEnabled(true);
}

// Runs after every data row, failed ones included. Dialogs that an aborted walk left open are
// closed before the player's shared set-up is reset.
void tst_PasswordSecrecy::cleanup()
{
    ModalDriver::rejectAllModals();
    OrbelPlayerX::PlayerSetup::reset();
}

// Base64 encodes three bytes at a time, so the password looks different depending on where it
// starts within a group. The fixed text before it has 28 characters; prefixes of 0, 1 and 2 put it
// at offsets 28, 29 and 30, which leave the remainders 1, 2 and 0 and so cover every case.
void tst_PasswordSecrecy::searchFindsEveryFormOfThePassword_data()
{
    QTest::addColumn<QString>("prefix");
    for (const QString& prefix : {QString(), QStringLiteral("a"), QStringLiteral("ab")}) {
        QTest::newRow(qPrintable(QStringLiteral("after %1 characters").arg(prefix.size()))) << prefix;
    }
}

void tst_PasswordSecrecy::searchFindsEveryFormOfThePassword()
{
    QFETCH(QString, prefix);
    for (const SecretSearch::Form& form : SecretSearch::formsOf(Password)) {
        QVERIFY2(!SecretSearch::find("log: " + form.bytes + " end", Secrets).isEmpty(),
                 qPrintable(form.name));
    }
    const QString line =
        prefix + QStringLiteral("login jane@example.com with ") + Password + QStringLiteral("!");
    // The line is encoded as a whole, so the password's own Base64 text need not appear in it. The
    // URL variant is tried too because it uses other characters for two of the 64 values.
    QVERIFY(!SecretSearch::find(line.toUtf8().toBase64(), Secrets).isEmpty());
    QVERIFY(!SecretSearch::find(line.toUtf8().toBase64(QByteArray::Base64UrlEncoding), Secrets).isEmpty());
    // A single changed letter must be enough for the search to find nothing, or else its hits
    // would mean little.
    const QString altered = QString(line).replace(QStringLiteral("-Oqx"), QStringLiteral("-Oqy"));
    QVERIFY(SecretSearch::find(altered.toUtf8().toBase64(), Secrets).isEmpty());
    QCOMPARE(masked(line), prefix + QStringLiteral("login jane@example.com with <password>!"));
}

void tst_PasswordSecrecy::recordsMessagesAndOutputOfEveryThread()
{
    MessageRecorder messages;
    OutputCapture output;
    qWarning("from the main thread");
    // Joining at once fixes the order of the two messages and makes sure that the second has
    // arrived before the list is read.
    std::thread([] { qInfo("from another thread"); }).join();
    // Bypasses Qt's message handler, so only the output capture can see it.
    std::fprintf(stderr, "written to stderr\n");
    const QByteArray captured = output.finish();

    QCOMPARE(messages.messages(),
             QStringList({"default: from the main thread", "default: from another thread"}));
    QVERIFY2(captured.contains("written to stderr"), captured.constData());
}

void tst_PasswordSecrecy::typedPasswordsLeaveNoTrace_data()
{
    QTest::addColumn<int>("flow");
    for (int index = 0; index < flows().size(); ++index) {
        // The row carries an index instead of the flow itself, which avoids registering
        // std::function as a meta type for test data.
        QTest::newRow(flows().at(index).first) << index;
    }
}

void tst_PasswordSecrecy::typedPasswordsLeaveNoTrace()
{
    QFETCH(int, flow);
    MessageRecorder messages;
    QString problem;
    QStringList log;
    QByteArray files;
    int typed = 0;
    OutputCapture capture;
    {
        // The recorder and the capture surround this block, so whatever is written while the
        // fixture is built or destroyed is searched too. The results are copied out because the
        // folder disappears with the fixture.
        SecrecyFixture fixture;
        // The flow runs first, as the argument, and has scripted the dialogs by the time walk()
        // starts the player.
        problem = fixture.walk(flows().at(flow).second(fixture));
        typed = fixture.typedSecrets;
        log = fixture.log.lines();
        files = fixture.filesBytes();
    }
    const QByteArray output = capture.finish();
    // Messages and output were held back during the run. They are shown again for whoever reads
    // the test's report, with the passwords masked so that the report does not spread them.
    messages.replay(masked);
    std::fputs(qPrintable(masked(QString::fromLocal8Bit(output))), stderr);

    QVERIFY2(problem.isEmpty(), qPrintable(problem));
    QVERIFY(typed > 0);
    // Comparing with an empty string makes a failure print what find() returned instead of the
    // text that holds the password.
    QCOMPARE(SecretSearch::find(joined(messages.messages()), Secrets), QString());
    QCOMPARE(SecretSearch::find(output, Secrets), QString());
    QCOMPARE(SecretSearch::find(joined(log), Secrets), QString());
    // Without any bytes to look through, the search below would succeed for no reason.
    QVERIFY(!files.isEmpty());
    QCOMPARE(SecretSearch::find(files, Secrets), QString());
}

QTEST_MAIN(tst_PasswordSecrecy)
#include "tst_PasswordSecrecy.moc"
