#pragma once

#include <string>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// A tap on a window control: when the control is interactable it plays its click, flips its check
// box, hides and shows the given objects, then calls the operation `Call` on `Target`, or, without
// a target, on the nearest behaviour up the tree that has an operation of that name.
class PrivacyControl final : public Behaviour {
public:
    void Configure(const SceneFields& fields) override;
    bool OnTap() override;

    GameObject* Target = nullptr;
    std::string Call;
    GameObject* Toggle = nullptr;  // the check box it flips; its own object's when it has one
    GameObject* Show = nullptr;
    GameObject* Hide = nullptr;
    AudioSource* click = nullptr;

private:
    void Dispatch();
    bool _reported = false;
};

}  // namespace purrlens
