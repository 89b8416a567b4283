/*
 * Loads the services plug-in as a library, asks it for two interfaces by identifier and checks the
 * answers its requests bring. initTestCase() resolves the entry point and writes a template
 * account file; init() then gives each test row its own copy of that file, a fresh plug-in and an
 * AnswerLog connected to the answer signals. Requests go through the services interface, while
 * delay, outage and refusal are set through the control interface. cleanup() releases the plug-in
 * before it destroys the log and the context, which the plug-in can still reach until then.
 */
#include "AccountStore.h"
#include "TestPluginContext.h"
#include "TrovaServicesControlInterface.h"
#include "TrovaServicesInterface.h"
#include "framework/Plugin.h"

#include <QFile>
#include <QLibrary>
#include <QMutex>
#include <QMutexLocker>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

using OrbelPlayerX::AccountStore;
using OrbelPlayerX::TrovaServicesControlInterface;
using OrbelPlayerX::TrovaServicesInterface;

namespace {

using GetPlugin = int (*)(Ulvo::PluginContext*, Ulvo::Plugin**);

// issue() sends this text in lower case as the wrong password, so the capitals matter: without
// them the two would be equal.
const std::string Password = "Open-Sesame 42";
const std::string Alice = "alice@example.com";
const std::string Bob = "bob@example.com";

// Every answer of the services in the order they leave, noted on the thread that sends it.
class AnswerLog
{
public:
    // The lambdas capture this log but are tied to the services object, so the log has to outlive
    // the services or be kept from further answers.
    void listen(TrovaServicesInterface* services)
    {
        using Services = TrovaServicesInterface;
        // An automatic connection would carry an answer from a worker over to the thread of the
        // services object, and note() would then record that thread instead of the sending one.
        const auto direct = Qt::DirectConnection;
        QObject::connect(
            services, &Services::loginComplete, services, [this] { note("login complete"); }, direct);
        QObject::connect(
            services, &Services::registerDesktopComplete, services, [this] { note("registration complete"); },
            direct);
        QObject::connect(
            services, &Services::deregisterDesktopComplete, services,
            [this] { note("deregistration complete"); }, direct);
        QObject::connect(
            services, &Services::queryDeviceStatusComplete, services,
            [this](const std::string& email, bool registered) {
                note(QStringLiteral("status '%1' %2")
                         .arg(QString::fromStdString(email), registered ? "true" : "false"));
            },
            direct);
        QObject::connect(
            services, &Services::serviceCallComplete, services,
            [this](Services::TrovaServiceType type, Services::TrovaServicesError error, std::string text,
                   int) {
                // The two numbers are the service type and the error, so a login refused with
                // error 2 reads "failure 1 2". The text is kept apart, which lets tests compare
                // answers without its wording.
                note(QStringLiteral("failure %1 %2").arg(type).arg(error), QString::fromStdString(text));
            },
            direct);
    }

    // Hands out a copy taken under the lock, so a worker can append while the test compares.
    QStringList answers() const
    {
        QMutexLocker locker(&m_mutex);
        return m_answers;
    }

    // An empty log gives a null string, which lets a test poll this before the first answer is
    // there; constLast() needs a list that is not empty.
    QString lastAnswer() const
    {
        QMutexLocker locker(&m_mutex);
        return m_answers.isEmpty() ? QString() : m_answers.constLast();
    }

    // Belongs to the latest answer of whatever kind: a success after a failure resets it to an
    // empty string.
    QString lastText() const
    {
        QMutexLocker locker(&m_mutex);
        return m_lastText;
    }

    // An empty log passes too, so the result means something only after the answers themselves
    // have been checked.
    bool allSentFromAnotherThreadThan(QThread* thread) const
    {
        QMutexLocker locker(&m_mutex);
        return !m_threads.contains(thread);
    }

private:
    // Runs on the sending thread. The three fields change under one lock, so a reader that sees an
    // answer also finds its text and thread.
    void note(const QString& answer, const QString& text = QString())
    {
        QMutexLocker locker(&m_mutex);
        m_answers << answer;
        m_lastText = text;
        m_threads << QThread::currentThread();
    }

    // Mutable because the const readers lock it as well.
    mutable QMutex m_mutex;
    QStringList m_answers;
    QString m_lastText;
    QVector<QThread*> m_threads;
};

} // namespace

namespace OrbelPlayerX {

// Connects by signature with the automatic type, as the account view does, and notes where answers arrive.
class QueuedReceiver : public QObject
{
    Q_OBJECT

public:
    // Neither list is locked: the slots are meant to run on the thread that also reads them, and
    // the recorded threads let the test confirm it.
    QStringList answers;
    QVector<QThread*> threads;

public slots:
    void loginComplete() { note(QStringLiteral("login complete")); }
    void statusComplete(const std::string& email, bool registered)
    {
        note(QStringLiteral("status '%1' %2")
                 .arg(QString::fromStdString(email), registered ? "true" : "false"));
    }
    void failure(TrovaServicesInterface::TrovaServiceType type,
                 TrovaServicesInterface::TrovaServicesError error, std::string, int)
    {
        note(QStringLiteral("failure %1 %2").arg(type).arg(error));
    }

private:
    void note(const QString& answer)
    {
        answers << answer;
        threads << QThread::currentThread();
    }
};

} // namespace OrbelPlayerX

class tst_TrovaServicesPlugin : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offersItsInterfacesByIdentifier_data();
    void offersItsInterfacesByIdentifier();
    void answersEachRequestOnceFromAWorkerThread_data();
    void answersEachRequestOnceFromAWorkerThread();
    void answersReachReceiversOnTheGuiThreadQueued();
    void registersMovesAndDeregistersThisComputer();
    void cancelingAnswersEveryPendingRequestWithCanceled();
    void anOutageFailsEveryRequest();
    void refusedDeregistrationKeepsTheRegistration();
    void releaseWithARequestPendingNeitherCrashesNorAnswers_data();
    void releaseWithARequestPendingNeitherCrashesNorAnswers();
    void anUnusableAccountFileFailsEveryRequest();
    void reportsActivityWithoutThePassword();

private:
    void issue(const QString& request);
    void verifyAnswersSettleOn(const QStringList& expected);

    // Loaded once for all tests. QLibrary's destructor does not unload, so the plug-in's code
    // stays mapped.
    QLibrary m_library;
    GetPlugin m_getPlugin = nullptr;
    QTemporaryDir m_templateDir;
    QString m_template;
    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;
    std::unique_ptr<KeshTest::TestPluginContext> m_context;
    std::unique_ptr<AnswerLog> m_log;
    // Stands for the one reference the test holds. A test that releases the plug-in itself sets
    // this to null, which keeps cleanup() from releasing it again.
    Ulvo::Plugin* m_plugin = nullptr;
    TrovaServicesInterface* m_services = nullptr;
    TrovaServicesControlInterface* m_control = nullptr;
};

void tst_TrovaServicesPlugin::initTestCase()
{
    m_library.setFileName(QStringLiteral(TROVA_SERVICES_MODULE));
    QVERIFY2(m_library.load(), qPrintable(m_library.errorString()));
    // The symbol comes back untyped, so the compiler cannot check that GetPlugin matches the
    // exported function; the two have to be kept in step by hand.
    m_getPlugin = reinterpret_cast<GetPlugin>(m_library.resolve("_getPlugin"));
    QVERIFY(m_getPlugin);

    m_template = m_templateDir.filePath(QStringLiteral("accounts.json"));
    // Local to this function, so the store is gone before init() makes its first copy of the file.
    AccountStore store;
    QVERIFY(store.open(m_template));
    QVERIFY(store.addAccount(QString::fromStdString(Alice), QString::fromStdString(Password), 2, 0));
    QVERIFY(store.addAccount(QString::fromStdString(Bob), QString::fromStdString(Password), 2, 0));
}

void tst_TrovaServicesPlugin::init()
{
    // The assignment deletes the previous row's directory. By then cleanup() has released the
    // plug-in that had its account file open.
    m_dir = std::make_unique<QTemporaryDir>();
    m_path = m_dir->filePath(QStringLiteral("accounts.json"));
    // QFile::copy() refuses to overwrite an existing file, which the new, empty directory rules
    // out. Registrations made by one row stay in its copy and do not reach the next.
    QVERIFY(QFile::copy(m_template, m_path));
    m_context = std::make_unique<KeshTest::TestPluginContext>();
    m_log = std::make_unique<AnswerLog>();

    QCOMPARE(m_getPlugin(m_context.get(), &m_plugin), 0);
    QVERIFY(m_plugin);
    QCOMPARE(m_plugin->referenceCount(), 1);
    // The pointer travels as void**, so the plug-in has to store the address of exactly this
    // interface type: with several base classes, the addresses within one object can differ.
    m_plugin->getInterface("com.orbel.playerX.pluginInterface.TrovaServices",
                           reinterpret_cast<void**>(&m_services));
    m_plugin->getInterface("com.orbel.playerX.pluginInterface.TrovaServicesControl",
                           reinterpret_cast<void**>(&m_control));
    QVERIFY(m_services && m_control);
    QString error;
    QVERIFY2(m_control->openAccountFile(m_path, &error), qPrintable(error));
    // Connected before a test issues its first request, so even an answer sent at once is logged.
    m_log->listen(m_services);
}

// The order matters: the context receives the deletion notices during release(), and the directly
// connected lambdas write to the log for as long as the services can send.
void tst_TrovaServicesPlugin::cleanup()
{
    if (m_plugin) {
        m_plugin->release();
    }
    m_plugin = nullptr;
    m_services = nullptr;
    m_control = nullptr;
    m_log.reset();
    m_context.reset();
}

// Turns the request names of the data rows into calls. Text that matches no branch queries the
// device status, so a new request name needs a branch of its own.
void tst_TrovaServicesPlugin::issue(const QString& request)
{
    if (request == QLatin1String("login")) {
        m_services->login(Alice, Password);
    } else if (request == QLatin1String("login with a wrong password")) {
        m_services->login(Alice, "open-sesame 42");
    } else if (request == QLatin1String("register")) {
        m_services->registerDesktop(false);
    } else if (request == QLatin1String("deregister")) {
        m_services->deregisterDesktop();
    } else {
        m_services->queryDeviceStatus();
    }
}

// Waits for the answers, then long enough for a surplus one to show.
void tst_TrovaServicesPlugin::verifyAnswersSettleOn(const QStringList& expected)
{
    // Runs the event loop until the whole list matches, for five seconds by default, so both the
    // order and the number of answers count.
    QTRY_COMPARE(m_log->answers(), expected);
    QTest::qWait(50);
    QCOMPARE(m_log->answers(), expected);
    // Fails for an answer sent from within the request call itself, since that would carry the
    // test's own thread.
    QVERIFY(m_log->allSentFromAnotherThreadThan(QThread::currentThread()));
}

// The refused rows are near misses: one letter in another case, one letter more, one letter less.
// They pin the lookup to the whole identifier, case included.
void tst_TrovaServicesPlugin::offersItsInterfacesByIdentifier_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("offered");

    QTest::newRow("account services") << "com.orbel.playerX.pluginInterface.TrovaServices" << true;
    QTest::newRow("control") << "com.orbel.playerX.pluginInterface.TrovaServicesControl" << true;
    QTest::newRow("other case") << "com.orbel.playerX.pluginInterface.trovaServices" << false;
    QTest::newRow("longer") << "com.orbel.playerX.pluginInterface.TrovaServicesX" << false;
    QTest::newRow("shorter") << "com.orbel.playerX.pluginInterface.TrovaService" << false;
    QTest::newRow("account view") << "com.orbel.playerX.pluginInterface.AccountView" << false;
    QTest::newRow("empty") << "" << false;
}

void tst_TrovaServicesPlugin::offersItsInterfacesByIdentifier()
{
    QFETCH(QString, id);
    QFETCH(bool, offered);
    // Starts as a non-null pointer, so a refused lookup passes only if getInterface() sets it to
    // null rather than leaving it alone.
    void* out = this;

    const int result = m_plugin->getInterface(Ulvo::StandardString(id.toUtf8().constData()), &out);

    QCOMPARE(result, offered ? 0 : 3);
    QCOMPARE(out != nullptr, offered);
    // A null output pointer gives 1 for offered and refused identifiers alike, so it takes
    // precedence over the 3 of an unknown identifier.
    QCOMPARE(m_plugin->getInterface(Ulvo::StandardString(id.toUtf8().constData()), nullptr), 1);
    // metaObject() is virtual, so the interface pointer yields the name of the concrete class
    // behind it.
    QCOMPARE(m_services->metaObject()->className(), "OrbelPlayerX::TrovaServicesPlugin");
}

// Five requests at two delays make ten rows. In a failure the first number tells which request
// failed: 1 for login, 5 for register, 6 for deregister.
void tst_TrovaServicesPlugin::answersEachRequestOnceFromAWorkerThread_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<QString>("request");
    QTest::addColumn<QString>("answer");

    for (const int delay : {0, 30}) {
        // Keeps row names distinct between the two rounds, as in "login at once" and "login after
        // a delay".
        const QByteArray after = delay ? " after a delay" : " at once";
        QTest::newRow(("login" + after).constData()) << delay << "login"
                                                     << "login complete";
        QTest::newRow(("wrong password" + after).constData()) << delay << "login with a wrong password"
                                                              << "failure 1 2";
        QTest::newRow(("register without login" + after).constData()) << delay << "register"
                                                                      << "failure 5 6";
        QTest::newRow(("deregister unregistered" + after).constData()) << delay << "deregister"
                                                                       << "failure 6 7";
        QTest::newRow(("device status" + after).constData()) << delay << "device status"
                                                             << "status '' false";
    }
}

void tst_TrovaServicesPlugin::answersEachRequestOnceFromAWorkerThread()
{
    QFETCH(int, delay);
    QFETCH(QString, request);
    QFETCH(QString, answer);
    // Set before the request is issued, so that the request falls under it.
    m_control->setAnswerDelay(delay);

    issue(request);

    verifyAnswersSettleOn({answer});
}

void tst_TrovaServicesPlugin::answersReachReceiversOnTheGuiThreadQueued()
{
    OrbelPlayerX::QueuedReceiver receiver;
    QVERIFY(connect(m_services, SIGNAL(loginComplete()), &receiver, SLOT(loginComplete())));
    // Connections by signature compare the text of the types, so these have to be spelled as in
    // the declarations. A mismatch only makes connect() return false at run time, hence the
    // QVERIFY.
    QVERIFY(connect(m_services, SIGNAL(queryDeviceStatusComplete(const std::string&, bool)), &receiver,
                    SLOT(statusComplete(const std::string&, bool))));
    QVERIFY(connect(m_services,
                    SIGNAL(serviceCallComplete(TrovaServicesInterface::TrovaServiceType,
                                               TrovaServicesInterface::TrovaServicesError, std::string, int)),
                    &receiver,
                    SLOT(failure(TrovaServicesInterface::TrovaServiceType,
                                 TrovaServicesInterface::TrovaServicesError, std::string, int))));

    issue(QStringLiteral("login"));
    issue(QStringLiteral("device status"));
    issue(QStringLiteral("deregister"));

    // The login puts Alice's e-mail into the status but does not register the computer, so the
    // status is false and the deregistration fails just as it does without a login.
    QTRY_COMPARE(receiver.answers,
                 QStringList({"login complete", "status 'alice@example.com' false", "failure 6 7"}));
    // The answers leave a worker, yet all three slots ran here: the automatic type queued them for
    // the receiver's thread.
    QCOMPARE(receiver.threads, QVector<QThread*>(3, QThread::currentThread()));
}

void tst_TrovaServicesPlugin::registersMovesAndDeregistersThisComputer()
{
    // Sent without waiting in between. Each request builds on the one before, so the expected list
    // also shows that they are carried out in order.
    m_services->login(Alice, Password);
    m_services->registerDesktop(false);
    m_services->queryDeviceStatus();
    verifyAnswersSettleOn({"login complete", "registration complete", "status 'alice@example.com' true"});
    std::string email;
    m_services->getEmail(email);
    QCOMPARE(email, Alice);

    m_services->login(Bob, Password);
    m_services->registerDesktop(false);
    // Three answers so far, plus Bob's login and his refused registration, make five.
    QTRY_COMPARE(m_log->answers().size(), 5);
    QCOMPARE(m_log->lastAnswer(), QStringLiteral("failure 5 9"));
    QVERIFY2(m_log->lastText().contains(QStringLiteral("registered to alice@example.com")),
             qPrintable(m_log->lastText()));
    // With true, the registration moves from Alice to Bob instead of failing with 9. Bob's earlier
    // login still counts.
    m_services->registerDesktop(true);
    QTRY_COMPARE(m_log->answers().size(), 6);
    QCOMPARE(m_log->lastAnswer(), QStringLiteral("registration complete"));
    m_services->getEmail(email);
    QCOMPARE(email, Bob);

    m_services->deregisterDesktop();
    QTRY_COMPARE(m_log->answers().size(), 7);
    QCOMPARE(m_log->lastAnswer(), QStringLiteral("deregistration complete"));
    m_services->getEmail(email);
    // The variable still holds Bob's address from the check before, so getEmail() has to overwrite
    // it with an empty string.
    QCOMPARE(email, std::string());
    std::string summary;
    m_services->getRegistrationSummary(summary);
    QVERIFY2(QString::fromStdString(summary).startsWith(QStringLiteral("Not registered; 2 of 3")),
             summary.c_str());
}

void tst_TrovaServicesPlugin::cancelingAnswersEveryPendingRequestWithCanceled()
{
    // A minute is far longer than the polling below lasts, so answers that do arrive come from the
    // cancellation and not from the delay running out.
    m_control->setAnswerDelay(60000);
    issue(QStringLiteral("login"));
    issue(QStringLiteral("register"));
    issue(QStringLiteral("device status"));
    QTest::qWait(20);
    QVERIFY(m_log->answers().isEmpty());

    m_services->cancelPendingRequests();

    // The register request reports 12 and not the 6 it gets without a login, so it was dropped
    // before being carried out. The answers keep the order of the requests.
    verifyAnswersSettleOn({"failure 1 12", "failure 5 12", "failure 4 12"});
    m_control->setAnswerDelay(0);
    issue(QStringLiteral("device status"));
    // The empty e-mail shows that the canceled login left nobody logged in, and the answer itself
    // that later requests are served again.
    QTRY_COMPARE(m_log->lastAnswer(), QStringLiteral("status '' false"));
}

void tst_TrovaServicesPlugin::anOutageFailsEveryRequest()
{
    m_control->setNetworkAvailable(false);
    for (const char* request : {"login", "register", "deregister", "device status"}) {
        issue(QString::fromLatin1(request));
    }
    // The outage comes before other reasons to fail: deregistering an unregistered computer
    // normally gives 7, here it gives 4.
    verifyAnswersSettleOn({"failure 1 4", "failure 5 4", "failure 6 4", "failure 4 4"});

    m_control->setNetworkAvailable(true);
    issue(QStringLiteral("login"));
    QTRY_COMPARE(m_log->lastAnswer(), QStringLiteral("login complete"));
}

void tst_TrovaServicesPlugin::refusedDeregistrationKeepsTheRegistration()
{
    m_control->setDeregistrationRefused(true);
    for (const char* request : {"login", "register", "deregister", "device status"}) {
        issue(QString::fromLatin1(request));
    }
    // Only the deregistration is refused. The status query behind it still finds Alice registered,
    // so the refusal changed nothing.
    verifyAnswersSettleOn(
        {"login complete", "registration complete", "failure 6 2", "status 'alice@example.com' true"});

    m_control->setDeregistrationRefused(false);
    // Works without a new login or registration, because both survived the refusal.
    issue(QStringLiteral("deregister"));
    QTRY_COMPARE(m_log->lastAnswer(), QStringLiteral("deregistration complete"));
}

void tst_TrovaServicesPlugin::releaseWithARequestPendingNeitherCrashesNorAnswers_data()
{
    QTest::addColumn<int>("delay");
    QTest::addColumn<int>("mostAnswers");

    QTest::newRow("waiting for its delay") << 300 << 0;
    // The login is being checked when the release comes; it may have been answered just before.
    QTest::newRow("being carried out") << 0 << 1;
}

void tst_TrovaServicesPlugin::releaseWithARequestPendingNeitherCrashesNorAnswers()
{
    QFETCH(int, delay);
    QFETCH(int, mostAnswers);
    m_control->setAnswerDelay(delay);
    issue(QStringLiteral("login"));
    // Kept only to compare its address with the notifications; after the release it must not be
    // dereferenced.
    Ulvo::Plugin* const released = m_plugin;

    QCOMPARE(m_plugin->release(), 0);
    m_plugin = nullptr;

    // Outlasts the moment the answer would have been due: 400 ms for a delay of 300, 100 ms for
    // none.
    QTest::qWait(delay + 100);
    QVERIFY(m_log->answers().size() <= mostAnswers);
    // Exactly two notices, in this order, both naming this plug-in: a missing or repeated one
    // fails the comparison.
    QCOMPARE(m_context->notifications, QVector<KeshTest::TestPluginContext::Notification>(
                                           {{"aboutToBeDeleted", released}, {"deleted", released}}));
}

void tst_TrovaServicesPlugin::anUnusableAccountFileFailsEveryRequest()
{
    // The JSON breaks off inside the accounts array, so it cannot be parsed.
    const QByteArray corrupt = "{\"version\": 1, \"accounts\": [";
    QFile file(m_path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(corrupt);
    file.close();
    QString error;

    // init() had already opened this path with valid accounts. The failed second opening has to
    // put them out of use, or the login below would succeed.
    QVERIFY(!m_control->openAccountFile(m_path, &error));

    QVERIFY2(error.contains(QStringLiteral("corrupt")), qPrintable(error));
    issue(QStringLiteral("login"));
    issue(QStringLiteral("device status"));
    verifyAnswersSettleOn({"failure 1 5", "failure 4 5"});
    QVERIFY2(m_log->lastText().contains(m_path), qPrintable(m_log->lastText()));
    // Reads the file back to show that neither the failed opening nor the failed requests rewrote
    // it.
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), corrupt);
}

void tst_TrovaServicesPlugin::reportsActivityWithoutThePassword()
{
    QMutex mutex;
    QStringList activity;
    // The observer may be called from a worker, hence the lock. It refers to local variables, so
    // it is taken out again before they go.
    m_control->setActivityObserver([&](const QString& line) {
        QMutexLocker locker(&mutex);
        activity << line;
    });

    m_services->login(Alice, Password);
    // The wrong password contains the right one, so the search at the end would find either of
    // them in a line.
    m_services->login(Alice, "wrong " + Password);
    QTRY_COMPARE(m_log->answers().size(), 2);
    m_control->setActivityObserver(nullptr);

    QMutexLocker locker(&mutex);
    QVERIFY2(activity.contains(QStringLiteral("#1 login alice@example.com")),
             qPrintable(activity.join('\n')));
    QVERIFY2(activity.contains(QStringLiteral("#1 login complete")), qPrintable(activity.join('\n')));
    // Matches part of a line, so more text may follow the error number, whereas the checks before
    // it need the whole line to be equal.
    QVERIFY2(activity.filter(QStringLiteral("#2 login failed with 2")).size() == 1,
             qPrintable(activity.join('\n')));
    QVERIFY(activity.filter(QString::fromStdString(Password)).isEmpty());
}

// A QCoreApplication is enough: it supplies the event loop for polling and queued answers without
// needing a display.
QTEST_GUILESS_MAIN(tst_TrovaServicesPlugin)
#include "tst_TrovaServicesPlugin.moc"
