#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The background music: started once per app run, its object kept across scene loads.
class fon_sound final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Start() override;

    AudioSource* fon = nullptr;
};

}  // namespace purrlens
