/*
 * Checks the hidden switch that turns on the test variant after enough taps in a corner of the
 * screen. The taps left are counted down in the settings store, so they add up across runs, while
 * the time window starts anew with each run. The tests tap through the engine's input and read the
 * counter straight from the store.
 */
#include "services/remote/remote_switcher.hpp"

#include <gtest/gtest.h>

#include "engine/input.hpp"
#include "engine/log.hpp"
#include "remote_world.hpp"

namespace purrlens::test {
namespace {

using OrvaneRemote::RemoteSwitcher;
using OrvaneRemote::Scripts::Data::PlacementType;

class RemoteSwitcherTest : public ::testing::Test {
protected:
    // The tap is handled by the frame run here, so each call also uses up 0.1 s of the window.
    void Tap(float x, float y) {
        world.engine->input().QueueTap(Vec2{x, y});
        world.engine->RunFrame(0.1f);
    }
    int Counter() const {
        // Without a stored key this reads as the full number of taps, as if none had been made.
        return world.store.GetInt(RemoteSwitcher::TestCounterKey, RemoteSwitcher::RequiredTaps);
    }

    RemoteWorld world;
};

TEST_F(RemoteSwitcherTest, TapsInsideTheCornerWithinSevenSecondsAddUpAcrossRuns) {
    world.Start();
    Tap(10, 10);
    Tap(199, 199);
    EXPECT_EQ(Counter(), RemoteSwitcher::RequiredTaps - 2);
    world.Stop();

    // The rest in a later run; the last one brings it to 0 and says so once.
    world.Start();
    // Starts at 2 because two taps were already counted in the first run.
    for (int i = 2; i < RemoteSwitcher::RequiredTaps; ++i) Tap(50, 50);
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(world.platform->toasts, std::vector<std::string>{RemoteSwitcher::TestModeMessage});
    // At 0 a further tap neither goes below 0 nor shows the message again.
    Tap(50, 50);
    EXPECT_EQ(Counter(), 0);
    EXPECT_EQ(world.platform->toasts.size(), 1u);
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::test);
    world.Stop();

    world.Start();
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::test);
    // Start makes a new platform, so this list holds only this run's messages: a stored 0 is not
    // announced again.
    EXPECT_TRUE(world.platform->toasts.empty());
}

TEST_F(RemoteSwitcherTest, TapsOutsideTheSquareOrAfterTheWindowCountNothing) {
    world.Start();
    // The square ends before 200 on both axes: 199 counted in the test above, 200 does not.
    for (const auto& [x, y] : {std::pair{200.0f, 10.0f}, {10.0f, 200.0f}, {250.0f, 250.0f}, {719.0f, 0.0f}})
        Tap(x, y);
    EXPECT_FALSE(world.store.HasKey(RemoteSwitcher::TestCounterKey));

    // Four taps of 0.1 s and these 6.5 s make 6.9 s.
    world.engine->RunSeconds(6.5);
    Tap(10, 10);  // at 6.9 s
    EXPECT_EQ(Counter(), RemoteSwitcher::RequiredTaps - 1);
    // The last tap's frame ended at 7.0 s, so the next tap comes at 7.2 s, outside the window.
    world.engine->RunSeconds(0.2);
    Tap(10, 10);
    EXPECT_EQ(Counter(), RemoteSwitcher::RequiredTaps - 1);
    auto* sw =
        world.engine->Find(OrvaneRemote::Remote::RemoteSwitcherObjectName)->GetBehaviour<RemoteSwitcher>();
    EXPECT_TRUE(sw->IsBlocked());
}

TEST_F(RemoteSwitcherTest, ATapOnTheSwitchByNameCounts) {
    world.Start();
    world.engine->input().QueueTapOn(OrvaneRemote::Remote::RemoteSwitcherObjectName);
    world.engine->RunFrame(0.1f);
    EXPECT_EQ(Counter(), RemoteSwitcher::RequiredTaps - 1);
}

TEST_F(RemoteSwitcherTest, ANegativeStoredCounterReadsAsTheDefaultWithOneLogLine) {
    world.store.SetInt(RemoteSwitcher::TestCounterKey, -3);
    world.Start();
    Log::ClearRecent();
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::default_);
    world.engine->RunFrame(0.1f);
    world.engine->RunFrame(0.1f);
    int lines = 0;
    for (const auto& line : Log::Recent())
        lines += line.find(RemoteSwitcher::TestCounterKey) != std::string::npos;
    // One query and two frames came after the log was cleared, yet the bad value is reported once,
    // not once for each read.
    EXPECT_EQ(lines, 1);
    Tap(10, 10);
    // The count restarts from the default, so -3 does not become -4.
    EXPECT_EQ(Counter(), RemoteSwitcher::RequiredTaps - 1);
}

}  // namespace
}  // namespace purrlens::test
