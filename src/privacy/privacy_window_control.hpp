#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// Switches the consent window on when its scene starts; the window then decides whether to stay.
class PrivacyWindowControl final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Awake() override;

    GameObject* PrivacyWindow = nullptr;
};

}  // namespace purrlens
