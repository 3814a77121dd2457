/*
 * Starts the SDK by a task on its own thread, setting the flag before the callback so
 * Initialized() is already true inside it.
 */
#include "services/ads/sdk/gma_mobile_ads.hpp"

namespace purrlens::gma {

void MobileAds::Initialize(std::function<void()> onInitialized) {
    Thread().Post([this, onInitialized = std::move(onInitialized)] {
        _initialized.store(true, std::memory_order_release);
        if (onInitialized) onInitialized();
    });
}

bool MobileAds::Initialized() const {
    return _initialized.load(std::memory_order_acquire);
}

}  // namespace purrlens::gma
