// The whole game's steady frame makes no heap allocation: the queues the frame looks at are only
// emptied when something waits in them. Whatever changes once a second (the stored clock stamps,
// the timers' texts) may allocate in that second's frame.
#include <gtest/gtest.h>

// GCC 12 takes the inlined replacement delete's free() for a mismatch with the new it replaced.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#include "../support/counting_new.hpp"
#pragma GCC diagnostic pop
#include "../support/headless_game.hpp"
#include "../support/temp_dir.hpp"

namespace purrlens {
namespace {

TEST(SteadyFrame, OnTheMainMenuOnlyTheOnceASecondFramesAllocate) {
    test::TempDir dir;
    test::HeadlessGame game(dir.path());
    game.UntilScene("main");
    for (int i = 0; i < 180; ++i) game.Frame();  // the menu's animations and the consent window settle

    int allocating = 0;
    for (int i = 0; i < 180; ++i)
        if (test::AllocationsDuring([&] { game.Frame(); }) > 0) ++allocating;
    EXPECT_LE(allocating, 3 + 1) << "3 seconds of frames: one frame a second, and one at a boundary";
}

}  // namespace
}  // namespace purrlens
