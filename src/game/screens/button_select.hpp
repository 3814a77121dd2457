#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The mode select screen, on each of its buttons; acts by the button's name. Its set-up marks the
// modes with something new and, until the first scan is done, shows the tutorial overlay.
class button_select final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Start() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();

    AudioSource* click = nullptr;
    GameObject* tutorial = nullptr;
};

}  // namespace purrlens
