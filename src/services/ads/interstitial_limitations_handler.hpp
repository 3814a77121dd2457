#pragma once

#include <functional>

#include "services/ads/singleton.hpp"

namespace OrvaneAds::Scripts::Additional {

// Lends the interstitial limits the frame loop: after every frame's updates it runs its callback.
class InterstitialLimitationsHandler final : public Common::Singleton<InterstitialLimitationsHandler> {
public:
    // The owner is whoever set the callback; only it may take it away again.
    void SetAfterUpdate(const void* owner, std::function<void()> callback) {
        _owner = owner;
        _afterUpdate = std::move(callback);
    }
    void ClearAfterUpdate(const void* owner) {
        if (_owner != owner) return;
        _owner = nullptr;
        _afterUpdate = nullptr;
    }

    void LateUpdate() override {
        if (_afterUpdate) _afterUpdate();
    }

private:
    const void* _owner = nullptr;
    std::function<void()> _afterUpdate;
};

}  // namespace OrvaneAds::Scripts::Additional
