#pragma once

#include "ServiceRequest.h"

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace OrbelPlayerX {

// A thread that hands each posted request, in order, to a handler once the answer delay has passed since
// the request arrived.
class RequestWorker
{
public:
    using Handler = std::function<void(ServiceRequest& request)>;

    explicit RequestWorker(Handler handler);
    ~RequestWorker();
    RequestWorker(const RequestWorker&) = delete;
    RequestWorker& operator=(const RequestWorker&) = delete;

    // Applies to the requests posted from now on.
    void setDelay(std::chrono::milliseconds delay);
    void post(ServiceRequest request);
    // Every request not yet handed to the handler is handed over at once, marked canceled.
    void cancelPending();
    // Drops the waiting requests and returns once the thread has ended, after a running handler has
    // returned. Never call it from the handler.
    void stop();

private:
    using Clock = std::chrono::steady_clock;

    struct Entry
    {
        ServiceRequest request;
        Clock::time_point due;
    };

    void run();
    bool takeNext(ServiceRequest* request);

    Handler m_handler;
    std::mutex m_queueMutex;
    std::condition_variable m_wake;
    std::deque<Entry> m_queue;
    std::chrono::milliseconds m_delay{0};
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace OrbelPlayerX
