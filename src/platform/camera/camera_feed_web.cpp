// The browser build's camera: the animated stand-in. A page reaches the camera only through
// getUserMedia, which is a later step; until then the preview never goes live and no face is found.

#include "engine/log.hpp"
#include "platform/camera/camera_feed.hpp"

namespace purrlens {

// No detector is ever made here; the feed's optional one only needs a way to be destroyed.
struct FaceDetector::Impl {};
FaceDetector::~FaceDetector() = default;

CameraFeed::CameraFeed(Options options) : _options(std::move(options)) {}

std::optional<CameraFeed::Options> CameraFeed::FromOption(const std::string& value, std::string&) {
    Log::Warning("--camera " + value + ": the browser build has no camera; it shows the stand-in");
    return std::nullopt;
}

void CameraFeed::Start() {
    if (_wanted) return;
    _wanted = true;
    Log::Info("camera preview: the browser build shows the stand-in");
    _state = State::StandIn;
}

void CameraFeed::Stop() {
    _wanted = false;
    _state = State::Off;
}

void CameraFeed::Publish(const std::uint8_t*, int, int, int, bool) {}

bool CameraFeed::TakeFrame(Frame&) {
    return false;
}

void CameraFeed::Pace(double) {}

std::optional<FaceSighting> CameraFeed::Face(const PixelRect&) const {
    return std::nullopt;
}

std::vector<std::filesystem::path> CameraFeed::Devices(const std::filesystem::path&) {
    return {};
}

}  // namespace purrlens
