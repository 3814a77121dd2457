/*
 * Start activates the object that Configure looked up in the scene fields, so Configure must run
 * first; with a null pointer it only logs a warning.
 */
#include "localisation/privacy_window_control.hpp"

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void PrivacyWindowControl::Configure(const SceneFields& fields) {
    PrivacyWindow = fields.Object("PrivacyWindow");
}

void PrivacyWindowControl::Start() {
    if (!PrivacyWindow) {
        Log::Warning(gameObject().Path() + ": PrivacyWindowControl has no PrivacyWindow to show");
        return;
    }
    PrivacyWindow->SetActive(true);
}

}  // namespace purrlens
