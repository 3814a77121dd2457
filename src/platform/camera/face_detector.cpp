/*
 * Finds the largest face in a picture with an OpenCV cascade and returns it as fractions of the
 * picture's size. Detect copies the grey bytes out of their layout, shrinks wide pictures and runs
 * the cascade, reusing the buffers in Impl from call to call, so one detector must not serve two
 * threads at once. A cascade that fails to load leaves the detector usable but finding nothing.
 */
#include "platform/camera/face_detector.hpp"

#include <opencv2/core/ocl.hpp>
#include <opencv2/core/utility.hpp>
#include <opencv2/imgproc.hpp>
#include <opencv2/objdetect.hpp>

#include <algorithm>
#include <vector>

#include "engine/log.hpp"

namespace purrlens {

// Both settings are global to OpenCV rather than tied to one object, so calling this again does no
// harm.
void KeepOpenCvOnOneThread() {
    cv::setNumThreads(1);
    cv::ocl::setUseOpenCL(false);
}

struct FaceDetector::Impl {
    cv::CascadeClassifier cascade;
    cv::Mat grey, small;
    std::vector<cv::Rect> faces;
};

FaceDetector::FaceDetector(const std::filesystem::path& cascade) : _impl(std::make_unique<Impl>()) {
    KeepOpenCvOnOneThread();
    bool loaded = false;
    // OpenCV may throw on a malformed cascade file; that counts as not loaded, the same as a
    // missing one.
    try {
        loaded = _impl->cascade.load(cascade.string());
    } catch (const cv::Exception&) {
        loaded = false;
    }
    if (!loaded) Log::Warning("face finding is off: cannot read the cascade " + cascade.string());
}

// Defined here because unique_ptr needs the complete Impl to delete it.
FaceDetector::~FaceDetector() = default;

bool FaceDetector::Loaded() const { return !_impl->cascade.empty(); }

std::optional<FrameBox> FaceDetector::Detect(const std::uint8_t* grey, int width, int height, int pitch, int step) {
    // The pitch must cover a whole row: 640 pixels at step 2 need at least 1280 bytes.
    if (!Loaded() || !grey || width <= 0 || height <= 0 || step < 1 || pitch < width * step) return std::nullopt;
    Impl& d = *_impl;
    d.grey.create(height, width, CV_8UC1);
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* src = grey + static_cast<std::size_t>(y) * pitch;
        std::uint8_t* dst = d.grey.ptr<std::uint8_t>(y);
        if (step == 1)
            std::copy(src, src + width, dst);
        else
            for (int x = 0; x < width; ++x) dst[x] = src[x * step];
    }
    // A 1280 x 720 picture is scaled by 0.25 to 320 x 180; one of 320 or narrower is never
    // enlarged.
    const double scale = width > kWorkingWidth ? static_cast<double>(kWorkingWidth) / width : 1.0;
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
        Log::Warning(std::string("face finding failed on a picture: ") + e.what());
        return std::nullopt;
    }
    if (d.faces.empty()) return std::nullopt;
    const cv::Rect best = *std::max_element(d.faces.begin(), d.faces.end(),
                                            [](const cv::Rect& a, const cv::Rect& b) { return a.area() < b.area(); });
    // Both sides shrink by the same factor, so the fractions hold for the full picture: x = 80 of
    // 320 is 0.25, or 320 of 1280.
    const float w = static_cast<float>(work->cols), h = static_cast<float>(work->rows);
    return FrameBox{best.x / w, best.y / h, best.width / w, best.height / h};
}

}  // namespace purrlens
