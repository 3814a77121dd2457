/*
 * Drives the banner block through a scripted ad provider and checks what its listeners and
 * analytics receive. A request adds an entry to provider.loads, Fill or Fail sets its outcome, and
 * Deliver passes the outcomes on, so results are checked after Deliver. Until it is enabled, the
 * block ignores both requests and shows.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_banner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsBanner;

class YandexMobileAdsBannerTest : public ::testing::Test {
protected:
    YandexMobileAdsBannerTest() {
        // shows is declared after banner, yet it is already built when this constructor body runs,
        // so the listener can append to it.
        banner.AddBannerShowListener([this](bool shown) { shows.push_back(shown); });
    }
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }

    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::yma::MobileAds sdk{provider};
    purrlens::test::RecordingAnalytics analytics;
    YandexMobileAdsBanner banner{analytics, "yban", sdk};
    std::vector<bool> shows;
};

TEST_F(YandexMobileAdsBannerTest, SetEnabledHidesTheBannerEitherWay) {
    banner.SetEnabled(true);
    banner.SetEnabled(false);
    EXPECT_EQ(shows, (std::vector<bool>{false, false}));
    banner.ShowBanner();
    // ShowBanner on a disabled banner reports nothing, so only the two entries from SetEnabled are
    // there.
    EXPECT_EQ(shows.size(), 2u);
    banner.SetEnabled(true);
    banner.ShowBanner();
    EXPECT_EQ(shows, (std::vector<bool>{false, false, false, true}));
}

TEST_F(YandexMobileAdsBannerTest, HeightIsAlwaysOneHundredAndLoadedRaisesBeforeReporting) {
    EXPECT_EQ(banner.GetBannerHeight(), 100.0f);
    banner.RequestBanner();
    EXPECT_TRUE(provider.loads.empty());  // disabled
    banner.SetEnabled(true);
    // 99 can't be mistaken for the expected 0 if the load listener never runs.
    std::size_t eventsAtLoad = 99;
    banner.AddOnBannerLoad([&] { eventsAtLoad = analytics.events.size(); });
    banner.RequestBanner();
    provider.Fill();
    Deliver();
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(eventsAtLoad, 0u);
    EXPECT_EQ(analytics.Lines(), (std::vector<std::string>{"ad_ban_start placement_id=yban"}));
    ASSERT_EQ(provider.loads.size(), 1u);
    EXPECT_EQ(provider.loads[0].network, "yandex");
    EXPECT_TRUE(provider.loads[0].extras.empty());
}

TEST_F(YandexMobileAdsBannerTest, AFailureTellsNoListenerAndTheBannerIsNeverReplaced) {
    banner.SetEnabled(true);
    shows.clear();
    banner.RequestBanner();
    provider.Fill();
    banner.RequestBanner();
    provider.Fail(0, "no ads");
    Deliver();
    // The first load filled, but the failure that follows it leaves the banner unloaded.
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_TRUE(shows.empty());
    EXPECT_EQ(provider.loads[0].adUnitId, provider.loads[1].adUnitId);
}

}  // namespace
