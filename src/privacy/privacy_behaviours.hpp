#pragma once

#include "engine/behaviour_registry.hpp"

namespace purrlens {

// Registers the privacy windows and their parts under the type names the scene files use. Their
// labels (PrivacyLocalizedText) are registered with the localisation behaviours.
void RegisterPrivacyBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
