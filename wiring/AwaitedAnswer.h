#pragma once

#include <QMetaObject>

class QObject;

namespace OrbelPlayerX {

// The answer a presenter waits for after sending a request to the account services: the connection from
// the request's completion signal to the presenter's slot. Only while it exists does the presenter act on
// the request's completion or failure report, so that an answer to another flow's request changes nothing.
class AwaitedAnswer
{
public:
    // `completion` and `slot` are given with SIGNAL() and SLOT().
    AwaitedAnswer(const char* completion, const char* slot);

    // Connects the completion to the receiver's slot, once however often the request is sent before its
    // answer arrives. Throws CannotInitializeException when the connection is refused.
    void await(const QObject* services, const QObject* receiver);
    // Stops waiting and tells whether the answer was awaited.
    bool take();
    bool isAwaited() const;

private:
    const char* m_completion;
    const char* m_slot;
    QMetaObject::Connection m_connection;
};

} // namespace OrbelPlayerX
