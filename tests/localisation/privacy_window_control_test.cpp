/*
 * Checks that PrivacyWindowControl switches on the window named by a path in its scene field, and
 * that a path leading nowhere is logged without stopping the engine.
 */
#include "localisation/privacy_window_control.hpp"

#include "engine/game_object.hpp"
#include "localisation_scene.hpp"

namespace purrlens {
namespace {

class PrivacyWindowControlTest : public test::LocalisationScene {};

TEST_F(PrivacyWindowControlTest, SwitchesTheWindowOnWhenTheSceneStarts) {
    Load(
        R"([{"name": "control", "behaviours": [{"type": "PrivacyWindowControl", "fields": {"PrivacyWindow": "canvas/privacy"}}]},
             {"name": "canvas", "children": [{"name": "privacy", "active": false}]}])");
    // The window is reached through its active parent, following the same two steps as the path
    // "canvas/privacy".
    GameObject* window = engine.Find("canvas")->FindChild("privacy");
    ASSERT_NE(window, nullptr);
    // The scene lays the window out as inactive, so a true value here can only come from the start
    // of the scene.
    EXPECT_TRUE(window->activeSelf());
}

TEST_F(PrivacyWindowControlTest, WithoutAWindowNothingHappens) {
    Load(
        R"([{"name": "control", "behaviours": [{"type": "PrivacyWindowControl", "fields": {"PrivacyWindow": "nowhere"}}]}])");
    EXPECT_NE(engine.Find("control")->GetBehaviour<PrivacyWindowControl>(), nullptr);
    EXPECT_TRUE(Log::LastContaining("control: PrivacyWindowControl has no PrivacyWindow"));
    // The scene goes on running: a missing window costs a log line, not a fatal error.
    EXPECT_FALSE(engine.FatalError());
}

}  // namespace
}  // namespace purrlens
