#pragma once

#include "engine/behaviour_registry.hpp"

namespace purrlens {

// Registers every screen behaviour under the type name the scene files use.
void RegisterScreenBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
