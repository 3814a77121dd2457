/*
 * Checks that ScreenManager starts without a screen and notifies its listeners at each set.
 */
#include "services/analytics/screen_manager.hpp"

#include <gtest/gtest.h>

namespace purrlens::test {
namespace {

TEST(ScreenManager, HasNoScreenUntilOneIsSetAndRaisesOncePerSet) {
    OrvaneAnalytics::ScreenManager screens;
    std::vector<std::optional<std::string>> seen;
    // The callback reads the screen back, which shows that the new name is stored before listeners
    // run.
    screens.AddOnCurrentScreenSet([&] { seen.push_back(screens.GetCurrentScreen()); });
    EXPECT_FALSE(screens.GetCurrentScreen());
    screens.SetCurrentScreen("start");
    EXPECT_EQ(seen, (std::vector<std::optional<std::string>>{"start"}));
    // Setting the same name again still notifies.
    screens.SetCurrentScreen("start");
    EXPECT_EQ(seen.size(), 2u);
    EXPECT_EQ(screens.GetCurrentScreen(), "start");
}

}  // namespace
}  // namespace purrlens::test
