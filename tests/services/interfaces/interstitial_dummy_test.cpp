/*
 * Pins how the dummy interstitial behaves: showing it runs the launched handler and then the end
 * callback before the call returns, with a warning in the log, and neither the launch condition
 * nor the skip flag changes that.
 */
#include "services/interfaces/interstitial_dummy.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.hpp"

namespace {

using OrvaneAds::Scripts::Dummy::InterstitialDummy;

TEST(InterstitialDummy, ShowEndsAtOnceWithoutConsultingTheCondition) {
    for (const bool skipRestrictions : {false, true}) {
        InterstitialDummy dummy;
        std::vector<std::string> order;
        int consulted = 0;
        dummy.SetIsInterstitialCanLaunch([&] {
            ++consulted;
            // Answers false, so a dummy that obeyed the condition would miss "end", and the
            // counter catches one that asks and ignores the answer.
            return false;
        });
        dummy.SetInterstitialLaunched([&] { order.push_back("launched"); });
        purrlens::Log::ClearRecent();
        dummy.ShowInterstitial(
            "end", [&] { order.push_back("end"); }, [&] { order.push_back("fail"); }, skipRestrictions);
        EXPECT_EQ(order, (std::vector<std::string>{"launched", "end"})) << skipRestrictions;
        EXPECT_EQ(consulted, 0);
        EXPECT_TRUE(purrlens::Log::LastContaining("[IAds] You are using Dummy class now").has_value());
    }
}

TEST(InterstitialDummy, ShowWithoutCallbacksIsSafeAndAlwaysLoaded) {
    InterstitialDummy dummy;
    dummy.ShowInterstitial("end", {}, {}, false);
    EXPECT_TRUE(dummy.InterstitialIsLoaded());
}

}  // namespace
