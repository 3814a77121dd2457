/*
 * Runs posted tasks one by one on a single worker thread, passing them through a queue guarded by
 * a mutex. Stop lets the worker drain that queue before joining it, and an exception from a task
 * is logged without ending the thread.
 */
#include "services/ads/sdk/sdk_thread.hpp"

#include <exception>
#include <utility>

#include "engine/log.hpp"

namespace purrlens {

SdkThread::SdkThread(std::string name) : _name(std::move(name)) {
    _worker = std::thread([this] { Run(); });
}

SdkThread::~SdkThread() {
    Stop();
}

void SdkThread::Stop() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex so the worker cannot miss the wake-up between testing its condition
        // and going to sleep.
        _stop = true;
        _stopping.store(true, std::memory_order_release);
    }
    _wake.notify_all();
    if (_worker.joinable()) _worker.join();
}

void SdkThread::Post(std::function<void()> task) {
    {
        std::lock_guard lock(_mutex);
        // After the thread ended nothing would run it: drop it here rather than keep what it holds.
        if (_ended) return;
        _tasks.push_back(std::move(task));
    }
    _wake.notify_one();
}

void SdkThread::WaitIdle() {
    if (OnThisThread()) return;
    std::unique_lock lock(_mutex);
    // An empty queue is not enough: the worker removes a task before running it, and the busy flag
    // covers that interval.
    _idle.wait(lock, [this] { return _tasks.empty() && !_busy; });
}

void SdkThread::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(_mutex);
            _wake.wait(lock, [this] { return _stop || !_tasks.empty(); });
            if (_tasks.empty()) {  // stopping, and everything has run
                _ended = true;
                break;
            }
            task = std::move(_tasks.front());
            _tasks.pop_front();
            _busy = true;
        }
        try {
            if (task) task();
        } catch (const std::exception& e) {
            Log::Error(_name + ": callback failed: " + e.what());
        } catch (...) {
            Log::Error(_name + ": callback failed");
        }
        task = nullptr;  // release what it held before reporting idle
        {
            std::lock_guard lock(_mutex);
            _busy = false;
        }
        _idle.notify_all();
    }
    _idle.notify_all();
}

}  // namespace purrlens
