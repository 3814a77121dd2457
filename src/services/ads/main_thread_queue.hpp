#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

#include "services/ads/singleton.hpp"

namespace purrlens {
class Engine;
}

namespace OrvaneAds::Scripts::Common {

// Brings advertising-network callbacks from SDK threads onto the frame loop: Enqueue from any
// thread, and every frame the queue's behaviour runs what is queued, in order.
class MainThreadQueue final : public Singleton<MainThreadQueue> {
public:
    using Action = std::function<void()>;

    // Creates the queue's object (it survives scene loads); does nothing while one exists.
    static void Initialize(purrlens::Engine& engine);
    // Any thread.
    static void Enqueue(Action action);
    // Frame loop only: runs queued callbacks in order until none is left, so a callback queued by
    // another callback runs in the same pass. The lock is taken only to take the queued batch out,
    // never while a callback runs: an SDK thread that enqueues never waits for the frame loop.
    static void RunPending();
    static std::size_t PendingCount();
    // Drops everything queued (between tests, and when the app ends).
    static void Clear();

    void Update() override { RunPending(); }
    ~MainThreadQueue() override;

private:
    static inline std::mutex _lock;
    static inline std::deque<Action> Actions;
    static inline bool _running = false;
};

}  // namespace OrvaneAds::Scripts::Common
