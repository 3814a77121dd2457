/*
 * Takes a Rewarded block through load, show, reward and reload, with a scripted provider in place
 * of an advert network. The test decides when a load is answered and when a show event fires, then
 * calls Deliver before it checks the effect. Results are read from the order list for the caller's
 * callbacks, from the analytics record for events, and from the world's store for the counter.
 */
#include "services/ads/blocks/rewarded.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::Blocks::Rewarded;
using OrvaneAds::Scripts::Interfaces::AdValue;

class RewardedTest : public ::testing::Test {
protected:
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }
    void Show() {
        block.ShowReward(
            "coins", [this] { order.push_back("reward"); }, [this] { order.push_back("not loaded"); });
    }

    // Declaration order matters: sdk is built from provider, and block from analytics, sdk and the
    // store, so block must stay last. It is then also destroyed first.
    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::gma::MobileAds sdk{provider};
    purrlens::test::RecordingAnalytics analytics;
    std::vector<std::string> order;
    Rewarded block{"rew-1", analytics, sdk, world.store};
};

TEST_F(RewardedTest, AFailedLoadIsRecordedNotRetriedAndReportedOnShow) {
    EXPECT_FALSE(block.RewardIsLoaded());
    block.RequestRewardedVideo();
    provider.Fail(3, "No fill");
    Deliver();
    // Still one load after the failure was delivered, so the block did not ask again by itself.
    EXPECT_EQ(provider.loads.size(), 1u);
    EXPECT_EQ(provider.loads[0].extras, (std::vector<std::pair<std::string, std::string>>{{"npa", "0"}}));
    Show();
    // The event joins the reward name, known only from the show call, with the code and message of
    // the earlier failure.
    EXPECT_EQ(
        analytics.Lines(),
        (std::vector<std::string>{"ad_rew_fail reward=coins placement_id=rew-1 code=3 message=No fill"}));
    EXPECT_EQ(order, (std::vector<std::string>{"not loaded"}));
}

TEST_F(RewardedTest, EarnedPaysAndCountsAndClosedReloads) {
    block.RequestRewardedVideo();
    provider.Fill();
    Deliver();
    ASSERT_TRUE(block.RewardIsLoaded());
    Show();
    EXPECT_EQ(analytics.Lines(), (std::vector<std::string>{"ad_rew_start reward=coins placement_id=rew-1"}));
    provider.Last().earned();
    provider.Last().closed();
    Deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(world.store.GetInt("RewardedCounter"), 1);
    // One load was requested above and the second follows from the close event.
    EXPECT_EQ(provider.loads.size(), 2u);
}

TEST_F(RewardedTest, TheCounterGoesOnAcrossRestarts) {
    // The count must continue from the stored value, 41 + 1 = 42, not from zero.
    world.store.SetInt("RewardedCounter", 41);
    block.RequestRewardedVideo();
    provider.Fill();
    Deliver();
    Show();
    provider.Last().earned();
    Deliver();
    EXPECT_EQ(world.store.GetInt("RewardedCounter"), 42);
}

TEST_F(RewardedTest, RevenueSendsPaidThenShow) {
    block.RequestRewardedVideo();
    provider.Fill();
    Deliver();
    Show();
    // Drops the start event that the show has just sent, leaving only the revenue events to
    // compare.
    analytics.Clear();
    // A payment of 0 produces no event. The second amount is in millionths: 2500 / 1,000,000 gives
    // the price 0.0025.
    provider.Last().paid(AdValue{0, "USD", 0});
    provider.Last().paid(AdValue{2500, "EUR", 1});
    Deliver();
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"ad_rew_paid placement_id=rew-1 reward=coins price=0.0025",
                                        "ad_rew_show reward=coins placement_id=rew-1"}));
}

}  // namespace
