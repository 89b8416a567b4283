#pragma once

#include "TrovaServicesInterface.h"

#include <QObject>
#include <QString>

#include <string>

class QAction;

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
//   whose answer (a status, or a failure report of a status query) has not arrived yet;
// - once a status has arrived, the menu shows exactly one of its two items;
// - a register flow started from the menu tells the player at most once that it was accepted and at most
//   once that it was canceled: each signal only while the connection made for it lasts, and the first one
//   drops it, so a registration completed after a cancel may still be accepted later. It tells one of them
//   before its menu slot returns, and an acceptance comes right after the status query it causes;
// - a deregister flow tells the player nothing and asks for the device status once, before its menu slot
//   returns;
// - no other status query is made but those of startup().
class FlowInvariants : public QObject
{
    Q_OBJECT

public:
    FlowInvariants(OrbelPlayerX::KeshAccountViewPlugin* plugin, const TestPluginContext& context,
                   FakeTrovaServices* services, const QAction* registerItem, const QAction* deregisterItem);

    void startupCalled();
    void registerSelected();
    void registerReturned();
    void deregisterSelected();
    void deregisterReturned();

    // Checks what holds between any two events and returns the first rule broken so far, or an empty string.
    QString violation();
    bool pluginDeleted() const;
    int outstandingQueries() const { return outstanding; }

private slots:
    void statusAnswered(const std::string&, bool);
    void failureReported(TrovaServicesInterface::TrovaServiceType serviceType,
                         TrovaServicesInterface::TrovaServicesError, std::string, int);
    void playerAccepted();
    void playerCanceled();

private:
    // A status query that is the last call and `lastClaimed` was asked for by whoever claims it; any other
    // must be the one of a deregister flow that has not asked yet.
    void takeNewCalls(bool lastClaimed = false);
    void statusAnswerArrived();
    void breakRule(const QString& rule);

    OrbelPlayerX::KeshAccountViewPlugin* plugin;
    const TestPluginContext& context;
    FakeTrovaServices* services;
    const QAction* registerItem;
    const QAction* deregisterItem;
    int callsSeen = 0;
    int outstanding = 0;
    bool acceptanceHeard = true;
    bool cancelHeard = true;
    bool deregisterQueryDue = false;
    int registerReports = 0;
    int reportsBeforeFlow = 0;
    bool statusArrived = false;
    QString firstBroken;
};

} // namespace KeshTest
