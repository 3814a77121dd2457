/*
 * Copies the energy held by the shared Initializer into a text label on each frame, leaving the
 * label as it is until that state has loaded.
 */
#include "game/state/energy_updater.hpp"

#include <string>

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

void EnergyUpdater::Configure(const SceneFields& fields) {
    energyTxt = fields.Object("energyTxt");
}

void EnergyUpdater::Update() {
    const Initializer* state = Initializer::Instance;
    if (!energyTxt || !energyTxt->text || !state || !state->Loaded()) return;
    energyTxt->text->text = std::to_string(state->energy);
}

}  // namespace purrlens
