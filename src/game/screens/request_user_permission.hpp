#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// Asks for the camera and storage permissions that are not yet granted, once, without waiting for
// the answers.
class RequestUserPermission final : public Behaviour {
public:
    void Start() override;
};

}  // namespace purrlens
