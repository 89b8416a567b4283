/*
 * Plays the register and deregister flows from the player's menu slots to their end and checks
 * which service calls go out, which signals the player hears and how many references remain. Each
 * test builds a FlowFixture, scripts the dialog steps and then calls the menu slot, which returns
 * once its dialogs have closed. An answer left unscripted stays out until the test passes it to
 * deliver(), which is how late and unasked answers are made. The expected reference counts are the
 * host's one plus one for each status query still unanswered.
 */
#include "DialogAccess.h"
#include "FakeTrovaServices.h"
#include "KeshAccountViewPlugin.h"
#include "ModalScript.h"
#include "TestPluginContext.h"

#include <QDialog>
#include <QLineEdit>
#include <QTest>

#include <utility>

using KeshTest::ServiceAnswer;
using Services = OrbelPlayerX::TrovaServicesInterface;

using KeshTest::Delivery;
using KeshTest::DialogAccess;

// Qt Test keeps row values in QVariant, so a column of type Delivery needs this declaration.
Q_DECLARE_METATYPE(KeshTest::Delivery)

namespace {

// The click is what sends the login. With answers delivered inside the call, the flow may already
// have moved on by the time this returns, so a step that does more afterwards must allow for that.
void logIn(QDialog* login, const QString& email, const QString& password)
{
    DialogAccess::type(login, "EmailInput", email);
    DialogAccess::type(login, "PasswordInput", password);
    DialogAccess::click(login, "LoginButton");
}

} // namespace

// The plug-in with its real presenters and dialogs, the host holding one reference; the player's signals are
// recorded together with the service calls made before each of them.
class FlowFixture : public QObject
{
public:
    FlowFixture()
    {
        // The services are in the context by now, as the member initializers run before this body.
        // The new plug-in starts with one reference, the one the host holds.
        plugin = new OrbelPlayerX::KeshAccountViewPlugin(&context);
        connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasAccepted, this,
                [this] { record("userHasAccepted"); });
        connect(plugin, &OrbelPlayerX::KeshAccountViewPlugin::userHasCanceled, this,
                [this] { record("userHasCanceled"); });
        // Calls made while the plug-in was set up are dropped, so the first recorded event lists
        // only what the flow itself asked for.
        services->clearCalls();
    }

    ~FlowFixture() override
    {
        // Null when a test has already let the plug-in go with releaseHost(); then there is
        // nothing left to answer or release.
        if (plugin) {
            // A status query still out holds a reference of its own; its answer gives it back.
            services->setDelivery(KeshTest::Delivery::InsideCall);
            // With three queries out the count goes 4, 3, 2, 1. The answers have to arrive inside
            // deliver(): a queued one would leave the count as it was, and this loop never returns
            // to the event loop to fetch it.
            while (references() > 1) {
                services->deliver(ServiceAnswer::deviceStatus("", false));
            }
            releaseHost();
        }
        // Objects handed to deleteLater() are destroyed here, while the context and the services
        // still exist; a plain processEvents() would leave them for later.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Gives back the host's reference; the plug-in is not the host's to touch after that.
    void releaseHost() { static_cast<Ulvo::Plugin*>(std::exchange(plugin, nullptr))->release(); }

    // An entry holds the service calls made since the last clearCalls(), in order, with the
    // signal's name at the end. This lets a test check that a call went out before the player was
    // told.
    void record(const char* signal) { events.append(services->calls() + QStringList{signal}); }
    // Needs the host's reference: after releaseHost() the pointer is null and this must not be
    // called.
    int references() const { return static_cast<Ulvo::Plugin*>(plugin)->referenceCount(); }
    // Only the signal names, in the order they came, for tests that do not care which calls
    // preceded them.
    QStringList heard() const
    {
        QStringList answers;
        for (const QStringList& event : events) {
            answers.append(event.last());
        }
        return answers;
    }
    // Lets answers delivered queued or from another thread arrive.
    static void settle()
    {
        // One round may not be enough, since handling an event can post another: an answer that
        // arrives queued may cause a call whose own answer is queued in turn.
        for (int round = 0; round < 3; ++round) {
            QCoreApplication::processEvents();
        }
    }
    // Plays one complete registration up to the accepted login dialog. The status query that
    // follows gets no answer here, so it may stay out and hold its reference. A failing QVERIFY
    // leaves only this function, not the test that called it, so callers check heard() afterwards.
    void registerAs(const QString& email)
    {
        services->script("login", ServiceAnswer::loginComplete());
        services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
        KeshTest::ModalScript script;
        script.on("AccountLogin", [email](QDialog* login) { logIn(login, email, "secret"); });
        QVERIFY(DialogAccess::run(script, [this] { plugin->registerComputerMenuItemSelected(); }));
    }

    // Declared before services, whose initializer uses it; swapping the two would call into a
    // context not yet constructed.
    KeshTest::TestPluginContext context;
    KeshTest::FakeTrovaServices* services = context.addFakeServices();
    // Null once the host has let go, which is also what tells the destructor to skip the release.
    OrbelPlayerX::KeshAccountViewPlugin* plugin = nullptr;
    // One entry for each signal heard, built by record().
    QList<QStringList> events;
};

class tst_AccountFlowControl : public QObject
{
    Q_OBJECT

private slots:
    // Signal arguments that are queued or cross threads can only be copied if Qt knows their
    // types, so this has to run before the first such delivery.
    void initTestCase() { KeshTest::registerServiceMetaTypes(); }
    void completedRegistrationQueriesThenAccepts();
    void canceledRegistrationOnlyTellsThePlayer();
    void registrationCanRunAgain();
    void lateRegistrationRefreshesTheMenuOnly_data() { deliveries(); }
    void lateRegistrationRefreshesTheMenuOnly();
    void lateDeregistrationRefreshesTheMenu_data() { deliveries(); }
    void lateDeregistrationRefreshesTheMenu();
    void repeatedRegistrationsDoNotPileUpConnections();
    void deregisterFlowLeavesTheRegisterFlowAlone_data();
    void deregisterFlowLeavesTheRegisterFlowAlone();
    void unaskedFailureLeavesPendingLoginAlone_data() { deliveries(); }
    void unaskedFailureLeavesPendingLoginAlone();
    void deregistrationEndsWithOneStatusQuery_data();
    void deregistrationEndsWithOneStatusQuery();
    void deregistrationShowsTheServicesEmail_data();
    void deregistrationShowsTheServicesEmail();
    void lastReleaseInsideADialogWaitsForItToClose_data();
    void lastReleaseInsideADialogWaitsForItToClose();

private:
    static void deliveries();
};

// Rows shared by the tests whose result must not depend on when or from which thread an answer
// arrives. The test function has to fetch the column under the name "delivery".
void tst_AccountFlowControl::deliveries()
{
    QTest::addColumn<Delivery>("delivery");
    QTest::newRow("answers inside the call") << Delivery::InsideCall;
    QTest::newRow("answers queued") << Delivery::Queued;
    QTest::newRow("answers from another thread") << Delivery::FromThread;
}

void tst_AccountFlowControl::completedRegistrationQueriesThenAccepts()
{
    FlowFixture host;
    host.services->script("login", ServiceAnswer::loginComplete());
    host.services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());

    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) { logIn(login, "ana@example.com", "secret"); });
    script.start();
    // Calling by name works only while the method stays known to Qt's meta-object system, which
    // the direct calls in the other tests would not notice. Both objects live in this thread, so
    // the call is direct and returns after the flow has ended.
    QMetaObject::invokeMethod(host.plugin, "registerComputerMenuItemSelected");
    QVERIFY2(script.finished(), qPrintable(script.failure()));

    const QStringList calls{"login(ana@example.com,secret)", "registerDesktop(false)", "queryDeviceStatus"};
    // The whole list is compared: exactly one signal, and the status query already sent when it is
    // emitted.
    QCOMPARE(host.events, QList<QStringList>{calls + QStringList{"userHasAccepted"}});
    // The host's reference and the one of the unanswered query; the answer below takes the count
    // from 2 back to 1.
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

    // The entry holds nothing but the signal, so canceling sent no service call at all, not even a
    // status query.
    QCOMPARE(host.events, QList<QStringList>{QStringList{"userHasCanceled"}});
    QCOMPARE(host.references(), 1);
}

void tst_AccountFlowControl::registrationCanRunAgain()
{
    FlowFixture host;
    // One answer of each kind is enough, as only the first of the three flows submits its login
    // dialog.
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

    QCOMPARE(host.heard(), (QStringList{"userHasAccepted", "userHasCanceled", "userHasCanceled"}));
    // Only the completed registration asks for the status; the two canceled flows add nothing to
    // the count.
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 1);
}

// The registration the user walked away from still completes: the menu must follow it, but the player has
// heard how the flow ended already.
void tst_AccountFlowControl::lateRegistrationRefreshesTheMenuOnly()
{
    QFETCH(Delivery, delivery);
    FlowFixture host;
    host.services->setDelivery(delivery);
    // registerDesktop gets no scripted answer, so the request is still out when Escape closes the
    // dialog. The test delivers its answer by hand further down.
    host.services->script("login", ServiceAnswer::loginComplete());
    KeshTest::ModalScript script;
    script.on("AccountLogin", [](QDialog* login) {
        logIn(login, "ana@example.com", "secret");
        DialogAccess::leave(login, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [&] { host.plugin->registerComputerMenuItemSelected(); }));
    host.settle();
    QCOMPARE(host.heard(), QStringList{"userHasCanceled"});
    QCOMPARE(host.services->calls().last(), QString("registerDesktop(false)"));

    host.services->deliver(ServiceAnswer::registerDesktopComplete());
    host.settle();
    QCOMPARE(host.heard(), QStringList{"userHasCanceled"});
    QCOMPARE(host.services->calls().last(), QString("queryDeviceStatus"));
    // The host's reference plus the one held by the query that the late completion caused.
    QCOMPARE(host.references(), 2);

    // Nobody asked for this one.
    host.services->deliver(ServiceAnswer::registerDesktopComplete());
    host.settle();
    // The first completion was the answer to the only registration sent, so a second one must not
    // ask for the status again.
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 1);
    QCOMPARE(host.heard(), QStringList{"userHasCanceled"});
}

// The deregistration the user walked away from still completes, and logs out: the menu must follow it, as
// it follows a late registration. An earlier flow's connection must not make that two status queries.
void tst_AccountFlowControl::lateDeregistrationRefreshesTheMenu()
{
    QFETCH(Delivery, delivery);
    FlowFixture host;
    host.services->setDelivery(delivery);
    host.services->setAccountEmail("ana@example.com");
    // Pressing the deregister button logs in with the typed password first. deregisterDesktop is
    // left unscripted so that it is still out when the dialog closes.
    host.services->script("login", ServiceAnswer::loginComplete());
    KeshTest::ModalScript script;
    // The first flow is canceled at once; it is there only to leave behind whatever connection a
    // finished flow leaves.
    script.on("DeregisterComputer", [](QDialog* dialog) { DialogAccess::leave(dialog, "CancelButton"); })
        .on("DeregisterComputer", [](QDialog* dialog) {
            DialogAccess::type(dialog, "PasswordInput", "secret");
            DialogAccess::click(dialog, "DeregisterButton");
            DialogAccess::leave(dialog, "Escape");
        });
    QVERIFY(DialogAccess::run(script, [&] {
        host.plugin->deregisterComputerMenuItemSelected();
        host.plugin->deregisterComputerMenuItemSelected();
    }));
    host.settle();
    // Each flow asks for the status once when it ends, whether or not its deregistration has been
    // answered. The logout has to wait for that answer.
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 2);
    QVERIFY(host.services->calls().contains("deregisterDesktop"));
    QVERIFY(!host.services->calls().contains("logout"));

    // Starts the list afresh so that the comparison below covers only what the late completion
    // causes, and in which order.
    host.services->clearCalls();
    host.services->deliver(ServiceAnswer::deregisterDesktopComplete());
    host.settle();
    QCOMPARE(host.services->calls(), (QStringList{"logout", "queryDeviceStatus"}));
    // One reference for the host and three for queries: two from the ends of the flows and one
    // from the late completion.
    QCOMPARE(host.references(), 4);

    // Nobody asked for this one.
    host.services->deliver(ServiceAnswer::deregisterDesktopComplete());
    host.settle();
    QCOMPARE(host.services->calls(), (QStringList{"logout", "queryDeviceStatus"}));
    // The deregister flow reports through neither of the player's two signals, even when it
    // completes late.
    QVERIFY(host.events.isEmpty());
}

void tst_AccountFlowControl::repeatedRegistrationsDoNotPileUpConnections()
{
    FlowFixture host;
    KeshTest::ModalScript script;
    const int flows = 3;
    // Each flow gets its own login, registration and status answer and its own dialog step. With
    // the queries answered, none stays out from these three flows.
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

    // A registration may still complete after its flow ended, so the plug-in keeps listening for it, but
    // once: one registration, one status query.
    host.services->script("login", ServiceAnswer::loginComplete());
    KeshTest::ModalScript walkedAway;
    walkedAway.on("AccountLogin", [](QDialog* login) {
        logIn(login, "ana@example.com", "secret");
        DialogAccess::leave(login, "Escape");
    });
    QVERIFY(DialogAccess::run(walkedAway, [&] { host.plugin->registerComputerMenuItemSelected(); }));
    host.services->deliver(ServiceAnswer::registerDesktopComplete());
    // Three flows that completed and one late completion make 4. If flows left extra connections
    // behind, one completion would send several queries and the count would be higher.
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), flows + 1);
    QCOMPARE(host.heard().last(), QString("userHasCanceled"));
}

void tst_AccountFlowControl::deregistrationEndsWithOneStatusQuery_data()
{
    QTest::addColumn<bool>("complete");
    QTest::newRow("deregistered") << true;
    QTest::newRow("canceled") << false;
}

// Completed or canceled, the flow has to end with the same single query, sent last, so that the
// menu is refreshed after anything else the flow did.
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
    // The answer matches the outcome: no e-mail and not registered after a deregistration, the old
    // account still registered after a cancel. Either one gives the query's reference back.
    host.services->deliver(ServiceAnswer::deviceStatus(complete ? "" : "ana@example.com", !complete));
    QCOMPARE(host.references(), 1);
}

void tst_AccountFlowControl::deregistrationShowsTheServicesEmail_data()
{
    QTest::addColumn<QString>("email");
    QTest::newRow("account e-mail") << "ana@example.com";
    QTest::newRow("no e-mail") << "";
}

// The e-mail is asked for before any other call. The user may type one only when the services have
// none; otherwise the field shows theirs and is locked.
void tst_AccountFlowControl::deregistrationShowsTheServicesEmail()
{
    QFETCH(QString, email);

    FlowFixture host;
    host.services->setAccountEmail(email.toStdString());
    QString shown;
    bool editable = false;
    KeshTest::ModalScript script;
    script.on("DeregisterComputer", [&](QDialog* dialog) {
        // The field is read while the dialog is open and compared after the flow, since a failed
        // check inside the lambda would leave only the lambda.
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

// A host may drop its last reference from inside any dialog of the plug-in's, also from a flip or limit
// dialog that a late registration failure opens after its flow ended, outside any menu slot. The plug-in
// must outlive the dialog's modal loop and every call under it, and then go as a last release() makes it go.
void tst_AccountFlowControl::lastReleaseInsideADialogWaitsForItToClose_data()
{
    // An error of 0 marks the two rows whose dialog opens without a refused registration. The
    // other three dialogs are each opened by one refusal, tried during the flow, late and direct,
    // and late and queued, which gives 2 + 3 * 3 = 11 rows.
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<int>("registrationError");
    QTest::addColumn<bool>("late");
    QTest::addColumn<Delivery>("delivery");

    QTest::newRow("login") << "AccountLogin" << 0 << false << Delivery::InsideCall;
    QTest::newRow("deregister") << "DeregisterComputer" << 0 << false << Delivery::InsideCall;
    const QList<QPair<const char*, int>> answers{{"FlipDeviceConfirm", Services::FlipConfirmationNeeded},
                                                 {"FlipDeviceLimitReached", Services::FlipLimitReached},
                                                 {"DeviceLimitReached", Services::DeviceLimitReached}};
    for (const auto& answer : answers) {
        QTest::addRow("%s, during its flow", answer.first)
            << answer.first << answer.second << false << Delivery::InsideCall;
        QTest::addRow("%s, late, answer delivered at once", answer.first)
            << answer.first << answer.second << true << Delivery::InsideCall;
        QTest::addRow("%s, late, answer queued", answer.first)
            << answer.first << answer.second << true << Delivery::Queued;
    }
}

void tst_AccountFlowControl::lastReleaseInsideADialogWaitsForItToClose()
{
    QFETCH(QString, dialog);
    QFETCH(int, registrationError);
    QFETCH(bool, late);
    QFETCH(Delivery, delivery);

    FlowFixture host;
    // Kept for the comparison at the end, because releaseHost() clears the fixture's pointer. It
    // serves only as an address there; the plug-in is gone by then.
    Ulvo::Plugin* const plugin = host.plugin;
    host.services->setAccountEmail("ana@example.com");
    host.services->script("login", ServiceAnswer::loginComplete());
    // The status query is answered at once. Left out, it would hold a reference, and the host's
    // release would not be the last one.
    host.services->script("queryDeviceStatus", ServiceAnswer::deviceStatus("", false));
    const ServiceAnswer refusal = ServiceAnswer::failure(Services::RegisterDesktop, registrationError);
    bool livedOn = false;
    // Runs inside the dialog's modal loop. No notification may have come right after the release,
    // which shows that the plug-in still lives while its own code is on the call stack.
    const auto releaseThenEscape = [&](QDialog* shown) {
        host.releaseHost();
        livedOn = host.context.notifications.isEmpty();
        DialogAccess::leave(shown, "Escape");
    };

    KeshTest::ModalScript script;
    if (registrationError != 0) {
        if (!late) {
            host.services->script("registerDesktop", refusal);
        }
        // The refusal can only follow a submitted login, so this step comes before the one for the
        // dialog under test. In the late rows Escape ends the flow while the registration is still
        // out.
        script.on("AccountLogin", [late](QDialog* login) {
            logIn(login, "ana@example.com", "secret");
            if (late) {
                DialogAccess::leave(login, "Escape");
            }
        });
    }
    // In the late rows the dialog does not open during this run, so its step goes into a script of
    // its own below.
    if (!late) {
        script.on(dialog, releaseThenEscape);
    }
    QVERIFY(DialogAccess::run(script, [&] {
        if (dialog == "DeregisterComputer") {
            host.plugin->deregisterComputerMenuItemSelected();
        } else {
            host.plugin->registerComputerMenuItemSelected();
        }
    }));
    if (late) {
        // Set only now, so that the first flow runs the same way in both kinds of late row.
        host.services->setDelivery(delivery);
        KeshTest::ModalScript lateDialog;
        lateDialog.on(dialog, releaseThenEscape);
        QVERIFY(DialogAccess::run(lateDialog, [&] {
            host.services->deliver(refusal);
            // A queued refusal arrives only while events are processed, so the dialog opens from
            // within this call. It has to be inside run() for the script to handle that dialog.
            host.settle();
        }));
    }
    host.settle();

    QVERIFY(livedOn);
    const QVector<KeshTest::TestPluginContext::Notification> expected{{"aboutToBeDeleted", plugin},
                                                                      {"deleted", plugin}};
    // Exactly these two, once each and in this order: a plug-in deleted twice, or not at all,
    // fails here.
    QCOMPARE(host.context.notifications, expected);
}

// The deregister flow's answers reach the register presenter too, whose login dialog is hidden: the player
// hears nothing during the deregister flow, and the hidden dialog shows nothing of it.
void tst_AccountFlowControl::deregisterFlowLeavesTheRegisterFlowAlone_data()
{
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<int>("error");
    const QList<QPair<const char*, Delivery>> ways{{"inside the call", Delivery::InsideCall},
                                                   {"queued", Delivery::Queued},
                                                   {"from another thread", Delivery::FromThread}};
    for (const auto& way : ways) {
        // The two errors take different paths: after 12 the deregister dialog closes without
        // further input, after 2 it stays open for another try. With three ways of delivery that
        // makes six rows.
        QTest::addRow("login canceled by the services, %s", way.first) << way.second << 12;
        QTest::addRow("wrong password, %s", way.first) << way.second << 2;
    }
}

void tst_AccountFlowControl::deregisterFlowLeavesTheRegisterFlowAlone()
{
    QFETCH(Delivery, delivery);
    QFETCH(int, error);
    FlowFixture host;
    host.services->setDelivery(delivery);
    // A whole registration comes first, so that the register presenter exists and its login dialog
    // is hidden but alive when the deregister flow's failure arrives.
    host.registerAs("ana@example.com");
    QCOMPARE(host.heard(), QStringList{"userHasAccepted"});

    host.services->setAccountEmail("ana@example.com");
    host.services->script("login", ServiceAnswer::failure(Services::Login, error));
    int failuresSeen = 0;
    // With host as the context object the counter runs in this thread even when the signal comes
    // from another, so a plain int will do.
    connect(host.services, &Services::serviceCallComplete, &host, [&failuresSeen] { ++failuresSeen; });
    KeshTest::ModalScript script;
    script.on("DeregisterComputer", [](QDialog* dialog) {
        DialogAccess::type(dialog, "PasswordInput", "wrong");
        DialogAccess::click(dialog, "DeregisterButton");
    });
    if (error != 12) {
        // The dialog is still open after this error and has to be canceled by hand. The condition
        // holds the step back until the failure has arrived; canceling sooner would end the flow
        // before the answer under test came.
        script.on(
            "DeregisterComputer", [](QDialog* dialog) { DialogAccess::leave(dialog, "CancelButton"); },
            [&failuresSeen](QDialog*) { return failuresSeen == 1; });
    }
    QVERIFY(DialogAccess::run(script, [&] { host.plugin->deregisterComputerMenuItemSelected(); }));
    host.settle();

    QCOMPARE(host.heard(), QStringList{"userHasAccepted"});
    // One query from the registration and one from the end of the deregister flow.
    QCOMPARE(host.services->calls().count("queryDeviceStatus"), 2);
    // The dialog still exists after its flow. An empty error label and the result "accepted" show
    // that the later failure neither wrote to it nor closed it again.
    QDialog* login = DialogAccess::dialogNamed("AccountLogin");
    QCOMPARE(DialogAccess::text(login, "ErrorLabel"), QString());
    QCOMPARE(DialogAccess::closedAs(login), QString("accepted"));
}

// While the register flow waits for its login, a failure of a request nobody in it sent changes nothing:
// Submit stays disabled, so no second login can be sent.
void tst_AccountFlowControl::unaskedFailureLeavesPendingLoginAlone()
{
    QFETCH(Delivery, delivery);
    FlowFixture host;
    host.services->setDelivery(delivery);
    int failuresSeen = 0;
    connect(host.services, &Services::serviceCallComplete, &host, [&failuresSeen] { ++failuresSeen; });
    // Starts as true so that the check at the end also fails if the second step never runs.
    bool submitEnabled = true;
    KeshTest::ModalScript script;
    // The login has no scripted answer and stays pending. The failure delivered here belongs to a
    // deregistration, a request this flow never made.
    script.on("AccountLogin", [&host](QDialog* login) {
        logIn(login, "ana@example.com", "secret");
        host.services->deliver(
            ServiceAnswer::failure(Services::DeregisterDesktop, Services::NetworkUnavailable));
    });
    script.on(
        "AccountLogin",
        [&submitEnabled](QDialog* login) {
            // Read after the failure arrived, then clicked anyway: the button must not only look
            // disabled but also send nothing.
            submitEnabled = DialogAccess::isEnabled(login, "LoginButton");
            DialogAccess::click(login, "LoginButton");
            DialogAccess::leave(login, "Escape");
        },
        [&failuresSeen](QDialog*) { return failuresSeen == 1; });
    QVERIFY(DialogAccess::run(script, [&] { host.plugin->registerComputerMenuItemSelected(); }));

    QVERIFY(!submitEnabled);
    // The filter keeps the login calls with their arguments; a second submit would show up as a
    // second entry.
    QCOMPARE(host.services->calls().filter("login("), QStringList{"login(ana@example.com,secret)"});
    QCOMPARE(host.heard(), QStringList{"userHasCanceled"});
}

QTEST_MAIN(tst_AccountFlowControl)
#include "tst_AccountFlowControl.moc"
