#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The buttons of the advert-offer window (scene "ads_window"): "yes" plays a rewarded video for
// the offer that opened the window, "close" and the back key go back to the shop.
class AdOfferButtons final : public Behaviour {
public:
    static constexpr const char* kWindow = "ads_window";
    static constexpr const char* kShop = "shop";

    void Configure(const SceneFields& fields) override;
    void LateUpdate() override;
    bool OnTap() override;

    AudioSource* click = nullptr;

private:
    void Close();
};

}  // namespace purrlens
