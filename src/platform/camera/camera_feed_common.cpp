// What the desktop's and the browser's camera feeds share: the newest picture for the frame loop,
// and the newest face found, placed where the picture is shown.
#include "platform/camera/camera_feed.hpp"

#include <algorithm>

namespace purrlens {

FaceSighting CameraFeed::InView(const FrameBox& box, int width, int height, bool mirrored,
                                const PixelRect& view) {
    // The part of the picture that covers the view, as the renderer crops it.
    const double aspect = static_cast<double>(width) / height;
    const double viewAspect = view.height > 0 ? static_cast<double>(view.width) / view.height : aspect;
    double cropX = 0, cropY = 0, cropW = width, cropH = height;
    if (aspect > viewAspect) {
        cropW = height * viewAspect;
        cropX = (width - cropW) / 2;
    } else {
        cropH = width / viewAspect;
        cropY = (height - cropH) / 2;
    }
    const double sx = view.width / cropW, sy = view.height / cropH;
    const double left = (box.x * width - cropX) * sx, w = box.width * width * sx;
    FaceSighting out;
    out.x = static_cast<float>(view.x + (mirrored ? view.width - left - w : left));
    out.y = static_cast<float>(view.y + (box.y * height - cropY) * sy);
    out.width = static_cast<float>(w);
    out.height = static_cast<float>(box.height * height * sy);
    return out;
}

void CameraFeed::Publish(const std::uint8_t* yuyv, int width, int height, int pitch, bool mirrored) {
    if (width <= 0 || height <= 0 || pitch < width * 2) return;
    // The copy (most of a megabyte) is made outside the lock the frame loop also takes.
    std::vector<std::uint8_t> bytes;
    {
        std::lock_guard lock(_mutex);
        bytes.swap(_spare);
    }
    bytes.assign(yuyv, yuyv + static_cast<std::size_t>(pitch) * height);
    std::lock_guard lock(_mutex);
    _latest.yuyv.swap(bytes);
    _spare = std::move(bytes);  // the picture nobody took, reused for the next copy
    _latest.width = width;
    _latest.height = height;
    _latest.pitch = pitch;
    _latest.mirrored = mirrored;
    ++_latest.sequence;
    _state = State::Live;
}

bool CameraFeed::TakeFrame(Frame& frame) {
    std::lock_guard lock(_mutex);
    if (_latest.sequence == frame.sequence || _latest.width == 0) return false;
    std::swap(frame, _latest);
    _latest.sequence = frame.sequence;  // what the taker has seen
    return true;
}

double CameraFeed::NowLocked() const {
    if (_options.paced && !_options.file.empty()) return _pacedNow;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - _started).count();
}

double CameraFeed::Now() const {
    std::lock_guard lock(_mutex);
    return NowLocked();
}

void CameraFeed::Remember(std::optional<FrameBox> face, int width, int height, bool mirrored, double at) {
    std::lock_guard lock(_mutex);
    _result.current = face.has_value();
    _result.width = width;
    _result.height = height;
    _result.mirrored = mirrored;
    if (face) {
        _result.last = face;
        _result.lastAt = at;
    }
}

void CameraFeed::Analyse(const std::uint8_t* yuyv, int width, int height, int pitch, bool mirrored,
                         double at) {
    if (!_detector) _detector.emplace(_options.cascade);
    const auto begin = std::chrono::steady_clock::now();
    // The Y bytes of YUYV are the grey picture.
    const auto face = _detector->Detect(yuyv, width, height, pitch, 2);
    _detectionTime =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - begin);
    Remember(face, width, height, mirrored, at);
}

std::optional<FaceSighting> CameraFeed::Face(const PixelRect& view) const {
    std::lock_guard lock(_mutex);
    if (!_wanted || !_result.last || _result.width <= 0 || _result.height <= 0) return std::nullopt;
    FaceSighting out = InView(*_result.last, _result.width, _result.height, _result.mirrored, view);
    out.secondsAgo = std::max(0.0, NowLocked() - _result.lastAt);
    out.current = _result.current;
    return out;
}

}  // namespace purrlens
