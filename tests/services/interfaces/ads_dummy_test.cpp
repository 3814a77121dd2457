/*
 * Checks the ads service that shows no adverts. It still creates its blocks and runs the callbacks
 * it is given, so code waiting for an advert to end can go on.
 */
#include "services/interfaces/ads_dummy.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using OrvaneAds::AdsDummy;
using OrvaneRemote::Scripts::Data::PlacementType;

TEST(AdsDummy, InitializeCallsBackBeforeTheWarningAndCreatesBlocks) {
    AdsDummy dummy;
    // The blocks do not exist until Initialize has run, so a caller must expect null before that.
    EXPECT_EQ(dummy.Banner(), nullptr);
    bool called = false;
    purrlens::Log::ClearRecent();
    dummy.Initialize(
        PlacementType::test,
        [&] {
            called = true;
            // The log was cleared just before Initialize, so finding it empty here proves that the
            // callback runs ahead of the warning.
            EXPECT_TRUE(purrlens::Log::Recent().empty());
        },
        false);
    EXPECT_TRUE(called);
    const auto recent = purrlens::Log::Recent();
    ASSERT_EQ(recent.size(), 1u);
    EXPECT_EQ(recent.front(), "warning: [IAds] You are using Dummy class now");
    ASSERT_NE(dummy.Banner(), nullptr);
    ASSERT_NE(dummy.Rewarded(), nullptr);
    ASSERT_NE(dummy.CurrentInterstitial(), nullptr);
    // The getter returns a callable, which is checked for being set before it is called for the
    // answer.
    ASSERT_TRUE(dummy.CurrentInterstitial()->IsInterstitialCanLaunch());
    EXPECT_TRUE(dummy.CurrentInterstitial()->IsInterstitialCanLaunch()());
}

TEST(AdsDummy, ShowInterstitialEndsTheSplashWithoutAnAdvert) {
    AdsDummy dummy;
    // An empty callback is accepted.
    dummy.Initialize(PlacementType::default_, {}, false);
    int ended = 0;
    dummy.CurrentInterstitial()->ShowInterstitial(
        "start", [&] { ++ended; }, {}, false);
    EXPECT_EQ(ended, 1);
}

TEST(AdsDummy, PlacementsAbsentAndAdsEnabledAPlainFlag) {
    AdsDummy dummy;
    dummy.Initialize(PlacementType::test2, {}, false);
    // Initialising fills in no placements and does not switch adverts on; the flag changes only
    // through its setter here.
    const auto placements = dummy.GetPlacements();
    EXPECT_FALSE(placements.Banner.has_value());
    EXPECT_FALSE(placements.Interstitial.has_value());
    EXPECT_FALSE(placements.SplashInterstitial.has_value());
    EXPECT_FALSE(placements.Rewarded.has_value());
    EXPECT_FALSE(dummy.AdsEnabled());
    dummy.SetAdsEnabled(true);
    EXPECT_TRUE(dummy.AdsEnabled());
    EXPECT_FALSE(dummy.IsNonPersonalized());
}

}  // namespace
