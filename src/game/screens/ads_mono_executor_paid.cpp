/*
 * Holds the latest paid-event record under a mutex until the frame loop takes it; a record that
 * arrives before that update replaces the earlier one.
 */
#include "game/screens/ads_mono_executor_paid.hpp"

namespace purrlens {

void AdsMonoExecutorPaid::Construct(std::function<void(const AdValue&)> onEnd) {
    _onEnd = std::move(onEnd);
}

void AdsMonoExecutorPaid::Complete(const AdValue& adValueEventArgs) {
    std::lock_guard lock(_mutex);
    _adValueEventArgs = adValueEventArgs;
    _isComplete = true;
}

void AdsMonoExecutorPaid::Update() {
    AdValue args;
    {
        std::lock_guard lock(_mutex);
        if (!_isComplete) return;
        _isComplete = false;
        // Copied under the lock, so a concurrent Complete cannot change the record the callback
        // reads.
        args = _adValueEventArgs;
    }
    // Called outside the lock, so the callback may Complete again.
    if (_onEnd) _onEnd(args);
}

}  // namespace purrlens
