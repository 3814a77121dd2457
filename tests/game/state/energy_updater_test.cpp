#include "game/state/energy_updater.hpp"

#include "state_fixture.hpp"

namespace purrlens::state_test {
namespace {

using EnergyUpdaterTest = StateTest;

TEST_F(EnergyUpdaterTest, TheLabelFollowsEnergyEveryFrame) {
    Initializer& s = Boot();
    GameObject& label = engine->CreateObject("energy");
    label.text.emplace();
    auto& updater = engine->AddBehaviour<EnergyUpdater>(engine->CreateObject("updater"));
    updater.energyTxt = &label;
    engine->RunFrame(0.1f);
    EXPECT_EQ(label.text->text, "100");
    s.energy = -15;
    engine->RunFrame(0.1f);
    EXPECT_EQ(label.text->text, "-15");

    // Without a label (or with an object that has no text) it simply does nothing.
    GameObject& plain = engine->CreateObject("plain");
    updater.energyTxt = &plain;
    engine->RunFrame(0.1f);
    EXPECT_FALSE(plain.text.has_value());
}

}  // namespace
}  // namespace purrlens::state_test
