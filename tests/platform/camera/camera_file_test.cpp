#include "platform/camera/camera_file.hpp"

#include <gtest/gtest.h>

#include "../../support/temp_dir.hpp"
#include "camera_test_support.hpp"

namespace purrlens {
namespace {

TEST(CameraFile, APictureBecomesOneYuyvFrameOfEvenWidth) {
    test::TempDir dir;
    // cv::Mat takes rows before columns, so this is 5 wide and 3 high. YUYV stores pixels in pairs
    // that share U and V, so the odd width has to become 4.
    cv::Mat picture(3, 5, CV_8UC3, cv::Scalar(255, 255, 255));
    picture.col(0).setTo(cv::Scalar(0, 0, 0));
    test::WritePicture(dir / "p.png", picture);
    std::string error;
    auto file = CameraFile::Open(dir / "p.png", error);
    ASSERT_TRUE(file) << error;
    EXPECT_TRUE(file->still());
    EXPECT_EQ(file->width(), 4);
    EXPECT_EQ(file->height(), 3);
    std::vector<std::uint8_t> yuyv;
    ASSERT_TRUE(file->Next(yuyv));
    ASSERT_EQ(yuyv.size(), 4u * 2 * 3);
    // Studio range: black is 16, white 235, with no colour (128).
    EXPECT_EQ(yuyv[0], 16);
    // Bytes 0, 2 and 4 are the Y of the first three pixels; bytes 5 and 7 are U and V of the
    // second pair.
    EXPECT_EQ(yuyv[2], 235);
    EXPECT_EQ(yuyv[4], 235);
    EXPECT_NEAR(yuyv[5], 128, 1);
    EXPECT_NEAR(yuyv[7], 128, 1);
}

// Colours come through in their own order from either kind of file: red lifts V, blue lifts U.
TEST(CameraFile, PicturesKeepTheirColours) {
    test::TempDir dir;
    for (const char* name : {"c.png", "c.jpg"}) {
        for (const bool red : {true, false}) {
            test::WritePicture(dir / name,
                               cv::Mat(8, 8, CV_8UC3, red ? cv::Scalar(0, 0, 255) : cv::Scalar(255, 0, 0)));
            std::string error;
            auto file = CameraFile::Open(dir / name, error);
            ASSERT_TRUE(file) << error;
            std::vector<std::uint8_t> yuyv;
            ASSERT_TRUE(file->Next(yuyv));
            const int u = yuyv[1], v = yuyv[3];
            EXPECT_GT(red ? v : u, 200) << name << (red ? " red" : " blue");
            EXPECT_LT(red ? u : v, 128) << name << (red ? " red" : " blue");
        }
    }
}

TEST(CameraFile, ABigPictureIsScaledDownToCameraSize) {
    test::TempDir dir;
    // 3000 rows by 2000 columns: the height is the longer side, so it is the one that must land
    // exactly on the limit.
    test::WritePicture(dir / "big.jpg", cv::Mat(3000, 2000, CV_8UC3, cv::Scalar(10, 20, 30)));
    std::string error;
    auto file = CameraFile::Open(dir / "big.jpg", error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->height(), CameraFile::kMaxSide);
    EXPECT_LE(file->width(), CameraFile::kMaxSide);
}

// Scaled down, each side is rounded to the nearest pixel (a half to even) and each pixel is the
// average of the area it covers, as OpenCV's area scaling to that size gives it: on noise, any
// weight wrong by a fraction of a pixel shows.
TEST(CameraFile, ABigPictureIsScaledByTheAreaEachPixelCovers) {
    struct Case {
        int width, height;
    };
    for (const Case c : {Case{1900, 1300}, Case{1301, 2600}, Case{2560, 1281}}) {
        test::TempDir dir;
        cv::Mat noise(c.height, c.width, CV_8UC3);
        cv::randu(noise, cv::Scalar::all(0), cv::Scalar::all(256));
        test::WritePicture(dir / "big.png", noise);
        const double scale = static_cast<double>(CameraFile::kMaxSide) / std::max(c.width, c.height);
        const int width = static_cast<int>(std::lrint(c.width * scale)),
                  height = static_cast<int>(std::lrint(c.height * scale));
        cv::Mat expected;
        cv::resize(noise, expected, cv::Size(width, height), 0, 0, cv::INTER_AREA);
        test::WritePicture(dir / "expected.png", expected);
        std::string error;
        auto scaled = CameraFile::Open(dir / "big.png", error);
        ASSERT_TRUE(scaled) << error;
        auto reference = CameraFile::Open(dir / "expected.png", error);
        ASSERT_TRUE(reference) << error;
        ASSERT_EQ(scaled->width(), reference->width()) << c.width << "x" << c.height;
        ASSERT_EQ(scaled->height(), reference->height()) << c.width << "x" << c.height;
        std::vector<std::uint8_t> got, want;
        ASSERT_TRUE(scaled->Next(got));
        ASSERT_TRUE(reference->Next(want));
        ASSERT_EQ(got.size(), want.size());
        int worst = 0;
        for (std::size_t i = 0; i < got.size(); ++i) worst = std::max(worst, std::abs(got[i] - want[i]));
        EXPECT_LE(worst, 1) << c.width << "x" << c.height;
    }
    // Too narrow once scaled to be a camera picture: refused, not a picture of no width.
    test::TempDir dir;
    test::WritePicture(dir / "thin.png", cv::Mat(4000, 2, CV_8UC3, cv::Scalar(1, 2, 3)));
    std::string error;
    EXPECT_FALSE(CameraFile::Open(dir / "thin.png", error));
    EXPECT_NE(error.find("too narrow"), std::string::npos) << error;
}

TEST(CameraFile, AVideoLoopsAndAGreyOneHasNoColour) {
    test::TempDir dir;
    // Two 4 x 2 grey frames: Y 50 then Y 200.
    std::string video = "YUV4MPEG2 W4 H2 F25:1 Cmono\n";
    video += "FRAME\n" + std::string(8, char(50));
    video += "FRAME\n" + std::string(8, char(200));
    dir.Write("grey.y4m", video);
    std::string error;
    auto file = CameraFile::Open(dir / "grey.y4m", error);
    ASSERT_TRUE(file) << error;
    EXPECT_FALSE(file->still());
    EXPECT_EQ(file->fps(), 25);
    std::vector<std::uint8_t> yuyv;
    // Five reads of a two-frame file wrap round to the start twice.
    for (int expected : {50, 200, 50, 200, 50}) {
        ASSERT_TRUE(file->Next(yuyv));
        EXPECT_EQ(yuyv[0], expected);
        EXPECT_EQ(yuyv[1], 128);
    }
}

TEST(CameraFile, ColourPlanesAreSharedByTwoByTwoPixels) {
    test::TempDir dir;
    // 4 x 2, 4:2:0: Y 1..8, U plane {100, 110}, V plane {150, 160}.
    std::string video = "YUV4MPEG2 W4 H2 F30000:1001 C420\nFRAME\n";
    for (char y = 1; y <= 8; ++y) video += y;
    video += std::string{char(100), char(110), char(150), char(160)};
    dir.Write("c.y4m", video);
    std::string error;
    auto file = CameraFile::Open(dir / "c.y4m", error);
    ASSERT_TRUE(file) << error;
    EXPECT_NEAR(file->fps(), 29.97, 0.01);
    std::vector<std::uint8_t> yuyv;
    ASSERT_TRUE(file->Next(yuyv));
    EXPECT_EQ(yuyv,
              (std::vector<std::uint8_t>{1, 100, 2, 150, 3, 110, 4, 160, 5, 100, 6, 150, 7, 110, 8, 160}));
}

}  // namespace
}  // namespace purrlens
