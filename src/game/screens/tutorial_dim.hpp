#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class GameObject;

// The dimmed screen behind a tutorial bubble: shown exactly while the bubble is, so every
// tutorial dims what lies behind it whichever screen's code shows and hides its bubble.
class TutorialDim final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Update() override;

    GameObject* bubble = nullptr;
};

}  // namespace purrlens
