#include "game/screens/camera_preview.hpp"

#include <cmath>

#include "engine/engine.hpp"
#include "engine/platform.hpp"

namespace purrlens {

void CameraPreview::Start() {
    TellView();
    if (!platform().CameraPreviewRunning()) platform().StartCameraPreview();
}

void CameraPreview::Update() { TellView(); }

void CameraPreview::TellView() {
    const WorldRect world = engine().WorldRectOf(gameObject());
    const float w = std::abs(world.width * world.scaleX), h = std::abs(world.height * world.scaleY);
    const float left = Engine::kCanvasWidth / 2 + world.cx - w / 2, top = Engine::kCanvasHeight / 2 - world.cy - h / 2;
    platform().SetCameraView({static_cast<int>(std::lround(left)), static_cast<int>(std::lround(top)),
                              static_cast<int>(std::lround(w)), static_cast<int>(std::lround(h))});
}

}  // namespace purrlens
