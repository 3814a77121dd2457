#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

namespace purrlens {

// The thread on which an advertising SDK stand-in delivers its callbacks, as the real SDKs do on
// threads of their own. Tasks run one at a time in the order posted; no lock is held while one
// runs. The destructor runs what is still queued, then joins.
class SdkThread final {
public:
    explicit SdkThread(std::string name);
    ~SdkThread();
    SdkThread(const SdkThread&) = delete;
    SdkThread& operator=(const SdkThread&) = delete;

    void Post(std::function<void()> task);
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
    std::thread _worker;
};

}  // namespace purrlens
