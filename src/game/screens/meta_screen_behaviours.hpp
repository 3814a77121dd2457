#pragma once

namespace purrlens {

class BehaviourRegistry;

// Registers the collection and meta-game screens (mode select, gallery and cat card, buying,
// roulette, achievements, shop, daily gift) by the type names scene files use. Registration
// starts a run of the app, so the screens' run-long shared state starts over here too.
void RegisterMetaScreenBehaviours(BehaviourRegistry& registry);

}  // namespace purrlens
