/*
 * Loads a small JSON scene through a headless engine and checks that the progress bar behaviour
 * receives its fields, resets its child objects on the first frame, and then fills up and reports
 * completion once after a value is set.
 */
#include "widgets/widget_behaviours.hpp"

#include <gtest/gtest.h>

#include "../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"
#include "widgets/progress_bar_behaviour.hpp"

namespace purrlens {
namespace {

TEST(WidgetBehavioursTest, AProgressBarIsBuiltFromASceneWithItsFields) {
    test::TempDir dir;
    HeadlessPlatform platform(dir.path());
    MemorySettingsStore store;
    ManualWallClock clock;
    Engine engine(platform, store, clock, dir.path());
    // Registration comes before LoadScene because the scene refers to the behaviour only by its
    // type string.
    RegisterWidgetBehaviours(engine.registry());
    dir.Write("scenes/bars.json", R"({"objects": [
        {"name": "frame", "rect": {"w": 240, "h": 40}, "children": [
            {"name": "fill", "rect": {"w": 200, "h": 30}},
            {"name": "percent", "text": {"text": "?"}}],
         "behaviours": [{"type": "ProgressBarBehaviour", "fields": {
            "m_FillRect": "fill", "m_AttachedText": "percent", "ProgressSpeed": 400, "TriggerOnComplete": true}}]}
    ]})");
    engine.LoadScene("bars");
    engine.RunFrame(0.1f);
    ASSERT_EQ(engine.FatalError(), std::nullopt);
    auto* bar = engine.Find("frame")->GetBehaviour<ProgressBar::ProgressBarBehaviour>();
    ASSERT_NE(bar, nullptr);
    // The scene starts with "?" and a width of 200, so neither check can pass on untouched scene
    // data.
    EXPECT_EQ(engine.Find("frame/percent")->text->text, "0 %");
    EXPECT_EQ(engine.Find("frame/fill")->rect.size.x, 0);
    EXPECT_EQ(bar->ProgressSpeed, 400);
    EXPECT_TRUE(bar->TriggerOnComplete);

    int done = 0;
    // Subscribed before SetValue so that a completion in the very first frame is counted too.
    bar->OnCompleteMethods.Add([&] { ++done; });
    bar->SetValue(100);
    engine.RunFrame(0.25f);
    engine.RunFrame(0.25f);
    // The expected 200 is the fill's width from the scene, regained after it had shrunk to 0.
    EXPECT_EQ(engine.Find("frame/fill")->rect.size.x, 200);
    EXPECT_EQ(done, 1);
}

}  // namespace
}  // namespace purrlens
