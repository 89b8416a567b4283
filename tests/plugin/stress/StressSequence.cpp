#include "StressSequence.h"

#include "CleanFormWatch.h"
#include "CommonMenuBar.h"
#include "DialogAccess.h"
#include "FakeTrovaServices.h"
#include "FlowInvariants.h"
#include "KeshAccountViewPlugin.h"
#include "ModalScript.h"
#include "PlayerSetup.h"

#include <QApplication>
#include <QDialog>
#include <QThread>

#include <algorithm>

namespace KeshTest {
namespace {

using OrbelPlayerX::CommonMenuBar;
using OrbelPlayerX::PlayerSetup;

const QStringList dialogNames{"AccountLogin", "DeregisterComputer", "FlipDeviceConfirm",
                              "FlipDeviceLimitReached", "DeviceLimitReached"};
const QVector<QString> accountEmails{QString(), QStringLiteral("ana@example.com"),
                                     QStringLiteral("<b>ana</b>@example.com"),
                                     QString(120, QLatin1Char('a'))};
// Closing every dialog takes a few rounds at most; a sequence that needs this many does not end.
const int windDownLimit = 1000;

QSet<QWidget*> topLevelWidgets()
{
    const QWidgetList widgets = QApplication::topLevelWidgets();
    return QSet<QWidget*>(widgets.begin(), widgets.end());
}

void flushDeferredDeletions()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

StressSequence::StressSequence(std::uint32_t seed, int stepBound)
    : random(seed)
    , stepBound(stepBound)
    , topLevelsBefore(topLevelWidgets())
    , services(context.addFakeServices())
    , user(random, [this](const QString& what) { note(what); })
    , answers(services, random, [this](const QString& what) { note(what); })
    , sequenceLoopLevel(QThread::currentThread()->loopLevel() + 1)
{
    PlayerSetup::reset();
    PlayerSetup::setMenuAction(CommonMenuBar::RegisterComputerAction, &registerItem);
    PlayerSetup::setMenuAction(CommonMenuBar::DeregisterComputerAction, &deregisterItem);
    const QString accountEmail = random.pick(accountEmails);
    services->setAccountEmail(accountEmail.toStdString());
    invariants = std::make_unique<FlowInvariants>(context, services, &registerItem, &deregisterItem);
    plugin = new OrbelPlayerX::KeshAccountViewPlugin(&context);
    dialogs = topLevelWidgets() - topLevelsBefore;
    // Nothing here looks at what is drawn, and drawing after every step would take most of the run's time:
    // one sequence in eight still draws, so that the odd texts are painted too.
    if (random.below(8) > 0) {
        for (QWidget* dialog : dialogs) {
            dialog->setUpdatesEnabled(false);
        }
    }
    invariants->watch(plugin, DialogAccess::dialogNamed(QStringLiteral("FlipDeviceLimitReached")),
                      DialogAccess::dialogNamed(QStringLiteral("DeregisterComputer")));
    formWatch = std::make_unique<CleanFormWatch>(
        DialogAccess::dialogNamed(QStringLiteral("AccountLogin")),
        DialogAccess::dialogNamed(QStringLiteral("DeregisterComputer")), accountEmail);
}

StressSequence::~StressSequence()
{
    // A sequence that failed may have left status queries out; a plug-in that broke its count is left alone.
    if (plugin && !invariants->pluginDeleted()) {
        services->setDelivery(Delivery::InsideCall);
        for (int left = hostReference()->referenceCount(); left > 1 && !invariants->pluginDeleted(); --left) {
            services->deliver(ServiceAnswer::deviceStatus("", false));
        }
        if (!invariants->pluginDeleted() && hostReference()->referenceCount() == 1) {
            hostReference()->release();
        }
    }
    formWatch.reset();
    flushDeferredDeletions();
    PlayerSetup::reset();
}

QString StressSequence::run()
{
    QStringList names;
    for (QWidget* dialog : dialogs) {
        names.append(dialog->objectName());
    }
    std::sort(names.begin(), names.end());
    QStringList expected = dialogNames;
    std::sort(expected.begin(), expected.end());
    if (names != expected) {
        return QStringLiteral("the plug-in made the top-level widgets \"%1\"").arg(names.join("\", \""));
    }
    note(QStringLiteral("startup()"));
    plugin->startup();
    invariants->startupCalled();
    post(&StressSequence::step);
    loop.exec();
    if (failure.isEmpty()) {
        letPluginGo();
    }
    return failure;
}

void StressSequence::step()
{
    if (violated() || stepsTaken == stepBound) {
        windDown();
        return;
    }
    ++stepsTaken;
    // Posted before the step acts: a step that opens a dialog returns only when it has closed, and the next
    // one must run inside its modal loop.
    post(&StressSequence::step);
    ++actionsRunning;
    if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
        userOrServices(dialog);
    } else {
        playerOrServices();
    }
    --actionsRunning;
}

void StressSequence::playerOrServices()
{
    // The menu is out of reach while a flow is still on its way out.
    const int roll = flowsRunning > 0 ? 100 : random.below(100);
    if (roll < 40) {
        selectRegister();
    } else if (roll < 70) {
        selectDeregister();
    } else {
        servicesAnswer();
    }
}

void StressSequence::userOrServices(QDialog* dialog)
{
    // A flow goes deeper when its requests tend to be answered before the user acts again.
    if (random.percent(answers.anyPending() ? 45 : 80)) {
        user.actOn(dialog);
    } else {
        servicesAnswer();
    }
}

void StressSequence::servicesAnswer()
{
    if (random.percent(75) && answers.anyPending()) {
        answers.answerPending();
    } else {
        answers.answerUnasked();
    }
}

void StressSequence::selectRegister()
{
    note(QStringLiteral("player: register this computer"));
    invariants->registerSelected();
    ++flowsRunning;
    plugin->registerComputerMenuItemSelected();
    --flowsRunning;
    note(QStringLiteral("register flow returned"));
    invariants->registerReturned();
}

void StressSequence::selectDeregister()
{
    note(QStringLiteral("player: deregister this computer"));
    invariants->deregisterSelected();
    ++flowsRunning;
    plugin->deregisterComputerMenuItemSelected();
    --flowsRunning;
    note(QStringLiteral("deregister flow returned"));
    invariants->deregisterReturned();
}

// Closes whatever is open until nothing is open, no step is still on its way out and nothing that was
// queued meanwhile opened anything again.
void StressSequence::windDown()
{
    violated();
    if (++windDownRounds == windDownLimit) {
        qFatal("%s\nthe sequence did not end: a dialog kept opening",
               qPrintable(steps.join(QLatin1Char('\n'))));
    }
    if (QApplication::activeModalWidget()) {
        note(QStringLiteral("closing every open dialog"));
        rejectAllModals();
        quietRounds = 0;
    } else if (actionsRunning > 0) {
        quietRounds = 0;
    } else if (++quietRounds == 2) {
        loop.quit();
        return;
    }
    post(&StressSequence::windDown);
}

void StressSequence::post(void (StressSequence::*next)())
{
    QMetaObject::invokeMethod(
        this, [this, next] { (this->*next)(); }, Qt::QueuedConnection);
}

bool StressSequence::violated()
{
    if (failure.isEmpty()) {
        failure = invariants->violation(dialogLoops());
    }
    if (failure.isEmpty()) {
        failure = formWatch->violation();
    }
    return !failure.isEmpty();
}

// Every event loop that runs above the sequence's own is a modal dialog's of the plug-in.
int StressSequence::dialogLoops() const
{
    return loop.isRunning() ? QThread::currentThread()->loopLevel() - sequenceLoopLevel : 0;
}

void StressSequence::letPluginGo()
{
    answers.answerStatusQueries(invariants->outstandingQueries());
    if (violated()) {
        return;
    }
    flushDeferredDeletions();
    expectTopLevels(topLevelsBefore + dialogs, "while the plug-in lives");
    note(QStringLiteral("host: release"));
    const int left = hostReference()->release();
    plugin = nullptr;
    if (left != 0 && failure.isEmpty()) {
        failure = QStringLiteral("the host's release left %1 references").arg(left);
    }
    flushDeferredDeletions();
    expectTopLevels(topLevelsBefore, "after the plug-in");
}

void StressSequence::expectTopLevels(const QSet<QWidget*>& expected, const char* when)
{
    const QSet<QWidget*> extra = topLevelWidgets() - expected;
    QStringList names;
    for (QWidget* widget : extra) {
        names.append(QStringLiteral("%1 \"%2\"")
                         .arg(QLatin1String(widget->metaObject()->className()), widget->objectName()));
    }
    for (QWidget* dialog : expected - topLevelsBefore) {
        if (dialog->isVisible()) {
            names.append(QStringLiteral("%1 still shown").arg(dialog->objectName()));
        }
    }
    if (!names.isEmpty() && failure.isEmpty()) {
        failure = QStringLiteral("top-level widgets left %1: %2").arg(QLatin1String(when), names.join(", "));
    }
}

void StressSequence::note(const QString& what)
{
    steps.append(QStringLiteral("%1: %2").arg(stepsTaken).arg(what));
}

Ulvo::Plugin* StressSequence::hostReference() const
{
    return plugin;
}

} // namespace KeshTest
