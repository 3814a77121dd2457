#pragma once

namespace purrlens {

class BehaviourRegistry;

// Registers the behaviours of the game state by the type names scene files use.
void RegisterStateBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
