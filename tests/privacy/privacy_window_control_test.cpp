/*
 * Checks that the control switches on a window that starts inactive, and that the window then
 * stays or hides according to the stored acceptance.
 */
#include "privacy/privacy_window_control.hpp"

#include "privacy_fixture.hpp"

namespace purrlens::test {
namespace {

using WindowControlTest = PrivacyTest;

TEST_F(WindowControlTest, TheWindowIsSwitchedOnAndThenDecidesForItself) {
    Scene("start", R"({"objects": [
      {"name": "Control", "behaviours": [{"type": "PrivacyWindowControl", "fields": {"PrivacyWindow": "Win"}}]},
      {"name": "Win", "active": false, "behaviours": [{"type": "PrivacyPolicyApplyWindow"}]}]})");
    Load("start");
    EXPECT_TRUE(Shown("Win"));

    // The flag survives Restart, so only the second load finds it.
    store.SetInt("PrivacyPolicyApplyWindow.Appear", 1);
    Restart();
    Load("start");
    EXPECT_FALSE(Shown("Win"));
}

}  // namespace
}  // namespace purrlens::test
