/*
 * Checks a one-shot timer kept in the settings store. A target date is saved first; a later check
 * calls back if it falls within a day from the target, and then clears it. The current time is
 * passed in as ticks, so no clock is needed.
 */
#include "services/analytics/timer_for_send.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::TimerForSend;

const std::int64_t kTarget = *ToTicks(DateTime{2026, 3, 15, 12, 0, 0});

TEST(TimerForSend, SendsOnlyInsideTheClosedDayFromTheTargetAndThenClearsIt) {
    struct Case {
        std::int64_t now;
        bool sends;
    };
    // Both ends count: from 12:00 on the 15th up to and including 12:00 on the 16th. A single tick
    // outside either end sends nothing.
    const std::vector<Case> cases{
        {kTarget - kTicksPerSecond, false},
        {kTarget - 1, false},
        {kTarget, true},
        {kTarget + 12 * kTicksPerHour, true},
        {kTarget + kTicksPerDay, true},
        {kTarget + kTicksPerDay + 1, false},
        {kTarget + 2 * kTicksPerDay, false},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        TimerForSend::SetTargetDate(store, kTarget);
        int sent = 0;
        TimerForSend::CheckoutTime(store, c.now, [&] { ++sent; });
        EXPECT_EQ(sent, c.sends ? 1 : 0) << c.now - kTarget;
        // Zero ticks means no target. A check that does not send keeps the target, even when the
        // day has already passed.
        EXPECT_EQ(TimerForSend::TargetDate(store), c.sends ? 0 : kTarget) << c.now - kTarget;
    }
}

TEST(TimerForSend, WithoutATargetNothingHappensAndTheFirstSetTimeWins) {
    MemorySettingsStore store;
    int sent = 0;
    TimerForSend::CheckoutTime(store, kTarget, [&] { ++sent; });
    EXPECT_EQ(sent, 0);
    EXPECT_FALSE(store.HasKey(TimerForSend::RetentionTargetDateTime));

    TimerForSend::SetTime(store, kTarget);
    // An hour later is ignored, because a target is already set.
    TimerForSend::SetTime(store, kTarget + kTicksPerHour);
    EXPECT_EQ(store.GetString(TimerForSend::RetentionTargetDateTime), "03/15/2026 12:00:00");
    TimerForSend::CheckoutTime(store, kTarget, nullptr);  // an absent callback still clears the target
    // Clearing writes the zero date rather than removing the key, so SetTime has to treat that
    // date as no target, as the next call shows.
    EXPECT_EQ(store.GetString(TimerForSend::RetentionTargetDateTime), "01/01/0001 00:00:00");
    TimerForSend::SetTime(store, kTarget + kTicksPerHour);
    EXPECT_EQ(TimerForSend::TargetDate(store), kTarget + kTicksPerHour);
}

TEST(TimerForSend, AnUnreadableTargetCountsAsNoneWithOneLogLine) {
    MemorySettingsStore store;
    store.SetString(TimerForSend::RetentionTargetDateTime, "soon");
    Log::ClearRecent();
    int sent = 0;
    TimerForSend::CheckoutTime(store, kTarget, [&] { ++sent; });
    EXPECT_EQ(sent, 0);
    EXPECT_EQ(Log::Recent().size(), 1u);
    EXPECT_TRUE(Log::LastContaining("Retention.TargetDateTime"));
    // The unreadable text must not block a new target as a valid one would.
    TimerForSend::SetTime(store, kTarget);
    EXPECT_EQ(TimerForSend::TargetDate(store), kTarget);
}

}  // namespace
}  // namespace purrlens::test
