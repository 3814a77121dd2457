/*
 * Tells the platform at the start and on each update which pixel rectangle the preview fills, and
 * starts the camera unless it already runs.
 */
#include "game/screens/camera_preview.hpp"

#include "engine/engine.hpp"
#include "engine/platform.hpp"

namespace purrlens {

void CameraPreview::Start() {
    TellView();
    if (!platform().CameraPreviewRunning()) platform().StartCameraPreview();
}

void CameraPreview::Update() {
    TellView();
}

void CameraPreview::TellView() {
    platform().SetCameraView(engine().PixelRectOf(gameObject()));
}

}  // namespace purrlens
