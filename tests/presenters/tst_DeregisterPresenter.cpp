/*
 * Drives the deregistration presenter through its dialog against fake account services, and checks
 * which service calls it makes, what the dialog then shows and how the flow ends. A typical test
 * prepares answers with script(), opens the dialog through showFor() with steps that type, click
 * and read widgets while it is open, and compares what the steps stored after it has closed.
 * Answers can also be sent by hand with deliver(), which is how a chosen failure or a late answer
 * reaches a waiting flow. Service calls and the presenter's ok() and canceled() signals go into
 * one log, so their relative order is checked as well. The fixture is built anew for each test and
 * data row.
 */
#include "DeregisterPresenter.h"
#include "DialogAccess.h"
#include "DialogFont.h"
#include "FlowLog.h"
#include "Input.h"
#include "ModalScript.h"
#include "PlayerSetup.h"
#include "PresenterChecks.h"
#include "ServiceErrorMessages.h"
#include "UrlRecorder.h"
#include "VirtualSlot.h"

#include <QLabel>
#include <QLineEdit>
#include <QPair>
#include <QTest>

#include <climits>
#include <memory>

using namespace KeshTest;
using OrbelPlayerX::DeregisterPresenter;
using OrbelPlayerX::OSUtilities;
using OrbelPlayerX::PlayerSetup;
using OrbelPlayerX::ServiceErrorMessages;

// Makes the enum usable as a test data column and in QFETCH. The macro has to stand at global
// scope, outside the namespaces used here.
Q_DECLARE_METATYPE(KeshTest::Delivery)

namespace {

// The object name by which init() finds the dialog and by which the scripts recognise it.
const QString deregisterDialog = QStringLiteral("DeregisterComputer");
// Plain text, as a screen reader is told of it. Where the label itself is read, the expected value
// is wrapped with DialogAccess::inRed() first.
const QString refusedText = QStringLiteral(
    "Could not deregister using previous user's credentials. Visit customer support link below.");
const QString warningText = QStringLiteral(
    "A computer can be registered to 1 Orbel Account at a time and a maximum of 3 different accounts in a "
    "12-month period. You should only deregister if you cannot retrieve the password from the account that "
    "this computer is currently registered to.");

// Fills in the password and presses Deregister. An unanswered login is still pending when this
// returns; an answer scripted for it may already have moved the flow on or closed the dialog.
void deregisterWith(QDialog* dialog, const QString& password = QStringLiteral("secret"))
{
    DialogAccess::type(dialog, "PasswordInput", password);
    DialogAccess::click(dialog, "DeregisterButton");
}

// Follows the link as a user would. A failed click only warns and the step goes on, so a test that
// depends on the mode should also compare form(), which would still give "normal".
void enterNotMyAccountMode(QDialog* dialog)
{
    if (!clickLink(DialogAccess::widget<QLabel>(dialog, "NotMyAccountLink"), "not_my_account")) {
        qWarning("the not-my-account link could not be clicked");
    }
}

// "both enabled", "both disabled", "Cancel only" or "Deregister only".
QString buttons(QDialog* dialog)
{
    const bool deregister = DialogAccess::isEnabled(dialog, "DeregisterButton");
    const bool cancel = DialogAccess::isEnabled(dialog, "CancelButton");
    // Equal states mean both or neither, so one flag is enough to tell them apart; past this
    // branch exactly one button is enabled.
    if (deregister == cancel) {
        return deregister ? QStringLiteral("both enabled") : QStringLiteral("both disabled");
    }
    return cancel ? QStringLiteral("Cancel only") : QStringLiteral("Deregister only");
}

// "normal", "not my account" or "mixed": which form the dialog shows, by the widgets each form shows and
// enables.
QString form(QDialog* dialog)
{
    // isVisible() is true only while the dialog itself is shown, so form() has to be called from a
    // script step. On a hidden dialog neither pattern below matches and the result is "mixed".
    const bool notMyAccountLink = DialogAccess::widget<QWidget>(dialog, "NotMyAccountLink")->isVisible();
    const bool warning = DialogAccess::widget<QWidget>(dialog, "WarningLabel")->isVisible();
    const bool limitsLink = DialogAccess::widget<QWidget>(dialog, "RegistrationLimitsLink")->isVisible();
    const bool supportLink = DialogAccess::widget<QWidget>(dialog, "CustomerSupportLink")->isVisible();
    const bool password = DialogAccess::isEnabled(dialog, "PasswordInput");
    const bool user = DialogAccess::isEnabled(dialog, "UserInput");
    // The user field is left out of this pattern because the normal form has it both ways:
    // disabled when show() was given an e-mail, editable when it was not.
    if (notMyAccountLink && !warning && !limitsLink && !supportLink && password) {
        return QStringLiteral("normal");
    }
    // Here both fields must be disabled, as this form deregisters without credentials. Any partial
    // switch between the forms falls through to "mixed" and fails the comparison in the test.
    if (!notMyAccountLink && warning && limitsLink && supportLink && !password && !user) {
        return QStringLiteral("not my account");
    }
    return QStringLiteral("mixed");
}

} // namespace

// Qt Test runs the private slots as tests, with init() and cleanup() around each data row. A slot
// ending in _data fills the table for the test of the same name. The private members are the state
// that these share.
class tst_DeregisterPresenter : public QObject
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
    void virtualOperationsInTheirOrder();

    void showOpensNormalForm_data();
    void showOpensNormalForm();
    void showStartsFromNormalForm_data();
    void showStartsFromNormalForm();
    void deregisterButton_data();
    void deregisterButton();
    void deregistration_data();
    void deregistration();
    void notMyAccountMode();
    void failureMapping_data();
    void failureMapping();
    void refusedStaysRefusedInNotMyAccountMode();
    void focusAfterFailure_data();
    void focusAfterFailure();
    void whilePending_data();
    void whilePending();
    void networkFailureKeepsTheForm_data();
    void networkFailureKeepsTheForm();
    void failureOfTheOtherFlow_data();
    void failureOfTheOtherFlow();
    void cancelButton_data();
    void cancelButton();
    void closedWhileRequestPending_data();
    void closedWhileRequestPending();
    void links_data();
    void links();
    void forgotPasswordButton();

private:
    void showFor(const QString& email, ModalScript& script);

    // The smart pointers are declared in the order they are built. Should the fixture be destroyed
    // without cleanup(), they go in reverse: the log, then the presenter, then the context it was
    // built on.
    std::unique_ptr<TestPluginContext> context;
    // Comes from the context and is not deleted by the fixture, so it must not be used once the
    // context is gone.
    FakeTrovaServices* services = nullptr;
    std::unique_ptr<DeregisterPresenter> presenter;
    // The presenter's dialog, found by name and not owned here. The log's closures read it
    // whenever ok() or canceled() is emitted.
    QDialog* dialog = nullptr;
    // The size before the first show, the measure for how far the not-my-account form grows and
    // for whether a later show shrinks it back.
    QSize initialSize;
    std::unique_ptr<FlowLog> log;
};

void tst_DeregisterPresenter::initTestCase()
{
    // Queued and cross-thread signal deliveries need their argument types known to the meta-type
    // system, and deregistration() uses both kinds.
    registerServiceMetaTypes();
    // The dialog keeps the size its form gives it at the font the form is laid out for.
    useDialogFont();
}

// The fake services go in before the presenter is built, because its constructor throws when the
// context cannot provide them. The log comes last, since it watches signals of the finished
// presenter and describes them through the dialog pointer.
void tst_DeregisterPresenter::init()
{
    PlayerSetup::reset();
    context = std::make_unique<TestPluginContext>();
    services = context->addFakeServices();
    presenter = std::make_unique<DeregisterPresenter>(context.get());
    // The lookup goes by name, so a dialog left over from an earlier test could be taken for this
    // one. The flush in cleanup() prevents that.
    dialog = DialogAccess::dialogNamed(deregisterDialog);
    initialSize = dialog->size();
    log = std::make_unique<FlowLog>(services);
    // Each answer with how the dialog had been closed by then.
    log->watch(presenter.get(), &DeregisterPresenter::ok,
               [this] { return QStringLiteral("ok() [%1]").arg(DialogAccess::closedAs(dialog)); });
    log->watch(presenter.get(), &DeregisterPresenter::canceled,
               [this] { return QStringLiteral("canceled() [%1]").arg(DialogAccess::closedAs(dialog)); });
}

// Undoes init() backwards: the log stops watching before the presenter and its dialog go, and the
// context outlives the presenter, which gives its services reference back on destruction.
// Resetting a pointer that a test has already emptied does nothing.
void tst_DeregisterPresenter::cleanup()
{
    rejectAllModals();
    log.reset();
    presenter.reset();
    context.reset();
    // Dialogs are given up by deferred deletion, so they exist until these events are processed.
    // Without this step they would still be counted and found by name in the next test.
    PresenterChecks::flushDeferredDeletions();
    PlayerSetup::reset();
}

void tst_DeregisterPresenter::showFor(const QString& email, ModalScript& script)
{
    // A failing QVERIFY returns from this helper only, not from the test that called it. The test
    // then goes on to its own comparisons, which is one reason why results start from values such
    // as "unread".
    QVERIFY(DialogAccess::run(script, [this, email] { presenter->show(email); }));
}

void tst_DeregisterPresenter::constructionFails()
{
    QFETCH(QString, failure);
    // The fixture's own presenter and dialog exist during this check. It therefore compares the
    // dialog counts with those taken beforehand rather than with zero, and builds its presenter on
    // a separate context.
    PresenterChecks::constructionFails<DeregisterPresenter>(failure);
}

void tst_DeregisterPresenter::loadsServicesAndGivesThemBack()
{
    PresenterChecks::loadsServicesAndGivesThemBack<DeregisterPresenter>();
}

void tst_DeregisterPresenter::holdsOneServicesReference()
{
    // One reference is there without any presenter and the second is the presenter's, so 2 falls
    // to 1 when it is destroyed. A leak would leave 2, a double release would go below 1.
    QCOMPARE(services->referenceCount(), 2);
    // The log goes first because it watches the presenter and its closures read the dialog.
    log.reset();
    presenter.reset();
    QCOMPARE(services->referenceCount(), 1);
    PresenterChecks::flushDeferredDeletions();
    QCOMPARE(PresenterChecks::dialogCounts().value(deregisterDialog), 0);
}

void tst_DeregisterPresenter::showOpensNormalForm_data()
{
    QTest::addColumn<QString>("email");
    QTest::addColumn<bool>("userEditable");
    // With an e-mail the account is fixed and the user field is locked; without one the user has
    // to type it.
    QTest::newRow("account e-mail") << "a@b.c" << false;
    QTest::newRow("no e-mail") << "" << true;
}

void tst_DeregisterPresenter::showOpensNormalForm()
{
    QFETCH(QString, email);
    QFETCH(bool, userEditable);
    QString shownForm;
    QString shownButtons;
    // Both start values are wrong on purpose. If the step never ran, the text would differ from
    // the e-mail and the flag would be the opposite of the expected one, so the test could not
    // pass by accident.
    QString user = QStringLiteral("unread");
    bool editable = !userEditable;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        shownForm = form(shown);
        shownButtons = buttons(shown);
        user = DialogAccess::widget<QLineEdit>(shown, "UserInput")->text();
        editable = DialogAccess::isEnabled(shown, "UserInput");
        DialogAccess::leave(shown, "Escape");
    });
    showFor(email, script);
    QCOMPARE(shownForm, QStringLiteral("normal"));
    QCOMPARE(shownButtons, QStringLiteral("both enabled"));
    QCOMPARE(user, email);
    QCOMPARE(editable, userEditable);
}

void tst_DeregisterPresenter::showStartsFromNormalForm_data()
{
    // Each row names the state in which the first show is left. The second show must not carry
    // over anything from it.
    QTest::addColumn<QString>("before");
    QTest::newRow("after not-my-account mode") << "not my account";
    QTest::newRow("after a refusal") << "refused";
    QTest::newRow("after closing with login pending") << "login pending";
    QTest::newRow("after a message") << "message";
}

void tst_DeregisterPresenter::showStartsFromNormalForm()
{
    QFETCH(QString, before);
    // Only the refusal needs answers. For "login pending" nothing is scripted, so the login stays
    // open when Escape closes the dialog.
    if (before == QLatin1String("refused")) {
        services->script("login", ServiceAnswer::loginComplete());
        services->script("deregisterDesktop",
                         ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
    }
    ModalScript earlier;
    earlier.on(deregisterDialog, [&](QDialog* shown) {
        if (before == QLatin1String("not my account")) {
            enterNotMyAccountMode(shown);
        } else {
            // An empty password makes the presenter show the invalid-values message without
            // sending a request, which is what the "message" row needs. The other two rows here
            // send "secret".
            deregisterWith(shown, before == QLatin1String("message") ? QString() : QStringLiteral("secret"));
        }
        DialogAccess::leave(shown, "Escape");
    });
    showFor(QStringLiteral("a@b.c"), earlier);

    QString shownForm;
    QString shownButtons;
    QString password = QStringLiteral("unread");
    QString message = QStringLiteral("unread");
    QSize size;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        shownForm = form(shown);
        shownButtons = buttons(shown);
        password = DialogAccess::widget<QLineEdit>(shown, "PasswordInput")->text();
        message = DialogAccess::text(shown, "MessageLabel");
        size = shown->size();
        DialogAccess::leave(shown, "Escape");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(shownForm, QStringLiteral("normal"));
    QCOMPARE(shownButtons, QStringLiteral("both enabled"));
    QCOMPARE(password, QString());
    QCOMPARE(message, QString());
    // Entering not-my-account mode makes the dialog taller, so an equal size shows that the growth
    // has been taken back.
    QCOMPARE(size, initialSize);
}

void tst_DeregisterPresenter::deregisterButton_data()
{
    // When an e-mail is passed to show(), the user field is locked and typedUser stays empty.
    // String literals streamed into a QString column are stored as QString by Qt Test.
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("typedUser");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("buttons");
    // Expected texts come from the same helper the product code has for them, so these rows check
    // which message is chosen and not its wording.
    const QString invalid = DialogAccess::inRed(ServiceErrorMessages::invalidValuesMessage());
    // The message is cleared; while the request is pending the line tells of it.
    const QString cleared = QStringLiteral("Deregistering...");
    QTest::newRow("empty password") << "a@b.c"
                                    << ""
                                    << "" << QStringList() << invalid << "both enabled";
    QTest::newRow("password") << "a@b.c"
                              << ""
                              << "secret" << QStringList{"login(a@b.c,secret)"} << cleared << "both disabled";
    QTest::newRow("spaces count as filled")
        << "a@b.c"
        << ""
        << "  " << QStringList{"login(a@b.c,  )"} << cleared << "both disabled";
    QTest::newRow("no e-mail, nothing typed") << ""
                                              << ""
                                              << "secret" << QStringList() << invalid << "both enabled";
    QTest::newRow("no e-mail, no password") << ""
                                            << "u@v.w"
                                            << "" << QStringList() << invalid << "both enabled";
    QTest::newRow("no e-mail, both typed")
        << ""
        << "u@v.w"
        << "pw" << QStringList{"login(u@v.w,pw)"} << cleared << "both disabled";
}

void tst_DeregisterPresenter::deregisterButton()
{
    QFETCH(QString, email);
    QFETCH(QString, typedUser);
    QFETCH(QString, password);
    QFETCH(QStringList, calls);
    QFETCH(QString, message);
    QFETCH(QString, buttons);
    QString shownMessage;
    QString shownButtons;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        // Typing is skipped for an empty value, which keeps the locked field untouched in the rows
        // that give an e-mail.
        if (!typedUser.isEmpty()) {
            DialogAccess::type(shown, "UserInput", typedUser);
        }
        deregisterWith(shown, password);
        shownMessage = DialogAccess::text(shown, "MessageLabel");
        // The fetched column named buttons hides the helper function here, hence the global
        // qualifier.
        shownButtons = ::buttons(shown);
        DialogAccess::leave(shown, "Escape");
    });
    showFor(email, script);
    // No answer is scripted, so a valid entry gives exactly one login and stays pending. An
    // invalid one must give no call at all, not merely a message.
    QCOMPARE(services->calls(), calls);
    QCOMPARE(shownMessage, message);
    QCOMPARE(shownButtons, buttons);
}

// Error 7 of deregisterDesktop means there is nothing left to deregister: the flow ends as a success does.
void tst_DeregisterPresenter::deregistration_data()
{
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<bool>("notRegistered");
    // The presenter must reach the same end whether an answer comes before the service call has
    // returned, from the event loop or from another thread. Two outcomes for each of the three
    // ways make six rows.
    const QVector<QPair<const char*, Delivery>> deliveries{{"inside the call", Delivery::InsideCall},
                                                           {"queued", Delivery::Queued},
                                                           {"from another thread", Delivery::FromThread}};
    for (const auto& delivery : deliveries) {
        QTest::addRow("completed, answers %s", delivery.first) << delivery.second << false;
        QTest::addRow("error 7, answers %s", delivery.first) << delivery.second << true;
    }
}

void tst_DeregisterPresenter::deregistration()
{
    QFETCH(Delivery, delivery);
    QFETCH(bool, notRegistered);
    services->setDelivery(delivery);
    services->script("login", ServiceAnswer::loginComplete());
    services->script("deregisterDesktop", notRegistered
                                              ? ServiceAnswer::failure(Services::DeregisterDesktop,
                                                                       Services::NotRegistered, "detail")
                                              : ServiceAnswer::deregisterDesktopComplete());
    ModalScript script;
    // The step does not close the dialog: the flow itself has to. With queued or threaded answers
    // that happens after the step has returned.
    script.on(deregisterDialog, [](QDialog* shown) { deregisterWith(shown); });
    showFor(QStringLiteral("a@b.c"), script);
    // The same list holds for both outcomes and all three deliveries. No answer is scripted for
    // logout, and ok() is expected all the same, so the flow must not wait for one.
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "deregisterDesktop", "logout", "ok() [accepted]"}));
}

void tst_DeregisterPresenter::notMyAccountMode()
{
    // Only deregisterDesktop gets an answer, since this mode skips the login. The expected events
    // accordingly begin with deregisterDesktop.
    services->script("deregisterDesktop", ServiceAnswer::deregisterDesktopComplete());
    QString shownForm;
    QString warning;
    QString password;
    QString shownButtons;
    int grownBy = 0;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        DialogAccess::type(shown, "PasswordInput", QStringLiteral("typed"));
        enterNotMyAccountMode(shown);
        shownForm = form(shown);
        warning = DialogAccess::text(shown, "WarningLabel");
        // The mode locks the password field but keeps what was typed in it.
        password = DialogAccess::widget<QLineEdit>(shown, "PasswordInput")->text();
        shownButtons = buttons(shown);
        // Read before the click, because the scripted success closes the dialog. Only growth is
        // required, not a certain number of pixels.
        grownBy = shown->height() - initialSize.height();
        DialogAccess::click(shown, "DeregisterButton");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(shownForm, QStringLiteral("not my account"));
    QCOMPARE(warning, DialogAccess::inRed(warningText));
    QCOMPARE(password, QStringLiteral("typed"));
    QCOMPARE(shownButtons, QStringLiteral("both enabled"));
    QVERIFY(grownBy > 0);
    QCOMPARE(log->events(), (QStringList{"deregisterDesktop", "logout", "ok() [accepted]"}));
}

// What each failure report does to a flow waiting for `login` or for `deregisterDesktop`. A message leaves
// the dialog open, which the test then closes with Escape. A failure of a request the flow is not waiting for
// (another type, or the other of the two requests) is ignored: no message, the buttons stay disabled and the
// request waited for goes on.
void tst_DeregisterPresenter::failureMapping_data()
{
    // The last three columns say what the user sees and how the flow ends. In the buttons column
    // "closed" is a marker rather than a result of buttons(): it tells the test that the failure
    // itself ends the dialog.
    QTest::addColumn<QString>("awaiting");
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("buttons");
    QTest::addColumn<QStringList>("events");
    const QString network = ServiceErrorMessages::networkTroubleMessage();
    const QStringList loggingIn{"login(a@b.c,secret)"};
    const QStringList deregistering{"login(a@b.c,secret)", "deregisterDesktop"};
    const QStringList escaped{"canceled() [rejected]"};
    const QString closed = QStringLiteral("closed");
    // An ignored failure leaves both buttons disabled because the request is still pending. Its
    // message column is empty, and failureMapping() turns that pair into the pending text.
    const QString ignored = QStringLiteral("both disabled");
    // Sixteen values, including -1 and INT_MAX, so that unlisted codes are shown to take the
    // default branch. With the loops below they give 16 + 16 + 64 + 6 = 102 rows.
    const QVector<int> values{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, -1, INT_MAX};

    for (int error : values) {
        // The row is kept by reference because its first three columns are the same for each error
        // while the last three depend on it.
        QTestData& row = QTest::addRow("login, error %d", error) << "login" << int(Services::Login) << error;
        if (error == Services::NotRegistered) {
            // At login this error ends the flow with ok() straight away: neither deregisterDesktop
            // nor logout is called. The same error from deregisterDesktop, in the next loop, does
            // bring a logout first.
            row << QString() << closed << loggingIn + QStringList{"ok() [accepted]"};
        } else if (error == Services::RequestCanceled) {
            // The canceled() event comes from the flow here, not from Escape: the dialog closes by
            // itself and the test adds no step to leave it.
            row << QString() << closed << loggingIn + escaped;
        } else {
            // After any other login failure both buttons work again, so the user can correct the
            // password and retry. Escape then produces the canceled() at the end of the list.
            row << ServiceErrorMessages::forLoginFailure(Services::TrovaServicesError(error))
                << "both enabled" << loggingIn + escaped;
        }
    }
    for (int error : values) {
        QTestData& row = QTest::addRow("deregisterDesktop, error %d", error)
                         << "deregisterDesktop" << int(Services::DeregisterDesktop) << error;
        if (error == Services::WrongPassword || error == Services::UnknownAccount) {
            // A refusal is final for this dialog: Deregister stays disabled, whereas the default
            // branch below enables both buttons for another try.
            row << refusedText << "Cancel only" << deregistering + escaped;
        } else if (error == Services::NotRegistered) {
            row << QString() << closed << deregistering + QStringList{"logout", "ok() [accepted]"};
        } else if (error == Services::RequestCanceled) {
            row << QString() << closed << deregistering + escaped;
        } else {
            row << network << "both enabled" << deregistering + escaped;
        }
    }
    // deregisterDesktop is in this list because it is not the request being waited for yet. All
    // sixteen errors are tried, so even the codes that would end the flow for a login must do
    // nothing.
    for (int serviceType : {Services::Logout, Services::QueryDeviceStatus, Services::RegisterDesktop,
                            Services::DeregisterDesktop}) {
        for (int error : values) {
            QTest::addRow("waiting for login, type %d, error %d", serviceType, error)
                << "login" << serviceType << error << QString() << ignored << loggingIn + escaped;
        }
    }
    for (int serviceType : {Services::Login, Services::RegisterDesktop}) {
        // These three would refuse, succeed or cancel if they belonged to the awaited
        // deregisterDesktop, so a missing check of the service type would show at once.
        for (int error : {Services::WrongPassword, Services::NotRegistered, Services::RequestCanceled}) {
            QTest::addRow("waiting for deregisterDesktop, type %d, error %d", serviceType, error)
                << "deregisterDesktop" << serviceType << error << QString() << ignored
                << deregistering + escaped;
        }
    }
}

void tst_DeregisterPresenter::failureMapping()
{
    QFETCH(QString, awaiting);
    QFETCH(int, serviceType);
    QFETCH(int, error);
    QFETCH(QString, message);
    QFETCH(QString, buttons);
    QFETCH(QStringList, events);
    const auto type = static_cast<Services::TrovaServiceType>(serviceType);
    // With the login answered, the flow has already moved on to deregisterDesktop when the failure
    // is delivered. Otherwise it is still waiting for the login.
    if (awaiting == QLatin1String("deregisterDesktop")) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    QString shownMessage = QStringLiteral("unread");
    QString shownButtons;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        deregisterWith(shown);
        services->deliver(ServiceAnswer::failure(type, error, "detail"));
    });
    // The second step reads the dialog after the first has returned and then closes it. A row
    // marked "closed" gets none, as the dialog is no longer open for it.
    if (buttons != QLatin1String("closed")) {
        script.on(deregisterDialog, [&](QDialog* shown) {
            shownMessage = DialogAccess::text(shown, "MessageLabel");
            shownButtons = ::buttons(shown);
            DialogAccess::leave(shown, "Escape");
        });
    }
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(log->events(), events);
    if (buttons != QLatin1String("closed")) {
        // An answer it does not wait for leaves the request pending.
        const bool pending = message.isEmpty() && buttons == QLatin1String("both disabled");
        // For example, a Logout failure with error 2 during login has an empty message and "both
        // disabled", so the pending text is expected, without red. A wrong password for
        // deregisterDesktop has a message, so that text is expected in red.
        QCOMPARE(shownMessage, pending ? QStringLiteral("Deregistering...") : DialogAccess::inRed(message));
        QCOMPARE(shownButtons, buttons);
    }
}

// After a refusal only Cancel, the forgot-password button and the links stay usable; entering
// not-my-account mode does not give Deregister back, and neither does a later failure nobody in the flow
// asked for.
void tst_DeregisterPresenter::refusedStaysRefusedInNotMyAccountMode()
{
    // The login succeeds and deregistering is refused, so the flow passes through both requests
    // before the first reading.
    services->script("login", ServiceAnswer::loginComplete());
    services->script("deregisterDesktop",
                     ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
    QString refused;
    QString inNotMyAccountMode;
    QString shownForm;
    QString afterLaterFailure;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        deregisterWith(shown);
        // Scripted answers arrive within the call unless setDelivery() says otherwise, so the
        // refusal is already visible on the line after the click.
        refused = buttons(shown);
        enterNotMyAccountMode(shown);
        inNotMyAccountMode = buttons(shown);
        shownForm = form(shown);
        // The flow is waiting for nothing at this point. If the failure were handled as a network
        // failure of its own request, it would enable Deregister again.
        services->deliver(ServiceAnswer::failure(Services::QueryDeviceStatus, Services::NetworkUnavailable));
        afterLaterFailure = buttons(shown);
        DialogAccess::leave(shown, "CancelButton");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(refused, QStringLiteral("Cancel only"));
    QCOMPARE(inNotMyAccountMode, QStringLiteral("Cancel only"));
    QCOMPARE(shownForm, QStringLiteral("not my account"));
    QCOMPARE(afterLaterFailure, QStringLiteral("Cancel only"));
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "deregisterDesktop", "canceled() [rejected]"}));
}

void tst_DeregisterPresenter::networkFailureKeepsTheForm_data()
{
    QTest::addColumn<QString>("mode");
    // The values are the very strings form() returns, so the test compares the column with the
    // form directly.
    QTest::newRow("normal form") << "normal";
    QTest::newRow("not-my-account mode") << "not my account";
}

void tst_DeregisterPresenter::networkFailureKeepsTheForm()
{
    QFETCH(QString, mode);
    // Used only in the normal form; the not-my-account row never sends a login.
    services->script("login", ServiceAnswer::loginComplete());
    services->script("deregisterDesktop",
                     ServiceAnswer::failure(Services::DeregisterDesktop, Services::ServerError));
    QString shownForm;
    QString shownButtons;
    QString message;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        if (mode == QLatin1String("not my account")) {
            enterNotMyAccountMode(shown);
            DialogAccess::click(shown, "DeregisterButton");
        } else {
            deregisterWith(shown);
        }
        shownForm = form(shown);
        shownButtons = buttons(shown);
        message = DialogAccess::text(shown, "MessageLabel");
        DialogAccess::leave(shown, "CancelButton");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(shownForm, mode);
    // Unlike a refusal, a server error leaves both buttons enabled in either form, so another
    // attempt is possible without reopening the dialog.
    QCOMPARE(shownButtons, QStringLiteral("both enabled"));
    QCOMPARE(message, DialogAccess::inRed(ServiceErrorMessages::networkTroubleMessage()));
}

// The register flow's failures reach this presenter too, and change nothing: the pending login goes on.
void tst_DeregisterPresenter::failureOfTheOtherFlow_data()
{
    QTest::addColumn<int>("error");
    // Error 7 on an awaited request would close the dialog with ok(), so this row shows that the
    // service type is checked before the error.
    for (int error : {7, 9, 12}) {
        QTest::addRow("registerDesktop, error %d", error) << error;
    }
}

void tst_DeregisterPresenter::failureOfTheOtherFlow()
{
    QFETCH(int, error);
    QString shownButtons;
    QString message;
    bool stayedOpen = false;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        deregisterWith(shown);
        services->deliver(ServiceAnswer::failure(Services::RegisterDesktop, error));
        shownButtons = buttons(shown);
        message = DialogAccess::text(shown, "MessageLabel");
        stayedOpen = shown->isVisible();
        // The order counts: the completed login is what makes the presenter call
        // deregisterDesktop, and only then is the second answer one it waits for. Reaching ok()
        // proves that the foreign failure left the flow intact.
        services->deliver(ServiceAnswer::loginComplete());
        services->deliver(ServiceAnswer::deregisterDesktopComplete());
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(shownButtons, QStringLiteral("both disabled"));
    QCOMPARE(message, QStringLiteral("Deregistering..."));
    QVERIFY(stayedOpen);
    QCOMPARE(log->events(),
             (QStringList{"login(a@b.c,secret)", "deregisterDesktop", "logout", "ok() [accepted]"}));
}

void tst_DeregisterPresenter::cancelButton_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QStringList>("events");
    // In the first two states nothing has been sent, so canceling must leave no service call in
    // the log, not even a logout.
    const QStringList closed{"canceled() [rejected]"};
    QTest::newRow("Credentials") << "Credentials" << closed;
    QTest::newRow("NotMyAccount") << "NotMyAccount" << closed;
    QTest::newRow("Refused") << "Refused" << QStringList{"login(a@b.c,secret)", "deregisterDesktop"} + closed;
}

void tst_DeregisterPresenter::cancelButton()
{
    QFETCH(QString, state);
    QFETCH(QStringList, events);
    // Both answers are scripted for every row, but only "Refused" presses Deregister and uses
    // them.
    services->script("login", ServiceAnswer::loginComplete());
    services->script("deregisterDesktop",
                     ServiceAnswer::failure(Services::DeregisterDesktop, Services::WrongPassword));
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        // "Credentials" has no branch, as it is the form the dialog opens with.
        if (state == QLatin1String("NotMyAccount")) {
            enterNotMyAccountMode(shown);
        } else if (state == QLatin1String("Refused")) {
            deregisterWith(shown);
        }
        DialogAccess::leave(shown, "CancelButton");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(log->events(), events);
}

// The flow ends at once; the request still runs and its late answers are handled on the hidden dialog.
void tst_DeregisterPresenter::closedWhileRequestPending_data()
{
    QTest::addColumn<QString>("state");
    QTest::addColumn<QString>("way");
    QTest::addColumn<QStringList>("answers");
    QTest::addColumn<QStringList>("events");
    // Both signals can come from one show: canceled() when the dialog is closed, and later ok()
    // when the outstanding work succeeds. For LoggingIn the whole order is login, canceled,
    // deregisterDesktop, logout, ok. A receiver must therefore cope with ok() after canceled().
    const QStringList closed{"canceled() [rejected]"};
    const QStringList deregistered{"logout", "ok() [accepted]"};
    for (const char* way : {"Escape", "close button"}) {
        QTest::addRow("LoggingIn, %s", way)
            << "LoggingIn" << way << QStringList{"loginComplete", "deregisterDesktopComplete"}
            << QStringList{"login(a@b.c,secret)"} + closed + QStringList{"deregisterDesktop"} + deregistered;
        QTest::addRow("Deregistering, %s", way)
            << "Deregistering" << way << QStringList{"deregisterDesktopComplete"}
            << QStringList{"login(a@b.c,secret)", "deregisterDesktop"} + closed + deregistered;
        QTest::addRow("Deregistering without login, %s", way)
            << "NotMyAccount" << way << QStringList{"deregisterDesktopComplete"}
            << QStringList{"deregisterDesktop"} + closed + deregistered;
    }
}

void tst_DeregisterPresenter::closedWhileRequestPending()
{
    QFETCH(QString, state);
    QFETCH(QString, way);
    QFETCH(QStringList, answers);
    QFETCH(QStringList, events);
    // Only this state needs its login answered in advance. LoggingIn leaves it open, and
    // NotMyAccount never sends one.
    if (state == QLatin1String("Deregistering")) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    QString pendingButtons;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        if (state == QLatin1String("NotMyAccount")) {
            enterNotMyAccountMode(shown);
            DialogAccess::click(shown, "DeregisterButton");
        } else {
            deregisterWith(shown);
        }
        pendingButtons = buttons(shown);
        DialogAccess::leave(shown, way);
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(pendingButtons, QStringLiteral("both disabled"));
    // Checked before any late answer is sent, to show that closing alone ends the flow for the
    // caller and does so once.
    QCOMPARE(log->count("canceled() [rejected]"), 1);
    // The dialog is closed by now. For LoggingIn the first answer still makes the presenter send
    // deregisterDesktop, which the second one then completes.
    for (const QString& answer : answers) {
        services->deliver(answer == QLatin1String("loginComplete")
                              ? ServiceAnswer::loginComplete()
                              : ServiceAnswer::deregisterDesktopComplete());
    }
    QCOMPARE(log->events(), events);
}

void tst_DeregisterPresenter::links_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("link");
    QTest::addColumn<int>("platform");
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("pages");
    // The placeholder takes the language part together with its leading slash, for example
    // "/en-us". Without a language it becomes empty, which leaves no double slash behind.
    const QString limits =
        QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/support/player-help/vod-reg-limits-pc/");
    const QString mac = QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/orbel/mac/player/support");
    const QString windows = QStringLiteral("https://" ORBEL_SUPPORT_HOST "%1/orbel/windows/player/support");
    const QString home = QStringLiteral("https://" ORBEL_WEB_HOST "%1");
    const QString limitsLink = QStringLiteral("RegistrationLimitsLink");
    const QString supportLink = QStringLiteral("CustomerSupportLink");

    QTest::newRow("limits") << limitsLink << "registration_limits" << 2 << "en-us"
                            << QStringList{limits.arg("/en-us")};
    QTest::newRow("limits, no language")
        << limitsLink << "registration_limits" << 1 << "" << QStringList{limits.arg("")};
    QTest::newRow("support, Mac") << supportLink << "customer_support" << 1 << "en-us"
                                  << QStringList{mac.arg("/en-us")};
    QTest::newRow("support, Mac, fr-ca")
        << supportLink << "customer_support" << 1 << "fr-ca" << QStringList{mac.arg("/fr-ca")};
    QTest::newRow("support, Windows")
        << supportLink << "customer_support" << 2 << "en-us" << QStringList{windows.arg("/en-us")};
    // Any platform other than the two with a support page of their own leads to the home page,
    // negative values included.
    for (int platform : {0, 3, -1}) {
        QTest::addRow("support, platform %d", platform)
            << supportLink << "customer_support" << platform << "en-us" << QStringList{home.arg("/en-us")};
    }
    QTest::newRow("support, other platform, no language")
        << supportLink << "customer_support" << 0 << "" << QStringList{home.arg("")};
    // Link names have to match exactly: a different case, a trailing blank or a hyphen for an
    // underscore opens nothing.
    for (const char* unknown : {"Customer_Support", "customer_support ", "registration-limits",
                                "not my account", "about_vod", ""}) {
        QTest::addRow("unknown \"%s\"", unknown) << supportLink << unknown << 1 << "en-us" << QStringList();
    }
}

void tst_DeregisterPresenter::links()
{
    QFETCH(QString, label);
    QFETCH(QString, link);
    QFETCH(int, platform);
    QFETCH(QString, language);
    QFETCH(QStringList, pages);
    // Platform and language are set before the dialog is shown, and cleanup() resets them so that
    // they do not reach the next test.
    PlayerSetup::setPlatform(platform);
    QVERIFY(PlayerSetup::setLanguageCode(language));
    UrlRecorder recorder;
    bool clicked = true;
    QString shownForm;
    bool stayedOpen = false;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        // Both help links are visible only in this form, and a hidden link could not be clicked.
        enterNotMyAccountMode(shown);
        auto* linkLabel = DialogAccess::widget<QLabel>(shown, label);
        // The unknown names are not in the label's text, so there is nothing to click and the
        // signal is emitted directly. That is why clicked starts as true: this branch does not set
        // it.
        if (pages.isEmpty()) {
            emit linkLabel->linkActivated(link);
        } else {
            clicked = clickLink(linkLabel, link);
        }
        shownForm = form(shown);
        stayedOpen = shown->isVisible();
        DialogAccess::leave(shown, "CancelButton");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QVERIFY(clicked);
    QVERIFY(stayedOpen);
    QCOMPARE(shownForm, QStringLiteral("not my account"));
    QCOMPARE(recorder.addresses(), pages);
    // Following a link must neither close the dialog nor start a request.
    QCOMPARE(services->calls(), QStringList());
}

void tst_DeregisterPresenter::forgotPasswordButton()
{
    // Opened as configured: no language code, nothing normalised away.
    const QString forgot = QStringLiteral("https://account.orbel.example/forgot/?from=deregister");
    PlayerSetup::setConfigValue(OSUtilities::ForgotPasswordUrl, forgot);
    UrlRecorder recorder;
    bool stayedOpen = false;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* shown) {
        DialogAccess::click(shown, "ForgotPasswordButton");
        // The button only opens the page; the dialog stays, so the user can come back and enter
        // the password.
        stayedOpen = shown->isVisible();
        DialogAccess::leave(shown, "Escape");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QVERIFY(stayedOpen);
    QCOMPARE(recorder.addresses(), QStringList{forgot});
}

void tst_DeregisterPresenter::focusAfterFailure_data()
{
    // The focus column has the form "ObjectName: messages", with " [selected]" after the name when
    // the whole text of the field is selected. A wrong password is the case that selects, so that
    // typing replaces the old entry.
    QTest::addColumn<bool>("notMyAccount");
    QTest::addColumn<int>("serviceType");
    QTest::addColumn<int>("error");
    QTest::addColumn<QString>("password");
    QTest::addColumn<QString>("focus");
    const QString mismatch = ServiceErrorMessages::credentialsMismatchMessage();
    const QString network = ServiceErrorMessages::networkTroubleMessage();
    // Stands for "no failure is delivered". The test body checks for it with serviceType >= 0.
    const int none = -1;

    QTest::newRow("wrong password") << false << 1 << 2 << "secret"
                                    << "PasswordInput [selected]: " + mismatch;
    // simplified() folds runs of white space into single blanks, since the message is expected
    // back on one line.
    QTest::newRow("no network at login") << false << 1 << 4 << "secret"
                                         << "DeregisterButton: " + network.simplified();
    QTest::newRow("no network at deregistering") << false << 6 << 8 << "secret"
                                                 << "DeregisterButton: " + network.simplified();
    // The message sends the user to the customer support link, which the not-my-account form shows.
    QTest::newRow("refused in the normal form") << false << 6 << 2 << "secret"
                                                << "NotMyAccountLink: " + refusedText;
    QTest::newRow("refused in the not-my-account form")
        << true << 6 << 3 << ""
        << "CustomerSupportLink: " + refusedText + " | " + warningText;
    QTest::newRow("password left out") << false << none << none << ""
                                       << "PasswordInput: " + ServiceErrorMessages::invalidValuesMessage();
    // Not a failure: the link that was followed is gone, the warning and the help links below it are new.
    QTest::newRow("not-my-account form entered") << true << none << none << ""
                                                 << "RegistrationLimitsLink: " + warningText;
}

void tst_DeregisterPresenter::focusAfterFailure()
{
    QFETCH(bool, notMyAccount);
    QFETCH(int, serviceType);
    QFETCH(int, error);
    QFETCH(QString, password);
    QFETCH(QString, focus);
    const auto type = static_cast<Services::TrovaServiceType>(serviceType);
    // In the normal form deregisterDesktop is sent only after a completed login. Without this
    // answer the failure would meet a flow still waiting for the login and be ignored.
    if (type == Services::DeregisterDesktop && !notMyAccount) {
        services->script("login", ServiceAnswer::loginComplete());
    }
    QString shown;
    ModalScript script;
    // The parameter hides the fixture's field of the same name inside this step.
    script.on(deregisterDialog, [&](QDialog* dialog) {
        if (notMyAccount) {
            enterNotMyAccountMode(dialog);
        }
        // Skipped only when the mode is entered and no failure follows, the row that looks at the
        // focus right after the switch. The "password left out" row does come in here: its empty
        // password is what produces the message.
        if (serviceType >= 0 || !notMyAccount) {
            // As a keyboard user does: the focus leaves the fields for the Deregister button.
            DialogAccess::widget<QWidget>(dialog, "DeregisterButton")->setFocus();
            deregisterWith(dialog, password);
        }
        if (serviceType >= 0) {
            services->deliver(ServiceAnswer::failure(type, error, "detail"));
        }
        // Read before leaving, while the dialog still has the focus and its messages are shown.
        shown = PresenterChecks::focusAndMessages(dialog);
        DialogAccess::leave(dialog, "Escape");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(shown, focus);
}

void tst_DeregisterPresenter::whilePending_data()
{
    QTest::addColumn<bool>("notMyAccount");
    QTest::addColumn<QString>("pending");
    // Space on Deregister, which is disabled while the request is pending (Enter presses the default button,
    // Cancel): the focus goes to the line that tells of it.
    const QString busy = QStringLiteral("MessageLabel: Deregistering..., busy cursor");
    QTest::newRow("with the password") << false << busy;
    QTest::newRow("not my account") << true << busy;
}

void tst_DeregisterPresenter::whilePending()
{
    QFETCH(bool, notMyAccount);
    QFETCH(QString, pending);
    QString whilePending;
    QString buttonsWhilePending;
    // Starts as true so that the test fails if the step never gets as far as reading the cursor.
    bool busyAfterwards = true;
    ModalScript script;
    script.on(deregisterDialog, [&](QDialog* dialog) {
        if (notMyAccount) {
            enterNotMyAccountMode(dialog);
        } else {
            DialogAccess::type(dialog, "PasswordInput", "secret");
        }
        DialogAccess::widget<QWidget>(dialog, "DeregisterButton")->setFocus();
        // A real key press rather than click(), because where the focus goes when the focused
        // button becomes disabled is part of what is checked.
        ModalDriver::pressKey(dialog, Qt::Key_Space);
        whilePending = PresenterChecks::pending(dialog, "MessageLabel");
        buttonsWhilePending = buttons(dialog);
        // The failure has to be of the request the flow is waiting for: the login in the normal
        // form, deregisterDesktop in the other. Any other type would be ignored and the busy
        // cursor would stay.
        const auto type = notMyAccount ? Services::DeregisterDesktop : Services::Login;
        services->deliver(ServiceAnswer::failure(type, Services::NetworkUnavailable, "detail"));
        busyAfterwards = dialog->cursor().shape() == Qt::BusyCursor;
        DialogAccess::leave(dialog, "Escape");
    });
    showFor(QStringLiteral("a@b.c"), script);
    QCOMPARE(whilePending, pending);
    QCOMPARE(buttonsWhilePending, QStringLiteral("both disabled"));
    QVERIFY(!busyAfterwards);
}

namespace {

// QObject's last virtual function of its own, which is protected.
struct QObjectTable : QObject
{
    // A pointer to a protected member may be formed only through the derived class, so the name is
    // qualified with QObjectTable. Written with QObject it would not compile, even inside this
    // struct.
    static int lastSlot() { return virtualSlot(&QObjectTable::disconnectNotify); }
};

} // namespace

// Right after QObject's own virtual functions, in this order.
void tst_DeregisterPresenter::virtualOperationsInTheirOrder()
{
    // The order of this list is the requirement. Code that calls these functions through the
    // virtual table relies on their positions, so a virtual function inserted before or between
    // them, or two of them swapped, breaks it.
    const VirtualSlots operations = {
        {"show", virtualSlot(&DeregisterPresenter::show)},
        {"serviceRejected", virtualSlot(&DeregisterPresenter::serviceRejected)},
        {"serviceCancelButton", virtualSlot(&DeregisterPresenter::serviceCancelButton)},
        {"serviceLinkActivated", virtualSlot(&DeregisterPresenter::serviceLinkActivated)},
        {"serviceForgotPasswordButton", virtualSlot(&DeregisterPresenter::serviceForgotPasswordButton)},
        {"serviceDeregisterButton", virtualSlot(&DeregisterPresenter::serviceDeregisterButton)},
        {"serviceLoginComplete", virtualSlot(&DeregisterPresenter::serviceLoginComplete)},
        {"serviceDeregisterDesktopComplete",
         virtualSlot(&DeregisterPresenter::serviceDeregisterDesktopComplete)},
        {"serviceFailure", virtualSlot(&DeregisterPresenter::serviceFailure)}};
    const QString misplaced = misplacedOperation(QObjectTable::lastSlot(), operations);
    // The returned text doubles as the failure message, so a failing run tells which operation is
    // out of place.
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced));
}

// Creates the application object and runs the slots. The moc output is included below because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(tst_DeregisterPresenter)
#include "tst_DeregisterPresenter.moc"
