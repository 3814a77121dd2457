/*
 * Checks that the Canvas scale follows the screen height set before the scene loads; the pairs
 * share one ratio, so 1280 / 0.95 and 640 / 0.475 both give about 1347.
 */
#include "game/screens/option_camera.hpp"

#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

class CanvasScale : public ScreenTest, public ::testing::WithParamInterface<std::pair<int, float>> {};

TEST_P(CanvasScale, FollowsTheScreenHeight) {
    platform.screenHeight = GetParam().first;
    Enter("main");
    EXPECT_FLOAT_EQ(engine->Find("Canvas")->canvasScale, GetParam().second);
}

INSTANTIATE_TEST_SUITE_P(Heights, CanvasScale,
                         ::testing::Values(std::pair{1280, 0.95f}, std::pair{1920, 1.425f},
                                           std::pair{640, 0.475f}));

}  // namespace
}  // namespace purrlens::test
