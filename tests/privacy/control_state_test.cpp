/*
 * Switches controls off and on in a bare engine, with objects made in code instead of loaded from
 * a scene, and reads the effect back through HitTest, the image's colour and its enabled flag.
 */
#include "privacy/control_state.hpp"

#include <gtest/gtest.h>

#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

class ControlStateTest : public ::testing::Test {
protected:
    HeadlessPlatform platform{"."};
    MemorySettingsStore store;
    ManualWallClock clock;
    // Declared last because members are built in order and the constructor is handed the three
    // above.
    Engine engine{platform, store, clock, "."};
};

TEST_F(ControlStateTest, ADisabledControlLetsTapsThroughAndComesBackAsTheSceneDrewIt) {
    GameObject& button = engine.CreateObject("button");
    button.rect.size = {200, 100};
    button.image = Image{};
    button.image->color = {0.2f, 0.4f, 0.6f, 0.8f};
    const Vec2 centre{Engine::kCanvasWidth / 2, Engine::kCanvasHeight / 2};
    ASSERT_EQ(engine.HitTest(centre), &button);

    ControlState::SetInteractable(&button, false);
    ControlState::SetInteractable(&button, false);  // twice is once
    EXPECT_FALSE(ControlState::IsInteractable(button));
    EXPECT_EQ(engine.HitTest(centre), nullptr);
    // Half of 0.8: the second disabling must not dim again, which would give 0.2 and spoil the
    // colour restored below.
    EXPECT_FLOAT_EQ(button.image->color.a, 0.4f);

    ControlState::SetInteractable(&button, true);
    EXPECT_TRUE(ControlState::IsInteractable(button));
    EXPECT_EQ(engine.HitTest(centre), &button);
    EXPECT_EQ(button.image->color, (Color{0.2f, 0.4f, 0.6f, 0.8f}));
}

TEST_F(ControlStateTest, AControlWithoutAPictureKeepsItsStateInAnUndrawnImage) {
    GameObject& label = engine.CreateObject("label");
    EXPECT_TRUE(ControlState::IsInteractable(label));
    ControlState::SetInteractable(&label, false);
    EXPECT_FALSE(ControlState::IsInteractable(label));
    // The label was created without an image, so SetInteractable added this one; left enabled, it
    // would paint over the text's place.
    ASSERT_TRUE(label.image);
    EXPECT_FALSE(label.image->enabled);
    ControlState::SetInteractable(nullptr, false);  // an absent control is left alone
}

}  // namespace
}  // namespace purrlens
