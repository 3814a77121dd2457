/*
 * Checks when an app start counts as a new session and when the time of last use is saved. A test
 * prepares a memory store, starts the app on it through AppStart at a chosen time, and then
 * compares the session's answers with what the store holds. The clock moves only when told to, so
 * the limits can be tested to a fraction of a second.
 */
#include "services/analytics/session_manager_handler.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/analytics/session_manager.hpp"
#include "session_start.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {
namespace {

using OrvaneAnalytics::SessionManagerHandler;

TEST(SessionManagerHandler, OnlyMoreThanFiveMinutesSinceTheStoredTimeIsANewSession) {
    struct Case {
        const char* stored;  // null: never stored
        std::int64_t now;
        bool newSession;
        const char* timerAfter;
    };
    // The limit is exclusive: exactly five minutes after 10:00:00 still continues the session. A
    // continued session saves the current time at once, while a new one leaves the stored text as
    // it was, even when that text is not a date.
    const std::vector<Case> cases{
        {nullptr, kTen, true, nullptr},
        {"03/14/2026 10:00:00", kTen + 4 * kTicksPerMinute + 59 * kTicksPerSecond, false,
         "03/14/2026 10:04:59"},
        {"03/14/2026 10:00:00", kTen + 5 * kTicksPerMinute, false, "03/14/2026 10:05:00"},
        // A quit at 10:00:00.7 was stored as 10:00:00, so 10:05:00.3 is already more than five minutes.
        {"03/14/2026 10:00:00", kTen + 5 * kTicksPerMinute + 3 * kTicksPerSecond / 10, true,
         "03/14/2026 10:00:00"},
        {"03/14/2026 10:00:00", kTen + 5 * kTicksPerMinute + kTicksPerSecond, true, "03/14/2026 10:00:00"},
        // A clock set back continues the session and overwrites the time.
        {"03/14/2026 10:00:00", kTen - kTicksPerHour, false, "03/14/2026 09:00:00"},
        {"yesterday", kTen, true, "yesterday"},
    };
    for (const auto& c : cases) {
        MemorySettingsStore store;
        // Starting from 7 shows both outcomes: a new session makes it 8, a continued one keeps 7.
        store.SetInt(SessionManagerHandler::Session, 7);
        if (c.stored) store.SetString(SessionManagerHandler::SessionTimer, c.stored);
        // The stored time is read while AppStart is being built, so the log has to be cleared
        // before that.
        Log::ClearRecent();
        AppStart run(store, c.now);
        const std::string label = c.stored ? c.stored : "(none)";
        EXPECT_EQ(run.session.ShouldSendSessionStart(), c.newSession) << label << " " << c.now - kTen;
        EXPECT_EQ(run.session.GetSessionNumber(), c.newSession ? 8 : 7) << label;
        if (c.timerAfter)
            EXPECT_EQ(store.GetString(SessionManagerHandler::SessionTimer), c.timerAfter) << label;
        else
            EXPECT_FALSE(store.HasKey(SessionManagerHandler::SessionTimer));
        // Only text that cannot be parsed is reported; a time that was never stored is normal and
        // logs nothing.
        EXPECT_EQ(Log::LastContaining("no date").has_value(), std::string(label) == "yesterday");
    }
}

TEST(SessionManagerHandler, PausesAndQuitsSaveTheTimeButNeverCountASession) {
    MemorySettingsStore store;
    // The empty store makes this start a new session, which takes the number from nothing to 1.
    AppStart run(store, kTen);
    EXPECT_TRUE(SessionManagerHandler::IsSessionChecked());
    EXPECT_EQ(run.session.GetSessionNumber(), 1);

    run.clock.Advance(10 * kTicksPerMinute);
    run.Handler().OnApplicationPause(true);
    EXPECT_EQ(store.GetString(SessionManagerHandler::SessionTimer), "03/14/2026 10:10:00");
    run.clock.Advance(10 * kTicksPerMinute);
    run.Handler().OnApplicationPause(false);  // resuming does nothing
    EXPECT_EQ(store.GetString(SessionManagerHandler::SessionTimer), "03/14/2026 10:10:00");
    EXPECT_EQ(run.session.GetSessionNumber(), 1);

    // The clock now stands at 10 + 10 + 1 minutes past ten, hence 10:21:00 below. The quit is
    // handled in the next frame, so RunFrame is needed before the store is checked.
    run.clock.Advance(kTicksPerMinute);
    run.platform.Quit();
    run.engine.RunFrame(0.1f);  // the quit is saved before the frame's store commit
    EXPECT_EQ(store.GetString(SessionManagerHandler::SessionTimer), "03/14/2026 10:21:00");
    EXPECT_EQ(run.session.GetSessionNumber(), 1);
}

}  // namespace
}  // namespace purrlens::test
