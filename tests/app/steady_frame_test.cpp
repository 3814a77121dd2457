// The whole game's steady frame makes no heap allocation: the queues the frame looks at are only
// emptied when something waits in them. Whatever changes once a second (the stored clock stamps,
// the timers' texts) may allocate in that second's frame.
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>

// GCC 12 takes the inlined replacement delete's free() for a mismatch with the new it replaced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "../support/counting_new.hpp"
#pragma GCC diagnostic pop
#include "../support/temp_dir.hpp"
#include "app/game.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"

namespace purrlens {
namespace {

constexpr float kFrame = 1.0f / 60;

TEST(SteadyFrame, OnTheMainMenuOnlyTheOnceASecondFramesAllocate) {
    test::TempDir dir;
    HeadlessPlatform platform(dir.path());
    ManualWallClock clock(*ToTicks({2026, 3, 1, 10, 0, 0}));
    GameOptions options;
    options.dataDir = dir.path();
    options.seed = 7;
    options.scripted = true;
    auto game = std::make_unique<Game>(platform, clock, options);
    const auto frame = [&] {
        game->Frame(kFrame);
        clock.AdvanceSeconds(kFrame);
    };
    for (int i = 0; i < 60 * 60 && game->engine().CurrentScene() != "main"; ++i) {
        frame();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));  // the start waits on worker threads
    }
    ASSERT_EQ(game->engine().CurrentScene(), "main");
    for (int i = 0; i < 180; ++i) frame();  // the menu's animations and the consent window settle

    int allocating = 0;
    for (int i = 0; i < 180; ++i)
        if (test::AllocationsDuring(frame) > 0) ++allocating;
    EXPECT_LE(allocating, 3 + 1) << "3 seconds of frames: one frame a second, and one at a boundary";

    game.reset();
    OrvaneAds::Scripts::Common::MainThreadQueue::Clear();
}

}  // namespace
}  // namespace purrlens
