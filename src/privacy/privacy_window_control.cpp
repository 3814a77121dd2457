/*
 * Activates the object the scene lists as PrivacyWindow when this behaviour wakes, and does
 * nothing if none is listed.
 */
#include "privacy/privacy_window_control.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"

namespace purrlens {

void PrivacyWindowControl::Configure(const SceneFields& fields) { PrivacyWindow = fields.Object("PrivacyWindow"); }

void PrivacyWindowControl::Awake() {
    if (PrivacyWindow) PrivacyWindow->SetActive(true);
}

}  // namespace purrlens
