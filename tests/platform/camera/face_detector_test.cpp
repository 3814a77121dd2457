/*
 * Runs FaceDetector on a real portrait, on plain and noisy pictures, and on input it must refuse.
 * Detect takes raw bytes with a width, height and row pitch, plus an optional step between Y
 * bytes, and gives an optional box in fractions of the picture. The tests that need the photograph
 * are skipped when it is not there.
 */
#include "platform/camera/face_detector.hpp"

#include <gtest/gtest.h>

#include "camera_test_support.hpp"

namespace purrlens {
namespace {

using test::AstronautPhoto;
using test::HavePhoto;

cv::Mat Grey(int width) {
    cv::Mat photo = cv::imread(AstronautPhoto().string(), cv::IMREAD_GRAYSCALE);
    // Multiplying before the integer division keeps the aspect ratio; dividing first would round
    // it away.
    cv::resize(photo, photo, cv::Size(width, photo.rows * width / photo.cols), 0, 0, cv::INTER_AREA);
    return photo;
}

// The parameter is the cascade's path, so the same checks run once for each cascade in the
// instantiation below.
class Cascades : public ::testing::TestWithParam<const char*> {};

// The astronaut's face sits in the upper middle of the portrait, about a quarter of its width.
TEST_P(Cascades, FindTheFaceInThePhotoAtAnySizeAndNothingInPlainPictures) {
    REQUIRE_PHOTO();
    FaceDetector detector(GetParam());
    ASSERT_TRUE(detector.Loaded());
    for (int width : {320, 512}) {
        const cv::Mat grey = Grey(width);
        const auto face = detector.Detect(grey.data, grey.cols, grey.rows, static_cast<int>(grey.step));
        ASSERT_TRUE(face) << "width " << width;
        // The box is relative to the picture, so one set of bounds serves both widths: 0.46 is
        // about column 147 of 320 and column 236 of 512.
        const float cx = face->x + face->width / 2, cy = face->y + face->height / 2;
        EXPECT_NEAR(cx, 0.46, 0.08) << "width " << width;
        EXPECT_NEAR(cy, 0.27, 0.08) << "width " << width;
        EXPECT_GT(face->width, 0.12);
        EXPECT_LT(face->width, 0.45);
    }
    cv::Mat plain(240, 320, CV_8UC1, cv::Scalar(128));
    EXPECT_FALSE(detector.Detect(plain.data, plain.cols, plain.rows, plain.cols));
    cv::randu(plain, 0, 255);
    EXPECT_FALSE(detector.Detect(plain.data, plain.cols, plain.rows, plain.cols)) << "noise is no face";
}

INSTANTIATE_TEST_SUITE_P(FaceDetector, Cascades,
                         ::testing::Values(FaceDetector::kLbpCascade, FaceDetector::kHaarCascade));

TEST(FaceDetector, ReadsTheYBytesOfYuyvPictures) {
    REQUIRE_PHOTO();
    const cv::Mat grey = Grey(320);
    std::vector<std::uint8_t> yuyv(grey.total() * 2, 128);
    for (std::size_t i = 0; i < grey.total(); ++i) yuyv[i * 2] = grey.data[i];
    FaceDetector detector;
    const auto fromGrey = detector.Detect(grey.data, grey.cols, grey.rows, grey.cols);
    // Each pixel takes two bytes here, so both the pitch and the step double; the Y values are the
    // same, so the boxes must match.
    const auto fromYuyv = detector.Detect(yuyv.data(), grey.cols, grey.rows, grey.cols * 2, 2);
    ASSERT_TRUE(fromGrey && fromYuyv);
    EXPECT_FLOAT_EQ(fromGrey->x, fromYuyv->x);
    EXPECT_FLOAT_EQ(fromGrey->width, fromYuyv->width);
}

TEST(FaceDetector, WithoutItsCascadeOrWithABadPictureItFindsNothing) {
    FaceDetector missing("/nonexistent/cascade.xml");
    EXPECT_FALSE(missing.Loaded());
    std::vector<std::uint8_t> picture(320 * 240, 128);
    EXPECT_FALSE(missing.Detect(picture.data(), 320, 240, 320));
    FaceDetector detector;
    EXPECT_FALSE(detector.Detect(nullptr, 320, 240, 320));
    // A row of 320 pixels cannot fit in a pitch of 100 bytes.
    EXPECT_FALSE(detector.Detect(picture.data(), 320, 240, 100)) << "pitch shorter than a row";
    EXPECT_FALSE(detector.Detect(picture.data(), 0, 240, 320));
}

}  // namespace
}  // namespace purrlens
