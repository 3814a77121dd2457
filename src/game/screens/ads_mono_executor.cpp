/*
 * Passes a completion raised on any thread to the frame loop; several raised before one update run
 * the callback once.
 */
#include "game/screens/ads_mono_executor.hpp"

namespace purrlens {

void AdsMonoExecutor::Construct(std::function<void()> onEnd) {
    _onEnd = std::move(onEnd);
}

void AdsMonoExecutor::Complete() {
    _isComplete.store(true);
}

void AdsMonoExecutor::Update() {
    if (!_isComplete.exchange(false)) return;
    if (_onEnd) _onEnd();
}

}  // namespace purrlens
