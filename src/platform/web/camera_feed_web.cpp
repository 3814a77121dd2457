// The browser build's camera: the page's front camera (getUserMedia, asked for when the scan screen
// opens; src/platform/web/camera.js). The page copies each camera picture into a buffer here; a
// thread of the feed's own turns the newest into YUYV for the preview and looks for the face in it,
// so the frame loop only ever takes the newest picture and rectangle. Refused or absent, the preview
// is the stand-in. Pictures stay in the page's memory.

#include <emscripten.h>

#include "engine/log.hpp"
#include "platform/camera/camera_feed.hpp"
#include "platform/camera/page_camera.hpp"
#include "platform/camera/picture_worker.hpp"
#include "platform/camera/yuyv.hpp"

namespace purrlens {
namespace {

std::function<void(bool)>& OffNotice() {
    static std::function<void(bool)> notice;
    return notice;
}

// The page's pictures are scaled to this longest side at most: the detector works at 320 pixels
// wide, and the preview is shown no larger than this.
constexpr int kMaxSide = 640;

}  // namespace

void OnPageCameraOff(std::function<void(bool refused)> notice) {
    OffNotice() = std::move(notice);
}

// What the page's script calls, on the page's thread.
struct PageCamera {
    static std::uint8_t* Buffer(CameraFeed& feed, int width, int height) {
        if (!feed._wanted || width < 2 || height < 1 || width > kMaxSide || height > kMaxSide) return nullptr;
        return feed._pageWorker->Next(width, height, 4).bytes.data();
    }
    static void Ready(CameraFeed& feed) {
        if (feed._wanted) feed._pageWorker->Submit();
    }
    static void Off(CameraFeed& feed, bool refused) {
        if (!feed._wanted) return;
        Log::Info(refused
                      ? "camera preview: the browser's camera is not allowed; the preview shows a stand-in"
                      : "camera preview: the browser has no camera; the preview shows a stand-in");
        feed._state = CameraFeed::State::StandIn;
        if (OffNotice()) OffNotice()(refused);
    }
};

CameraFeed::CameraFeed(Options options) : _options(std::move(options)) {}

CameraFeed::~CameraFeed() {
    Stop();
    _pageWorker.reset();
}

std::optional<CameraFeed::Options> CameraFeed::FromOption(const std::string& value, std::string&) {
    Log::Warning("--camera " + value + ": the browser build uses the browser's camera");
    return std::nullopt;
}

void CameraFeed::Start() {
    if (_wanted) return;
    _wanted = true;
    _state = State::Opening;
    {
        std::lock_guard lock(_mutex);
        _latest.width = _latest.height = 0;
        _result = Result{};
        _started = std::chrono::steady_clock::now();
    }
    if (!_pageWorker)
        _pageWorker = std::make_unique<PictureWorker>(
            [this, yuyv = std::vector<std::uint8_t>()](const PictureWorker::Picture& picture) mutable {
                const int width = picture.width & ~1, height = picture.height;
                yuyv.resize(static_cast<std::size_t>(width) * 2 * height);
                RgbaToYuyv(picture.bytes.data(), picture.width, height, yuyv.data());
                // The front camera is shown as a mirror, as a selfie view is.
                Publish(yuyv.data(), width, height, width * 2, true);
                Analyse(yuyv.data(), width, height, width * 2, true, Now());
            });
    MAIN_THREAD_EM_ASM({ Module.purrlensCamera.start($0); }, this);
}

void CameraFeed::Stop() {
    if (_wanted) MAIN_THREAD_EM_ASM({ Module.purrlensCamera.stop(); });
    _wanted = false;
    // No picture of this visit reaches the preview after this.
    if (_pageWorker) _pageWorker->Settle();
    _state = State::Off;
}

void CameraFeed::Pace(double) {}

std::vector<std::filesystem::path> CameraFeed::Devices(const std::filesystem::path&) {
    return {};
}

}  // namespace purrlens

using purrlens::CameraFeed;
using purrlens::PageCamera;

extern "C" {
EMSCRIPTEN_KEEPALIVE std::uint8_t* purrlens_camera_buffer(CameraFeed* feed, int width, int height) {
    return PageCamera::Buffer(*feed, width, height);
}
EMSCRIPTEN_KEEPALIVE void purrlens_camera_picture(CameraFeed* feed) {
    PageCamera::Ready(*feed);
}
EMSCRIPTEN_KEEPALIVE void purrlens_camera_off(CameraFeed* feed, int refused) {
    PageCamera::Off(*feed, refused != 0);
}
// For measurements: how long the last picture took to analyse.
EMSCRIPTEN_KEEPALIVE double purrlens_camera_detection_us(CameraFeed* feed) {
    return static_cast<double>(feed->LastDetectionTime().count());
}
}
