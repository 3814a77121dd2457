#include "services/ads/main_thread_queue.hpp"

#include <exception>
#include <string>
#include <utility>

#include "engine/engine.hpp"
#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Common {

void MainThreadQueue::Initialize(purrlens::Engine& engine) {
    if (Instance != nullptr) return;
    auto& object = engine.CreateObject("MainThreadQueue");
    engine.AddBehaviour<MainThreadQueue>(object);
}

void MainThreadQueue::Enqueue(Action action) {
    std::lock_guard lock(_lock);
    Actions.push_back(std::move(action));
}

void MainThreadQueue::RunPending() {
    // A callback that pumps the queue itself would reorder it; the outer pass picks the rest up.
    if (_running) return;
    _running = true;
    for (;;) {
        std::unique_lock lock(_lock);
        // Most frames queue nothing, and even an empty deque allocates: look before making one.
        if (Actions.empty()) break;
        std::deque<Action> batch;
        batch.swap(Actions);
        lock.unlock();
        for (auto& action : batch) {
            if (!action) continue;
            // One failing callback must not lose the ones queued after it.
            try {
                action();
            } catch (const std::exception& e) {
                purrlens::Log::Error(std::string("[IAds] queued callback failed: ") + e.what());
            } catch (...) {
                purrlens::Log::Error("[IAds] queued callback failed");
            }
        }
    }
    _running = false;
}

std::size_t MainThreadQueue::PendingCount() {
    std::lock_guard lock(_lock);
    return Actions.size();
}

void MainThreadQueue::Clear() {
    std::lock_guard lock(_lock);
    Actions.clear();
}

MainThreadQueue::~MainThreadQueue() {
    if (IsInstance()) Clear();
}

}  // namespace OrvaneAds::Scripts::Common
