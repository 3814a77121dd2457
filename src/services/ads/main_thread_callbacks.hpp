#pragma once

#include <memory>
#include <utility>

#include "services/ads/main_thread_queue.hpp"

namespace OrvaneAds::Scripts::Common {

// Turns a block's handler into an SDK callback that only queues it, with copies of what the SDK
// passed, on MainThreadQueue; the handler then runs on the frame loop, and only if its block still
// exists (the block owns this object and dies on the frame loop).
class MainThreadCallbacks final {
public:
    template <typename Handler>
    auto Queued(Handler handler) const {
        return [alive = std::weak_ptr<const int>(_alive), handler = std::move(handler)](const auto&... args) {
            MainThreadQueue::Enqueue([alive, handler, args...] {
                if (alive.lock()) handler(args...);
            });
        };
    }

private:
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
};

}  // namespace OrvaneAds::Scripts::Common
