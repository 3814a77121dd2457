#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class GameObject;

// Keeps one energy label current, every frame. The screens' status strips own theirs
// (Start_page): this one is for a label outside a strip.
class EnergyUpdater final : public Behaviour {
public:
    GameObject* energyTxt = nullptr;  // may be left unset

    void Configure(const SceneFields& fields) override;
    void Update() override;
};

}  // namespace purrlens
