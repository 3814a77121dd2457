#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The buttons of the advert-offer window (scene "ads_window"): "yes" plays a rewarded video for
// the offer that opened the window, "close" leaves.
class AdOfferButtons final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    bool OnTap() override;

    AudioSource* click = nullptr;
};

}  // namespace purrlens
