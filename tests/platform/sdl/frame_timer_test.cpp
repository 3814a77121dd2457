#include "platform/sdl/frame_timer.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

TEST(FrameTimer, MeasuresFramesAndClampsStalls) {
    double now = 100;
    FrameTimer timer(60, [&] { return now; });
    EXPECT_FLOAT_EQ(timer.Tick(), 1.0f / 60);  // the first frame has nothing to measure
    now += 0.020;
    EXPECT_NEAR(timer.Tick(), 0.020f, 1e-6);
    now += 5.0;  // a dragged window or a debugger stop
    EXPECT_FLOAT_EQ(timer.Tick(), static_cast<float>(FrameTimer::kMaxStep));
    now -= 1.0;  // a clock that went back gives no negative frame
    EXPECT_FLOAT_EQ(timer.Tick(), 0.0f);
}

TEST(FrameTimer, RemainingHoldsTheTargetRate) {
    double now = 0;
    FrameTimer timer(50, [&] { return now; });
    EXPECT_DOUBLE_EQ(timer.Remaining(), 0);
    timer.Tick();
    now += 0.005;
    EXPECT_NEAR(timer.Remaining(), 0.015, 1e-9);
    now += 0.030;  // late
    EXPECT_DOUBLE_EQ(timer.Remaining(), 0);
}

// A present that waited for a 60 Hz display leaves at most jitter, so the loop does not sleep; one
// that came back at once (a vertical sync that does not wait) leaves most of the frame, and the
// loop sleeps it away as it does without vertical sync.
TEST(FrameTimer, PacesAVerticalSyncThatDoesNotWait) {
    struct Case {
        double workSeconds;
        bool vsync;
        double sleep;
    };
    const Case cases[] = {
        {1.0 / 60 - 0.001, true, 0},       // a real vertical sync: 1 ms of jitter
        {0.002, true, 1.0 / 60 - 0.002},   // one that does not wait: capped to 60 a second
        {0.002, false, 1.0 / 60 - 0.002},  // no vertical sync
        {0.030, true, 0},                  // late either way
        {0.030, false, 0},
    };
    for (const auto& c : cases) {
        double now = 10;
        FrameTimer timer(60, [&] { return now; });
        timer.Tick();
        now += c.workSeconds;
        EXPECT_NEAR(timer.PaceWait(c.vsync), c.sleep, 1e-9) << c.workSeconds << " s, vsync " << c.vsync;
    }
}

}  // namespace
}  // namespace purrlens
