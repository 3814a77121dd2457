#pragma once

#include <atomic>
#include <functional>

#include "engine/singleton.hpp"

namespace purrlens {

// Carries a callback that arrives on another thread onto the frame loop: Complete only raises a
// flag, the next frame's update runs the callback once.
class AdsMonoExecutor final : public Singleton<AdsMonoExecutor> {
public:
    using Behaviour::Construct;
    void Construct(std::function<void()> onEnd);
    // Any thread.
    void Complete();
    void Update() override;

private:
    std::function<void()> _onEnd;
    std::atomic<bool> _isComplete{false};
};

}  // namespace purrlens
