#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// Scales the menu's canvas with the screen height.
class option_camera final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Start() override;

    GameObject* canvas = nullptr;
};

}  // namespace purrlens
