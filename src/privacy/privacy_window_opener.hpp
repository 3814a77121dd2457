#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// A button that opens a privacy window template over the current scene, once at a time.
class PrivacyWindowOpener final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    bool OnTap() override;

    std::string Template = "PrivacyLookWindow";
    AudioSource* click = nullptr;
};

}  // namespace purrlens
