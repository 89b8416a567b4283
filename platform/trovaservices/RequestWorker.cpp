/*
 * Runs requests one at a time on a single thread: post() queues an entry with its due time,
 * takeNext() sleeps until the front entry is due, and run() passes it to the handler with the
 * queue unlocked. m_queueMutex guards the queue, the delay and the stop flag.
 */
#include "RequestWorker.h"

namespace OrbelPlayerX {

// m_thread is declared last, so the queue, mutex and flags exist before run() starts using them.
RequestWorker::RequestWorker(Handler handler)
    : m_handler(std::move(handler))
    , m_thread([this] { run(); })
{}

RequestWorker::~RequestWorker()
{
    stop();
}

void RequestWorker::setDelay(std::chrono::milliseconds delay)
{
    std::lock_guard<std::mutex> lock(m_queueMutex);
    m_delay = delay;
}

void RequestWorker::post(ServiceRequest request)
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_queue.push_back({std::move(request), Clock::now() + m_delay});
    }
    m_wake.notify_all();
}

void RequestWorker::cancelPending()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        const Clock::time_point now = Clock::now();
        for (Entry& entry : m_queue) {
            // The entry stays queued, so the handler still gets it and can answer it.
            entry.request.canceled = true;
            entry.due = now;
        }
    }
    m_wake.notify_all();
}

void RequestWorker::stop()
{
    {
        std::lock_guard<std::mutex> lock(m_queueMutex);
        m_stopping = true;
        m_queue.clear();
    }
    m_wake.notify_all();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void RequestWorker::run()
{
    ServiceRequest request;
    while (takeNext(&request)) {
        m_handler(request);
    }
}

bool RequestWorker::takeNext(ServiceRequest* request)
{
    std::unique_lock<std::mutex> lock(m_queueMutex);
    // Checks everything again after each wake-up, which may be spurious or mean that
    // cancelPending() moved the due time forward.
    for (;;) {
        if (m_stopping) {
            return false;
        }
        if (m_queue.empty()) {
            m_wake.wait(lock);
        } else if (const Clock::time_point due = m_queue.front().due; Clock::now() < due) {
            m_wake.wait_until(lock, due);
        } else {
            *request = std::move(m_queue.front().request);
            m_queue.pop_front();
            return true;
        }
    }
}

} // namespace OrbelPlayerX
