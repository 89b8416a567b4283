/*
 * Lets a signal connection serve as the flag for an outstanding request: await() makes it and
 * take() breaks it, so no separate flag can disagree with it.
 */
#include "AwaitedAnswer.h"

#include "Wiring.h"

#include <QObject>

namespace OrbelPlayerX {

AwaitedAnswer::AwaitedAnswer(const char* completion, const char* slot)
    : m_completion(completion)
    , m_slot(slot)
{}

void AwaitedAnswer::await(const QObject* services, const QObject* receiver)
{
    // A second connection would run the slot twice for one answer.
    if (!m_connection) {
        m_connection = Wiring::connectOrThrow(services, m_completion, receiver, m_slot);
    }
}

bool AwaitedAnswer::take()
{
    // Disconnecting succeeds only while the connection exists, so a second take() returns false.
    return QObject::disconnect(m_connection);
}

bool AwaitedAnswer::isAwaited() const
{
    return bool(m_connection);
}

} // namespace OrbelPlayerX
