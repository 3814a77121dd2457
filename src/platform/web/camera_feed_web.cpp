// The browser build's camera: the animated stand-in. A page reaches the camera only through
// getUserMedia, which is a later step; until then the preview never goes live.

#include "engine/log.hpp"
#include "platform/sdl/camera_feed.hpp"

namespace purrlens {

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

void CameraFeed::Publish(const std::uint8_t*, int, int, int) {}

bool CameraFeed::TakeFrame(Frame&) {
    return false;
}

std::vector<std::filesystem::path> CameraFeed::Devices(const std::filesystem::path&) {
    return {};
}

}  // namespace purrlens
