/*
 * Follows the rewarded block from request to show, reward and dismissal, using scripted outcomes
 * that Deliver passes on. Showing an ad that failed to load runs the second callback and sends the
 * failure to analytics. Consent isn't given to the block; the SDK object supplies it to each load.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_rewarded_ad.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsRewardedAd;

class YandexMobileAdsRewardedAdTest : public ::testing::Test {
protected:
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }
    void Show() {
        block.ShowReward(
            "energy", [this] { order.push_back("reward"); }, [this] { order.push_back("not loaded"); });
    }

    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::yma::MobileAds sdk{provider};
    purrlens::test::RecordingAnalytics analytics;
    std::vector<std::string> order;
    YandexMobileAdsRewardedAd block{"yrew", analytics, sdk, world.store};
};

TEST_F(YandexMobileAdsRewardedAdTest, EarnedThenDismissedPaysOnceAndStartsTwoLoads) {
    block.RequestRewardedVideo();
    provider.Fill();
    Deliver();
    Show();
    // Removes what came before the ad's own callbacks, so only the events they cause are compared.
    analytics.Clear();
    provider.Last().shown();
    provider.Last().earned();
    provider.Last().closed();
    Deliver();
    EXPECT_EQ(order, (std::vector<std::string>{"reward"}));
    EXPECT_EQ(analytics.Lines(), (std::vector<std::string>{"ad_rew_show reward=energy placement_id=yrew"}));
    EXPECT_EQ(world.store.GetInt("RewardedCounter"), 1);
    // The request made one load; the earned and closed callbacks together led to two more.
    EXPECT_EQ(provider.loads.size(), 3u);
}

TEST_F(YandexMobileAdsRewardedAdTest, AFailureMessageIsReportedWithoutACode) {
    block.RequestRewardedVideo();
    provider.Fail(3, "no fill here");
    Deliver();
    Show();
    // The code 3 is dropped, and the failure comes out at the show, with the reward name passed
    // there.
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"ad_rew_fail reward=energy placement_id=yrew message=no fill here"}));
    EXPECT_EQ(order, (std::vector<std::string>{"not loaded"}));
}

TEST_F(YandexMobileAdsRewardedAdTest, TheSdkWideConsentReachesEveryLoad) {
    bool nonPersonalized = false;
    sdk.SetNonPersonalizedSource([&] { return nonPersonalized; });
    block.RequestRewardedVideo();
    // The source is asked again for each load, so the change affects the second request and leaves
    // the first load as it was.
    nonPersonalized = true;
    block.RequestRewardedVideo();
    ASSERT_EQ(provider.loads.size(), 2u);
    EXPECT_FALSE(provider.loads[0].nonPersonalized);
    EXPECT_TRUE(provider.loads[1].nonPersonalized);
}

}  // namespace
