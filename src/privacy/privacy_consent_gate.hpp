#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

// Keeps the consent window in front of the player until it is answered. It lives on a root object
// of the first scene and survives scene loads; while neither answer is stored it opens the window
// template over whatever scene is current (again after each scene load, which takes the old copy
// away). Once an answer is stored it removes itself, so the window waits for the next start.
class PrivacyConsentGate final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    void Awake() override;
    void Update() override;

    std::string Template = "PrivacyApplyWindow";

private:
    bool WindowOpen() const;
    bool _failed = false;
    // The opened copy's name, from the template's own root: a damaged file may name it otherwise.
    std::string _windowName;
};

}  // namespace purrlens
