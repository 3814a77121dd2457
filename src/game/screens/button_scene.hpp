#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// A button that leads to another screen: a click, and half a second later the scene `scene`
// behind an interstitial and the loading screen, as every other screen change. The shop is
// reached this way from the roulette.
class button_scene final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    bool OnTap() override;

    void PlayClick();

    AudioSource* click = nullptr;
    std::string scene;
};

}  // namespace purrlens
