/*
 * Runs each request on its own thread and keeps that thread beside its job in a slot list guarded
 * by mutex_. Start first joins the threads whose jobs are done, then adds a slot. Close and
 * WaitAll take the whole list and join it, Close after raising the cancel flag that all workers
 * share.
 */
#include "platform/http/http_workers.h"

namespace plat {

HttpWorkers::HttpWorkers() : performer_(PerformHttp) {}

HttpWorkers::~HttpWorkers() { Close(); }

std::shared_ptr<const HttpJob> HttpWorkers::Start(HttpRequest request) {
    ReapFinished();
    auto job = std::make_shared<HttpJob>();
    job->request_ = std::move(request);
    Performer perform = performer_;
    std::lock_guard<std::mutex> lock(mutex_);
    Slot slot;
    slot.job = job;
    // The captured job keeps the result alive if the caller drops its pointer; the captured this
    // requires the join in the destructor.
    slot.thread = std::thread([job, perform, this] {
        HttpResult r = perform(job->request_, &cancel_);
        job->result_ = std::move(r);
        // The result is stored before the flag is seen set (acquire in Done).
        job->done_.store(true, std::memory_order_release);
        job->done_.notify_all();
    });
    slots_.push_back(std::move(slot));
    return job;
}

void HttpWorkers::ReapFinished() {
    std::vector<std::thread> finished;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        for (auto it = slots_.begin(); it != slots_.end();) {
            if (it->job->Done()) {
                finished.push_back(std::move(it->thread));
                it = slots_.erase(it);
            } else {
                ++it;
            }
        }
    }
    // Joined outside the lock; these threads have already set done_, so the wait is short.
    for (auto& t : finished) t.join();
}

void HttpWorkers::Close() {
    cancel_.store(true, std::memory_order_release);
    // A performer may sleep on the flag instead of looking at it.
    cancel_.notify_all();
    std::vector<Slot> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(slots_);
    }
    for (auto& s : all) {
        if (s.thread.joinable()) s.thread.join();
    }
    // Lowered only after the joins, or a transfer still running could miss the cancel.
    cancel_.store(false, std::memory_order_release);
}

void HttpWorkers::WaitAll() {
    std::vector<Slot> all;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        all.swap(slots_);
    }
    for (auto& s : all) {
        if (s.thread.joinable()) s.thread.join();
    }
}

size_t HttpWorkers::Count() {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
}

HttpWorkers& WebWorkers() {
    static HttpWorkers workers;
    return workers;
}

}  // namespace plat
