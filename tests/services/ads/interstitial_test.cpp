/*
 * Drives an interstitial block with a scripted provider and checks how requests, shows and the
 * game's callbacks hang together. A request places a load, the test answers it with Fill or Fail,
 * and Deliver brings the outcome to the block through the main-thread queue. A show then sends its
 * events and ends in either the end or the fail callback. What happens after a show, such as
 * payment or closing, is played by hand through the provider's last shown advert.
 */
#include "services/ads/blocks/interstitial.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads_world.hpp"
#include "engine/log.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"

namespace {

using OrvaneAds::Scripts::Blocks::Interstitial;
using OrvaneAds::Scripts::Interfaces::AdValue;

// The block is declared last because it is built from the members above it and its load callback
// writes to `initialized`; it is also destroyed first.
class InterstitialTest : public ::testing::Test {
protected:
    void Deliver() { purrlens::test::AdsWorld::Deliver(sdk); }
    void Loaded() {
        block.RequestInterstitial(false);
        provider.Fill();
        Deliver();
    }
    // The end and fail callbacks each leave one word in `order`, so a test can tell which of them
    // ran and how often.
    void Show(const std::string& screen, bool skipRestrictions = false) {
        block.ShowInterstitial(
            screen, [this] { order.push_back("end"); }, [this] { order.push_back("fail"); },
            skipRestrictions);
    }
    // The whole line has to match, prefix and doubled "On" included. The recent log is shared, so
    // tests clear it before they count.
    int LoadedLines() const {
        int n = 0;
        for (const auto& line : purrlens::Log::Recent())
            if (line == "info: [IAnalytics] InterstitialAdOnOnAdLoaded") ++n;
        return n;
    }

    purrlens::test::AdsWorld world;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::gma::MobileAds sdk{provider};
    purrlens::test::RecordingAnalytics analytics;
    int initialized = 0;
    std::vector<std::string> order;
    Interstitial block{"int-splash", "int-main", analytics, [this] { ++initialized; }, sdk, world.store};
};

TEST_F(InterstitialTest, TheLoadCallbackRunsOnceAtTheFirstOutcomeEvenAFailure) {
    purrlens::Log::ClearRecent();
    block.RequestInterstitial(false);
    EXPECT_EQ(initialized, 0);
    provider.Fail(3, "No fill");
    Deliver();
    EXPECT_EQ(initialized, 1);
    Loaded();
    EXPECT_EQ(initialized, 1);
    // One failure and one fill give two log lines, while the load callback ran for the first
    // outcome alone.
    EXPECT_EQ(LoadedLines(), 2);
}

TEST_F(InterstitialTest, ADisabledBlockCallsTheLoadCallbackAtOnceAndRefusesToShow) {
    block.SetEnabled(false);
    purrlens::Log::ClearRecent();
    block.RequestInterstitial(true);
    block.RequestInterstitial(false);
    // Two requests on a disabled block write two log lines but run the callback once, and no load
    // reaches the provider.
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(LoadedLines(), 2);
    EXPECT_TRUE(provider.loads.empty());
    Show("end");
    // The refusal comes before any event is sent, so not even the trigger event is recorded.
    EXPECT_EQ(order, (std::vector<std::string>{"fail"}));
    EXPECT_TRUE(analytics.events.empty());
}

TEST_F(InterstitialTest, TheLaunchConditionIsConsultedUnlessRestrictionsAreSkipped) {
    Loaded();
    int consulted = 0;
    block.SetIsInterstitialCanLaunch([&] {
        ++consulted;
        return false;
    });
    Show("end");
    // A launch condition that says no runs the end callback, not the fail one, so the caller
    // carries on as if the advert were over.
    EXPECT_EQ(order, (std::vector<std::string>{"end"}));
    EXPECT_EQ(consulted, 1);
    EXPECT_TRUE(analytics.events.empty());

    order.clear();
    Show("end", true);
    EXPECT_EQ(consulted, 1);
    EXPECT_EQ(analytics.Names(), (std::vector<std::string>{"ad_int_trig", "ad_int_start"}));
    EXPECT_EQ(provider.shows.size(), 1u);
}

TEST_F(InterstitialTest, AShownAdvertCountsReportsAndReloadsBeforeOnEnd) {
    Loaded();
    block.SetInterstitialLaunched(
        [&] { order.push_back(provider.shows.empty() ? "launched" : "launched late"); });
    std::size_t loadsAtEnd = 0;
    block.ShowInterstitial(
        "end", [&] { loadsAtEnd = provider.loads.size(); }, {}, false);
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"ad_int_trig to_screen=end placement_id=int-main",
                                        "ad_int_start to_screen=end placement_id=int-main"}));
    // The counter goes up and the advert is used up at the show itself, before it is closed.
    EXPECT_EQ(world.store.GetInt("InterstitialCounter"), 1);
    EXPECT_FALSE(block.InterstitialIsLoaded());
    const auto loadsBefore = provider.loads.size();
    provider.Last().closed();
    Deliver();
    EXPECT_EQ(loadsAtEnd, loadsBefore + 1);
    EXPECT_EQ(order, (std::vector<std::string>{"launched"}));
}

TEST_F(InterstitialTest, TheSplashRequestMakesTheOneAdvertAndLaterRequestsOnlyMoveThePlacementId) {
    block.RequestInterstitial(true);
    provider.Fill();
    block.RequestInterstitial(false);
    // Both requests load the splash unit, but the second moves the reported id, so the events
    // below name int-main for an advert loaded as int-splash.
    ASSERT_EQ(provider.loads.size(), 2u);
    EXPECT_EQ(provider.loads[0].adUnitId, "int-splash");
    EXPECT_EQ(provider.loads[1].adUnitId, "int-splash");
    EXPECT_EQ(block.CurrentId(), "int-main");
    Deliver();
    Show("main");
    EXPECT_EQ(analytics.Lines()[0], "ad_int_trig to_screen=main placement_id=int-main");
}

TEST_F(InterstitialTest, ShowsWithoutAnAdvertCarryTheRecordedFailure) {
    Show("first");  // no request at all yet: no failure recorded
    block.RequestInterstitial(false);
    provider.Fail(2, "Network error");
    Deliver();
    Show("second");
    // The recorded failure is not used up by reporting it: the third show carries the same code
    // and message as the second.
    Show("third");
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{
                  "ad_int_trig to_screen=first placement_id=", "ad_int_fail to_screen=first placement_id=",
                  "ad_int_trig to_screen=second placement_id=int-main",
                  "ad_int_fail to_screen=second placement_id=int-main code=2 message=Network error",
                  "ad_int_trig to_screen=third placement_id=int-main",
                  "ad_int_fail to_screen=third placement_id=int-main code=2 message=Network error"}));
    EXPECT_EQ(order, (std::vector<std::string>{"fail", "fail", "fail"}));
    EXPECT_EQ(analytics.events[3].parameters.Find("code")->GetKind(),
              OrvaneAnalytics::ParameterValue::Kind::Int32);
}

TEST_F(InterstitialTest, RevenueSendsPaidThenShowAndLeavesPaidListenersAlone) {
    int listenerCalls = 0;
    block.AddListenerOnPaidEvent(
        [&](const AdValue&, const std::string&, const std::string&) { ++listenerCalls; });
    Loaded();
    Show("end");
    analytics.Clear();
    // The zero value is dropped. 1,500,000 micros become 1.5, and the show event follows the paid
    // event here instead of being sent at the show.
    provider.Last().paid(AdValue{0, "USD", 0});
    provider.Last().paid(AdValue{1'500'000, "USD", 3});
    Deliver();
    EXPECT_EQ(analytics.Lines(),
              (std::vector<std::string>{"ad_int_paid placement_id=int-main to_screen=end price=1.5",
                                        "ad_int_show to_screen=end placement_id=int-main"}));
    EXPECT_EQ(listenerCalls, 0);
}

TEST_F(InterstitialTest, ACallbackThatShowsAgainFromOnEndIsSafe) {
    Loaded();
    int ends = 0;
    block.ShowInterstitial(
        "end",
        [&] {
            // Only the first end starts another show; a second end would raise the count to 2. The
            // inner show fails with an empty fail callback, which the block has to tolerate.
            if (++ends == 1)
                block.ShowInterstitial(
                    "again", [&] { ++ends; }, {}, true);
        },
        {}, false);
    provider.Last().closed();
    Deliver();
    // The second show found no advert (the reload has not answered): only its failure remains.
    EXPECT_EQ(ends, 1);
    EXPECT_EQ(analytics.Names().back(), "ad_int_fail");
}

}  // namespace
