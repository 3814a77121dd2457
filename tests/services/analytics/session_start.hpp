/*
 * Sets up one app start for the session tests, with the time given by the caller. The store is
 * passed in by reference, so a test can prepare it beforehand and inspect it afterwards.
 */
#pragma once

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/analytics/session_manager.hpp"
#include "services/analytics/session_manager_handler.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {

inline const std::int64_t kTen = *ToTicks(DateTime{2026, 3, 14, 10, 0, 0});

// One start of the app on a store that outlives it.
struct AppStart {
    AppStart(MemorySettingsStore& store, std::int64_t now)
        : platform(dir.path()), clock(now), engine(platform, store, clock, dir.path()), session(engine) {}
    OrvaneAnalytics::SessionManagerHandler& Handler() { return *session.Handler(); }

    // The order matters: the engine uses the folder, platform and clock, and the session uses the
    // engine, so members are built in this order and destroyed in reverse.
    TempDir dir;
    HeadlessPlatform platform;
    ManualWallClock clock;
    Engine engine;
    OrvaneAnalytics::SessionManager session;
};

}  // namespace purrlens::test
