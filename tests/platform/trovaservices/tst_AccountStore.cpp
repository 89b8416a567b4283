/*
 * Checks AccountStore against real files: what it saves, what it refuses, and that a failed
 * operation leaves the file as it was. Each test row starts in a new folder in which the account
 * file doesn't exist yet, so a test either lets open() create it or writes its own bytes there
 * first. Refusals are checked by comparing the file's bytes before and after. Entries are turned
 * into lines of text by describe(), so whole lists can be compared at once.
 */
#include "AccountStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <memory>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

using OrbelPlayerX::AccountStore;

namespace {

const QString Password = QStringLiteral("Open-Sesame 42");
const QString Alice = QStringLiteral("alice@example.com");
const QString Bob = QStringLiteral("bob@example.com");

// The text must end in Z; without it Qt::ISODate yields a local time, and results would depend on
// the computer's time zone.
QDateTime utc(const char* text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

// A file that can't be opened gives the same empty result as an empty one, so a test that looks
// for something absent should first show that the file had content.
QByteArray contentsOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Opening with WriteOnly alone also truncates, so old content is replaced. A failed check returns
// from this helper, not from the test that called it.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), qint64(bytes.size()));
}

// Keeps the permission bits and drops the file type. The -1 for a failed call equals no mode, so a
// comparison then fails.
int modeOf(const QString& path)
{
    struct stat status;
    return ::stat(QFile::encodeName(path).constData(), &status) == 0 ? int(status.st_mode & 0777) : -1;
}

QStringList describe(const QVector<AccountStore::Registration>& registrations)
{
    QStringList lines;
    for (const AccountStore::Registration& registration : registrations) {
        // Passing the three texts to one arg() call fills the markers together, so a % in an
        // address isn't taken for a marker. Times are converted to UTC to make equal instants give
        // equal text.
        lines << QStringLiteral("%1 %2 %3")
                     .arg(registration.email, registration.registeredAt.toUTC().toString(Qt::ISODate),
                          registration.isCurrent()
                              ? QStringLiteral("current")
                              : registration.deregisteredAt.toUTC().toString(Qt::ISODate));
    }
    return lines;
}

QStringList describe(const QVector<AccountStore::AccountInfo>& accounts)
{
    QStringList lines;
    for (const AccountStore::AccountInfo& account : accounts) {
        lines << QStringLiteral("%1 %2/%3 (%4 elsewhere)")
                     .arg(account.email)
                     .arg(account.registeredPlayers)
                     .arg(account.maxPlayers)
                     .arg(account.otherPlayers);
    }
    return lines;
}

// Makes every write that would grow a file of this process past `bytes` fail, as on a full disk.
class FileSizeLimit
{
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &m_previous);
        // By default this signal ends the process when a write passes the limit. Ignored, it lets
        // the write fail with an error that the store can report.
        m_previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_previous;
        // Lowers the soft limit alone. The hard limit stays, so a process without special rights
        // can raise the soft one again in the destructor.
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The limit is lifted before the signal handler is put back, so no write in between can end
    // the process.
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_previousHandler);
    }
    // A copy would restore the limit when destroyed, while the original is still meant to hold it
    // down.
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_previous{};
    void (*m_previousHandler)(int) = nullptr;
};

// Has the outward form of an Argon2id hash, for files in which the hash should not be the reason
// for a refusal. No test checks a password against it.
const QByteArray SomeHash = "$argon2id$v=19$m=65536,t=2,p=1$c29tZXNhbHQ$aGFzaA";

// Inserts both lists as they are, so the caller supplies the commas between entries. Two empty
// arguments give a valid file without accounts.
QByteArray fileWith(const QByteArray& accounts, const QByteArray& registrations)
{
    return "{\"version\": 1, \"accounts\": [" + accounts + "], \"registrations\": [" + registrations + "]}";
}

// The number is passed as text so that a row can insert one that isn't whole, such as 1.5.
QByteArray accountJson(const QByteArray& email, const QByteArray& maxPlayers = "2")
{
    return "{\"email\": \"" + email + "\", \"passwordHash\": \"" + SomeHash +
           "\", \"maxPlayers\": " + maxPlayers + ", \"otherPlayers\": 0}";
}

} // namespace

class tst_AccountStore : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void createsAMissingFileReadableOnlyByItsOwner();
    void keepsAccountsAndRegistrationsAcrossReopening();
    void countsThisComputerAmongTheAccountsPlayers();
    void checksPasswordsAgainstTheirHashes();
    void keepsNoPasswordInTheFile();
    void refusesInvalidAccounts_data();
    void refusesInvalidAccounts();
    void movesTheComputerFromAccountToAccount();
    void seesWhatAnotherStoreWrote();
    void restrictsALooserFileToItsOwnerOnSave();
    void leavesTheOldFileIntactWhenASaveFails();
    void refusesACorruptFileWithoutTouchingIt_data();
    void refusesACorruptFileWithoutTouchingIt();
    void refusesAnUnreadableFileWithoutTouchingIt_data();
    void refusesAnUnreadableFileWithoutTouchingIt();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
};

void tst_AccountStore::init()
{
    // Replacing the pointer deletes the previous folder with whatever the last row left in it.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("accounts.json"));
}

void tst_AccountStore::createsAMissingFileReadableOnlyByItsOwner()
{
    // The parent folder is missing too, so open() has to create both.
    const QString path = m_dir->filePath(QStringLiteral("new folder/accounts.json"));
    AccountStore store;
    QString error;

    QVERIFY2(store.open(path, &error), qPrintable(error));

    QVERIFY(store.isOpen());
    QVERIFY(store.accounts().isEmpty());
    QVERIFY(store.registeredEmail().isEmpty());
    QCOMPARE(modeOf(path), 0600);
}

void tst_AccountStore::keepsAccountsAndRegistrationsAcrossReopening()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 2, 1));
    QVERIFY(store.addAccount(Bob, Password, 5, 0));
    QVERIFY(store.registerComputer(Bob, utc("2026-01-10T08:30:00Z")));
    // Registering alice while bob is current also ends bob's registration, at the same time. This
    // is where the 2 April in bob's line below comes from.
    QVERIFY(store.registerComputer(Alice, utc("2026-04-02T17:00:00Z")));

    AccountStore reopened;
    QVERIFY(reopened.open(m_path));

    // Shows that a second store gets everything from the file, as the two share no memory.
    QCOMPARE(describe(reopened.accounts()), describe(store.accounts()));
    QCOMPARE(describe(reopened.registrations()),
             QStringList({"bob@example.com 2026-01-10T08:30:00Z 2026-04-02T17:00:00Z",
                          "alice@example.com 2026-04-02T17:00:00Z current"}));
    QCOMPARE(reopened.registeredEmail(), Alice);
    QVERIFY(reopened.checkPassword(Alice, Password));
}

void tst_AccountStore::countsThisComputerAmongTheAccountsPlayers()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 3, 1));
    QVERIFY(store.addAccount(Bob, Password, 1, 0));

    // Alice has 1 player elsewhere, and this computer makes 2 of 3. The address matches in any
    // case, and the stored spelling is the one reported.
    QVERIFY(store.registerComputer(QStringLiteral("ALICE@example.com"), utc("2026-02-01T00:00:00Z")));

    QCOMPARE(describe(store.accounts()),
             QStringList({"alice@example.com 2/3 (1 elsewhere)", "bob@example.com 0/1 (0 elsewhere)"}));
    QCOMPARE(store.registeredEmail(), Alice);
}

void tst_AccountStore::checksPasswordsAgainstTheirHashes()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 1, 0));

    QVERIFY(store.checkPassword(Alice, Password));
    QVERIFY(store.checkPassword(QStringLiteral("Alice@Example.COM"), Password));
    // Passwords depend on case, unlike the e-mail in the line before.
    QVERIFY(!store.checkPassword(Alice, Password.toLower()));
    QVERIFY(!store.checkPassword(Alice, QString()));
    QVERIFY(!store.checkPassword(Bob, Password));
}

void tst_AccountStore::keepsNoPasswordInTheFile()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 1, 0));

    const QByteArray bytes = contentsOf(m_path);
    // These two checks show that the file was read and holds the account. Without them the next
    // two would also pass on an empty result.
    QVERIFY(bytes.contains("alice@example.com"));
    QVERIFY(bytes.contains("$argon2id$"));
    QVERIFY(!bytes.contains(Password.toUtf8()));
    // Encoding the password in Base64 would not count as hiding it.
    QVERIFY(!bytes.contains(Password.toUtf8().toBase64()));
}

void tst_AccountStore::refusesInvalidAccounts_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<int>("maxPlayers");
    QTest::addColumn<int>("otherPlayers");

    // Each row breaks one rule and keeps the other values acceptable. Alice is added by the test
    // itself, so this address is taken; later rows use Bob to avoid that refusal.
    QTest::newRow("taken e-mail, other case") << QStringLiteral("Alice@Example.com") << Password << 1 << 0;
    QTest::newRow("no @") << QStringLiteral("alice.example.com") << Password << 1 << 0;
    QTest::newRow("blank inside") << QStringLiteral("al ice@example.com") << Password << 1 << 0;
    QTest::newRow("markup") << QStringLiteral("<b>eve</b>@example.com") << Password << 1 << 0;
    QTest::newRow("empty password") << Bob << QString() << 1 << 0;
    QTest::newRow("no player allowed") << Bob << Password << 0 << 0;
    QTest::newRow("negative players elsewhere") << Bob << Password << 2 << -1;
    // 3 elsewhere exceeds the 2 allowed.
    QTest::newRow("more players elsewhere than allowed") << Bob << Password << 2 << 3;
}

void tst_AccountStore::refusesInvalidAccounts()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(int, maxPlayers);
    QFETCH(int, otherPlayers);
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 1, 0));
    // Read after alice was added, so any later difference comes from the refused call.
    const QByteArray before = contentsOf(m_path);
    QString error;

    QVERIFY(!store.addAccount(email, password, maxPlayers, otherPlayers, &error));

    QVERIFY(!error.isEmpty());
    QVERIFY(!error.contains(Password));
    QCOMPARE(store.accounts().size(), 1);
    QCOMPARE(contentsOf(m_path), before);
    // A refused account is no failure of the file, so the store stays usable.
    QVERIFY(store.isOpen());
}

void tst_AccountStore::movesTheComputerFromAccountToAccount()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 2, 0));
    QVERIFY(store.addAccount(Bob, Password, 2, 0));
    QString error;

    // Nothing is registered yet, so there is nothing to end.
    QVERIFY(!store.deregisterComputer(utc("2026-01-01T00:00:00Z"), &error));
    QVERIFY(error.contains(QStringLiteral("not registered")));
    QVERIFY(store.registerComputer(Alice, utc("2026-01-01T00:00:00Z")));
    // Alice is current already: the call succeeds but adds no entry and keeps the start of 1
    // January.
    QVERIFY(store.registerComputer(Alice, utc("2026-02-01T00:00:00Z")));
    // Ends alice's registration on 1 March and starts bob's at the same time.
    QVERIFY(store.registerComputer(Bob, utc("2026-03-01T00:00:00Z")));
    QVERIFY(store.deregisterComputer(utc("2026-04-01T00:00:00Z")));
    QVERIFY(
        !store.registerComputer(QStringLiteral("nobody@example.com"), utc("2026-05-01T00:00:00Z"), &error));
    QVERIFY(error.contains(QStringLiteral("nobody@example.com")));
    // One second before the deregistration of 1 April. Times in the list may not run backwards.
    QVERIFY(!store.registerComputer(Alice, utc("2026-03-31T23:59:59Z"), &error));
    QVERIFY2(error.contains(QStringLiteral("before its last change")), qPrintable(error));

    QCOMPARE(describe(store.registrations()),
             QStringList({"alice@example.com 2026-01-01T00:00:00Z 2026-03-01T00:00:00Z",
                          "bob@example.com 2026-03-01T00:00:00Z 2026-04-01T00:00:00Z"}));
    QVERIFY(store.registeredEmail().isEmpty());
}

// Both stores are opened on the empty file, then take turns changing it. Each change must start
// from the file's present state: second has to find alice, whom it hasn't loaded, and first must
// not wipe out the registration made by second when it adds bob.
void tst_AccountStore::seesWhatAnotherStoreWrote()
{
    AccountStore first;
    AccountStore second;
    QVERIFY(first.open(m_path));
    QVERIFY(second.open(m_path));

    QVERIFY(first.addAccount(Alice, Password, 1, 0));
    QVERIFY(second.registerComputer(Alice, utc("2026-01-01T00:00:00Z")));
    QVERIFY(first.addAccount(Bob, Password, 1, 0));

    // Bob was added after second's last own change, so it has to read the file again to list him.
    QVERIFY(second.refresh());
    QCOMPARE(describe(second.accounts()),
             QStringList({"alice@example.com 1/1 (0 elsewhere)", "bob@example.com 0/1 (0 elsewhere)"}));
    // Needs no refresh, since adding bob already made first take in the registration.
    QCOMPARE(first.registeredEmail(), Alice);
}

void tst_AccountStore::restrictsALooserFileToItsOwnerOnSave()
{
    writeFile(m_path, fileWith(QByteArray(), QByteArray()));
    // Gives mode 0644. Opening accepts such a file, and the next save narrows it to 0600.
    QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                              QFileDevice::ReadGroup | QFileDevice::ReadOther));
    AccountStore store;
    QVERIFY(store.open(m_path));

    QVERIFY(store.addAccount(Alice, Password, 1, 0));

    QCOMPARE(modeOf(m_path), 0600);
}

void tst_AccountStore::leavesTheOldFileIntactWhenASaveFails()
{
    AccountStore store;
    QVERIFY(store.open(m_path));
    QVERIFY(store.addAccount(Alice, Password, 1, 0));
    const QByteArray before = contentsOf(m_path);
    QString error;

    {
        // Half the present size is too little for even the old content, so writing the file anew
        // must fail partway. The limit applies to the whole process, hence the narrow block, which
        // lifts it before the checks.
        const FileSizeLimit limit(static_cast<rlim_t>(before.size() / 2));
        QVERIFY(!store.registerComputer(Alice, utc("2026-01-01T00:00:00Z"), &error));
    }

    QVERIFY2(error.contains(QStringLiteral("cannot be written")), qPrintable(error));
    QCOMPARE(contentsOf(m_path), before);
    // Hidden files are listed too, so a temporary file left by the failed save would show up.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList({"accounts.json"}));
    // The change must be undone in memory as well, or the store would claim a registration that
    // the file lacks. The same call then succeeds with the limit gone.
    QVERIFY(store.registeredEmail().isEmpty());
    QVERIFY(store.registerComputer(Alice, utc("2026-01-01T00:00:00Z")));
}

void tst_AccountStore::refusesACorruptFileWithoutTouchingIt_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Unlike a missing file, which is created, an existing empty one counts as corrupt.
    QTest::newRow("empty") << QByteArray();
    // The first 40 bytes end within the e-mail address, just after its first letter.
    QTest::newRow("cut off") << fileWith(accountJson("alice@example.com"), QByteArray()).left(40);
    QTest::newRow("list at the top") << QByteArray("[]");
    // Well formed apart from the number, so the version alone causes the refusal.
    QTest::newRow("other version") << QByteArray("{\"version\": 2, \"accounts\": [], \"registrations\": []}");
    QTest::newRow("no registrations") << QByteArray("{\"version\": 1, \"accounts\": []}");
    QTest::newRow("password instead of hash")
        << fileWith("{\"email\": \"a@example.com\", \"passwordHash\": \"secret\", \"maxPlayers\": 1, "
                    "\"otherPlayers\": 0}",
                    QByteArray());
    QTest::newRow("no player numbers")
        << fileWith("{\"email\": \"a@example.com\", \"passwordHash\": \"" + SomeHash + "\"}", QByteArray());
    QTest::newRow("fraction of a player") << fileWith(accountJson("a@example.com", "1.5"), {});
    // The addresses differ in case alone and therefore name the same account.
    QTest::newRow("same account twice")
        << fileWith(accountJson("a@example.com") + "," + accountJson("A@example.com"), QByteArray());
    QTest::newRow("registration of no account")
        << fileWith(accountJson("a@example.com"), "{\"email\": \"b@example.com\", \"registeredAt\": "
                                                  "\"2026-01-01T00:00:00Z\"}");
    QTest::newRow("ends before it starts")
        << fileWith(accountJson("a@example.com"), "{\"email\": \"a@example.com\", \"registeredAt\": "
                                                  "\"2026-01-01T00:00:00Z\", \"deregisteredAt\": "
                                                  "\"2025-01-01T00:00:00Z\"}");
    QTest::newRow("end that is no date")
        << fileWith(accountJson("a@example.com"), "{\"email\": \"a@example.com\", \"registeredAt\": "
                                                  "\"2026-01-01T00:00:00Z\", \"deregisteredAt\": \"soon\"}");
    // The first ends on 1 March and the second starts on 1 February, so they overlap. Starting at
    // the very time the previous one ended is allowed, as a move between accounts does that.
    QTest::newRow("starts before the previous one ended")
        << fileWith(accountJson("a@example.com"),
                    "{\"email\": \"a@example.com\", \"registeredAt\": \"2026-01-01T00:00:00Z\", "
                    "\"deregisteredAt\": \"2026-03-01T00:00:00Z\"},"
                    "{\"email\": \"a@example.com\", \"registeredAt\": \"2026-02-01T00:00:00Z\"}");
    // Without an end date the first is still current, and another registration may not follow it.
    QTest::newRow("two current registrations")
        << fileWith(accountJson("a@example.com"),
                    "{\"email\": \"a@example.com\", \"registeredAt\": \"2026-01-01T00:00:00Z\"},"
                    "{\"email\": \"a@example.com\", \"registeredAt\": \"2026-02-01T00:00:00Z\"}");
}

void tst_AccountStore::refusesACorruptFileWithoutTouchingIt()
{
    QFETCH(QByteArray, bytes);
    writeFile(m_path, bytes);
    AccountStore store;
    QString error;

    QVERIFY(!store.open(m_path, &error));

    QVERIFY2(error.contains(m_path) && error.contains(QStringLiteral("corrupt")), qPrintable(error));
    // The reason stays available from the store after the call that failed.
    QCOMPARE(store.openError(), error);
    QVERIFY(!store.isOpen());
    QVERIFY(store.accounts().isEmpty());
    // The store must refuse to save here, since doing so would replace the damaged file and lose
    // what could still be recovered from it.
    QVERIFY(!store.addAccount(Bob, Password, 1, 0));
    QCOMPARE(contentsOf(m_path), bytes);
}

void tst_AccountStore::refusesAnUnreadableFileWithoutTouchingIt_data()
{
    QTest::addColumn<bool>("folder");

    QTest::newRow("folder in its place") << true;
    QTest::newRow("no read permission") << false;
}

void tst_AccountStore::refusesAnUnreadableFileWithoutTouchingIt()
{
    QFETCH(bool, folder);
    // The content is valid, so in the row about permissions nothing but the failed read can cause
    // the refusal.
    const QByteArray bytes = fileWith(accountJson("a@example.com"), QByteArray());
    if (folder) {
        QVERIFY(QDir().mkpath(m_path));
    } else {
        // Permission bits don't stop the superuser from reading, so the open would succeed and the
        // row prove nothing.
        if (::geteuid() == 0) {
            QSKIP("The superuser reads every file.");
        }
        writeFile(m_path, bytes);
        // Leaves the owner the right to write, so the file's own mode wouldn't prevent the store
        // from overwriting it.
        QVERIFY(QFile::setPermissions(m_path, QFileDevice::WriteOwner));
    }
    AccountStore store;
    QString error;

    QVERIFY(!store.open(m_path, &error));

    QVERIFY2(error.contains(m_path) && error.contains(QStringLiteral("cannot be read")), qPrintable(error));
    QVERIFY(!store.addAccount(Bob, Password, 1, 0));
    QCOMPARE(QFileInfo(m_path).isDir(), folder);
    if (!folder) {
        // Reading has to be allowed again first, or contentsOf() would return nothing and the
        // comparison fail.
        QVERIFY(QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner));
        QCOMPARE(contentsOf(m_path), bytes);
    }
}

QTEST_GUILESS_MAIN(tst_AccountStore)
#include "tst_AccountStore.moc"
