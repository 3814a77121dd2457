/*
 * Takes the interstitial block from request to close, with scripted outcomes handed over by
 * Deliver. The tests watch the callbacks, the analytics lines and the number of loads. A disabled
 * block still loads, but a show then goes to the fail callback; a load failure is kept until the
 * next show, which reports it.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_interstitial_ad.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "engine/log.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsInterstitialAd;

class YandexMobileAdsInterstitialAdTest : public ::testing::Test {
protected:
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }
    void Show(const std::string& screen) {
        block.ShowInterstitial(
            screen, [this] { order.push_back("end"); }, [this] { order.push_back("fail"); }, false);
    }

    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::yma::MobileAds sdk{provider};
    purrlens::test::RecordingAnalytics analytics;
    int initialized = 0;
    std::vector<std::string> order;
    YandexMobileAdsInterstitialAd block{analytics, "yint", [this] { ++initialized; }, sdk, world.store};
};

TEST_F(YandexMobileAdsInterstitialAdTest, ADisabledBlockStillLoadsSoTheLoadCallbackArrives) {
    // The log is shared by the whole process, so lines from earlier tests are cleared before
    // looking for one.
    purrlens::Log::ClearRecent();
    block.RequestInterstitial(true);
    ASSERT_EQ(provider.loads.size(), 1u);
    EXPECT_EQ(provider.loads[0].adUnitId, "yint");
    EXPECT_EQ(initialized, 0);
    provider.Fill();
    Deliver();
    EXPECT_EQ(initialized, 1);
    EXPECT_FALSE(purrlens::Log::LastContaining("InterstitialAdOnOnAdLoaded").has_value());
    Show("end");  // starts disabled
    // The ad has loaded, so only the disabled state sends this show to the fail callback.
    EXPECT_EQ(order, (std::vector<std::string>{"fail"}));
}

TEST_F(YandexMobileAdsInterstitialAdTest, AFailureMessageIsReportedWithoutACode) {
    block.SetEnabled(true);
    block.RequestInterstitial(false);
    provider.Fail(7, "M");
    Deliver();
    Show("end");
    // Both lines carry the screen passed to Show, so they come from the show and not from the
    // failed load; the code 7 is left out.
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"ad_int_trig to_screen=end placement_id=yint",
                                        "ad_int_fail to_screen=end placement_id=yint message=M"}));
    EXPECT_EQ(order, (std::vector<std::string>{"fail"}));
}

TEST_F(YandexMobileAdsInterstitialAdTest, ClosedReportsShowWithThatShowsScreenReloadsThenEnds) {
    block.SetEnabled(true);
    block.RequestInterstitial(false);
    provider.Fill();
    Deliver();
    std::vector<std::string> atEnd;
    std::size_t loadsAtEnd = 0;
    block.ShowInterstitial(
        "gallery",
        [&] {
            // Copied inside the callback, so later events and loads can't hide a wrong order.
            atEnd = analytics.Names();
            loadsAtEnd = provider.loads.size();
        },
        {}, false);
    EXPECT_EQ(world.store.GetInt("InterstitialCounter"), 1);
    provider.Last().closed();
    Deliver();
    // One load from the request and one reload, already started when the end callback ran.
    EXPECT_EQ(loadsAtEnd, 2u);
    EXPECT_EQ(atEnd, (std::vector<std::string>{"ad_int_trig", "ad_int_start", "ad_int_show"}));
    EXPECT_EQ(analytics.Lines().back(), "ad_int_show to_screen=gallery placement_id=yint");
}

}  // namespace
