#include "platform/camera/yuyv.hpp"

#include <gtest/gtest.h>
#include <opencv2/imgproc.hpp>

#include <vector>

namespace purrlens {
namespace {

// The page's RGBA pixels turned to YUYV and back as a YUY2 picture is shown: each colour comes
// back within rounding, and an odd last column is left out.
TEST(RgbaToYuyv, ColoursComeBackThroughTheYuy2Decoding) {
    struct Case {
        const char* name;
        int r, g, b;
    };
    const Case cases[] = {{"black", 0, 0, 0},      {"white", 255, 255, 255}, {"red", 255, 0, 0},
                          {"green", 0, 255, 0},    {"blue", 0, 0, 255},      {"grey", 128, 128, 128},
                          {"skin", 224, 172, 150}, {"dark skin", 96, 60, 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int width = 5, height = 3;  // odd: the last column is dropped
        std::vector<std::uint8_t> rgba;
        for (int i = 0; i < width * height; ++i)
            rgba.insert(rgba.end(), {std::uint8_t(c.r), std::uint8_t(c.g), std::uint8_t(c.b), 255});
        std::vector<std::uint8_t> yuyv(static_cast<std::size_t>(width & ~1) * 2 * height, 0xAA);
        RgbaToYuyv(rgba.data(), width, height, yuyv.data());
        cv::Mat rgb;
        cv::cvtColor(cv::Mat(height, width & ~1, CV_8UC2, yuyv.data()), rgb, cv::COLOR_YUV2RGB_YUY2);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < (width & ~1); ++x) {
                const cv::Vec3b p = rgb.at<cv::Vec3b>(y, x);
                EXPECT_NEAR(p[0], c.r, 3) << x << "," << y;
                EXPECT_NEAR(p[1], c.g, 3) << x << "," << y;
                EXPECT_NEAR(p[2], c.b, 3) << x << "," << y;
            }
    }
}

// The detector reads the Y bytes as the grey picture: light and dark pixels side by side keep
// their own brightness.
TEST(RgbaToYuyv, EachPixelKeepsItsOwnLuma) {
    const std::uint8_t rgba[] = {255, 255, 255, 255, 0, 0, 0, 255, 0, 0, 0, 255, 255, 255, 255, 255};
    std::uint8_t yuyv[8] = {};
    RgbaToYuyv(rgba, 4, 1, yuyv);
    EXPECT_EQ(yuyv[0], 235);
    EXPECT_EQ(yuyv[2], 16);
    EXPECT_EQ(yuyv[4], 16);
    EXPECT_EQ(yuyv[6], 235);
}

}  // namespace
}  // namespace purrlens
