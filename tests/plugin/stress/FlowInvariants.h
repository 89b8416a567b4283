#pragma once

#include "TrovaServicesInterface.h"

#include <QObject>
#include <QQueue>
#include <QString>

#include <optional>
#include <string>

class QAction;
class QDialog;

namespace OrbelPlayerX {
class KeshAccountViewPlugin;
}

namespace KeshTest {

class FakeTrovaServices;
class TestPluginContext;

// The failure report's slot is connected by signature, which names the types as the services' signal does.
using OrbelPlayerX::TrovaServicesInterface;

// What the host and the player may see of the plug-in while its flows run, held against a model that follows
// the services' calls and answers and the player's signals:
// - the plug-in lives, and its reference count is the host's one plus one for each of its status queries
//   whose answer (a status, or a failure report of a status query) has not arrived yet, plus, while its
//   dialogs run, at least one for each of their modal loops (a host may let go inside one);
// - once a status has arrived, the menu shows exactly one of its two items;
// - a register flow started from the menu tells the player exactly once how it ended, before its menu slot
//   returns, and the player hears nothing else: not between flows, not during or because of a deregister
//   flow. An acceptance comes right after the status query it causes;
// - the register flow's ending registration asks for the device status once: the completion of a
//   registerDesktop request still awaited (at once, whether or not its flow has already ended) or the
//   answer to the flip-limit dialog; a completion nobody waits for asks for nothing;
// - a deregister flow asks for the device status once, before its menu slot returns, and so does a
//   deregistration that completes after its flow ended (the presenter accepts its hidden dialog then);
// - no other status query is made but those of startup().
//
// Its connections to the services are made before the plug-in's, so that it sees each answer before the
// plug-in acts on it. A completion emitted from another thread reaches the plug-in's presenter only if the
// presenter was waiting for it when it was emitted, and is taken only if it still waits when it is
// delivered: the model notes the first at the emission and checks the second at the delivery.
class FlowInvariants : public QObject
{
    Q_OBJECT

public:
    FlowInvariants(const TestPluginContext& context, FakeTrovaServices* services, const QAction* registerItem,
                   const QAction* deregisterItem);

    // Starts watching the plug-in once it is built, with its flip-limit and deregister dialogs.
    void watch(OrbelPlayerX::KeshAccountViewPlugin* plugin, QDialog* flipLimitDialog,
               QDialog* deregisterDialog);
    void startupCalled();
    void registerSelected();
    void registerReturned();
    void deregisterSelected();
    void deregisterReturned();

    // Checks what holds between any two events, while `dialogLoops` modal loops of the plug-in's dialogs run,
    // and returns the first rule broken so far, or an empty string.
    QString violation(int dialogLoops);
    bool pluginDeleted() const;
    int outstandingQueries() const { return outstanding; }

private slots:
    void statusAnswered(const std::string&, bool);
    void registrationEmitted();
    void registrationCompleted();
    void deregistrationAccepted();
    void failureReported(TrovaServicesInterface::TrovaServiceType serviceType,
                         TrovaServicesInterface::TrovaServicesError, std::string, int);
    void playerAccepted();
    void playerCanceled();

protected:
    // The flip-limit dialog hides before it tells anybody how it was closed.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A status query that is the last call and `lastClaimed` was asked for by whoever claims it; any other
    // must be due to an ending registration, a deregister flow or a deregistration completed after it.
    void takeNewCalls(bool lastClaimed = false);
    void statusAnswerArrived();
    void registerFlowAnswered(const char* signal);
    void breakRule(const QString& rule);

    OrbelPlayerX::KeshAccountViewPlugin* plugin = nullptr;
    const TestPluginContext& context;
    FakeTrovaServices* services;
    const QAction* registerItem;
    const QAction* deregisterItem;
    int callsSeen = 0;
    int outstanding = 0;
    bool registerFlowUnanswered = false;
    bool registrationAwaited = false;
    // Whether the presenter waited at each emission: one emitted on the test's own thread is delivered at
    // once, ones emitted from another thread are delivered later, in the order they were emitted.
    std::optional<bool> registrationEmittedHereAwaited;
    QQueue<bool> registrationsEmittedElsewhereAwaited;
    int registrationQueriesDue = 0;
    bool deregisterQueryDue = false;
    int lateDeregistrationQueriesDue = 0;
    bool statusArrived = false;
    QString firstBroken;
};

} // namespace KeshTest
