#pragma once

#include <functional>
#include <mutex>

#include "engine/singleton.hpp"
#include "services/interfaces/ad_value.hpp"

namespace purrlens {

// The paid-event twin of AdsMonoExecutor: Complete keeps the event's revenue record, the next
// frame's update hands the last one to the callback.
class AdsMonoExecutorPaid final : public Singleton<AdsMonoExecutorPaid> {
public:
    using AdValue = OrvaneAds::Scripts::Interfaces::AdValue;

    using Behaviour::Construct;
    void Construct(std::function<void(const AdValue&)> onEnd);
    // Any thread.
    void Complete(const AdValue& adValueEventArgs);
    void Update() override;

private:
    std::function<void(const AdValue&)> _onEnd;
    std::mutex _mutex;
    bool _isComplete = false;
    AdValue _adValueEventArgs;
};

}  // namespace purrlens
