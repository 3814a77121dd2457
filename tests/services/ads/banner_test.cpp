/*
 * Drives a banner block against a scripted ad provider and checks its loads, show notices,
 * analytics events and revenue notices. A test calls the block, plays the network's answer by hand
 * through the provider, then uses Deliver to let the SDK thread finish and run the main-thread
 * queue, which is where the block's state changes. Show notices collect in `shows` and events in
 * the recording analytics, so both can be compared in order.
 */
#include "services/ads/blocks/banner.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::Blocks::Banner;
using OrvaneAds::Scripts::Interfaces::AdValue;
using OrvaneAds::Scripts::Interfaces::BannerShowAction;
using OrvaneAds::Scripts::Interfaces::PaidEventAction;

// Members are built in declaration order: the banner takes the analytics, the SDK and the store by
// name, so it has to stay below them.
class BannerTest : public ::testing::Test {
protected:
    // The listener is registered in the constructor body because `onShow` is declared after the
    // banner and is ready only once all members are initialised.
    BannerTest() { banner.AddBannerShowListener(onShow); }
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }
    // Enabling comes first, since a disabled banner places no load and Fill would have no request
    // to answer.
    void LoadedBanner() {
        banner.SetEnabled(true);
        banner.RequestBanner();
        provider.Fill();
        Deliver();
    }

    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::gma::MobileAds sdk{provider, 120.0f};
    purrlens::test::RecordingAnalytics analytics;
    Banner banner{"ban-1", analytics, sdk, world.store};
    std::vector<bool> shows;
    BannerShowAction onShow = [this](bool shown) { shows.push_back(shown); };
};

TEST_F(BannerTest, RequestsOnlyWhileEnabledWithTheStoredChoiceAsNpa) {
    banner.RequestBanner();
    EXPECT_TRUE(provider.loads.empty());
    banner.SetEnabled(true);
    banner.RequestBanner();
    // The choice is looked up at request time, so changing the store between two requests is
    // enough to turn npa from 0 to 1.
    world.store.SetString("PersonolizedAdsCheck.NonPersonKey", "1");
    banner.RequestBanner();
    ASSERT_EQ(provider.loads.size(), 2u);
    const auto& first = provider.loads[0];
    EXPECT_EQ(first.network, "google");
    EXPECT_EQ(first.format, purrlens::AdFormat::Banner);
    EXPECT_EQ(first.adUnitId, "ban-1");
    EXPECT_EQ(first.extras, (std::vector<std::pair<std::string, std::string>>{{"npa", "0"}}));
    EXPECT_FALSE(first.nonPersonalized);
    EXPECT_EQ(provider.loads[1].extras, (std::vector<std::pair<std::string, std::string>>{{"npa", "1"}}));
    EXPECT_TRUE(provider.loads[1].nonPersonalized);
}

TEST_F(BannerTest, LoadedReportsThenRaisesOnBannerLoad) {
    std::vector<std::string> seenAtLoad;
    // The listener copies the events at the moment it runs, which proves that the start event was
    // sent before the load notice.
    banner.AddOnBannerLoad([&] { seenAtLoad = analytics.Lines(); });
    EXPECT_EQ(banner.GetBannerHeight(), 0.0f);
    LoadedBanner();
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(banner.GetBannerHeight(), 120.0f);
    EXPECT_EQ(seenAtLoad, (std::vector<std::string>{"ad_ban_start placement_id=ban-1"}));
    EXPECT_EQ(analytics.withoutBase, (std::vector<bool>{false}));
}

TEST_F(BannerTest, AFailedLoadClearsTheStateAndTellsTheShowListeners) {
    // Starting from a loaded banner shows that the failure really resets the state and height.
    // Loading itself raises no show notice, so the single false comes from the failure.
    LoadedBanner();
    banner.RequestBanner();
    provider.Fail(3, "No fill");
    Deliver();
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_EQ(banner.GetBannerHeight(), 0.0f);
    EXPECT_EQ(shows, (std::vector<bool>{false}));
}

TEST_F(BannerTest, RevenueAboveZeroIsReportedAndPassedToPaidListeners) {
    std::vector<std::string> paid;
    PaidEventAction listener = [&](const AdValue& v, const std::string& id, const std::string& kind) {
        paid.push_back(std::to_string(v.valueMicros) + " " + v.currencyCode + " " + id + " " + kind);
    };
    banner.AddListenerOnPaidEvent(listener);
    LoadedBanner();
    banner.ShowBanner();
    ASSERT_TRUE(provider.bannerPaid);
    analytics.Clear();
    // The zero value leaves neither an event nor a notice. The second one is converted from micros
    // for the event, 2500 / 1,000,000 = 0.0025, while paid listeners receive the raw 2500.
    provider.bannerPaid(AdValue{0, "USD", 1});
    provider.bannerPaid(AdValue{2500, "USD", 1});
    Deliver();
    EXPECT_EQ(analytics.Lines(), (std::vector<std::string>{"ad_ban_paid placement_id=ban-1 price=0.0025"}));
    EXPECT_EQ(analytics.events[0].parameters.Find("price")->GetKind(),
              OrvaneAnalytics::ParameterValue::Kind::Float);
    EXPECT_EQ(paid, (std::vector<std::string>{"2500 USD ban-1 banner"}));
}

TEST_F(BannerTest, ShowNeedsEnabledButHideAlwaysWorks) {
    LoadedBanner();
    // The banner is disabled after it has loaded, so the enabled flag and not a missing advert is
    // what stops the show.
    banner.SetEnabled(false);
    banner.ShowBanner();
    EXPECT_TRUE(shows.empty());
    EXPECT_TRUE(provider.bannerShows.empty());
    banner.HideBanner();
    EXPECT_EQ(shows, (std::vector<bool>{false}));
    banner.SetEnabled(true);
    banner.ShowBanner();
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    ASSERT_EQ(provider.bannerShows.size(), 1u);
    banner.HideBanner();
    // HideBanner ran twice but the provider saw one hide: the first call, made before anything was
    // shown, told only the listeners.
    EXPECT_EQ(provider.bannerHides, (std::vector<std::string>{"ban-1"}));
}

TEST_F(BannerTest, EveryRequestReplacesTheViewAndALateOutcomeOfTheOldOneIsIgnored) {
    banner.SetEnabled(true);
    banner.RequestBanner();
    banner.RequestBanner();
    provider.Fill();  // the replaced view's answer
    Deliver();
    // Fill answers the oldest open load first, so the first answer belongs to the replaced view
    // and must change neither state nor events.
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_TRUE(analytics.events.empty());
    provider.Fill();
    Deliver();
    EXPECT_TRUE(banner.IsLoaded());
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"ad_ban_start"}));
}

TEST_F(BannerTest, CallbacksArriveOnlyThroughTheQueue) {
    banner.SetEnabled(true);
    banner.RequestBanner();
    provider.Fill();
    // This is Deliver split in two: the SDK thread has finished, yet the outcome still sits in the
    // queue as one pending entry.
    sdk.Thread().WaitIdle();
    EXPECT_FALSE(banner.IsLoaded());
    EXPECT_EQ(OrvaneAds::Scripts::Common::MainThreadQueue::PendingCount(), 1u);
    OrvaneAds::Scripts::Common::MainThreadQueue::RunPending();
    EXPECT_TRUE(banner.IsLoaded());
}

}  // namespace
