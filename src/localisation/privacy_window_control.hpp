#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class GameObject;

// Switches the privacy window on when its scene starts; the window then decides by itself whether
// it stays.
class PrivacyWindowControl final : public Behaviour {
public:
    GameObject* PrivacyWindow = nullptr;  // scene-set

    void Configure(const SceneFields& fields) override;
    void Start() override;
};

}  // namespace purrlens
