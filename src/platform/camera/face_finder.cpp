#include "platform/camera/face_finder.hpp"

#include <opencv2/core/ocl.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <new>
#include <string>
#include <vector>

struct PurrlensFaceFinder {
    cv::CascadeClassifier cascade;
    cv::Mat grey, small;
    std::vector<cv::Rect> faces;
    std::string error;
};

namespace {

PurrlensFaceFinder* Open(const char* cascade) {
    // OpenCV on the calling thread alone: no worker pool (a picture takes a few milliseconds on
    // one core, and the pool would take every core of the device from the game) and no OpenCL.
    cv::setNumThreads(1);
    cv::ocl::setUseOpenCL(false);
    auto* finder = new (std::nothrow) PurrlensFaceFinder;
    if (!finder) return nullptr;
    bool loaded = false;
    try {
        loaded = finder->cascade.load(cascade);
    } catch (const cv::Exception&) {
        loaded = false;
    }
    if (!loaded || finder->cascade.empty()) {
        delete finder;
        return nullptr;
    }
    return finder;
}

void Close(PurrlensFaceFinder* finder) {
    delete finder;
}

int Detect(PurrlensFaceFinder* finder, const std::uint8_t* grey, int width, int height, int pitch, int step,
           float box[4]) {
    PurrlensFaceFinder& d = *finder;
    d.grey.create(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = grey + static_cast<std::size_t>(y) * pitch;
        std::uint8_t* dst = d.grey.ptr<std::uint8_t>(y);
        if (step == 1)
            std::copy(src, src + width, dst);
        else
            for (int x = 0; x < width; ++x) dst[x] = src[x * step];
    }
    const double scale = width > purrlens::kFaceFinderWorkingWidth
                             ? static_cast<double>(purrlens::kFaceFinderWorkingWidth) / width
                             : 1.0;
    const cv::Mat* work = &d.grey;
    if (scale < 1) {
        cv::resize(d.grey, d.small, cv::Size(), scale, scale, cv::INTER_AREA);
        work = &d.small;
    }
    // A face narrower than an eighth of the working width is too far away to frame; scale steps of
    // 20 % find a face held before the camera as well as 10 % steps at about half the cost.
    const int minSide = std::max(24, work->cols / 8);
    try {
        d.cascade.detectMultiScale(*work, d.faces, 1.2, 4, 0, cv::Size(minSide, minSide));
    } catch (const cv::Exception& e) {
        d.error = e.what();
        return -1;
    }
    if (d.faces.empty()) return 0;
    const cv::Rect best =
        *std::max_element(d.faces.begin(), d.faces.end(),
                          [](const cv::Rect& a, const cv::Rect& b) { return a.area() < b.area(); });
    const float w = static_cast<float>(work->cols), h = static_cast<float>(work->rows);
    box[0] = best.x / w;
    box[1] = best.y / h;
    box[2] = best.width / w;
    box[3] = best.height / h;
    return 1;
}

const char* Error(const PurrlensFaceFinder* finder) {
    return finder->error.c_str();
}

constexpr PurrlensFaceFinderCalls kCalls{purrlens::kFaceFinderCallsVersion, Open, Close, Detect, Error};

}  // namespace

extern "C" __attribute__((visibility("default"))) const PurrlensFaceFinderCalls* purrlens_face_finder_calls(
    int version) {
    return version == kCalls.version ? &kCalls : nullptr;
}
