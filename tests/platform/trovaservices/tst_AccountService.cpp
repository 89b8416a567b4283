/*
 * Runs AccountService against a real account file and a clock that the tests set by hand. A
 * template file with the accounts is made once, and init() gives each test row its own copy, a
 * reopened store and a new service. A typical test writes the computer's past straight into the
 * store with live(), logs in, makes one request and compares the outcome with the expected code,
 * text and store contents. Past and expected dates are all counted from the moment set in init().
 */
#include "AccountService.h"
#include "AccountStore.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using OrbelPlayerX::AccountService;
using OrbelPlayerX::AccountStore;
using Services = OrbelPlayerX::TrovaServicesInterface;

namespace {

// Has letters in both cases, so changing the case yields a different password.
const QString Password = QStringLiteral("Open-Sesame 42");
// Marks success in the `expected` columns, which otherwise hold error codes. It works as long as
// no error code has the value -1.
const int Succeeds = -1;

// A stretch of this computer's past, in whole months before the test's present; `untilMonthsAgo` -1 means
// the computer is still registered to the account.
struct Past
{
    QString account;
    // Counted back from m_now. With the present at 15 June 2026, {"bob", 10, 8} runs from 15
    // August 2025 to 15 October 2025.
    int fromMonthsAgo;
    int untilMonthsAgo;
};
using History = QVector<Past>;

// An empty name stays empty instead of becoming "@example.com", so "" in a row can stand for no
// account and compare equal to an empty e-mail from the service.
QString email(const QString& name)
{
    return name.isEmpty() ? QString() : name + QStringLiteral("@example.com");
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a History. The macro has to stand outside any namespace
// and before the first use of the type in a column.
Q_DECLARE_METATYPE(History)

class tst_AccountService : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void logsIn_data();
    void logsIn();
    void aFailedLoginEndsTheSession();
    void registers_data();
    void registers();
    void aForcedFlipEndsThePreviousRegistrationNow();
    void theFlipLimitLiftsOnTheDayItsTextNames();
    void explainsARefusal_data();
    void explainsARefusal();
    void deregisters_data();
    void deregisters();
    void reportsTheDeviceStatus_data();
    void reportsTheDeviceStatus();
    void summarisesTheRegistration();
    void failsEveryRequestOnAnUnusableFile();

private:
    void live(const History& history);
    void logIn(const QString& name);
    void verifyNoPassword(const AccountService::Outcome& outcome);
    static void verifyFailure(const AccountService::Outcome& outcome, int expected);

    QTemporaryDir m_templateDir;
    QString m_template;
    std::unique_ptr<QTemporaryDir> m_dir;
    AccountStore m_store;
    // The service's present. The clock passed to the service reads this member when called, so
    // assigning to it moves time without building a new service.
    QDateTime m_now;
    // Declared last and so destroyed first, while the store and the time its clock reads still
    // exist.
    std::unique_ptr<AccountService> m_service;
};

// Hashing is slow on purpose, so the accounts are made once and copied for each test.
void tst_AccountService::initTestCase()
{
    m_template = m_templateDir.filePath(QStringLiteral("accounts.json"));
    AccountStore store;
    QVERIFY(store.open(m_template));
    // These four may have three players and have none elsewhere, so the player limit doesn't get
    // in the way of the tests about moving between accounts.
    for (const char* name : {"alice", "bob", "carol", "dave"}) {
        QVERIFY(store.addAccount(email(QString::fromLatin1(name)), Password, 3, 0));
    }
    // Erin and frank already use their full number of players on other devices, 2 of 2 and 1 of 1,
    // so this computer would be one too many.
    QVERIFY(store.addAccount(email(QStringLiteral("erin")), Password, 2, 2));
    QVERIFY(store.addAccount(email(QStringLiteral("frank%2%3")), Password, 1, 1));
}

void tst_AccountService::init()
{
    // Assigning a new folder deletes that of the previous row. QFile::copy doesn't overwrite an
    // existing file, so the copy below needs an empty folder.
    m_dir = std::make_unique<QTemporaryDir>();
    const QString path = m_dir->filePath(QStringLiteral("accounts.json"));
    QVERIFY(QFile::copy(m_template, path));
    QVERIFY(m_store.open(path));
    // The dates written out in the expected texts, such as 15 March and 15 October 2026, are
    // derived from this day and must change with it.
    m_now = QDateTime::fromString(QStringLiteral("2026-06-15T12:00:00Z"), Qt::ISODate);
    m_service = std::make_unique<AccountService>(m_store, [this] { return m_now; });
}

// Goes to the store and not through the service, so the limits under test can't refuse the setup.
// Entries must run from oldest to newest, since the store refuses a change dated before its last
// one. A failed check marks the test as failed but returns from this helper alone; the calling
// test goes on.
void tst_AccountService::live(const History& history)
{
    for (const Past& past : history) {
        QVERIFY(m_store.registerComputer(email(past.account), m_now.addMonths(-past.fromMonthsAgo)));
        // With -1 the registration stays open. A later entry would close it at its own start, so
        // -1 belongs in the last entry.
        if (past.untilMonthsAgo >= 0) {
            QVERIFY(m_store.deregisterComputer(m_now.addMonths(-past.untilMonthsAgo)));
        }
    }
}

void tst_AccountService::logIn(const QString& name)
{
    // An empty name means the row runs without a session.
    if (!name.isEmpty()) {
        QVERIFY(m_service->login(email(name), Password).succeeded);
    }
}

void tst_AccountService::verifyNoPassword(const AccountService::Outcome& outcome)
{
    // Ignores case, so a text that repeats the password in changed case is caught too.
    QVERIFY2(!outcome.text.contains(Password, Qt::CaseInsensitive), qPrintable(outcome.text));
}

// Handles both results, so tables can mix them: for Succeeds it checks success and stops,
// otherwise it wants a failure with exactly this code and some text to show the user.
void tst_AccountService::verifyFailure(const AccountService::Outcome& outcome, int expected)
{
    if (expected == Succeeds) {
        QVERIFY2(outcome.succeeded, qPrintable(outcome.text));
        return;
    }
    QVERIFY(!outcome.succeeded);
    QCOMPARE(int(outcome.error), expected);
    QVERIFY(!outcome.text.isEmpty());
}

void tst_AccountService::logsIn_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("loggedIn");

    QTest::newRow("empty e-mail") << QString() << Password << int(Services::InvalidValues) << QString();
    // Alice exists, yet the answer is InvalidValues and not WrongPassword: a missing value is
    // reported as such.
    QTest::newRow("empty password") << email("alice") << QString() << int(Services::InvalidValues)
                                    << QString();
    QTest::newRow("unknown account") << email("zoe") << Password << int(Services::UnknownAccount)
                                     << QString();
    // Upper case makes this a different password, whereas the e-mail in the last row matches in
    // any case.
    QTest::newRow("wrong password") << email("alice") << Password.toUpper() << int(Services::WrongPassword)
                                    << QString();
    QTest::newRow("right password") << email("alice") << Password << Succeeds << email("alice");
    // The session takes the spelling stored with the account, not the one typed.
    QTest::newRow("e-mail in other case")
        << QStringLiteral("ALICE@Example.com") << Password << Succeeds << email("alice");
}

void tst_AccountService::logsIn()
{
    // QFETCH declares a local variable named after the column, which hides the helper email() in
    // this function. The rows therefore hold complete addresses.
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, expected);
    QFETCH(QString, loggedIn);

    const AccountService::Outcome outcome = m_service->login(email, password);

    verifyFailure(outcome, expected);
    verifyNoPassword(outcome);
    QCOMPARE(m_service->loggedInEmail(), loggedIn);
}

// Logging in to bob with a wrong password must not leave alice's session in place. The refused
// registration shows that the session is really gone, beyond what loggedInEmail() reports.
void tst_AccountService::aFailedLoginEndsTheSession()
{
    logIn(QStringLiteral("alice"));

    m_service->login(email("bob"), QStringLiteral("guess"));

    QVERIFY(m_service->loggedInEmail().isEmpty());
    verifyFailure(m_service->registerDesktop(false), Services::NotLoggedIn);
}

void tst_AccountService::registers_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<History>("history");
    QTest::addColumn<bool>("force");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("registeredAfter");

    // Held as int because a row's values must have exactly the type of their column; a bare
    // enumerator would not match it.
    const int flip = Services::FlipConfirmationNeeded;
    const int flipLimit = Services::FlipLimitReached;
    const int playerLimit = Services::DeviceLimitReached;
    // Three accounts other than alice and erin, with parts of their registrations in the last 12
    // months. Three is the most the limit allows, so either of those two would be the fourth.
    const History threeOthers = {{"bob", 10, 8}, {"carol", 7, 4}, {"dave", 3, -1}};

    QTest::newRow("not logged in") << "" << History() << false << int(Services::NotLoggedIn) << "";
    QTest::newRow("first registration") << "alice" << History() << false << Succeeds << "alice";
    QTest::newRow("already registered to the account")
        << "alice" << History{{"alice", 2, -1}} << false << Succeeds << "alice";
    QTest::newRow("registered to another account")
        << "alice" << History{{"bob", 2, -1}} << false << flip << "bob";
    QTest::newRow("forced flip moves the computer")
        << "alice" << History{{"bob", 2, -1}} << true << Succeeds << "alice";
    // The computer is free, but bob left it 3 months ago, so taking it over still needs
    // confirmation.
    QTest::newRow("another account within 12 months")
        << "alice" << History{{"bob", 6, 3}} << false << flip << "";
    // The edge of the window: a registration that ended exactly 12 months ago no longer counts.
    QTest::newRow("another account left 12 months ago")
        << "alice" << History{{"bob", 20, 12}} << false << Succeeds << "alice";
    // Having been here within the year spares alice no confirmation, because bob came in between.
    QTest::newRow("back to an account of the year")
        << "alice" << History{{"alice", 8, 5}, {"bob", 4, -1}} << false << flip << "bob";
    QTest::newRow("third account of the year")
        << "alice" << History{{"bob", 10, 8}, {"dave", 3, -1}} << true << Succeeds << "alice";
    QTest::newRow("fourth account of the year") << "alice" << threeOthers << false << flipLimit << "dave";
    // Forcing answers the confirmation and nothing more; the limit of three accounts still holds.
    QTest::newRow("fourth account of the year, forced")
        << "alice" << threeOthers << true << flipLimit << "dave";
    // Bob ended 13 months ago and has dropped out, so carol, dave and alice make three.
    QTest::newRow("fourth account after the first left the year")
        << "alice" << History{{"bob", 15, 13}, {"carol", 7, 4}, {"dave", 3, -1}} << true << Succeeds
        << "alice";
    // Different accounts are counted, not registrations. Alice is already among the three, so her
    // return adds none.
    QTest::newRow("one of the year's three accounts again")
        << "alice" << History{{"alice", 10, 8}, {"carol", 7, 4}, {"dave", 3, -1}} << true << Succeeds
        << "alice";
    QTest::newRow("player limit") << "erin" << History() << false << playerLimit << "";
    // With the next row this fixes the order of the checks: the flip limit comes first, then the
    // player limit, then the confirmation. A user isn't asked to confirm a move that would be
    // refused anyway.
    QTest::newRow("player limit before flip confirmation")
        << "erin" << History{{"bob", 2, -1}} << false << playerLimit << "bob";
    QTest::newRow("flip limit before player limit") << "erin" << threeOthers << true << flipLimit << "dave";
}

void tst_AccountService::registers()
{
    QFETCH(QString, account);
    QFETCH(History, history);
    QFETCH(bool, force);
    QFETCH(int, expected);
    QFETCH(QString, registeredAfter);
    live(history);
    logIn(account);
    // Taken after live() has written its entries, so that a refused request can be shown to add
    // none.
    const int registrationsBefore = m_store.registrations().size();

    const AccountService::Outcome outcome = m_service->registerDesktop(force);

    verifyFailure(outcome, expected);
    verifyNoPassword(outcome);
    QCOMPARE(m_service->registeredEmail(), email(registeredAfter));
    if (expected != Succeeds) {
        QCOMPARE(m_store.registrations().size(), registrationsBefore);
    }
}

// The old registration ends and the new one starts at the same instant, leaving neither gap nor
// overlap. The clock stands still during the request, so the times can be compared exactly.
void tst_AccountService::aForcedFlipEndsThePreviousRegistrationNow()
{
    live({{"bob", 2, -1}});
    logIn(QStringLiteral("alice"));

    QVERIFY(m_service->registerDesktop(true).succeeded);

    const QVector<AccountStore::Registration> registrations = m_store.registrations();
    QCOMPARE(registrations.size(), 2);
    QCOMPARE(registrations.at(0).email, email("bob"));
    QCOMPARE(registrations.at(0).deregisteredAt, m_now);
    QCOMPARE(registrations.at(1).email, email("alice"));
    QCOMPARE(registrations.at(1).registeredAt, m_now);
    QVERIFY(registrations.at(1).isCurrent());
}

// Bob's registration ended on 15 October 2025 at 12:00, 8 months before the present. The limit
// lifts at the start of 15 October 2026 and not at noon, so whole days count. From then on carol,
// dave and alice are the three accounts of the year.
void tst_AccountService::theFlipLimitLiftsOnTheDayItsTextNames()
{
    live({{"bob", 10, 8}, {"carol", 7, 4}, {"dave", 3, -1}});
    logIn(QStringLiteral("alice"));
    const AccountService::Outcome refused = m_service->registerDesktop(true);
    verifyFailure(refused, Services::FlipLimitReached);
    QVERIFY2(refused.text.contains(QStringLiteral("15 October 2026")), qPrintable(refused.text));

    // The last second of the day before, still refused; the next step is one second later.
    m_now = QDateTime::fromString(QStringLiteral("2026-10-14T23:59:59Z"), Qt::ISODate);
    verifyFailure(m_service->registerDesktop(true), Services::FlipLimitReached);

    m_now = QDateTime::fromString(QStringLiteral("2026-10-15T00:00:00Z"), Qt::ISODate);
    verifyFailure(m_service->registerDesktop(true), Succeeds);
    QCOMPARE(m_service->registeredEmail(), email("alice"));
}

void tst_AccountService::explainsARefusal_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<History>("history");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QStringList>("facts");

    // The figures include the account asking to register: bob and alice are 2 of 3, which leaves
    // 1.
    QTest::newRow("flip confirmation")
        << "alice" << History{{"bob", 2, -1}} << int(Services::FlipConfirmationNeeded)
        << QStringList{"registered to bob@example.com", "2 of 3", "1 left"};
    // Carol, bob and alice make 3 of 3. Bob's end, 3 months before 15 June, gives the date in the
    // text.
    QTest::newRow("flip confirmation after a deregistration")
        << "alice" << History{{"carol", 9, 7}, {"bob", 6, 3}} << int(Services::FlipConfirmationNeeded)
        << QStringList{"registered to bob@example.com until 15 March 2026", "3 of 3", "0 left"};
    // Alice doesn't fit in here, so the three are the others. The date is the end of the oldest,
    // 15 October 2025, plus 12 months.
    QTest::newRow("flip limit") << "alice" << History{{"bob", 10, 8}, {"carol", 7, 4}, {"dave", 3, -1}}
                                << int(Services::FlipLimitReached)
                                << QStringList{"registered to dave@example.com", "3 of 3", "0 left",
                                               "possible on 15 October 2026"};
    QTest::newRow("player limit") << "erin" << History() << int(Services::DeviceLimitReached)
                                  << QStringList{"erin@example.com", "2 of 2 players"};
    // Text built with chained QString::arg calls would take the %2 and %3 in the address for its
    // own place markers. The address has to come out unchanged.
    QTest::newRow("player limit, place markers in the e-mail")
        << "frank%2%3" << History() << int(Services::DeviceLimitReached)
        << QStringList{"frank%2%3@example.com has 1 of 1 players"};
}

void tst_AccountService::explainsARefusal()
{
    QFETCH(QString, account);
    QFETCH(History, history);
    QFETCH(int, expected);
    QFETCH(QStringList, facts);
    live(history);
    logIn(account);

    // Not forced, because forcing would skip the refusal that asks for confirmation.
    const AccountService::Outcome outcome = m_service->registerDesktop(false);

    verifyFailure(outcome, expected);
    verifyNoPassword(outcome);
    for (const QString& fact : facts) {
        QVERIFY2(outcome.text.contains(fact), qPrintable(outcome.text));
    }
}

void tst_AccountService::deregisters_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<History>("history");
    QTest::addColumn<int>("expected");
    QTest::addColumn<QString>("registeredAfter");

    QTest::newRow("not registered") << "" << History() << int(Services::NotRegistered) << "";
    // Alice's earlier registration ended 2 months ago, so there is nothing left to end.
    QTest::newRow("not registered, logged in")
        << "alice" << History{{"alice", 5, 2}} << int(Services::NotRegistered) << "";
    QTest::newRow("logged in to the computer's account")
        << "alice" << History{{"alice", 2, -1}} << Succeeds << "";
    // A session of another account blocks the request, while the next row shows that no session at
    // all is needed. The code for this refusal is WrongPassword.
    QTest::newRow("logged in to another account")
        << "bob" << History{{"alice", 2, -1}} << int(Services::WrongPassword) << "alice";
    QTest::newRow("not my account, without login") << "" << History{{"alice", 2, -1}} << Succeeds << "";
}

void tst_AccountService::deregisters()
{
    QFETCH(QString, account);
    QFETCH(History, history);
    QFETCH(int, expected);
    QFETCH(QString, registeredAfter);
    live(history);
    logIn(account);

    const AccountService::Outcome outcome = m_service->deregisterDesktop();

    verifyFailure(outcome, expected);
    verifyNoPassword(outcome);
    QCOMPARE(m_service->registeredEmail(), email(registeredAfter));
    if (expected == Succeeds) {
        // The entry is kept and given an end date, since later requests count past registrations.
        QCOMPARE(m_store.registrations().last().deregisteredAt, m_now);
    }
}

void tst_AccountService::reportsTheDeviceStatus_data()
{
    QTest::addColumn<QString>("account");
    QTest::addColumn<History>("history");
    QTest::addColumn<QString>("expectedEmail");
    QTest::addColumn<bool>("registered");

    QTest::newRow("nobody") << "" << History() << "" << false;
    QTest::newRow("logged in only") << "alice" << History{{"bob", 5, 2}} << "alice" << false;
    QTest::newRow("registered") << "" << History{{"bob", 5, -1}} << "bob" << true;
    // The registered account takes precedence over the one logged in, which is reported when the
    // computer is not registered.
    QTest::newRow("registered to another account than the login")
        << "alice" << History{{"bob", 5, -1}} << "bob" << true;
}

void tst_AccountService::reportsTheDeviceStatus()
{
    QFETCH(QString, account);
    QFETCH(History, history);
    QFETCH(QString, expectedEmail);
    QFETCH(bool, registered);
    live(history);
    logIn(account);
    AccountService::DeviceStatus status;

    QVERIFY(m_service->deviceStatus(&status).succeeded);

    QCOMPARE(status.email, email(expectedEmail));
    QCOMPARE(status.registered, registered);
}

void tst_AccountService::summarisesTheRegistration()
{
    live({{"bob", 5, 2}});
    logIn(QStringLiteral("alice"));
    // Needs forcing because bob left 2 months ago. Bob and alice then make the "2 of 3" expected
    // in the summary.
    QVERIFY(m_service->registerDesktop(true).succeeded);

    const QString summary = m_service->summary();

    QVERIFY2(summary.contains(QStringLiteral("Registered to alice@example.com since 15 June 2026")),
             qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("2 of 3")), qPrintable(summary));
    QVERIFY2(summary.contains(QStringLiteral("logged in as alice@example.com")), qPrintable(summary));
    QVERIFY(!summary.contains(QLatin1Char('\n')));
}

// The login comes first, while the file is still good, and the file is damaged behind the
// service's back. The requests must therefore read it again instead of trusting what the store
// holds in memory.
void tst_AccountService::failsEveryRequestOnAnUnusableFile()
{
    logIn(QStringLiteral("alice"));
    QFile file(m_store.path());
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("{ not json");
    // Flushes the broken text to disk before the requests read it.
    file.close();
    AccountService::DeviceStatus status;

    // The list is built before the loop starts, so the four requests run in order, left to right,
    // before the first outcome is checked.
    for (const AccountService::Outcome& outcome :
         {m_service->login(email("alice"), Password), m_service->registerDesktop(true),
          m_service->deregisterDesktop(), m_service->deviceStatus(&status)}) {
        verifyFailure(outcome, Services::ServerError);
        QVERIFY2(outcome.text.contains(QStringLiteral("corrupt")), qPrintable(outcome.text));
    }
    QVERIFY(m_service->registeredEmail().isEmpty());
}

QTEST_GUILESS_MAIN(tst_AccountService)
#include "tst_AccountService.moc"
