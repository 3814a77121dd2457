#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// Puts the localised sprite of `key` into its object's image on the first frame; an empty key
// leaves the image as laid out.
class LocalizedSprite final : public Behaviour {
public:
    std::string key;  // scene-set

    void Configure(const SceneFields& fields) override;
    void Start() override;
    // Shows the sprite of `spriteKey` at once (none for an unknown key); `key` keeps its value.
    void setKey(const std::string& spriteKey);
};

}  // namespace purrlens
