#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

struct PurrlensFaceFinder;

namespace purrlens {

// A rectangle as fractions of a picture's width and height, origin top left.
struct FrameBox {
    float x = 0, y = 0, width = 0, height = 0;
};

// Finds the largest frontal face in a grey picture with one of OpenCV's cascades, on the calling
// thread alone. The picture is scaled down to a fixed working width first: the cost then hardly
// depends on the camera. On the desktop OpenCV is in the face finder's module, opened by the first
// detector made; without the module, face finding is off (logged once).
class FaceDetector final {
public:
    static constexpr int kWorkingWidth = 320;
    static constexpr const char* kLbpCascade =
        "/usr/share/opencv4/lbpcascades/lbpcascade_frontalface_improved.xml";
    static constexpr const char* kHaarCascade =
        "/usr/share/opencv4/haarcascades/haarcascade_frontalface_default.xml";

    // Loading reads the cascade file (tens of milliseconds; the first one also opens the module):
    // the camera thread does it.
    explicit FaceDetector(const std::filesystem::path& cascade = kLbpCascade);
    ~FaceDetector();
    FaceDetector(const FaceDetector&) = delete;
    FaceDetector& operator=(const FaceDetector&) = delete;

    // False when the cascade could not be read; Detect then finds nothing.
    bool Loaded() const;
    // `grey` holds `height` rows of `width` bytes, `pitch` bytes apart, `step` bytes between pixels
    // (2 for the Y bytes of a YUYV picture).
    std::optional<FrameBox> Detect(const std::uint8_t* grey, int width, int height, int pitch, int step = 1);

private:
    struct Close {
        void operator()(PurrlensFaceFinder* finder) const;
    };
    std::unique_ptr<PurrlensFaceFinder, Close> _finder;
};

}  // namespace purrlens
