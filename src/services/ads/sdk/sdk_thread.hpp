#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace purrlens {

// The thread on which an advertising SDK stand-in delivers its callbacks, as the real SDKs do on
// threads of their own. Tasks run one at a time in the order posted; no lock is held while one
// runs. Stop (and the destructor, if Stop was not called) runs what is still queued, then joins;
// an owner whose tasks reach into it stops the thread before it is torn down itself.
class SdkThread final {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void Post(std::function<void()> task);
    // Runs what is queued, then ends the thread; later posts are dropped. Idempotent; never
    // called from the SDK thread itself.
    void Stop();
    // True once Stop has begun: a long task may end early.
    bool Stopping() const { return _stopping.load(std::memory_order_acquire); }
    // Waits until every task posted so far has run. For tests and the headless back end, which
    // want callbacks to land on a known frame; never called from the SDK thread itself.
    void WaitIdle();
    bool OnThisThread() const { return std::this_thread::get_id() == _worker.get_id(); }

private:
    void Run();

    std::string _name;
    std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::function<void()>> _tasks;
    bool _busy = false;
    bool _stop = false;
    bool _ended = false;  // the worker has returned
    std::atomic<bool> _stopping{false};
    std::thread _worker;
};

}  // namespace purrlens
