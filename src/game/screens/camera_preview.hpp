#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// The device-camera preview shown in its object's rectangle: started when the object first runs.
// Screens stop it before they leave.
class CameraPreview final : public Behaviour {
public:
    void Start() override;
};

}  // namespace purrlens
