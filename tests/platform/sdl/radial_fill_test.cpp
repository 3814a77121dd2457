#include "platform/sdl/radial_fill.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace purrlens {
namespace {

float FanArea(const std::vector<Vec2>& fan) {
    float area = 0;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        const Vec2 a{fan[i].x - fan[0].x, fan[i].y - fan[0].y},
            b{fan[i + 1].x - fan[0].x, fan[i + 1].y - fan[0].y};
        area += (a.x * b.y - a.y * b.x) / 2;  // positive when the fan turns clockwise on screen (y down)
    }
    return area;
}

struct Case {
    float width, height, amount, areaShare;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.width << "x" << c.height << " at " << c.amount;
}

class RadialAreas : public ::testing::TestWithParam<Case> {};

// On a rectangle the pie's area is exact at the corner and side-centre angles.
TEST_P(RadialAreas, ThePieCoversItsShareOfTheRectangleClockwise) {
    const Case c = GetParam();
    const auto fan = RadialFill::Fan(c.width, c.height, c.amount);
    EXPECT_NEAR(FanArea(fan), c.areaShare * c.width * c.height, 0.01f * c.width * c.height);
}

INSTANTIATE_TEST_SUITE_P(SdlRadial, RadialAreas,
                         ::testing::Values(Case{100, 100, 0.125f, 0.125f}, Case{100, 100, 0.25f, 0.25f},
                                           Case{100, 100, 0.5f, 0.5f}, Case{100, 100, 0.75f, 0.75f},
                                           Case{100, 100, 1.0f, 1.0f}, Case{100, 100, 2.0f, 1.0f},
                                           Case{200, 50, 0.25f, 0.25f}, Case{200, 50, 0.5f, 0.5f},
                                           Case{50, 200, 0.75f, 0.75f}, Case{100, 100, 0.0f, 0.0f},
                                           Case{100, 100, -1.0f, 0.0f}));

TEST(RadialFill, StartsStraightUpAndRunsClockwise) {
    const auto fan = RadialFill::Fan(100, 100, 0.25f);
    ASSERT_GE(fan.size(), 3u);
    EXPECT_FLOAT_EQ(fan[0].x, 50);  // centre
    EXPECT_FLOAT_EQ(fan[0].y, 50);
    EXPECT_FLOAT_EQ(fan[1].x, 50);  // top centre
    EXPECT_FLOAT_EQ(fan[1].y, 0);
    EXPECT_NEAR(fan.back().x, 100, 1e-3);  // a quarter turn ends at the right side's centre
    EXPECT_NEAR(fan.back().y, 50, 1e-3);
    // Everything on the right half: the left half is still empty.
    for (const auto& p : fan) EXPECT_GE(p.x, 50 - 1e-3);
}

TEST(RadialFill, NothingForAnEmptyRectangleOrAmount) {
    EXPECT_TRUE(RadialFill::Fan(0, 100, 0.5f).empty());
    EXPECT_TRUE(RadialFill::Fan(100, 100, 0).empty());
    EXPECT_TRUE(RadialFill::Fan(100, 100, std::nanf("")).empty());
}

}  // namespace
}  // namespace purrlens
