#pragma once

#include "RandomAnswers.h"
#include "RandomUserActions.h"
#include "StressRandom.h"
#include "TestPluginContext.h"

#include <QAction>
#include <QEventLoop>
#include <QObject>
#include <QSet>
#include <QStringList>

#include <cstdint>
#include <memory>

class QWidget;

namespace OrbelPlayerX {
class KeshAccountViewPlugin;
}

namespace KeshTest {

class CleanFormWatch;
class FakeTrovaServices;
class FlowInvariants;

// One random sequence against a fresh host: the plug-in with its real dialogs, the account services
// stand-in and the player's two menu items. After startup() the player, the user and the services take
// turns for at most `stepBound` steps: the player selects a menu item while no dialog is open, the user acts
// on the dialog on top, the services answer. Every step runs from its own event, inside whatever modal loops
// are open, after the invariants were checked. Then every dialog still open is closed, the status queries
// still out are answered, and the host lets the plug-in go; by then only the plug-in's five dialogs may
// exist, and after it none.
class StressSequence : public QObject
{
public:
    StressSequence(std::uint32_t seed, int stepBound);
    ~StressSequence() override;

    // The first rule broken, or an empty string.
    QString run();
    // Every step, answer and flow boundary in the order they happened.
    QStringList trace() const { return steps; }

private:
    void step();
    void playerOrServices();
    void userOrServices(QDialog* dialog);
    void servicesAnswer();
    void selectRegister();
    void selectDeregister();
    void windDown();
    void post(void (StressSequence::*next)());
    bool violated();
    int dialogLoops() const;
    void letPluginGo();
    void expectTopLevels(const QSet<QWidget*>& expected, const char* when);
    void note(const QString& what);
    Ulvo::Plugin* hostReference() const;

    StressRandom random;
    const int stepBound;
    QSet<QWidget*> topLevelsBefore;
    TestPluginContext context;
    FakeTrovaServices* services;
    QAction registerItem;
    QAction deregisterItem;
    OrbelPlayerX::KeshAccountViewPlugin* plugin = nullptr;
    QSet<QWidget*> dialogs;
    std::unique_ptr<FlowInvariants> invariants;
    std::unique_ptr<CleanFormWatch> formWatch;
    RandomUserActions user;
    RandomAnswers answers;
    QEventLoop loop;
    // The event loop level inside `loop`.
    const int sequenceLoopLevel;
    QStringList steps;
    QString failure;
    int stepsTaken = 0;
    int actionsRunning = 0;
    int flowsRunning = 0;
    int quietRounds = 0;
    int windDownRounds = 0;
};

} // namespace KeshTest
