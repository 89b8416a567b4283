/*
 * Drives the player window through a fixed series of account flows and turns the outcome into an
 * exit code. run() prepares the account file and the host, hands the flows to walk() in order,
 * then shuts the host down and looks for libraries that are still loaded. For each flow the dialog
 * steps are scripted before the menu item is triggered; afterwards the log, the account file and
 * the menu are compared with what the flow expects. The flows share one account file, so each
 * starts from the registration the previous one left.
 */
#include "Tour.h"

#include "HostSettings.h"
#include "Input.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTextStream>
#include <QTimer>

namespace DemoPlayer {
namespace {

// maxPlayers is the account's limit and otherPlayers the part of it already taken, which leaves 5
// - 1 = 4 for Jane and 2 - 2 = 0 for Family.
struct TourAccount
{
    QString email;
    QString password;
    int maxPlayers;
    int otherPlayers;
};

// Accounts of a tour's own account file; they exist nowhere else. Family has no player left, and Ann only
// appears in this computer's history.
const TourAccount Jane{QStringLiteral("jane@example.com"), QStringLiteral("jane-tour-4417"), 5, 1};
const TourAccount John{QStringLiteral("john@example.com"), QStringLiteral("john-tour-8023"), 5, 0};
const TourAccount Family{QStringLiteral("family@example.com"), QStringLiteral("family-tour-5561"), 2, 2};
const TourAccount Kim{QStringLiteral("kim@example.com"), QStringLiteral("kim-tour-3390"), 5, 0};
const TourAccount Ann{QStringLiteral("ann@example.com"), QStringLiteral("ann-tour-7702"), 5, 0};

// The plug-in shows it in the language of its installed translation, if any.
const char* const CredentialsMismatch = "Email or Password does not match your account.";
// Must differ from every account password above, or the wrong-password flow would deregister the
// computer.
const QString WrongPassword = QStringLiteral("not-the-password");
// Milliseconds. The same value is given to each dialog script and, separately, to each wait in
// settle().
const int StepTimeoutMs = 15000;

// Menu texts mark their shortcut key with an ampersand, so "&Register" is logged as "Register".
QString itemName(const QAction* item)
{
    return QString(item->text()).remove(QLatin1Char('&'));
}

} // namespace

// Members are built in the order the header declares them: m_scratch before the path inside it,
// m_log and m_context before the host, and the host before the window that keeps a reference to
// it. Destruction runs the other way round, so reordering the declarations can leave a reference
// to a member that is not alive.
Tour::Tour(const QString& pluginFolder, const QString& pictureFolder, int answerDelayMs)
    : m_accountFile(m_scratch.filePath(QStringLiteral("accounts.json")))
    , m_answerDelayMs(answerDelayMs)
    , m_context(pluginFolder)
    , m_host(m_context, m_log)
    , m_pages(m_log)
    , m_window(m_host, m_log)
    , m_camera(pictureFolder)
{}

// Returns 2 when the tour could not be prepared, and 1 when a flow, a picture or the unloading
// went wrong.
int Tour::run()
{
    // Connected before prepare(), so that the transcript includes the lines logged while the
    // account file and the host are set up.
    QObject::connect(&m_log, &ActivityLog::lineAdded,
                     [](const QString& line) { QTextStream(stdout) << line << Qt::endl; });
    QString error;
    if (!prepare(&error)) {
        QTextStream(stderr) << "demo-player: " << error << Qt::endl;
        return 2;
    }
    m_window.show();
    // Start-up may still hold extra references to the account view plug-in; the first menu state
    // is logged once the count is down to one or the wait has run out.
    settle(1);
    m_log.add(QStringLiteral("menu"), menuState());

    const QVector<Flow> all = flows();
    int asExpected = 0;
    for (int index = 0; index < all.size(); ++index) {
        // A failed flow does not end the tour: the remaining ones are still walked, and the total
        // tells how many passed.
        asExpected += walk(index + 1, all.at(index)) ? 1 : 0;
    }
    m_camera.take(&m_window, QStringLiteral("player-window"));
    // Has to come before librariesLeftLoaded(), which would otherwise report the libraries the
    // running host still uses.
    m_host.shutDown();

    QStringList problems = librariesLeftLoaded();
    for (const QString& picture : m_camera.failures()) {
        problems.append(QStringLiteral("cannot write the picture %1").arg(picture));
    }
    m_log.add(QStringLiteral("tour"),
              QStringLiteral("%1 of %2 flows ended as expected").arg(asExpected).arg(all.size()));
    for (const QString& problem : problems) {
        m_log.add(QStringLiteral("tour"), QStringLiteral("PROBLEM: %1").arg(problem));
    }
    // The comparison and the && bind tighter than ?:, so 0 needs both halves. With all flows as
    // expected and one picture not written, the code is still 1.
    return asExpected == all.size() && problems.isEmpty() ? 0 : 1;
}

// Works in the order the data is needed: the folders, then the accounts, then the host on that
// same file. It stops at the first failure with the reason in `error`.
bool Tour::prepare(QString* error)
{
    if (!m_scratch.isValid() || !m_camera.prepare(error)) {
        // An invalid scratch folder short-circuits the test above, so the camera has not run and
        // the reason is set here. Otherwise the camera has already filled in `error`.
        if (!m_scratch.isValid()) {
            *error = QStringLiteral("cannot create a temporary folder: %1").arg(m_scratch.errorString());
        }
        return false;
    }
    const QVector<TourAccount> accounts = {Jane, John, Family, Kim, Ann};
    if (!m_store.open(m_accountFile, error)) {
        return false;
    }
    for (const TourAccount& account : accounts) {
        if (!m_store.addAccount(account.email, account.password, account.maxPlayers, account.otherPlayers,
                                error)) {
            return false;
        }
    }
    m_log.add(
        QStringLiteral("tour"),
        QStringLiteral("fresh account file %1 with %2 accounts").arg(m_accountFile).arg(accounts.size()));
    // The fields not set here, such as the network state, keep the defaults of HostSettings.
    HostSettings settings;
    settings.accountFile = m_accountFile;
    settings.answerDelayMs = m_answerDelayMs;
    return m_host.start(settings, m_window.menu(), error);
}

// The order is part of the check. After the eight flows the computer is registered to Jane, Jane,
// nobody, nobody, nobody, John, nobody and nobody, and a flow that registers can start only while
// the menu offers that item. Moving or removing a flow therefore changes the starting point of
// those behind it. The lambdas capture `this`, so the flows must not outlive the tour.
QVector<Tour::Flow> Tour::flows()
{
    const PlayerMenu menu = m_window.menu();
    return {
        {tr("register"),
         menu.registerItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("AccountLogin"),
                       logIn(QStringLiteral("register-login"), Jane.email, Jane.password));
         },
         Answer::Accepted,
         Jane.email,
         {}},
        {tr("wrong password"),
         menu.deregisterItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("DeregisterComputer"),
                       shootThen(QStringLiteral("wrong-password-deregister"), [this](QDialog* dialog) {
                           typeInto(dialog, "PasswordInput", WrongPassword);
                           click(dialog, "DeregisterButton");
                       }));
             // This is the same dialog as in the step before, told apart by its condition: the
             // step waits for the mismatch message. The text goes through translate() in the
             // "QObject" context so that it also matches when a translation is installed.
             script.on(
                 QStringLiteral("DeregisterComputer"),
                 shootThen(QStringLiteral("wrong-password-message"), press("CancelButton")),
                 showsText("MessageLabel", QCoreApplication::translate("QObject", CredentialsMismatch)));
         },
         Answer::None,
         Jane.email,
         {}},
        {tr("deregister with password"),
         menu.deregisterItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("DeregisterComputer"),
                       shootThen(QStringLiteral("deregister"), [this](QDialog* dialog) {
                           typeInto(dialog, "PasswordInput", Jane.password);
                           click(dialog, "DeregisterButton");
                       }));
         },
         Answer::None,
         QString(),
         {}},
        {tr("player limit"),
         menu.registerItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("AccountLogin"),
                       logIn(QStringLiteral("player-limit-login"), Family.email, Family.password));
             // Family has 2 of 2 players taken, so its login is expected to end at the limit
             // dialog. Leaving for the device manager counts as a cancel and registers nothing.
             script.on(QStringLiteral("DeviceLimitReached"),
                       shootThen(QStringLiteral("player-limit"), press("OpenDeviceManagerButton")));
         },
         Answer::Canceled,
         QString(),
         {}},
        {tr("flip declined"),
         menu.registerItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("AccountLogin"),
                       logIn(QStringLiteral("flip-declined-login"), John.email, John.password));
             // Jane was registered on this computer earlier in the tour, and John's login is
             // expected to ask for confirmation. Declining leaves the computer unregistered, which
             // lets the next flow repeat the same login.
             script.on(QStringLiteral("FlipDeviceConfirm"),
                       shootThen(QStringLiteral("flip-declined"), press("CancelButton")));
         },
         Answer::Canceled,
         QString(),
         {}},
        {tr("flip confirmed"),
         menu.registerItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("AccountLogin"),
                       logIn(QStringLiteral("flip-confirmed-login"), John.email, John.password));
             script.on(QStringLiteral("FlipDeviceConfirm"),
                       shootThen(QStringLiteral("flip-confirmed"), press("RegisterButton")));
         },
         Answer::Accepted,
         John.email,
         {}},
        {tr("not my account"),
         menu.deregisterItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("DeregisterComputer"),
                       shootThen(QStringLiteral("not-my-account-deregister"), [this](QDialog* dialog) {
                           followLink(dialog, "NotMyAccountLink", QStringLiteral("not_my_account"));
                       }));
             // The link is expected to bring up a warning in the same dialog. Waiting for the
             // warning label keeps this step from pressing the button too early; no password is
             // typed on this path.
             script.on(QStringLiteral("DeregisterComputer"),
                       shootThen(QStringLiteral("not-my-account-warning"), press("DeregisterButton")),
                       isShown("WarningLabel"));
         },
         Answer::None,
         QString(),
         {}},
        {tr("flip limit"), menu.registerItem,
         [=](ModalDriver::ModalScript& script) {
             script.on(QStringLiteral("AccountLogin"),
                       logIn(QStringLiteral("flip-limit-login"), Kim.email, Kim.password));
             // Ann's registration, written by the flow's `before` step, is what brings Kim to this
             // dialog. The expected answer is an acceptance although nobody is registered
             // afterwards, so the signal alone does not prove a registration.
             script.on(QStringLiteral("FlipDeviceLimitReached"),
                       shootThen(QStringLiteral("flip-limit"), press("OKButton")));
         },
         Answer::Accepted, QString(), [this] { seedEarlierRegistration(Ann.email); }},
    };
}

bool Tour::walk(int number, const Flow& flow)
{
    m_log.add(QStringLiteral("tour"), QStringLiteral("== %1. %2 ==").arg(number).arg(flow.title));
    // Runs ahead of the menu check and of the two baselines below, so the lines it logs are not
    // counted as part of the flow.
    if (flow.before) {
        flow.before();
    }
    // A user could not choose a hidden or disabled item, so the flow fails here before any script
    // is started.
    if (!flow.item->isVisible() || !flow.item->isEnabled()) {
        m_log.add(QStringLiteral("tour"),
                  QStringLiteral("NOT AS EXPECTED: the menu does not offer \"%1\"").arg(itemName(flow.item)));
        return false;
    }
    // The flow has settled when the plug-in's reference count is back at this number.
    const int references = m_host.accountViewPlugin()->referenceCount();
    // With 40 lines logged so far this is 40, and problemsAfter() reads from the 41st line on.
    // Answers signalled in earlier flows are left out that way.
    const int firstLine = m_log.lines().size();
    // Without this, a widget missing in one flow would make every later flow fail too.
    m_missingWidgets.clear();
    ModalDriver::ModalScript script(StepTimeoutMs);
    flow.steps(script);
    // Must come before trigger(), which runs the connected slots directly: a dialog that a slot
    // opens modally would keep trigger() from returning until somebody works it.
    script.start();
    m_log.add(QStringLiteral("tour"), QStringLiteral("choose \"%1\"").arg(itemName(flow.item)));
    flow.item->trigger();
    const bool settled = settle(references);
    m_log.add(QStringLiteral("menu"), menuState());

    QStringList problems = problemsAfter(flow, firstLine, script);
    if (!settled) {
        problems.append(QStringLiteral("the account view still waits for a status answer"));
    }
    m_log.add(QStringLiteral("tour"),
              problems.isEmpty()
                  ? QStringLiteral("as expected")
                  : QStringLiteral("NOT AS EXPECTED: %1").arg(problems.join(QStringLiteral("; "))));
    return problems.isEmpty();
}

// Gathers every mismatch instead of stopping at the first, so that one transcript line tells the
// whole story. An empty list means the flow passed.
QStringList Tour::problemsAfter(const Flow& flow, int firstLine, const ModalDriver::ModalScript& script)
{
    QStringList problems = m_missingWidgets;
    // A script that failed is unfinished as well, so the else branch keeps the same trouble from
    // being reported twice.
    if (!script.failure().isEmpty()) {
        problems.append(script.failure());
    } else if (!script.finished()) {
        problems.append(QStringLiteral("the flow ended before all of its dialogs were shown"));
    }
    if (QApplication::activeModalWidget()) {
        problems.append(QStringLiteral("a dialog is still open"));
    }
    const QStringList lines = m_log.lines().mid(firstLine);
    // The count compares whole lines, so this text has to stay identical to what is logged for the
    // signal.
    const int accepted = lines.count(QStringLiteral("plug-in: userHasAccepted()"));
    const int canceled = lines.count(QStringLiteral("plug-in: userHasCanceled()"));
    // Answer::None demands 0 and 0, and Answer::Accepted demands exactly 1 and 0. A signal sent
    // twice fails as surely as one that never came.
    const bool answeredAsExpected = accepted == (flow.answer == Answer::Accepted ? 1 : 0) &&
                                    canceled == (flow.answer == Answer::Canceled ? 1 : 0);
    if (!answeredAsExpected) {
        problems.append(QStringLiteral("the plug-in signalled %1 acceptance(s) and %2 cancel(s)")
                            .arg(accepted)
                            .arg(canceled));
    }
    // The flow changed the registration through the host, so the tour's own store is refreshed
    // before it is asked.
    m_store.refresh();
    const QString registeredTo = m_store.registeredEmail();
    if (registeredTo.compare(flow.registeredTo, Qt::CaseInsensitive) != 0) {
        problems.append(QStringLiteral("this computer is registered to \"%1\", not to \"%2\"")
                            .arg(registeredTo, flow.registeredTo));
    }
    const bool registered = !flow.registeredTo.isEmpty();
    const PlayerMenu menu = m_window.menu();
    // Exactly one of the two items may be visible: deregister when the computer is registered,
    // register when it is not.
    if (menu.registerItem->isVisible() == registered || menu.deregisterItem->isVisible() != registered) {
        problems.append(QStringLiteral("the menu does not follow the registration"));
    }
    return problems;
}

// A completed flow leaves the account view holding a reference until the answer to its status query has
// arrived; the next flow starts from a settled player.
bool Tour::settle(int references)
{
    const QDeadlineTimer deadline(StepTimeoutMs);
    QTimer tick;
    // WaitForMoreEvents blocks until something happens. The 10 ms tick guarantees a wake-up, so
    // the deadline is noticed even when no answer arrives.
    tick.start(10);
    while (m_host.accountViewPlugin()->referenceCount() != references && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    // One more pass handles events that are already queued, such as menu updates. It may change
    // the count, which is why the result is read afresh below.
    QCoreApplication::processEvents();
    return m_host.accountViewPlugin()->referenceCount() == references;
}

QString Tour::menuState() const
{
    const PlayerMenu menu = m_window.menu();
    const auto shown = [](const QAction* item) { return item->isVisible() ? "shown" : "hidden"; };
    return QStringLiteral("register %1, deregister %2")
        .arg(QLatin1String(shown(menu.registerItem)), QLatin1String(shown(menu.deregisterItem)));
}

// Meaningful after the host has shut down; each entry becomes a problem in run() and so a non-zero
// exit code.
QStringList Tour::librariesLeftLoaded() const
{
    QStringList left;
    for (Ulvo::PluginInfo* info : m_context.availablePlugins.toVector()) {
        const QString library = QString::fromStdString(info->libraryPath.toStdString());
        if (m_context.isLibraryLoaded(library)) {
            left.append(QStringLiteral("%1 is still loaded after shut-down").arg(library));
        }
    }
    return left;
}

// Written straight into the account file: a registration this computer had before the tour began.
void Tour::seedEarlierRegistration(const QString& email)
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QString problem;
    // Deregistering is tried only after registering succeeded, so `problem` holds the first
    // failure. Together the two calls leave a past registration but no current one.
    if (!m_store.registerComputer(email, now, &problem) || !m_store.deregisterComputer(now, &problem)) {
        m_log.add(QStringLiteral("tour"),
                  QStringLiteral("cannot write the earlier registration: %1").arg(problem));
        return;
    }
    m_log.add(
        QStringLiteral("tour"),
        QStringLiteral("this computer was registered to %1 earlier this year (written to the account file)")
            .arg(email));
}

// The strings are captured by value because the action runs later, when the script meets the
// dialog.
Tour::Action Tour::logIn(const QString& picture, const QString& email, const QString& password)
{
    return shootThen(picture, [this, email, password](QDialog* dialog) {
        typeInto(dialog, "EmailInput", email);
        typeInto(dialog, "PasswordInput", password);
        click(dialog, "LoginButton");
    });
}

// The picture comes first because `then` may close the dialog or change what it shows.
Tour::Action Tour::shootThen(const QString& picture, std::function<void(QDialog*)> then)
{
    return [this, picture, then](QDialog* dialog) {
        m_camera.take(dialog, picture);
        then(dialog);
    };
}

// Keeps the bare pointer, not a copy of the name, so callers must pass a string that outlives the
// script, such as a literal.
std::function<void(QDialog*)> Tour::press(const char* button)
{
    return [this, button](QDialog* dialog) { click(dialog, button); };
}

// A widget that is not found gives null and an entry in m_missingWidgets, which fails the flow
// later. Callers skip their action on null, and the dialog then waits for input that does not
// come.
template <class Widget>
Widget* Tour::child(QDialog* dialog, const char* name)
{
    auto* widget = dialog->findChild<Widget*>(QLatin1String(name));
    if (!widget) {
        m_missingWidgets.append(
            QStringLiteral("%1 has no %2").arg(dialog->objectName(), QLatin1String(name)));
    }
    return widget;
}

void Tour::typeInto(QDialog* dialog, const char* input, const QString& text)
{
    if (auto* field = child<QLineEdit>(dialog, input)) {
        ModalDriver::type(field, text);
    }
}

void Tour::click(QDialog* dialog, const char* button)
{
    if (auto* target = child<QAbstractButton>(dialog, button)) {
        ModalDriver::click(target);
    }
}

void Tour::followLink(QDialog* dialog, const char* label, const QString& target)
{
    auto* link = child<QLabel>(dialog, label);
    // child() has already noted a missing label, so this entry is added just for a label without
    // the wanted link.
    if (link && !ModalDriver::clickLink(link, target)) {
        m_missingWidgets.append(QStringLiteral("%1 shows no link %2").arg(QLatin1String(label), target));
    }
}

// Uses findChild() directly instead of child(): a condition may be asked before the label is
// there, and that must not count as a missing widget.
Tour::Condition Tour::showsText(const char* label, const QString& text) const
{
    return [label, text](QDialog* dialog) {
        const auto* widget = dialog->findChild<QLabel*>(QLatin1String(label));
        return widget && widget->isVisible() && widget->text().contains(text);
    };
}

Tour::Condition Tour::isShown(const char* widget) const
{
    return [widget](QDialog* dialog) {
        const auto* shown = dialog->findChild<QWidget*>(QLatin1String(widget));
        return shown && shown->isVisible();
    };
}

} // namespace DemoPlayer
