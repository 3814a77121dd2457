/*
 * Checks that the static Show call reaches the platform's toasts, with or without a
 * ToastMessageScript in the scene.
 */
#include "game/screens/toast_message_script.hpp"

#include "engine/log.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class Toasts : public ScreenTest {};

TEST_F(Toasts, GoThroughTheToastBehaviourOfTheScenes) {
    Enter("main");
    Log::ClearRecent();
    ToastMessageScript::Show(*engine, "first");
    ToastMessageScript::Show(*engine, "second");
    EXPECT_EQ(platform.toasts, (std::vector<std::string>{"first", "second"}));
    auto* toast = engine->FindBehaviour<ToastMessageScript>();
    ASSERT_NE(toast, nullptr);
    // The behaviour keeps just the latest message.
    EXPECT_EQ(toast->toastString, "second");
    EXPECT_TRUE(Log::LastContaining("fon (ToastMessageScript): Running on UI thread"));
}

TEST_F(Toasts, AreShownEvenWithoutOne) {
    // No scene has been loaded at this point, so there is no behaviour to find.
    ToastMessageScript::Show(*engine, "plain");
    EXPECT_EQ(platform.toasts, std::vector<std::string>{"plain"});
}

}  // namespace
}  // namespace purrlens::test
