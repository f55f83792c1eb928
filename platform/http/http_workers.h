#pragma once
// Requests on worker threads. Each request gets its own job: its result is
// read only through the job that its caller holds, so overlapping requests
// never read each other's replies. Closing cancels every running transfer
// and joins its thread.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/http/http_request.h"

namespace plat {

class HttpJob {
public:
    // The transfer has ended (success or not); the result may be read.
    bool Done() const { return done_.load(std::memory_order_acquire); }
    // Valid once Done() is true.
    const HttpResult& Result() const { return result_; }
    // Blocks until the transfer has ended (its own time-outs bound it).
    void Wait() const { done_.wait(false, std::memory_order_acquire); }

private:
    friend class HttpWorkers;
    HttpRequest request_;
    HttpResult result_;
    std::atomic<bool> done_{false};
};

class HttpWorkers {
public:
    // How a request runs: PerformHttp unless a test installs another; the
    // flag it is given is set (and notified) when the workers close.
    using Performer = std::function<HttpResult(const HttpRequest&, const std::atomic<bool>*)>;

    HttpWorkers();
    ~HttpWorkers();
    HttpWorkers(const HttpWorkers&) = delete;
    HttpWorkers& operator=(const HttpWorkers&) = delete;

    // Starts the request on a thread of its own and returns at once.
    std::shared_ptr<const HttpJob> Start(HttpRequest request);
    // Cancels every running transfer and waits for all threads; later
    // Start calls run again normally.
    void Close();
    // Waits for every running request to end by itself (tests, orderly stops).
    void WaitAll();
    // Threads not yet joined (running or finished).
    size_t Count();

    void SetPerformer(Performer p) { performer_ = std::move(p); }

private:
    struct Slot {
        std::shared_ptr<HttpJob> job;
        std::thread thread;
    };
    void ReapFinished();

    Performer performer_;
    std::atomic<bool> cancel_{false};
    std::mutex mutex_;
    std::vector<Slot> slots_;
};

// The program's workers: one set for the whole run, closed at exit.
HttpWorkers& WebWorkers();

}  // namespace plat
