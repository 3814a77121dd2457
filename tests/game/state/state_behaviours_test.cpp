/*
 * Checks that a JSON scene can create the state, the status screen and the energy updater by type
 * name and connect them to their labels.
 */
#include "game/state/state_behaviours.hpp"

#include "engine/game_object.hpp"
#include "game/state/energy_updater.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/start_page.hpp"
#include "state_fixture.hpp"

namespace purrlens::state_test {
namespace {

using StateBehavioursTest = StateTest;

TEST_F(StateBehavioursTest, SceneFilesBuildTheStateAndItsScreensByName) {
    // Registration comes before the load, so the type names in the scene can be resolved. The
    // store is filled first as well, because the state reads it when it starts.
    RegisterStateBehaviours(engine->registry());
    store.SetInt(GameKeys::kMoney, 310);
    store.SetInt(GameKeys::kEnergy, 42);
    // Fields refer to labels by object name. The names differ from the field names, so a match by
    // field name alone would not pass.
    dir.Write("scenes/main.json", R"({"objects": [
        {"name": "Initializer", "behaviours": [{"type": "Initializer"}]},
        {"name": "coins", "text": {"text": ""}},
        {"name": "crystals", "text": {"text": ""}},
        {"name": "energy_label", "text": {"text": ""}},
        {"name": "cats", "text": {"text": ""}},
        {"name": "bar", "text": {"text": ""}},
        {"name": "status", "behaviours": [{"type": "Start_page", "fields": {
            "money_text": "coins", "brilliant_text": "crystals", "energy_text": "energy_label",
            "cat_collection_text": "cats"}}]},
        {"name": "updater", "behaviours": [{"type": "EnergyUpdater", "fields": {"energyTxt": "bar"}}]}
    ]})");
    engine->LoadScene("main");
    engine->RunFrame(1.0f / 60);  // the load lands at the end of this frame
    engine->RunFrame(1.0f / 60);
    ASSERT_EQ(engine->FatalError(), std::nullopt);

    ASSERT_NE(Initializer::Instance, nullptr);
    EXPECT_NE(engine->Find("status")->GetBehaviour<Start_page>(), nullptr);
    EXPECT_NE(engine->Find("updater")->GetBehaviour<EnergyUpdater>(), nullptr);
    EXPECT_EQ(engine->Find("coins")->text->text, "310");
    EXPECT_EQ(engine->Find("energy_label")->text->text, "42");
    // No collection count was stored, so it reads as 0.
    EXPECT_EQ(engine->Find("cats")->text->text, "0/48");
    // This label belongs to the updater, not to the status screen, yet shows the same stored 42.
    EXPECT_EQ(engine->Find("bar")->text->text, "42");
}

}  // namespace
}  // namespace purrlens::state_test
