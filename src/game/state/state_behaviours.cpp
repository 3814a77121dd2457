/*
 * Ties three type names to their classes, so a name changed here has to change in the scene files
 * that use it too.
 */
#include "game/state/state_behaviours.hpp"

#include "engine/behaviour_registry.hpp"
#include "game/state/energy_updater.hpp"
#include "game/state/initializer.hpp"
#include "game/state/start_page.hpp"

namespace purrlens {

void RegisterStateBehaviours(BehaviourRegistry& registry) {
    registry.Register<Initializer>("Initializer");
    registry.Register<Start_page>("Start_page");
    registry.Register<EnergyUpdater>("EnergyUpdater");
}

}  // namespace purrlens
