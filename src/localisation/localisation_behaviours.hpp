#pragma once

namespace purrlens {

class BehaviourRegistry;

// Registers the localisation behaviours by the type names scene files use.
void RegisterLocalisationBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
