/*
 * Copies a tutorial bubble's visibility onto this object's own image at every update, using the
 * bubble that Configure took from the scene.
 */
#include "game/screens/tutorial_dim.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void TutorialDim::Configure(const SceneFields& fields) {
    bubble = fields.Object("bubble");
    if (!bubble || !bubble->image) {
        Log::Warning("TutorialDim: " + gameObject().Path() +
                     " names no bubble with an image; it stays hidden");
        // Update reads the bubble's image without checking it, so a bubble that has none is
        // dropped here.
        bubble = nullptr;
    }
}

void TutorialDim::Update() {
    if (!gameObject().image) return;
    gameObject().image->enabled = bubble && bubble->image->enabled && bubble->activeInHierarchy();
}

}  // namespace purrlens
