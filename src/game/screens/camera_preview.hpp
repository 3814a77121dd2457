#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// The device-camera preview shown in its object's rectangle: started when the object first runs.
// Screens stop it before they leave. The platform is told where the rectangle is, so the faces it
// finds come back in the canvas where the player sees them.
class CameraPreview final : public Behaviour {
public:
    void Start() override;
    void Update() override;

private:
    void TellView();
};

}  // namespace purrlens
