/*
 * Checks the analytics service that sends nothing: initialising notifies listeners at once, and
 * sending only logs a warning.
 */
#include "services/interfaces/analytics_dummy.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"

namespace {

using OrvaneAnalytics::AnalyticsDummy;
using OrvaneAnalytics::ParameterMap;

TEST(AnalyticsDummy, InitializeRaisesOnInitializeBeforeReturning) {
    AnalyticsDummy dummy;
    int raised = 0;
    purrlens::Delegate<> onInit = [&] { ++raised; };
    dummy.AddOnInitialize(onInit);
    dummy.Initialize();
    EXPECT_EQ(raised, 1);
    // Initialising again is allowed, but the removed listener is no longer called, so the count
    // stays 1.
    dummy.RemoveOnInitialize(onInit);
    dummy.Initialize();
    EXPECT_EQ(raised, 1);
}

TEST(AnalyticsDummy, BothSendsOnlyWarnAndLeaveTheMapAlone) {
    AnalyticsDummy dummy;
    ParameterMap parameters{{"a", 5}};
    // The copy is taken before any send, so the final comparison would show a parameter added or
    // changed by the call.
    const ParameterMap before = parameters;
    for (int form = 0; form < 2; ++form) {
        // Clearing on each pass ties the single warning to one form of Send: with a map first,
        // then without.
        purrlens::Log::ClearRecent();
        if (form == 0) {
            dummy.Send("x", parameters, false);
        } else {
            dummy.Send("x", false);
        }
        const auto recent = purrlens::Log::Recent();
        ASSERT_EQ(recent.size(), 1u) << "form " << form;
        EXPECT_EQ(recent.front(), "warning: [IAnalytics] You are using Dummy class now");
    }
    EXPECT_EQ(parameters, before);
}

TEST(AnalyticsDummy, FirstLaunchIsAPlainFlagAndNoSessionStart) {
    AnalyticsDummy dummy;
    EXPECT_FALSE(dummy.IsFirstLaunch());
    dummy.SetIsFirstLaunch(true);
    EXPECT_TRUE(dummy.IsFirstLaunch());
    // Setting the first-launch flag does not make the dummy ask for a session start.
    EXPECT_FALSE(dummy.ShouldSendSessionStart());
}

}  // namespace
