#include "DialogAccess.h"
#include "FakeTrovaServices.h"
#include "KeshAccountViewPlugin.h"
#include "ModalScript.h"
#include "TestPluginContext.h"

#include <QDialog>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using KeshTest::ServiceAnswer;
using Services = OrbelPlayerX::TrovaServicesInterface;

using KeshTest::DialogAccess;

namespace {

void logIn(QDialog* login, const QString& email, const QString& password)
{
    DialogAccess::type(login, "EmailInput", email);
    DialogAccess::type(login, "PasswordInput", password);
    DialogAccess::click(login, "LoginButton");
}

QStringList* dumpedLines = nullptr;

void keepDumpedLine(QtMsgType, const QMessageLogContext&, const QString& line)
{
    dumpedLines->append(line);
}

// How many connections end in `slot` of `receiver`, as the toolkit's dump of the object's connections lists
// them.
int connectionsInto(QObject* receiver, const char* slot)
{
    QStringList lines;
    dumpedLines = &lines;
    const QtMessageHandler previous = qInstallMessageHandler(keepDumpedLine);
    receiver->dumpObjectInfo();
    qInstallMessageHandler(previous);
    dumpedLines = nullptr;
    return static_cast<int>(lines.filter(QLatin1String(slot)).size());
}

} // namespace

// The plug-in with its real presenters and dialogs, the host holding one reference; the player's signals are
// recorded together with the service calls made before each of them.
class FlowFixture : public QObject
{
public:
    FlowFixture()
    {
        plugin = new OrbelPlayerX::KeshAccountViewPlugin(&context);
        connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasAccepted, this,
                [this] { record("userHasAccepted"); });
        connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasCanceled, this,
                [this] { record("userHasCanceled"); });
        services->clearCalls();
    }

    ~FlowFixture() override
    {
        // A status query still out holds a reference of its own; its answer gives it back.
        services->setDelivery(KeshTest::Delivery::InsideCall);
        while (references() > 1) {
            services->deliver(ServiceAnswer::deviceStatus("", false));
        }
        static_cast<Ulvo::Plugin*>(plugin)->release();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void record(const char* signal) { events.append(services->calls() + QStringList{signal}); }
    int references() const { return static_cast<Ulvo::Plugin*>(plugin)->referenceCount(); }

    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    OrbelPlayerX::KeshAccountViewPlugin* plugin = nullptr;
    QList<QStringList> events;
};

class tst_AccountFlowControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { KeshTest::registerServiceMetaTypes(); }
    void completedRegistrationQueriesThenAccepts();
    void canceledRegistrationOnlyTellsThePlayer();
    void registrationCanRunAgain();
    void lateRegistrationAfterEscapeStillRefreshesTheMenu();
    void repeatedRegistrationsDoNotPileUpConnections();
    void deregistrationEndsWithOneStatusQuery_data();
    void deregistrationEndsWithOneStatusQuery();
    void deregistrationShowsTheServicesEmail_data();
    void deregistrationShowsTheServicesEmail();
};

void tst_AccountFlowControl::completedRegistrationQueriesThenAccepts()
{
    FlowFixture host;
    host.services->script("login", ServiceAnswer::loginComplete());
    host.services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());

    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) { logIn(login, "ana@example.com", "secret"); });
    script.start();
    QMetaObject::invokeMethod(host.plugin, "registerComputerMenuItemSelected");
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    const QStringList calls{"login(ana@example.com,secret)", "registerDesktop(false)", "queryDeviceStatus"};
    QCOMPARE(host.events, QList<QStringList>{calls + QStringList{"userHasAccepted"}});
    QCOMPARE(host.references(), 2);
    host.services->deliver(ServiceAnswer::deviceStatus("ana@example.com", true));
    QCOMPARE(host.references(), 1);
}

void tst_AccountFlowControl::canceledRegistrationOnlyTellsThePlayer()
{
    FlowFixture host;
    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) { DialogAccess::click(login, "CancelButton"); });
    script.start();
    host.plugin->registerComputerMenuItemSelected();
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    QCOMPARE(host.events, QList<QStringList>{QStringList{"userHasCanceled"}});
    QCOMPARE(host.references(), 1);
}

void tst_AccountFlowControl::registrationCanRunAgain()
{
    FlowFixture host;
    host.services->script("login", ServiceAnswer::loginComplete());
    host.services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) { logIn(login, "ana@example.com", "secret"); })
        .on("AccountLogin", [](QDialog* login) { DialogAccess::click(login, "CancelButton"); })
        .on("AccountLogin", [](QDialog* login) { DialogAccess::click(login, "CancelButton"); });
    script.start();
    for (int flow = 0; flow < 3; ++flow) {
        host.plugin->registerComputerMenuItemSelected();
    }
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    QStringList heard;
    for (const QStringList& event : host.events) {
        heard.append(event.last());
    }
    QCOMPARE(heard, (QStringList{"userHasAccepted", "userHasCanceled", "userHasCanceled"}));
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 1);
}

void tst_AccountFlowControl::lateRegistrationAfterEscapeStillRefreshesTheMenu()
{
    FlowFixture host;
    host.services->script("login", ServiceAnswer::loginComplete());
    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) {
        logIn(login, "ana@example.com", "secret");
        login->close();
    });
    script.start();
    host.plugin->registerComputerMenuItemSelected();
    QVERIFY2(script.finished(), qPrintable(script.failure()));
    QCOMPARE(host.events.size(), 1);
    QCOMPARE(host.events.first().last(), QString("userHasCanceled"));

    // The registration the user walked away from still completes: the menu must follow it.
    host.services->deliver(ServiceAnswer::registerDesktopComplete());
    QCOMPARE(host.events.size(), 2);
    QCOMPARE(host.events.last().mid(host.events.last().size() - 2),
             (QStringList{"queryDeviceStatus", "userHasAccepted"}));
}

void tst_AccountFlowControl::repeatedRegistrationsDoNotPileUpConnections()
{
    FlowFixture host;
    KeshTest::ModalScript script;
    const int flows = 3;
    for (int flow = 0; flow < flows; ++flow) {
        host.services->script("login", ServiceAnswer::loginComplete());
        host.services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
        host.services->script("queryDeviceStatus", ServiceAnswer::deviceStatus("ana@example.com", true));
        script.on("AccountLogin", [](QDialog* login) { logIn(login, "ana@example.com", "secret"); });
    }
    script.start();
    for (int flow = 0; flow < flows; ++flow) {
        host.plugin->registerComputerMenuItemSelected();
    }
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    QCOMPARE(host.events.size(), flows);
    // The answer a flow did not give stays connected for a late arrival, but only once.
    QCOMPARE(connectionsInto(host.plugin, "registerPresenterCanceled()"), 1);
    QCOMPARE(connectionsInto(host.plugin, "registerPresenterOk()"), 0);
}

void tst_AccountFlowControl::deregistrationEndsWithOneStatusQuery_data()
{
    QTest::addColumn<bool>("complete");
    QTest::newRow("deregistered") << true;
    QTest::newRow("canceled") << false;
}

void tst_AccountFlowControl::deregistrationEndsWithOneStatusQuery()
{
    QFETCH(bool, complete);

    FlowFixture host;
    host.services->setAccountEmail("ana@example.com");
    host.services->script("login", ServiceAnswer::loginComplete());
    host.services->script("deregisterDesktop", ServiceAnswer::deregisterDesktopComplete());
    KeshTest::ModalScript script;
    script.on("DeregisterComputer", [complete](QDialog* dialog) {
        if (complete) {
            DialogAccess::type(dialog, "PasswordInput", "secret");
            DialogAccess::click(dialog, "DeregisterButton");
        } else {
            DialogAccess::click(dialog, "CancelButton");
        }
    });
    script.start();
    host.plugin->deregisterComputerMenuItemSelected();
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    QVERIFY(host.events.isEmpty());
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 1);
    QCOMPARE(host.services->calls().last(), QString("queryDeviceStatus"));
    QCOMPARE(host.references(), 2);
    host.services->deliver(ServiceAnswer::deviceStatus(complete ? "" : "ana@example.com", !complete));
    QCOMPARE(host.references(), 1);
}

void tst_AccountFlowControl::deregistrationShowsTheServicesEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("account e-mail") << "ana@example.com";
    QTest::newRow("no e-mail") << "";
}

void tst_AccountFlowControl::deregistrationShowsTheServicesEmail()
{
    QFETCH(QString, email);

    FlowFixture host;
    host.services->setAccountEmail(email.toStdString());
    QString shown;
    bool editable = false;
    KeshTest::ModalScript script;
    script.on("DeregisterComputer", [&](QDialog* dialog) {
        shown = DialogAccess::widget<QLineEdit>(dialog, "UserInput")->text();
        editable = DialogAccess::isEnabled(dialog, "UserInput");
        dialog->reject();
    });
    script.start();
    host.plugin->deregisterComputerMenuItemSelected();
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    QCOMPARE(host.services->calls().first(), QString("getEmail"));
    QCOMPARE(shown, email);
    QCOMPARE(editable, email.isEmpty());
}

QTEST_MAIN(tst_AccountFlowControl)
#include "tst_AccountFlowControl.moc"
