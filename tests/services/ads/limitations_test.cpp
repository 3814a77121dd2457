/*
 * Checks the limits on how often an interstitial may launch: enough time since the last launch,
 * and enough frames with a tap since then. The limits hook themselves into a dummy interstitial,
 * save the launch time in the settings store and get their tap counts from a single handler object
 * in the engine. Tests move the manual clock for the time rule and run frames for the tap rule, so
 * either can be held satisfied while the other is probed. Launching resets the tap count, so taps
 * meant to count must come after it.
 */
#include "services/ads/limitations.hpp"

#include <gtest/gtest.h>

#include <memory>

#include "ads_world.hpp"
#include "engine/log.hpp"
#include "services/ads/interstitial_limitations_handler.hpp"
#include "services/interfaces/interstitial_dummy.hpp"

namespace {

using OrvaneAds::Scripts::Additional::InterstitialLimitationsHandler;
using OrvaneAds::Scripts::Additional::Limitations;
using OrvaneAds::Scripts::Data::OrvaneAdsSettings;
using OrvaneAds::Scripts::Dummy::InterstitialDummy;

class LimitationsTest : public ::testing::Test {
protected:
    // The defaults are 30 seconds and two taps. The limits receive a pointer to the fixture's own
    // block, which outlives them because each test holds them in a local.
    std::unique_ptr<Limitations> Make(bool enable = true, float timeLimit = 30, int clicksLimit = 2) {
        OrvaneAdsSettings settings;
        settings.EnableLimitations = enable;
        settings.TimeLimit = timeLimit;
        settings.ClicksLimit = clicksLimit;
        return std::make_unique<Limitations>(
            world.engine, settings, std::vector<OrvaneAds::Scripts::Interfaces::IInterstitialBase*>{&block});
    }
    // One frame in which `fingers` pointers went down.
    void Frame(int fingers = 0) {
        if (fingers > 0) world.engine.input().QueuePointerDown(fingers);
        world.engine.RunFrame(1.0f / 60);
    }
    // Each tap needs a frame of its own, since pointers going down together in one frame count
    // once.
    void Taps(int count) {
        for (int i = 0; i < count; ++i) Frame(1);
    }

    purrlens::test::AdsWorld world;
    InterstitialDummy block;
};

TEST_F(LimitationsTest, InstallsItselfAsTheBlocksConditionAndNotice) {
    auto limits = Make();
    // The first call returns the installed callback and a second pair of brackets runs it, so
    // these two lines only check that something was installed.
    ASSERT_TRUE(block.IsInterstitialCanLaunch());
    ASSERT_TRUE(block.InterstitialLaunched());
    EXPECT_FALSE(block.IsInterstitialCanLaunch()());  // no taps yet
    Taps(2);
    EXPECT_TRUE(block.IsInterstitialCanLaunch()());  // a fresh install: the year 1 counts as long ago
    // Running the notice is the launch itself: it clears the taps and stores the clock's present
    // time, which is still the world's starting moment.
    block.InterstitialLaunched()();
    EXPECT_EQ(limits->ClickCount(), 0);
    EXPECT_EQ(world.store.GetString(Limitations::InterstitialTimer), "12/20/2026 03:05:09");
    EXPECT_FALSE(block.IsInterstitialCanLaunch()());
}

TEST_F(LimitationsTest, DisabledLimitsAllowEveryLaunch) {
    auto limits = Make(false);
    // A launch one second ago and no taps would fail both rules if the limits were enabled.
    limits->Launch();
    world.clock.AdvanceSeconds(1);
    EXPECT_TRUE(limits->IsAvailable());
}

TEST_F(LimitationsTest, TimeTestAtTwentyNineAndThirtySeconds) {
    auto limits = Make();
    limits->Launch();
    // Tapping after the launch settles the click rule, so only time decides the checks below: 29 s
    // and 29.999 s fail, and exactly 30 s passes.
    Taps(2);
    world.clock.AdvanceSeconds(29);
    EXPECT_FALSE(limits->IsAvailable());
    world.clock.AdvanceSeconds(0.999);
    EXPECT_FALSE(limits->IsAvailable());
    world.clock.AdvanceSeconds(0.001);
    EXPECT_TRUE(limits->IsAvailable());
}

TEST_F(LimitationsTest, AfterALaunchTwoNewTapFramesAreNeededHoweverLongTheWait) {
    auto limits = Make();
    // These five taps are wiped by the launch and do not carry over. The hour's wait then settles
    // the time rule, leaving the count alone to decide.
    Taps(5);
    limits->Launch();
    world.clock.AdvanceSeconds(3600);
    EXPECT_FALSE(limits->IsAvailable());
    Frame(0);
    Taps(1);
    EXPECT_FALSE(limits->IsAvailable());
    Taps(1);
    EXPECT_TRUE(limits->IsAvailable());
}

TEST_F(LimitationsTest, TwoFingersInOneFrameCountOnce) {
    auto limits = Make();
    Frame(2);
    EXPECT_EQ(limits->ClickCount(), 1);
    EXPECT_FALSE(limits->CheckEnoughClicks());
    Frame(0);
    EXPECT_EQ(limits->ClickCount(), 1);
}

TEST_F(LimitationsTest, TimeLimitZeroIgnoresTheStoredTimeAndClicksLimitZeroAlwaysPasses) {
    world.store.SetString(Limitations::InterstitialTimer, "not a time at all");
    auto timeOff = Make(true, 0, 2);
    // Clearing the log after construction means a line found later could only come from the
    // checks. With a zero time limit the unreadable text is not even reported.
    purrlens::Log::ClearRecent();
    Taps(2);
    EXPECT_TRUE(timeOff->IsAvailable());
    EXPECT_FALSE(purrlens::Log::LastContaining("Interstitial_Timer").has_value());

    auto clicksOff = Make(true, 30, 0);
    // The launch replaces the unreadable text with a real time, so the time rule alone holds this
    // one back for 30 s.
    clicksOff->Launch();
    EXPECT_TRUE(clicksOff->CheckEnoughClicks());
    EXPECT_FALSE(clicksOff->IsAvailable());
    world.clock.AdvanceSeconds(30);
    EXPECT_TRUE(clicksOff->IsAvailable());
}

TEST_F(LimitationsTest, ClockSetBackFailsUntilItPassesTheStoredMomentPlusTheLimit) {
    auto limits = Make();
    limits->Launch();
    Taps(2);
    // The stored launch now lies an hour ahead, and a negative wait does not pass. Going forward
    // 3629 s gives a net 29 s, and one more second reaches the limit.
    world.clock.AdvanceSeconds(-3600);
    EXPECT_FALSE(limits->IsAvailable());
    world.clock.AdvanceSeconds(3600 + 29);
    EXPECT_FALSE(limits->IsAvailable());
    world.clock.AdvanceSeconds(1);
    EXPECT_TRUE(limits->IsAvailable());
}

TEST_F(LimitationsTest, AnUnreadableStoredTimeCountsAsTheYearOneWithOneLogLine) {
    // This date order differs from the month/day/year text that a launch stores, so it cannot be
    // read back. Counting as the year 1 makes the wait far longer than 30 s.
    world.store.SetString(Limitations::InterstitialTimer, "2026-12-20 03:05:09");
    auto limits = Make();
    purrlens::Log::ClearRecent();
    EXPECT_TRUE(limits->CheckTimeIsReady());
    const auto lines = purrlens::Log::Recent();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("Interstitial_Timer"), std::string::npos);
}

TEST_F(LimitationsTest, ARestartKeepsTheLaunchTimeButForgetsTheTaps) {
    {
        // Leaving this scope destroys the first limits while the store and clock live on, as in a
        // restart. The two taps made after the launch are lost with them.
        auto first = Make();
        Taps(3);
        first->Launch();
        Taps(2);
    }
    world.clock.AdvanceSeconds(10);
    auto second = Make();
    EXPECT_EQ(second->ClickCount(), 0);
    Taps(2);
    EXPECT_FALSE(second->IsAvailable());  // 10 s since the stored launch
    world.clock.AdvanceSeconds(20);
    EXPECT_TRUE(second->IsAvailable());
}

TEST_F(LimitationsTest, TheHandlerIsOneObjectThatSurvivesScenesAndCountsAfterUpdates) {
    auto limits = Make();
    auto* handler = InterstitialLimitationsHandler::Instance;
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->gameObject().name(), "Interstitial Limitations Handler");
    // A second handler object destroys itself; the first keeps counting.
    auto& extra = world.engine.CreateObject("Interstitial Limitations Handler");
    world.engine.AddBehaviour<InterstitialLimitationsHandler>(extra);
    EXPECT_TRUE(extra.IsDestroyed());
    EXPECT_EQ(InterstitialLimitationsHandler::Instance, handler);
    Taps(1);
    // One tap gives one count, so the rejected second handler adds nothing.
    EXPECT_EQ(limits->ClickCount(), 1);
    // Later limits take the surviving handler over; the earlier ones going away leaves them be.
    auto later = Make();
    // The older limits go away after the newer ones have taken over, and their destruction must
    // not unhook the handler from its new owner.
    limits.reset();
    Taps(1);
    EXPECT_EQ(later->ClickCount(), 1);
    later.reset();
    Taps(1);  // the handler outlives the limits without calling them
}

}  // namespace
