/*
 * Ties four type names to the classes that put localised content on screen; scene files depend on
 * these exact strings.
 */
#include "localisation/localisation_behaviours.hpp"

#include "engine/behaviour_registry.hpp"
#include "localisation/localized_sprite.hpp"
#include "localisation/localized_text.hpp"
#include "localisation/privacy_localized_text.hpp"
#include "localisation/privacy_window_control.hpp"

namespace purrlens {

void RegisterLocalisationBehaviours(BehaviourRegistry& registry) {
    registry.Register<LocalizedText>("LocalizedText");
    registry.Register<LocalizedSprite>("LocalizedSprite");
    // Has the same base as LocalizedText but reads the privacy tables.
    registry.Register<PrivacyLocalizedText>("PrivacyLocalizedText");
    registry.Register<PrivacyWindowControl>("PrivacyWindowControl");
}

}  // namespace purrlens
