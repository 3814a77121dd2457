/*
 * Checks how a SessionManager and its handler object in the engine live together. The manager's
 * constructor takes an engine and puts the handler there; the tests then load a scene, destroy the
 * engine or add a second manager, and check that the handler and the session answers stay
 * consistent.
 */
#include "services/analytics/session_manager.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/analytics/session_manager_handler.hpp"
#include "session_start.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {
namespace {

TEST(SessionManager, TheFirstStartEverIsSessionOneAndTheHandlerOutlivesSceneLoads) {
    TempDir dir;
    dir.Write("scenes/next.json", R"({"objects": []})");
    HeadlessPlatform platform(dir.path());
    MemorySettingsStore store;
    ManualWallClock clock(*ToTicks(DateTime{2026, 3, 14, 10, 0, 0}));
    Engine engine(platform, store, clock, dir.path());
    OrvaneAnalytics::SessionManager session(engine);
    EXPECT_EQ(session.GetSessionNumber(), 1);
    EXPECT_TRUE(session.ShouldSendSessionStart());

    // The frames carry out the scene change. An ordinary object would go with the old scene, so
    // finding the handler afterwards shows that it is kept across loads.
    engine.LoadScene("next");
    engine.RunFrame(0.1f);
    engine.RunFrame(0.1f);
    ASSERT_EQ(engine.CurrentScene(), "next");
    EXPECT_NE(engine.Find(OrvaneAnalytics::SessionManager::HandlerObjectName), nullptr);
    EXPECT_NE(session.Handler(), nullptr);
}

TEST(SessionManager, KeepsItsAnswerAfterTheEngineDestroyedTheHandler) {
    TempDir dir;
    HeadlessPlatform platform(dir.path());
    MemorySettingsStore store;
    ManualWallClock clock(*ToTicks(DateTime{2026, 3, 14, 10, 0, 0}));
    auto engine = std::make_unique<Engine>(platform, store, clock, dir.path());
    OrvaneAnalytics::SessionManager session(*engine);
    // The manager outlives its engine here. Handler() must then give null rather than a dangling
    // pointer, and the session answers must not depend on the handler still existing.
    engine.reset();
    EXPECT_EQ(session.Handler(), nullptr);
    EXPECT_TRUE(session.ShouldSendSessionStart());
    EXPECT_EQ(session.GetSessionNumber(), 1);
}

TEST(SessionManager, MakesOneSurvivingHandlerObjectAndASecondManagerSharesIt) {
    MemorySettingsStore store;
    AppStart run(store, kTen);
    auto* object = run.engine.Find(OrvaneAnalytics::SessionManager::HandlerObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->GetBehaviour<OrvaneAnalytics::SessionManagerHandler>(), run.session.Handler());

    // The second manager finds the handler already in place, so it reports the same session start
    // and the stored number stays 1 instead of becoming 2.
    OrvaneAnalytics::SessionManager second(run.engine);
    EXPECT_EQ(second.Handler(), run.session.Handler());
    EXPECT_TRUE(second.ShouldSendSessionStart());
    EXPECT_EQ(second.GetSessionNumber(), 1);  // not counted twice

    run.engine.RunFrame(0.1f);  // the second object goes at the end of the frame
    int handlers = 0;
    // The walk covers the engine's objects, so a leftover duplicate would make the count 2.
    // Instance must still point to the first handler, so removing the duplicate may not clear it.
    run.engine.Walk([&](GameObject& o) {
        handlers += o.GetBehaviour<OrvaneAnalytics::SessionManagerHandler>() != nullptr;
    });
    EXPECT_EQ(handlers, 1);
    EXPECT_EQ(OrvaneAnalytics::SessionManagerHandler::Instance, run.session.Handler());
}

}  // namespace
}  // namespace purrlens::test
