/*
 * Steps a ReticleMotion by hand towards target poses, with no engine, and reads back its pose and
 * whether it still moves. Follow runs the steps and records the overshoot, which shows that the
 * motion settles without swinging past its target.
 */
#include "game/screens/reticle_motion.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace purrlens {
namespace {

using Pose = ReticleMotion::Pose;

// Runs `seconds` in steps of `step` towards `target`, keeping how far past the target it went.
struct Path {
    Pose end;
    // Largest distance past the target in x, never below 0; y and scale are not measured.
    float overshoot = 0;
};
Path Follow(ReticleMotion& motion, Pose target, float stiffness, double seconds, double step) {
    Path run;
    const float startX = motion.pose().x;
    // Makes overshoot positive past the target whichever way the motion runs: towards 200 from 0
    // it is x - 200, towards -50 from the right it is -50 - x.
    const float direction = target.x > startX ? 1.0f : -1.0f;
    // The small margin keeps rounding in t from adding a step when t ends just below `seconds`.
    for (double t = 0; t < seconds - 1e-9; t += step) {
        motion.Step(target, stiffness, static_cast<float>(step));
        run.overshoot = std::max(run.overshoot, (motion.pose().x - target.x) * direction);
    }
    run.end = motion.pose();
    return run;
}

TEST(ReticleMotion, ReachesItsTargetWithoutOvershootAtAnyFrameRate) {
    // With stiffness 16 a step of 0.25 gives a product of 4, so simply moving by stiffness * step
    // * gap would land far past the target.
    for (double step : {1.0 / 30, 1.0 / 60, 1.0 / 144, 0.25}) {
        ReticleMotion motion({0, 0, 1});
        const Path run = Follow(motion, {200, -100, 0.5f}, 16, 0.5, step);
        EXPECT_LE(run.overshoot, 1e-3f) << step;
        EXPECT_NEAR(run.end.x, 200, 2) << step;
        EXPECT_NEAR(run.end.y, -100, 1) << step;
        EXPECT_NEAR(run.end.scale, 0.5f, 0.01f) << step;
        EXPECT_TRUE(motion.Moving()) << "still creeping in: " << step;
        Follow(motion, {200, -100, 0.5f}, 16, 0.5, step);
        EXPECT_FALSE(motion.Moving()) << step;
    }
    // The same time in different steps ends in the same place: the solution is exact per step.
    ReticleMotion coarse({0, 0, 1}), fine({0, 0, 1});
    Follow(coarse, {100, 0, 1}, 6, 0.3, 0.1);
    Follow(fine, {100, 0, 1}, 6, 0.3, 0.001);
    EXPECT_NEAR(coarse.pose().x, fine.pose().x, 0.01f);
}

TEST(ReticleMotion, ATargetThatJumpsWhileMovingIsFollowedSmoothly) {
    ReticleMotion motion({0, 0, 1});
    Follow(motion, {300, 0, 1}, 16, 0.1, 1.0 / 60);  // on its way right, fast
    ASSERT_TRUE(motion.Moving());
    const float turnedAt = motion.pose().x;
    // The motion is still under way to the right, but direction is now -1, so only going below -50
    // counts as overshoot.
    const Path back = Follow(motion, {-50, 0, 1}, 16, 1.0, 1.0 / 60);
    EXPECT_NEAR(back.end.x, -50, 0.5f);
    EXPECT_LE(back.overshoot, 1e-3f) << "no swing past the new place";
    EXPECT_LT(turnedAt, 300);
}

TEST(ReticleMotion, AHeldTargetHoldsItStillAndBadStepsChangeNothing) {
    ReticleMotion motion({10, 20, 0.8f});
    for (int i = 0; i < 120; ++i) motion.Step({10, 20, 0.8f}, 16, 1.0f / 60);
    EXPECT_FLOAT_EQ(motion.pose().x, 10);
    EXPECT_FLOAT_EQ(motion.pose().y, 20);
    EXPECT_FLOAT_EQ(motion.pose().scale, 0.8f);
    // Each bad value is tried as the time step and then as the stiffness, against a far target
    // where a move would show.
    for (float bad : {0.0f, -1.0f, std::nanf("")}) {
        motion.Step({500, 500, 2}, 16, bad);
        motion.Step({500, 500, 2}, bad, 1.0f / 60);
    }
    EXPECT_FLOAT_EQ(motion.pose().x, 10);
    EXPECT_FALSE(motion.Moving());
}

}  // namespace
}  // namespace purrlens
