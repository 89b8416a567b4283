/*
 * Runs the register presenter against fake services and checks the whole flow: log in, register
 * the computer, and the dialogs for confirming a flip or reaching a limit. A test scripts service
 * answers by method name and queues handlers by dialog name, then calls show() inside
 * DialogAccess::run(). Requests without a scripted answer stay pending until the test calls
 * deliver(). FlowLog puts service calls and the presenter's answers into one ordered list, so most
 * tests end by comparing that list with the expected sequence. The services, presenter and log are
 * built anew in init() and must be taken down in the order cleanup() uses.
 */
#include "DialogAccess.h"
#include "FlowLog.h"
#include "Input.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PresenterChecks.h"
#include "RegisterPresenter.h"
#include "ServiceErrorMessages.h"
#include "UrlRecorder.h"

#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <climits>
#include <memory>

using namespace KeshTest;
using OrbelPlayerX::OSUtilities;
using OrbelPlayerX::PlayerSetup;
using OrbelPlayerX::RegisterPresenter;
using OrbelPlayerX::ServiceErrorMessages;

// Lets a Delivery be held in a QVariant, which addColumn<Delivery>() and QFETCH need. The macro
// has to stand at global scope, outside the namespaces.
Q_DECLARE_METATYPE(KeshTest::Delivery)

namespace {

// Object names of the four dialogs the presenter brings along. They select the dialog a handler
// runs for, and failureMapping() also uses three of them as outcome values.
const QString loginDialog = QStringLiteral("AccountLogin");
const QString flipDialog = QStringLiteral("FlipDeviceConfirm");
const QString flipLimitDialog = QStringLiteral("FlipDeviceLimitReached");
const QString deviceLimitDialog = QStringLiteral("DeviceLimitReached");
// Passed along with scripted failures; tests look for it in the flip and limit dialogs to see that
// the service's text reaches the user.
const std::string detail = "Registered to another account on 3 March 2026.";

void submit(QDialog* dialog, const QString& email = QStringLiteral("a@b.c"),
            const QString& password = QStringLiteral("secret"))
{
    DialogAccess::type(dialog, "EmailInput", email);
    DialogAccess::type(dialog, "PasswordInput", password);
    DialogAccess::click(dialog, "LoginButton");
}

// "enabled", "disabled" or "mixed": the state of the Submit and Cancel buttons.
QString buttons(QDialog* dialog)
{
    // LoginButton is the Submit button. Asking for both at once makes a state where only one of
    // them is disabled show up as "mixed", which no test expects.
    return DialogAccess::buttons(dialog, {"LoginButton", "CancelButton"});
}

} // namespace

// A slot with a matching _data slot runs once per row, with init() and cleanup() around each run.
// A row therefore starts with new services and a new presenter, and rows do not depend on their
// order.
class tst_RegisterPresenter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionFails_data() { PresenterChecks::servicesFailureData(); }
    void constructionFails();
    void loadsServicesAndGivesThemBack();
    void holdsOneServicesReference();

    void showStartsFromClearedForm_data();
    void showStartsFromClearedForm();
    void submit_data();
    void submit();
    void registration_data();
    void registration();
    void twoFlowsInARow();
    void failureMapping_data();
    void failureMapping();
    void flipConfirmed_data();
    void flipConfirmed();
    void confirmedFlipFailsInsideTheCall_data();
    void confirmedFlipFailsInsideTheCall();
    void loginAnsweredWhileFlipLimitShown();
    void flipDeclined_data();
    void flipDeclined();
    void flipLimitEndsWithOk_data();
    void flipLimitEndsWithOk();
    void deviceLimitEndsWithCancel_data();
    void deviceLimitEndsWithCancel();
    void cancelButton_data();
    void cancelButton();
    void closedWhileRequestPending_data();
    void closedWhileRequestPending();
    void lateFlipLimitShowsItsDialog();
    void submitWhileForcedRegistering_data();
    void submitWhileForcedRegistering();
    void failureOfTheOtherFlow_data();
    void failureOfTheOtherFlow();
    void learnMoreLink_data();
    void learnMoreLink();
    void accountPages_data();
    void accountPages();
    void focusAfterFailure_data();
    void focusAfterFailure();
    void whilePending_data();
    void whilePending();
    void waitEnds_data();
    void waitEnds();

private:
    // Enters the flow up to the state `state` names: LoggingIn, Registering, ForcedRegistering.
    void scriptUpTo(ModalScript& script, const QString& state);

    std::unique_ptr<TestPluginContext> context;
    // Borrowed from the context, which hands out a new one in each init(); nothing here deletes
    // it.
    FakeTrovaServices* services = nullptr;
    std::unique_ptr<RegisterPresenter> presenter;
    // The presenter's own dialog, looked up by name. It is valid only while the presenter lives,
    // and the log's watchers read it whenever an answer comes.
    QDialog* login = nullptr;
    // Holds service calls and presenter answers in the order they happened, which two separate
    // signal spies could not show.
    std::unique_ptr<FlowLog> log;
};

void tst_RegisterPresenter::initTestCase()
{
    // Queued and cross-thread signals can carry only argument types known to Qt's meta-type
    // system, and some rows deliver answers in those ways. Once per run is enough.
    registerServiceMetaTypes();
}

void tst_RegisterPresenter::init()
{
    PlayerSetup::reset();
    // The order matters: the services must be in the context before the presenter is constructed,
    // since it takes its reference to them there.
    context = std::make_unique<TestPluginContext>();
    services = context->addFakeServices();
    presenter = std::make_unique<RegisterPresenter>(context.get());
    // Works before any show() because the presenter creates the dialog in its constructor. The
    // watchers below need the pointer set by the time an answer arrives.
    login = DialogAccess::dialogNamed(loginDialog);
    log = std::make_unique<FlowLog>(services);
    // Each answer with how the dialog had been closed by then.
    log->watch(presenter.get(), &RegisterPresenter::ok,
               [this] { return QStringLiteral("ok() [%1]").arg(DialogAccess::closedAs(login)); });
    // The signal and the way the dialog closed are separate facts: Escape gives "canceled()
    // [rejected]", while a device limit gives "canceled() [accepted]".
    log->watch(presenter.get(), &RegisterPresenter::canceled,
               [this] { return QStringLiteral("canceled() [%1]").arg(DialogAccess::closedAs(login)); });
}

void tst_RegisterPresenter::cleanup()
{
    rejectAllModals();
    // The log goes first because it watches both the presenter and the services. The presenter
    // follows, as it still holds a reference to services that came from the context.
    log.reset();
    presenter.reset();
    context.reset();
    // Dialogs are deleted later and not with the presenter, so without this step the next init()
    // could find the old login dialog by name.
    PresenterChecks::flushDeferredDeletions();
    PlayerSetup::reset();
}

// Only queues answers and handlers; nothing happens until the caller runs show(). The number of
// service calls marks the state reached: 1 for LoggingIn, 2 for Registering, 3 for
// ForcedRegistering. Other names are treated like Registering, so Editing must not be passed in.
void tst_RegisterPresenter::scriptUpTo(ModalScript& script, const QString& state)
{
    // In LoggingIn no answer is scripted, which keeps the login pending.
    if (state != QLatin1String("LoggingIn")) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    if (state == QLatin1String("ForcedRegistering")) {
        // A scripted answer serves one call. This one fails registerDesktop(false), and the
        // registerDesktop(true) that follows the confirmation finds none left and stays pending.
        services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop,
                                                                   Services::FlipConfirmationNeeded, detail));
    }
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    if (state == QLatin1String("ForcedRegistering")) {
        // Confirming the flip is what sends the third request, registerDesktop(true).
        script.on(flipDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "RegisterButton"); });
    }
}

void tst_RegisterPresenter::constructionFails()
{
    QFETCH(QString, failure);
    PresenterChecks::constructionFails<RegisterPresenter>(failure);
}

void tst_RegisterPresenter::loadsServicesAndGivesThemBack()
{
    PresenterChecks::loadsServicesAndGivesThemBack<RegisterPresenter>();
}

void tst_RegisterPresenter::holdsOneServicesReference()
{
    // One of the two references belongs to the presenter: the count drops to 1 when it goes. A
    // count that stayed at 2 would mean the services are never given back.
    QCOMPARE(services->referenceCount(), 2);
    log.reset();
    presenter.reset();
    QCOMPARE(services->referenceCount(), 1);
    PresenterChecks::flushDeferredDeletions();
    const QHash<QString, int> counts = PresenterChecks::dialogCounts();
    // The flip and limit dialogs must go along with the login dialog, although the test never
    // showed any of them.
    for (const QString& name : {loginDialog, flipDialog, flipLimitDialog, deviceLimitDialog}) {
        QCOMPARE(counts.value(name), 0);
    }
}

void tst_RegisterPresenter::showStartsFromClearedForm_data()
{
    // Names what happened before the show() under test. All four rows expect the same result:
    // empty fields, no message, enabled buttons.
    QTest::addColumn<QString>("before");
    QTest::newRow("first show") << "nothing";
    QTest::newRow("after a message") << "message";
    QTest::newRow("after closing with login pending") << "login pending";
    QTest::newRow("after a failure outside the flow") << "outside failure";
}

void tst_RegisterPresenter::showStartsFromClearedForm()
{
    QFETCH(QString, before);
    if (before == QLatin1String("outside failure")) {
        // Nothing was asked for, so nothing is written into the hidden dialog.
        services->deliver(ServiceAnswer::failure(Services::Login, Services::WrongPassword));
        // The dialog has not been shown yet, so the label is read straight from the hidden widget.
        QCOMPARE(DialogAccess::text(login, "ErrorLabel"), QString());
    } else if (before != QLatin1String("nothing")) {
        ModalScript earlier;
        // An empty password makes the form refuse the input and show a message. With a password
        // the login is sent but not answered, so Escape leaves a request pending and the buttons
        // disabled behind it.
        earlier.on(loginDialog, [&](QDialog* dialog) {
            ::submit(dialog, QStringLiteral("a@b.c"),
                     before == QLatin1String("message") ? QString() : QStringLiteral("secret"));
            DialogAccess::leave(dialog, "Escape");
        });
        QVERIFY(DialogAccess::run(earlier, [this] { presenter->show(); }));
    }
    // The expected values are empty strings, so the variables start with other text: a handler
    // that never ran then fails the comparison. The button state needs no such start, as "enabled"
    // is expected.
    QString email = QStringLiteral("unread");
    QString password = QStringLiteral("unread");
    QString error = QStringLiteral("unread");
    QString enabled;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        email = DialogAccess::widget<QLineEdit>(dialog, "EmailInput")->text();
        password = DialogAccess::widget<QLineEdit>(dialog, "PasswordInput")->text();
        error = DialogAccess::text(dialog, "ErrorLabel");
        enabled = buttons(dialog);
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(email, QString());
    QCOMPARE(password, QString());
    QCOMPARE(error, QString());
    // Matters most after a close with the login pending: that login is still unanswered, yet the
    // new form has to accept input.
    QCOMPARE(enabled, QStringLiteral("enabled"));
}

// An empty calls list means that the input was refused in the form, before any request. Such rows
// keep the buttons enabled so the user can correct the fields, while a sent login disables them.
void tst_RegisterPresenter::submit_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("buttons");
    // Error messages are expected in red markup, while the "Logging in..." line below is plain
    // text.
    const QString invalid = DialogAccess::inRed(ServiceErrorMessages::invalidValuesMessage());
    // The message is cleared; while the request is pending the line tells of it.
    const QString loggingIn = QStringLiteral("Logging in...");
    QTest::newRow("empty e-mail") << ""
                                  << "secret" << QStringList() << invalid << "enabled";
    QTest::newRow("empty password") << "a@b.c"
                                    << "" << QStringList() << invalid << "enabled";
    QTest::newRow("both empty") << ""
                                << "" << QStringList() << invalid << "enabled";
    QTest::newRow("both filled") << "a@b.c"
                                 << "secret" << QStringList{"login(a@b.c,secret)"} << loggingIn << "disabled";
    // Only a truly empty field is refused. Two spaces and one space go out as they are, giving
    // "login(  , )".
    QTest::newRow("spaces count as filled") << "  "
                                            << " " << QStringList{"login(  , )"} << loggingIn << "disabled";
    QTest::newRow("passed on untrimmed")
        << " a@b.c "
        << "pass word " << QStringList{"login( a@b.c ,pass word )"} << loggingIn << "disabled";
    // The text crosses between QString and the service's strings, so characters outside ASCII show
    // whether the encoding survives the way there.
    QTest::newRow("non-ASCII") << "jörg@b.c"
                               << "grüß" << QStringList{"login(jörg@b.c,grüß)"} << loggingIn << "disabled";
}

void tst_RegisterPresenter::submit()
{
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QStringList, calls);
    QFETCH(QString, error);
    QFETCH(QString, buttons);
    QString shownError;
    QString shownButtons;
    ModalScript script;
    // No answer is scripted, so a login that was sent is still pending when the label and buttons
    // are read. Escape then ends the modal loop, which would otherwise keep running.
    script.on(loginDialog, [&](QDialog* dialog) {
        ::submit(dialog, email, password);
        shownError = DialogAccess::text(dialog, "ErrorLabel");
        // The fetched column named buttons hides the helper, hence the ::.
        shownButtons = ::buttons(dialog);
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // calls() lists the requests alone. The canceled() caused by Escape would appear only in the
    // log.
    QCOMPARE(services->calls(), calls);
    QCOMPARE(shownError, error);
    QCOMPARE(shownButtons, buttons);
}

void tst_RegisterPresenter::registration_data()
{
    // Also used by flipConfirmed_data(). The three ways differ in when the answer comes: before
    // the request returns to the presenter, on a later turn of the event loop, or from a thread
    // other than the dialog's.
    QTest::addColumn<Delivery>("delivery");
    QTest::newRow("answers inside the call") << Delivery::InsideCall;
    QTest::newRow("answers queued") << Delivery::Queued;
    QTest::newRow("answers from another thread") << Delivery::FromThread;
}

void tst_RegisterPresenter::registration()
{
    QFETCH(Delivery, delivery);
    services->setDelivery(delivery);
    services->script("login", ServiceAnswer::loginComplete());
    services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
    ModalScript script;
    // The handler only submits. The presenter has to close the dialog itself when the registration
    // completes, which the log shows as "ok() [accepted]".
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // The sequence is the same for the three deliveries, so the timing of an answer must not
    // change the flow.
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "ok() [accepted]"}));
}

void tst_RegisterPresenter::twoFlowsInARow()
{
    // The presenter and its services live through both rounds. Answers and handlers are used up by
    // a round, so they are queued again for the second.
    for (int flow = 0; flow < 2; ++flow) {
        services->script("login", ServiceAnswer::loginComplete());
        services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
        ModalScript script;
        script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
        QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    }
    const QStringList oneFlow{"login(a@b.c,secret)", "registerDesktop(false)", "ok() [accepted]"};
    // Anything left over from the first round, such as a request still counted as pending, would
    // change the second half of the list: a missing registerDesktop(false) or an extra ok().
    QCOMPARE(log->events(), oneFlow + oneFlow);
}

// What each failure report does to a flow waiting for `login` or for `registerDesktop`. A message leaves the
// dialog open, which the test then closes with Escape. A failure of a request the flow is not waiting for
// (another type, or the other of the two requests) is ignored: no message, the buttons stay disabled and the
// request waited for goes on.
void tst_RegisterPresenter::failureMapping_data()
{
    // The outcome is "message", "ignored", "closed" or the name of the dialog expected next, and
    // failureMapping() picks its handlers by it. The loops make 16 + 16 + 4 * 16 + 2 * 3 = 102
    // rows.
    QTest::addColumn<QString>("awaiting");
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("outcome");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("events");
    const QString network = ServiceErrorMessages::networkTroubleMessage();
    const QStringList loggingIn{"login(a@b.c,secret)"};
    const QStringList registering{"login(a@b.c,secret)", "registerDesktop(false)"};
    const QStringList escaped{"canceled() [rejected]"};
    // The run from 0 to 13 is joined by -1 and INT_MAX, so that a number far outside it also has
    // to end in a defined outcome.
    const QVector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1, INT_MAX};

    for (int error : values) {
        // addRow() returns the row, so the first three columns are filled here and the other three
        // below. They must come in the order in which the columns were added.
        QTestData& row = QTest::addRow("login, error %d", error) << "login" << int(Services::Login) << error;
        // A canceled request closes the dialog without a message. The events equal those of a
        // user's Escape, but no Escape is queued for "closed", so the presenter has to do the
        // closing.
        if (error == Services::RequestCanceled) {
            row << "closed" << QString() << loggingIn + escaped;
        } else {
            row << "message" << ServiceErrorMessages::forLoginFailure(Services::TrovaServicesError(error))
                << loggingIn + escaped;
        }
    }
    for (int error : values) {
        QTestData& row = QTest::addRow("registerDesktop, error %d", error)
                         << "registerDesktop" << int(Services::RegisterDesktop) << error;
        // The named errors differ in how they end. A flip confirmation left with Escape logs out
        // and cancels, a flip limit logs out and still ends with ok(), and a device limit cancels
        // without logging out.
        switch (error) {
        case Services::FlipConfirmationNeeded:
            row << flipDialog << QString() << registering + QStringList{"logout"} + escaped;
            break;
        case Services::FlipLimitReached:
            row << flipLimitDialog << QString() << registering + QStringList{"logout", "ok() [accepted]"};
            break;
        case Services::DeviceLimitReached:
            row << deviceLimitDialog << QString() << registering + QStringList{"canceled() [accepted]"};
            break;
        case Services::RequestCanceled:
            row << "closed" << QString() << registering + escaped;
            break;
        // Once the login has succeeded, the remaining errors all give the network message, even
        // WrongPassword, which would blame the credentials if it came from the login.
        default:
            row << "message" << network << registering + escaped;
            break;
        }
    }
    // RegisterDesktop is among these types because its failure means nothing while the flow still
    // waits for the login.
    for (int serviceType : {Services::Logout, Services::QueryDeviceStatus, Services::RegisterDesktop,
                            Services::DeregisterDesktop}) {
        for (int error : values) {
            QTest::addRow("waiting for login, type %d, error %d", serviceType, error)
                << "login" << serviceType << error << "ignored" << QString() << loggingIn + escaped;
        }
    }
    // The mirrored case: the login is already answered, so a late failure of it must not disturb
    // the registration.
    for (int serviceType : {Services::Login, Services::DeregisterDesktop}) {
        for (int error : {Services::WrongPassword, Services::NotRegistered, Services::RequestCanceled}) {
            QTest::addRow("waiting for registerDesktop, type %d, error %d", serviceType, error)
                << "registerDesktop" << serviceType << error << "ignored" << QString()
                << registering + escaped;
        }
    }
}

void tst_RegisterPresenter::failureMapping()
{
    QFETCH(QString, awaiting);
    QFETCH(int, serviceType);
    QFETCH(int, error);
    QFETCH(QString, outcome);
    QFETCH(QString, message);
    QFETCH(QStringList, events);
    const auto type = static_cast<Services::TrovaServiceType>(serviceType);
    // The login must be answered before ::submit returns, because the handler then delivers a
    // failure for the registration that should already be waiting.
    if (awaiting == QLatin1String("registerDesktop")) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    // In these two cases the login dialog is still up after the failure, so the test has to read
    // and close it.
    const bool staysOpen = outcome == QLatin1String("message") || outcome == QLatin1String("ignored");
    QString shownError = QStringLiteral("unread");
    QString shownDetail = QStringLiteral("unread");
    QString enabled;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        ::submit(dialog);
        // Delivered by hand and not scripted, so that a row can report a failure for a type other
        // than the one requested.
        services->deliver(ServiceAnswer::failure(type, error, detail));
    });
    if (staysOpen) {
        // A second handler for the same dialog takes its turn after the one that submitted.
        // Reading here shows the state after the failure has been dealt with.
        script.on(loginDialog, [&](QDialog* dialog) {
            shownError = DialogAccess::text(dialog, "ErrorLabel");
            enabled = buttons(dialog);
            DialogAccess::leave(dialog, "Escape");
        });
    } else if (outcome != QLatin1String("closed")) {
        script.on(outcome, [&](QDialog* dialog) {
            // The device-limit dialog shows the service's text in AccountEmail, the two flip
            // dialogs in DateLabel.
            const QString detailLabel = outcome == deviceLimitDialog ? "AccountEmail" : "DateLabel";
            shownDetail = DialogAccess::text(dialog, detailLabel);
            DialogAccess::leave(dialog, "Escape");
        });
    }
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(log->events(), events);
    if (staysOpen) {
        // An answer it does not wait for leaves the request pending.
        QCOMPARE(shownError, outcome == QLatin1String("ignored") ? QStringLiteral("Logging in...")
                                                                 : DialogAccess::inRed(message));
        // Enabled buttons after a message let the user try again. Disabled ones after an ignored
        // failure show that the original request is still awaited.
        QCOMPARE(enabled, outcome == QLatin1String("message") ? QStringLiteral("enabled")
                                                              : QStringLiteral("disabled"));
    } else if (outcome != QLatin1String("closed")) {
        QVERIFY2(shownDetail.contains(QString::fromStdString(detail)), qPrintable(shownDetail));
    }
}

void tst_RegisterPresenter::flipConfirmed_data()
{
    // Same three rows as registration(): a confirmed flip must also not depend on when the answers
    // come.
    registration_data();
}

void tst_RegisterPresenter::flipConfirmed()
{
    QFETCH(Delivery, delivery);
    services->setDelivery(delivery);
    services->script("login", ServiceAnswer::loginComplete());
    // Answers for a method are used in the order they were scripted: this failure goes to
    // registerDesktop(false), the success below to registerDesktop(true).
    services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop,
                                                               Services::FlipConfirmationNeeded, detail));
    services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
    QString shownDetail;
    ModalScript script;
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    script.on(flipDialog, [&](QDialog* dialog) {
        shownDetail = DialogAccess::text(dialog, "DateLabel");
        DialogAccess::leave(dialog, "RegisterButton");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // An exact comparison, unlike that for the limit dialogs, since DateLabel in the confirm
    // dialog holds the service's text and nothing else.
    QCOMPARE(shownDetail, QString::fromStdString(detail));
    QCOMPARE(log->events(), (QStringList{"login(a@b.c,secret)", "registerDesktop(false)",
                                         "registerDesktop(true)", "ok() [accepted]"}));
}

// The flip confirm dialog's answer comes while its modal loop still runs; a registration failing inside
// that call shows its dialog once the flip confirm dialog has closed, so the flip confirm dialog can be
// shown a second time.
void tst_RegisterPresenter::confirmedFlipFailsInsideTheCall_data()
{
    // The ending column holds the events after the first registerDesktop(true). In the first row
    // the flip is confirmed twice, so the full list is login, registerDesktop(false),
    // registerDesktop(true), registerDesktop(true), ok().
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QStringList>("ending");
    QTest::newRow("flip needs confirming again")
        << int(Services::FlipConfirmationNeeded) << flipDialog << "RegisterButton"
        << QStringList{"registerDesktop(true)", "ok() [accepted]"};
    QTest::newRow("flip limit") << int(Services::FlipLimitReached) << flipLimitDialog << "OKButton"
                                << QStringList{"logout", "ok() [accepted]"};
    QTest::newRow("device limit") << int(Services::DeviceLimitReached) << deviceLimitDialog << "CancelButton"
                                  << QStringList{"canceled() [accepted]"};
}

void tst_RegisterPresenter::confirmedFlipFailsInsideTheCall()
{
    QFETCH(int, error);
    QFETCH(QString, dialog);
    QFETCH(QString, button);
    QFETCH(QStringList, ending);
    services->script("login", ServiceAnswer::loginComplete());
    services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop,
                                                               Services::FlipConfirmationNeeded, detail));
    services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop, error, detail));
    // Used only when the flip is confirmed a second time. In the two limit rows no third
    // registration is sent and this answer stays unused.
    services->script("registerDesktop", ServiceAnswer::registerDesktopComplete());
    ModalScript script;
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    script.on(flipDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "RegisterButton"); });
    // In the first row this names the flip confirm dialog again, so two handlers are queued for it
    // and each serves one showing.
    script.on(dialog, [&](QDialog* shown) { DialogAccess::leave(shown, button); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(
        log->events(),
        (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "registerDesktop(true)"} + ending));
}

// While the flip-limit dialog of a forced registration is open, the login the user sent meanwhile is
// answered: the registration that failed already stands for it, and no second one opens a second dialog.
void tst_RegisterPresenter::loginAnsweredWhileFlipLimitShown()
{
    // The steps are tied to the number of calls made so far: at 3 the repeated registration is
    // pending and a second login is sent, at 4 that registration fails, and the login is answered
    // under the open limit dialog.
    ModalScript script;
    scriptUpTo(script, QStringLiteral("ForcedRegistering"));
    // The condition holds this handler back until registerDesktop(true) is out. Without it, the
    // second submit could run at an earlier stage of the flow.
    script.on(
        loginDialog,
        [](QDialog* dialog) { ::submit(dialog, QStringLiteral("c@d.e"), QStringLiteral("other")); },
        [this](QDialog*) { return services->calls().size() == 3; });
    script.on(
        loginDialog,
        [this](QDialog*) {
            services->deliver(
                ServiceAnswer::failure(Services::RegisterDesktop, Services::FlipLimitReached, detail));
        },
        [this](QDialog*) { return services->calls().size() == 4; });
    script.on(flipLimitDialog, [this](QDialog* dialog) {
        // A trap for a wrong second registration: if the login's answer started one, it would fail
        // with the flip limit too, adding a registerDesktop(false) to the log and asking for
        // another dialog.
        services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop,
                                                                   Services::FlipLimitReached, detail));
        // Must come before leave(), since the point is an answer that arrives while the limit
        // dialog is still open.
        services->deliver(ServiceAnswer::loginComplete());
        DialogAccess::leave(dialog, "OKButton");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // Four requests, then one logout and one ok(): the answer to the second login adds nothing to
    // the log.
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "registerDesktop(true)",
                          "login(c@d.e,other)", "logout", "ok() [accepted]"}));
}

void tst_RegisterPresenter::flipDeclined_data()
{
    // The three ways must give the same log, so a flip counts as confirmed only through
    // RegisterButton.
    QTest::addColumn<QString>("way");
    QTest::newRow("Cancel") << "CancelButton";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window close") << "close button";
}

void tst_RegisterPresenter::flipDeclined()
{
    QFETCH(QString, way);
    services->script("login", ServiceAnswer::loginComplete());
    services->script("registerDesktop", ServiceAnswer::failure(Services::RegisterDesktop,
                                                               Services::FlipConfirmationNeeded, detail));
    ModalScript script;
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    script.on(flipDialog, [&](QDialog* dialog) { DialogAccess::leave(dialog, way); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // The login had already succeeded when the flip was declined, so it is undone with logout
    // before canceled() is emitted.
    QCOMPARE(log->events(), (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "logout",
                                         "canceled() [rejected]"}));
}

void tst_RegisterPresenter::flipLimitEndsWithOk_data()
{
    // The limit dialog has no way to cancel: Escape and closing the window count as OK.
    QTest::addColumn<QString>("way");
    QTest::newRow("OK") << "OKButton";
    QTest::newRow("Escape") << "Escape";
    QTest::newRow("window close") << "close button";
}

void tst_RegisterPresenter::flipLimitEndsWithOk()
{
    QFETCH(QString, way);
    services->script("login", ServiceAnswer::loginComplete());
    services->script("registerDesktop",
                     ServiceAnswer::failure(Services::RegisterDesktop, Services::FlipLimitReached, detail));
    ModalScript script;
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    script.on(flipLimitDialog, [&](QDialog* dialog) { DialogAccess::leave(dialog, way); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // ok() comes although no registration succeeded, so it does not by itself mean that the
    // computer is registered. The logout comes first, so whoever reacts to ok() finds the user
    // logged out.
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "logout", "ok() [accepted]"}));
}

void tst_RegisterPresenter::deviceLimitEndsWithCancel_data()
{
    // The flag tells whether the web page is opened. The flow ends the same way in all four rows,
    // including the one that opens it.
    QTest::addColumn<QString>("way");
    QTest::addColumn<bool>("managerOpened");
    QTest::newRow("web account manager") << "OpenDeviceManagerButton" << true;
    QTest::newRow("Cancel") << "CancelButton" << false;
    QTest::newRow("Escape") << "Escape" << false;
    QTest::newRow("window close") << "close button" << false;
}

void tst_RegisterPresenter::deviceLimitEndsWithCancel()
{
    QFETCH(QString, way);
    QFETCH(bool, managerOpened);
    // The address carries a query, so the comparison at the end also shows that it is opened just
    // as configured.
    const QString manager = QStringLiteral("https://account.orbel.example/devices/?from=register");
    PlayerSetup::setConfigValue(OSUtilities::WebDeviceManagerUrl, manager);
    // Has to exist before show() runs, so that the page opened from inside the dialog is recorded.
    UrlRecorder pages;
    services->script("login", ServiceAnswer::loginComplete());
    services->script("registerDesktop",
                     ServiceAnswer::failure(Services::RegisterDesktop, Services::DeviceLimitReached, detail));
    ModalScript script;
    script.on(loginDialog, [](QDialog* dialog) { ::submit(dialog); });
    script.on(deviceLimitDialog, [&](QDialog* dialog) { DialogAccess::leave(dialog, way); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // Unlike the flip outcomes there is no logout here, and the login dialog closes as accepted
    // although the answer is canceled().
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "canceled() [accepted]"}));
    QCOMPARE(pages.addresses(), managerOpened ? QStringList{manager} : QStringList());
}

// LoggingIn and Registering have no rows because the Cancel button is disabled in them.
// ForcedRegistering has one, as the buttons are enabled there while a request is pending.
void tst_RegisterPresenter::cancelButton_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("events");
    QTest::newRow("Editing") << "Editing" << QStringList{"canceled() [rejected]"};
    QTest::newRow("ForcedRegistering") << "ForcedRegistering"
                                       << QStringList{"login(a@b.c,secret)", "registerDesktop(false)",
                                                      "registerDesktop(true)", "canceled() [rejected]"};
}

void tst_RegisterPresenter::cancelButton()
{
    QFETCH(QString, state);
    QFETCH(QStringList, events);
    ModalScript script;
    // Editing skips scriptUpTo(), which would submit the form: Cancel is then the first thing to
    // happen, and the log holds canceled() alone.
    if (state == QLatin1String("ForcedRegistering")) {
        scriptUpTo(script, state);
    }
    script.on(loginDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "CancelButton"); });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(log->events(), events);
}

// The flow ends at once; the request still runs and its late answers are handled on the hidden dialog.
void tst_RegisterPresenter::closedWhileRequestPending_data()
{
    // The pending column lists the answers delivered after the dialog has closed; the events
    // column includes what they still set off.
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("pending");
    QTest::addColumn<QStringList>("events");
    const QStringList registered{"ok() [accepted]"};
    const QStringList closed{"canceled() [rejected]"};
    const QStringList answers{"loginComplete", "registerDesktopComplete"};
    for (const char* way : {"Escape", "close button"}) {
        // The late login answer still starts a registration, so the log reads login, canceled(),
        // registerDesktop(false), ok(). One show() can therefore give both answers, first
        // canceled() and later ok().
        QTest::addRow("LoggingIn, %s", way) << "LoggingIn" << way << answers
                                            << QStringList{"login(a@b.c,secret)"} + closed +
                                                   QStringList{"registerDesktop(false)"} + registered;
        QTest::addRow("Registering, %s", way)
            << "Registering" << way << QStringList{"registerDesktopComplete"}
            << QStringList{"login(a@b.c,secret)", "registerDesktop(false)"} + closed + registered;
        QTest::addRow("ForcedRegistering, %s", way)
            << "ForcedRegistering" << way << QStringList{"registerDesktopComplete"}
            << QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "registerDesktop(true)"} +
                   closed + registered;
    }
}

void tst_RegisterPresenter::closedWhileRequestPending()
{
    QFETCH(QString, state);
    QFETCH(QString, way);
    QFETCH(QStringList, pending);
    QFETCH(QStringList, events);
    // The number of service calls made once the state is reached; it must agree with what
    // scriptUpTo() sets up.
    const int requests = state == QLatin1String("LoggingIn")     ? 1
                         : state == QLatin1String("Registering") ? 2
                                                                 : 3;
    ModalScript script;
    scriptUpTo(script, state);
    // The condition waits until the state is really reached. In ForcedRegistering only the call
    // count can tell, because the buttons are enabled there; in the other two they must be
    // disabled as well.
    script.on(
        loginDialog, [&](QDialog* dialog) { DialogAccess::leave(dialog, way); },
        [&](QDialog* dialog) {
            return services->calls().size() == requests && (state == QLatin1String("ForcedRegistering") ||
                                                            buttons(dialog) == QLatin1String("disabled"));
        });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    // Checked before the late answers are delivered: the cancel must be reported at the close and
    // not wait for the request to finish.
    QCOMPARE(log->count("canceled() [rejected]"), 1);
    // These are delivered with no modal loop running, so the presenter handles them on a hidden
    // dialog. In the LoggingIn rows the order matters, as the registration exists only once the
    // login is answered.
    for (const QString& answer : pending) {
        services->deliver(answer == QLatin1String("loginComplete")
                              ? ServiceAnswer::loginComplete()
                              : ServiceAnswer::registerDesktopComplete());
    }
    QCOMPARE(log->events(), events);
}

// A registration that fails with the flip limit after the user left the flow still tells the user, and its
// dialog's answer ends as it would have in the flow: logged out, and ok() for the menu to follow.
void tst_RegisterPresenter::lateFlipLimitShowsItsDialog()
{
    ModalScript script;
    scriptUpTo(script, QStringLiteral("Registering"));
    // Two calls mean that the registration has been sent. An Escape before that would leave the
    // flow in LoggingIn instead.
    script.on(
        loginDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "Escape"); },
        [this](QDialog*) { return services->calls().size() == 2; });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QString shownDetail;
    ModalScript late;
    // The first run is over, so the dialog to come needs a script of its own.
    late.on(flipLimitDialog, [&](QDialog* dialog) {
        shownDetail = DialogAccess::text(dialog, "DateLabel");
        DialogAccess::leave(dialog, "OKButton");
    });
    // The delivery itself brings up the limit dialog, so it has to happen inside run(), where the
    // handler can answer it.
    QVERIFY(DialogAccess::run(late, [this] {
        services->deliver(
            ServiceAnswer::failure(Services::RegisterDesktop, Services::FlipLimitReached, detail));
    }));
    QVERIFY2(shownDetail.contains(QString::fromStdString(detail)), qPrintable(shownDetail));
    QCOMPARE(log->events(), (QStringList{"login(a@b.c,secret)", "registerDesktop(false)",
                                         "canceled() [rejected]", "logout", "ok() [accepted]"}));
}

// In ForcedRegistering the buttons are enabled, so a new login can start while registerDesktop(true) is
// pending. One registration makes one ok().
void tst_RegisterPresenter::submitWhileForcedRegistering_data()
{
    // Both rows start from the same four calls and differ only in the order of the answers. The
    // second row delivers registerDesktopComplete twice, and the repeat must not cause a second
    // ok().
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("events");
    const QStringList start{"login(a@b.c,secret)", "registerDesktop(false)", "registerDesktop(true)",
                            "login(c@d.e,other)"};
    // ok() is emitted while the new login is still pending. When that login is answered, no
    // registration is under way, so a new registerDesktop(false) is sent; it stays unanswered
    // here.
    QTest::newRow("registration answered first")
        << QStringList{"registerDesktopComplete", "loginComplete"}
        << start + QStringList{"ok() [accepted]", "registerDesktop(false)"};
    // The registration under way answers for the new login too.
    QTest::newRow("login answered first")
        << QStringList{"loginComplete", "registerDesktopComplete", "registerDesktopComplete"}
        << start + QStringList{"ok() [accepted]"};
}

void tst_RegisterPresenter::submitWhileForcedRegistering()
{
    QFETCH(QStringList, answers);
    QFETCH(QStringList, events);
    QString enabled;
    ModalScript script;
    scriptUpTo(script, QStringLiteral("ForcedRegistering"));
    // Waits for the third call, registerDesktop(true). The submit in this handler makes the
    // fourth, which releases the next one.
    script.on(
        loginDialog,
        [&](QDialog* dialog) {
            // Read before the second submit, because sending a login disables the buttons.
            enabled = buttons(dialog);
            ::submit(dialog, QStringLiteral("c@d.e"), QStringLiteral("other"));
        },
        [this](QDialog*) { return services->calls().size() == 3; });
    script.on(
        loginDialog,
        [&](QDialog*) {
            // The answers are delivered back to back in one handler. No leave() is needed, as ok()
            // closes the dialog along the way.
            for (const QString& answer : answers) {
                services->deliver(answer == QLatin1String("loginComplete")
                                      ? ServiceAnswer::loginComplete()
                                      : ServiceAnswer::registerDesktopComplete());
            }
        },
        [this](QDialog*) { return services->calls().size() == 4; });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(enabled, QStringLiteral("enabled"));
    QCOMPARE(log->events(), events);
}

// The deregister flow's failures reach this presenter too, and change nothing: the pending login goes on.
void tst_RegisterPresenter::failureOfTheOtherFlow_data()
{
    // Three errors stand for the different reactions they would cause in the flow's own requests;
    // from the other flow none of them may have an effect.
    QTest::addColumn<int>("error");
    for (int error : {Services::WrongPassword, Services::NotRegistered, Services::RequestCanceled}) {
        QTest::addRow("deregisterDesktop, error %d", error) << error;
    }
}

void tst_RegisterPresenter::failureOfTheOtherFlow()
{
    QFETCH(int, error);
    QString enabled;
    bool stayedOpen = false;
    QString shownError;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        ::submit(dialog);
        services->deliver(ServiceAnswer::failure(Services::DeregisterDesktop, error));
        // Read between the foreign failure and the real answers, since those close the dialog.
        enabled = buttons(dialog);
        stayedOpen = dialog->isVisible();
        shownError = DialogAccess::text(dialog, "ErrorLabel");
        // Finishing the flow is the actual proof: if the failure had ended the wait for the login,
        // these answers would not lead to registerDesktop(false) and then ok().
        services->deliver(ServiceAnswer::loginComplete());
        services->deliver(ServiceAnswer::registerDesktopComplete());
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(enabled, QStringLiteral("disabled"));
    QVERIFY(stayedOpen);
    QCOMPARE(shownError, QStringLiteral("Logging in..."));
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "registerDesktop(false)", "ok() [accepted]"}));
}

void tst_RegisterPresenter::learnMoreLink_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("pages");
    // The language-adjusted root and the page's path meet with exactly one slash.
    QTest::newRow("about_vod") << "about_vod"
                               << "en-us"
                               << QStringList{"https://" ORBEL_WEB_HOST
                                              "/en-us/movies/register-your-device/"};
    QTest::newRow("about_vod, fr-ca")
        << "about_vod"
        << "fr-ca" << QStringList{"https://" ORBEL_WEB_HOST "/fr-ca/movies/register-your-device/"};
    QTest::newRow("about_vod, no language")
        << "about_vod"
        << "" << QStringList{"https://" ORBEL_WEB_HOST "/movies/register-your-device/"};
    // The name must match exactly, so a capital or a trailing space opens nothing. learn_more
    // belongs to the flip-limit dialog and is unknown here.
    for (const char* unknown : {"About_vod", "about_vod ", "learn_more", ""}) {
        QTest::addRow("unknown \"%s\"", unknown) << unknown << "en-us" << QStringList();
    }
}

void tst_RegisterPresenter::learnMoreLink()
{
    QFETCH(QString, link);
    QFETCH(QString, language);
    QFETCH(QStringList, pages);
    // Set before show(), so the language is in place when the link is followed.
    QVERIFY(PlayerSetup::setLanguageCode(language));
    UrlRecorder recorder;
    bool clicked = true;
    bool stayedOpen = false;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        auto* label = DialogAccess::widget<QLabel>(dialog, "LearnMoreLink");
        // Unknown names are passed in through the signal itself, which needs no matching anchor in
        // the label. In those rows clicked keeps its starting value.
        if (pages.isEmpty()) {
            emit label->linkActivated(link);
        } else {
            clicked = clickLink(label, link);
        }
        // Read before Escape closes the dialog: following a link must not end the flow.
        stayedOpen = dialog->isVisible();
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QVERIFY(clicked);
    QVERIFY(stayedOpen);
    QCOMPARE(recorder.addresses(), pages);
    // Opening the page is all a link does; no login or other request may go out with it.
    QCOMPARE(services->calls(), QStringList());
}

void tst_RegisterPresenter::accountPages_data()
{
    QTest::addColumn<QString>("button");
    // The configuration key whose address the button should open. It is stored as an int, and
    // accountPages() compares it with the enumerator to pick the expected page.
    QTest::addColumn<int>("key");
    QTest::newRow("create account") << "CreateAccountButton" << int(OSUtilities::CreateAccountUrl);
    QTest::newRow("forgot password") << "ForgotPasswordButton" << int(OSUtilities::ForgotPasswordUrl);
}

void tst_RegisterPresenter::accountPages()
{
    QFETCH(QString, button);
    QFETCH(int, key);
    // Opened as configured: no language code, nothing normalised away.
    const QString create = QStringLiteral("https://account.orbel.example/create/?from=player&lang=de");
    // Differs from the other address, so a button that opens the wrong page is noticed.
    const QString forgot = QStringLiteral("https://account.orbel.example/forgot/?from=player");
    // Both addresses are set in both rows. If only the expected one were set, a mix-up could pass
    // for a missing setting.
    PlayerSetup::setConfigValue(OSUtilities::CreateAccountUrl, create);
    PlayerSetup::setConfigValue(OSUtilities::ForgotPasswordUrl, forgot);
    UrlRecorder recorder;
    bool stayedOpen = false;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        DialogAccess::click(dialog, button);
        stayedOpen = dialog->isVisible();
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QVERIFY(stayedOpen);
    // Exactly one address is expected, so a click that opened the page twice would fail too.
    QCOMPARE(recorder.addresses(), QStringList{key == OSUtilities::CreateAccountUrl ? create : forgot});
}

void tst_RegisterPresenter::focusAfterFailure_data()
{
    // The focus column has the form "widget [selected]: message", where the mark says that the
    // widget's text is selected. The first two columns are the type and error of the failure to
    // deliver.
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("focus");
    const QString mismatch = ServiceErrorMessages::credentialsMismatchMessage();
    const QString invalid = ServiceErrorMessages::invalidValuesMessage();
    // simplified() turns runs of whitespace into single spaces, as the message appears in the
    // one-line text it is compared with.
    const QString retry =
        QStringLiteral("LoginButton: ") + ServiceErrorMessages::networkTroubleMessage().simplified();
    // Marks the rows in which no failure is delivered: the message comes from the form's own check
    // for empty fields.
    const int none = -1;

    // When the values were refused, the focus goes to the password with its text selected, so that
    // typing replaces it. This holds even if the e-mail was the wrong one.
    QTest::newRow("wrong password") << 1 << 2 << "a@b.c"
                                    << "secret"
                                    << "PasswordInput [selected]: " + mismatch;
    QTest::newRow("unknown account") << 1 << 3 << "a@b.c"
                                     << "secret"
                                     << "PasswordInput [selected]: " + mismatch;
    QTest::newRow("values refused") << 1 << 0 << "a@b.c"
                                    << "secret"
                                    << "PasswordInput [selected]: " + invalid;
    // With network or server trouble there is nothing to correct in the fields, so the focus goes
    // to Submit, ready for another try.
    QTest::newRow("no network at login") << 1 << 4 << "a@b.c"
                                         << "secret" << retry;
    QTest::newRow("server error at registering") << 5 << 5 << "a@b.c"
                                                 << "secret" << retry;
    // The focus goes to the field left empty. There is no text in it to select, so the mark is
    // absent.
    QTest::newRow("e-mail left out") << none << none << ""
                                     << "secret"
                                     << "EmailInput: " + invalid;
    QTest::newRow("password left out") << none << none << "a@b.c"
                                       << ""
                                       << "PasswordInput: " + invalid;
}

void tst_RegisterPresenter::focusAfterFailure()
{
    QFETCH(int, serviceType);
    QFETCH(int, error);
    QFETCH(QString, email);
    QFETCH(QString, password);
    QFETCH(QString, focus);
    const auto type = static_cast<Services::TrovaServiceType>(serviceType);
    // The login has to succeed first, or the registration's failure would be ignored as one not
    // waited for.
    if (type == Services::RegisterDesktop) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    QString shown;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        // As a keyboard user does: the focus leaves the fields for the Submit button.
        DialogAccess::widget<QWidget>(dialog, "LoginButton")->setFocus();
        ::submit(dialog, email, password);
        // The type made from -1 is never passed on; it is only compared above.
        if (serviceType >= 0) {
            services->deliver(ServiceAnswer::failure(type, error, detail));
        }
        shown = PresenterChecks::focusAndMessages(dialog);
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(shown, focus);
}

void tst_RegisterPresenter::whilePending_data()
{
    // The sentFrom column names the widget holding the focus when the form is sent. The pending
    // and answered columns describe the focus, the message and the cursor before and after the
    // failure arrives.
    QTest::addColumn<QString>("sentFrom");
    QTest::addColumn<int>("answer");
    QTest::addColumn<QString>("pending");
    QTest::addColumn<QString>("answered");
    // Added to the name of the widget that should have the focus, for example "ErrorLabel: Logging
    // in..., busy cursor".
    const QString busy = QStringLiteral(": Logging in..., busy cursor");
    const QString mismatch = ServiceErrorMessages::credentialsMismatchMessage();
    // Enter in the password: the focus stays where the user types.
    QTest::newRow("from the password, login")
        << "PasswordInput" << int(Services::Login) << "PasswordInput" + busy
        << "PasswordInput [selected]: " + mismatch;
    // Space on Submit, which is disabled while the request is pending: the focus goes to the line that tells
    // of it.
    QTest::newRow("from Submit, login") << "LoginButton" << int(Services::Login) << "ErrorLabel" + busy
                                        << "PasswordInput [selected]: " + mismatch;
    // The login has been answered by then and the registration is awaited, yet the line still says
    // "Logging in...". The failure then moves the focus from the label back to Submit.
    QTest::newRow("from Submit, registration")
        << "LoginButton" << int(Services::RegisterDesktop) << "ErrorLabel" + busy
        << "LoginButton: " + ServiceErrorMessages::networkTroubleMessage().simplified();
}

void tst_RegisterPresenter::whilePending()
{
    QFETCH(QString, sentFrom);
    QFETCH(int, answer);
    QFETCH(QString, pending);
    QFETCH(QString, answered);
    const auto type = static_cast<Services::TrovaServiceType>(answer);
    if (type == Services::RegisterDesktop) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    QString whilePending;
    QString afterwards;
    QString buttonsWhilePending;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        DialogAccess::type(dialog, "EmailInput", "a@b.c");
        DialogAccess::type(dialog, "PasswordInput", "secret");
        // Follows the typing, so that the key pressed next goes to the widget under test and not
        // to the field filled last.
        DialogAccess::widget<QWidget>(dialog, sentFrom)->setFocus();
        // Return in a line edit triggers the dialog's Submit button, while Space presses the
        // button that has the focus.
        ModalDriver::pressKey(dialog,
                              sentFrom == QLatin1String("PasswordInput") ? Qt::Key_Return : Qt::Key_Space);
        whilePending = PresenterChecks::pending(dialog, "ErrorLabel");
        buttonsWhilePending = buttons(dialog);
        // One error serves both types. For the login it means a credentials mismatch, for the
        // registration it falls under the network message, as in failureMapping_data().
        services->deliver(ServiceAnswer::failure(type, Services::WrongPassword, detail));
        // The cursor text is added only if the cursor is still busy, so a wait cursor that was not
        // taken back makes the comparison fail.
        afterwards =
            PresenterChecks::focusAndMessages(dialog) +
            (dialog->cursor().shape() == Qt::BusyCursor ? QStringLiteral(", busy cursor") : QString());
        DialogAccess::leave(dialog, "Escape");
    });
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    QCOMPARE(whilePending, pending);
    QCOMPARE(buttonsWhilePending, QStringLiteral("disabled"));
    QCOMPARE(afterwards, answered);
}

// Whenever the flow stops waiting on the request sent with Submit, the login dialog stops saying that it
// waits: a flip or limit dialog taking over, the repeated registration after a confirmed flip (whose buttons
// stay enabled), the dialog closed while the login is pending.
void tst_RegisterPresenter::waitEnds_data()
{
    // An error of -1 means that nothing is scripted and the login stays unanswered. The checkedIn
    // column names the dialog that is open when the line is read.
    QTest::addColumn<int>("registrationError");
    QTest::addColumn<QString>("checkedIn");
    // The button that ends the flow from the dialog the line is checked under.
    QTest::addColumn<QString>("endedWith");
    QTest::newRow("flip confirmation shown")
        << int(Services::FlipConfirmationNeeded) << flipDialog << "CancelButton";
    QTest::newRow("flip limit shown") << int(Services::FlipLimitReached) << flipLimitDialog << "OKButton";
    QTest::newRow("device limit shown")
        << int(Services::DeviceLimitReached) << deviceLimitDialog << "CancelButton";
    // The same error as in the first row, but checked in the login dialog. That difference makes
    // waitEnds() confirm the flip and look at the state afterwards.
    QTest::newRow("registration repeated after a confirmed flip")
        << int(Services::FlipConfirmationNeeded) << loginDialog << "Escape";
    QTest::newRow("closed while the login is pending") << -1 << loginDialog << "Escape";
}

void tst_RegisterPresenter::waitEnds()
{
    QFETCH(int, registrationError);
    QFETCH(QString, checkedIn);
    QFETCH(QString, endedWith);
    if (registrationError >= 0) {
        services->script("login", ServiceAnswer::loginComplete());
        services->script("registerDesktop",
                         ServiceAnswer::failure(Services::RegisterDesktop,
                                                static_cast<Services::TrovaServicesError>(registrationError),
                                                detail));
    }
    // The line's words, whether it is shown, and the cursor over the dialog.
    const auto line = [this] {
        // Drops the name of the focused widget in front of the first colon: "ErrorLabel: Logging
        // in..., busy cursor" becomes " Logging in..., busy cursor". The space after the colon
        // stays, which is why the expected texts begin with one.
        return PresenterChecks::pending(login, QStringLiteral("ErrorLabel")).section(QLatin1Char(':'), 1) +
               (DialogAccess::widget<QWidget>(login, "ErrorLabel")->isVisible() ? QStringLiteral(", shown")
                                                                                : QStringLiteral(", hidden"));
    };
    QString whilePending;
    QString afterwards;
    ModalScript script;
    script.on(loginDialog, [&](QDialog* dialog) {
        ::submit(dialog);
        // Where answers are scripted, they may already have come when ::submit returns, so this
        // value is checked only in the row without them.
        whilePending = line();
        if (registrationError < 0) {
            // Here the close itself ends the wait, so the line is read right after it. The label
            // is then hidden along with its dialog.
            DialogAccess::leave(dialog, endedWith);
            afterwards = line();
        }
    });
    if (checkedIn == loginDialog && registrationError >= 0) {
        // Confirming the flip sends registerDesktop(true), and the login dialog gets a second
        // handler to be read while that request is pending.
        script.on(flipDialog, [](QDialog* dialog) { DialogAccess::leave(dialog, "RegisterButton"); });
        script.on(loginDialog, [&](QDialog* dialog) {
            afterwards = line() + QStringLiteral(", buttons ") + buttons(dialog);
            DialogAccess::leave(dialog, endedWith);
        });
    } else if (checkedIn != loginDialog) {
        // The line belongs to the login dialog, which is still visible beneath the dialog this
        // handler runs for.
        script.on(checkedIn, [&](QDialog* dialog) {
            afterwards = line();
            DialogAccess::leave(dialog, endedWith);
        });
    }
    QVERIFY(DialogAccess::run(script, [this] { presenter->show(); }));
    if (registrationError < 0) {
        QCOMPARE(whilePending, QStringLiteral(" Logging in..., busy cursor, shown"));
    }
    // Only the row with the repeated registration adds the button state to what it read.
    const QString buttonsEnabled =
        checkedIn == loginDialog && registrationError >= 0 ? QStringLiteral(", buttons enabled") : QString();
    // An empty line gives " , usual cursor, " followed by the visibility. The closed dialog ends
    // in "hidden", the three dialogs taking over in "shown", and the repeated registration in
    // "shown, buttons enabled".
    QCOMPARE(afterwards, QStringLiteral(" , usual cursor, ") +
                             (checkedIn == loginDialog && registrationError < 0 ? QStringLiteral("hidden")
                                                                                : QStringLiteral("shown")) +
                             buttonsEnabled);
}

// Supplies main() with the application object that the dialogs need, and runs the slots of the
// class. The moc output is included below because a class with Q_OBJECT is declared in a source
// and not in a header.
QTEST_MAIN(tst_RegisterPresenter)
#include "tst_RegisterPresenter.moc"
