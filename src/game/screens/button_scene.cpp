/*
 * Turns a tap into a delayed scene change: OnTap schedules PlayClick, which hands the configured
 * scene name to Ads.
 */
#include "game/screens/button_scene.hpp"

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/ads.hpp"

namespace purrlens {

namespace {
constexpr double kActionDelay = 0.5;
}  // namespace

void button_scene::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    scene = fields.String("scene");
    if (scene.empty()) Log::Warning("button_scene: no \"scene\" to lead to; the button only clicks");
}

bool button_scene::OnTap() {
    InvokeTapAction([this] { PlayClick(); }, kActionDelay, false);
    // Plays whether or not a scene is configured, as the result of the scheduling is not looked
    // at.
    if (click) click->Play();
    return true;
}

void button_scene::PlayClick() {
    if (!scene.empty() && Ads::Instance) Ads::Instance->Show(scene);
}

}  // namespace purrlens
