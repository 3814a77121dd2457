#pragma once

#include <opencv2/imgcodecs.hpp>
#include <opencv2/imgproc.hpp>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace purrlens::test {

// The NASA astronaut portrait from python3-skimage, unpacked by scripts/fetch-test-photos.
inline std::filesystem::path AstronautPhoto() {
    return std::filesystem::path(PURRLENS_TEST_PHOTOS) / "astronaut.png";
}
inline bool HavePhoto() {
    return std::filesystem::exists(AstronautPhoto());
}
// Without the photograph (no package source when the tests were set up) the test is skipped, loudly.
#define REQUIRE_PHOTO() \
    if (!HavePhoto()) GTEST_SKIP() << AstronautPhoto() << " is missing: run scripts/fetch-test-photos"

// The photograph scaled to `width`, shifted `dx` pixels right on a grey ground.
inline cv::Mat ShiftedPhoto(int width, int dx) {
    cv::Mat photo = cv::imread(AstronautPhoto().string(), cv::IMREAD_COLOR);
    cv::resize(photo, photo, cv::Size(width, photo.rows * width / photo.cols), 0, 0, cv::INTER_AREA);
    cv::Mat out(photo.size(), photo.type(), cv::Scalar(128, 128, 128));
    const int w = photo.cols - std::abs(dx);
    photo(cv::Rect(dx < 0 ? -dx : 0, 0, w, photo.rows))
        .copyTo(out(cv::Rect(dx > 0 ? dx : 0, 0, w, photo.rows)));
    return out;
}

// A Y4M (4:2:0) video of the given pictures, all of one size, at `fps`.
inline void WriteY4m(const std::filesystem::path& file, const std::vector<cv::Mat>& pictures, int fps) {
    std::ofstream out(file, std::ios::binary);
    out << "YUV4MPEG2 W" << pictures[0].cols << " H" << pictures[0].rows << " F" << fps
        << ":1 Ip A1:1 C420jpeg\n";
    for (const cv::Mat& bgr : pictures) {
        cv::Mat i420;
        cv::cvtColor(bgr, i420, cv::COLOR_BGR2YUV_I420);
        out << "FRAME\n";
        out.write(reinterpret_cast<const char*>(i420.data), static_cast<std::streamsize>(i420.total()));
    }
}

inline void WritePicture(const std::filesystem::path& file, const cv::Mat& bgr) {
    cv::imwrite(file.string(), bgr);
}

}  // namespace purrlens::test
