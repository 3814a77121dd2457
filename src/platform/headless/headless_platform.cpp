/*
 * Stands in for a device by recording calls in public fields that can be read back. The camera is
 * the part with real machinery behind it: the wish for a preview and the feed are kept separately,
 * so either may come first, and the feed is started once both are there.
 */
#include "platform/headless/headless_platform.hpp"

#include "engine/log.hpp"
#include "io/png_writer.hpp"

namespace purrlens {

HeadlessPlatform::HeadlessPlatform(std::filesystem::path dataDir, std::string language, std::string locale)
    : _dataDir(std::move(dataDir)), _language(std::move(language)), _locale(std::move(locale)) {}

bool HeadlessPlatform::OpenUrl(const std::string& url) {
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        Log::Warning("refused to open \"" + url + "\": only http and https addresses are opened");
        return false;
    }
    opened.push_back(url);
    return true;
}

void HeadlessPlatform::UseCamera(CameraFeed::Options options, bool paced) {
    options.paced = paced;
    _feed = std::make_unique<CameraFeed>(std::move(options));
    // A preview asked for earlier starts here, as StartCameraPreview had no feed to start then.
    if (_camera) _feed->Start();
}

void HeadlessPlatform::StartCameraPreview() {
    _camera = true;
    if (_feed) _feed->Start();
}

void HeadlessPlatform::StopCameraPreview() {
    _camera = false;
    if (_feed) _feed->Stop();
}

std::optional<FaceSighting> HeadlessPlatform::CameraFace() const {
    return _feed ? _feed->Face(_cameraView) : std::nullopt;
}

void HeadlessPlatform::AdvanceCamera(double seconds) {
    if (_feed) _feed->Pace(seconds);
}

void HeadlessPlatform::RequestPermission(const std::string& permission) {
    permissionRequests.push_back(permission);
    // Granted at once, so HasPermission is true as soon as the request returns.
    granted.insert(permission);
}

// Nothing is drawn headless; the capture is a plain grey picture of the asked size, so the files
// the game writes exist and are valid PNGs.
bool HeadlessPlatform::CaptureToPng(const std::filesystem::path& file, const PixelRect& area) {
    // Recorded before the size check, so a capture refused for an empty area is listed too.
    captures.push_back(area);
    if (area.width <= 0 || area.height <= 0) return false;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(area.width) * area.height * 4, 0x80);
    return WritePng(file, area.width, area.height, rgba);
}

void HeadlessPlatform::PlaySound(const void* owner, const std::string& clip, bool loop) {
    soundsPlayed.push_back(clip);
    // A sound played once leaves the owner's looping entry as it is; a new loop replaces it.
    if (loop) playing[owner] = Sound{clip, loop};
}

}  // namespace purrlens
