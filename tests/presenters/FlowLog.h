#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

namespace KeshTest {

class FakeTrovaServices;

// One timeline of a flow: the calls the fake services received, interleaved with the signals a test
// watches, in the order they happened.
class FlowLog : public QObject
{
public:
    explicit FlowLog(FakeTrovaServices* services);

    // Logs what `describe` says at the moment `signal` is emitted.
    template <class Sender, class Signal>
    void watch(const Sender* sender, Signal signal, std::function<QString()> describe)
    {
        connect(sender, signal, this, [this, describe] { append(describe()); });
    }

    QStringList events();
    int count(const QString& event);

private:
    void append(const QString& event);
    void takeNewCalls();

    FakeTrovaServices* services;
    int callsSeen = 0;
    QStringList timeline;
};

} // namespace KeshTest
