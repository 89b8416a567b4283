#pragma once

#include "FakeTrovaServices.h"

#include <QString>
#include <QVector>

#include <functional>

namespace KeshTest {

class StressRandom;

// The account services' turns of a stress run: answers to the requests the plug-in made, in any order, and
// answers nobody asked for, of every kind: completions, statuses and failure reports of every service type
// with every error value and odd ones, with empty, long and markup texts; delivered inside the call, queued
// or from another thread, now and then twice. Each is told to `note` before it is delivered (it may open a
// dialog and only return when that has closed).
class RandomAnswers
{
public:
    using Note = std::function<void(const QString&)>;

    RandomAnswers(FakeTrovaServices* services, StressRandom& random, Note note);

    bool anyPending();
    void answerPending();
    void answerUnasked();
    // Inside the call, so that they have all arrived when this returns.
    void answerStatusQueries(int count);

private:
    void takeNewCalls();
    ServiceAnswer answerTo(Services::TrovaServiceType request);
    ServiceAnswer anyAnswer();
    ServiceAnswer failureOf(int serviceType);
    ServiceAnswer status();
    void deliver(const ServiceAnswer& answer);

    FakeTrovaServices* services;
    StressRandom& random;
    Note note;
    int callsSeen = 0;
    QVector<Services::TrovaServiceType> pending;
};

} // namespace KeshTest
