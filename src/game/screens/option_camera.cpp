/*
 * At start, sets the canvas scale to 95 % of the screen height over 1280: 0.95 at 1280 pixels,
 * 1.425 at 1920.
 */
#include "game/screens/option_camera.hpp"

#include "engine/game_object.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void option_camera::Configure(const SceneFields& fields) {
    canvas = fields.Object("canvas");
}

void option_camera::Start() {
    if (canvas) canvas->canvasScale = static_cast<float>(platform().ScreenHeight()) / 1280.0f * 0.95f;
}

}  // namespace purrlens
