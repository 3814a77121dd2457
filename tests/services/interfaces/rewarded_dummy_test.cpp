/*
 * Pins the dummy rewarded ad: with no request made first, it pays the reward inside the ShowReward
 * call, logs its warning afterwards, and leaves the not-loaded callback alone.
 */
#include "services/interfaces/rewarded_dummy.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using OrvaneAds::Scripts::Dummy::RewardedDummy;

TEST(RewardedDummy, PaysAtOnceEvenBeforeAnyRequestThenWarns) {
    RewardedDummy dummy;
    int rewarded = 0;
    int notLoaded = 0;
    purrlens::Log::ClearRecent();
    dummy.ShowReward(
        "coins",
        [&] {
            ++rewarded;
            // The warning comes after the reward.
            EXPECT_TRUE(purrlens::Log::Recent().empty());
        },
        [&] { ++notLoaded; });
    EXPECT_EQ(rewarded, 1);
    EXPECT_EQ(notLoaded, 0);
    EXPECT_EQ(purrlens::Log::Recent().size(), 1u);
    EXPECT_TRUE(dummy.RewardIsLoaded());
}

}  // namespace
