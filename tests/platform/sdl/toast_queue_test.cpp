/*
 * Checks the toast shown on screen as a function of time: Show stores a text with its start, and
 * At works out from a given time whether it is visible and how opaque. Times are plain numbers
 * passed in, so no test waits.
 */
#include "platform/sdl/toast_queue.hpp"

#include <gtest/gtest.h>

namespace purrlens {
namespace {

TEST(ToastQueue, FadesInHoldsAndFadesOutOverTwoSeconds) {
    ToastQueue toasts;
    EXPECT_FALSE(toasts.At(0));
    toasts.Show("Saved", 10);
    struct Step {
        double at;
        bool visible;
        float alpha;
    };
    // The fade in takes 0.15 s, so 0.075 s gives 0.5. The fade out fills the last 0.5 s: at 11.99,
    // 0.01 / 0.5 leaves 0.02. A time before the start shows nothing.
    for (const Step s :
         {Step{10.0, true, 0.0f}, Step{10.075, true, 0.5f}, Step{10.5, true, 1.0f}, Step{11.5, true, 1.0f},
          Step{11.75, true, 0.5f}, Step{11.99, true, 0.02f}, Step{12.0, false, 0}, Step{9.0, false, 0}}) {
        const auto v = toasts.At(s.at);
        ASSERT_EQ(v.has_value(), s.visible) << "at " << s.at;
        if (v) {
            EXPECT_EQ(v->text, "Saved");
            EXPECT_NEAR(v->alpha, s.alpha, 0.01f) << "at " << s.at;
        }
    }
}

TEST(ToastQueue, ALaterToastReplacesTheOneShowingAndRestartsTheTime) {
    ToastQueue toasts;
    toasts.Show("Loading", 0);
    toasts.Show("Saved", 1.5);
    // "Loading" would have ended at 2.0; "Saved" started at 1.5 and lasts until 3.5.
    const auto v = toasts.At(3.0);
    ASSERT_TRUE(v);
    EXPECT_EQ(v->text, "Saved");
    EXPECT_EQ(toasts.Last(), "Saved");
    EXPECT_FALSE(toasts.At(3.6));
}

TEST(ToastQueue, AnEmptyTextShowsNothingButIsRemembered) {
    ToastQueue toasts;
    toasts.Show("", 0);
    EXPECT_FALSE(toasts.At(0.5));
    EXPECT_EQ(toasts.Last(), "");
}

}  // namespace
}  // namespace purrlens
