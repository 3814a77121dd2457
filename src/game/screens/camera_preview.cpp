#include "game/screens/camera_preview.hpp"

#include "engine/platform.hpp"

namespace purrlens {

void CameraPreview::Start() {
    if (!platform().CameraPreviewRunning()) platform().StartCameraPreview();
}

}  // namespace purrlens
