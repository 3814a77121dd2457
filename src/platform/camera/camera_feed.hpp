#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform.hpp"
#include "platform/camera/face_detector.hpp"

namespace purrlens {

class CameraFile;
class PictureWorker;

// The camera preview's picture source, captured on a thread of its own so the frame loop never
// waits for the camera: the first V4L2 device under /dev that streams YUYV, one given device, or a
// picture or Y4M video file. The same thread looks for a face in every picture and keeps only the
// newest result. Without a picture (no device, busy, MJPEG only, or a device or file that goes
// away) the state becomes StandIn and the renderer draws its animated stand-in instead.
// In the browser the pictures come from the page's front camera instead (see
// platform/web/camera_feed_web.cpp) and a thread of their own looks for the face.
// Pictures stay in memory: nothing here writes them anywhere or sends them away.
class CameraFeed final {
public:
    enum class State { Off, Opening, Live, StandIn };

    struct Frame {
        std::vector<std::uint8_t> yuyv;
        int width = 0, height = 0, pitch = 0;
        std::uint64_t sequence = 0;
        bool mirrored = true;  // a webcam is shown as a mirror; a file as it is
    };

    struct Options {
        std::filesystem::path deviceDir = "/dev";  // searched when neither of the two below is set
        std::filesystem::path device;              // one V4L2 device
        std::filesystem::path file;                // a picture or a Y4M video
        // A file is played on the clock Pace moves instead of the wall clock (scripted runs).
        bool paced = false;
        std::filesystem::path cascade = FaceDetector::kLbpCascade;
    };

    explicit CameraFeed(Options options);
    explicit CameraFeed(std::filesystem::path deviceDir = "/dev")
        : CameraFeed(InDeviceDir(std::move(deviceDir))) {}
    ~CameraFeed();
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // A --camera value as options: a V4L2 device node, or a picture or Y4M video that can be
    // played; null with a one-line reason otherwise.
    static std::optional<Options> FromOption(const std::string& value, std::string& error);

    // Both return at once; Stop waits only for the capture thread to notice (no camera read).
    void Start();
    void Stop();
    bool Running() const { return _wanted; }
    State state() const { return _state.load(); }

    // Hands a captured YUYV picture to the frame loop (the capture thread does; tests may).
    void Publish(const std::uint8_t* yuyv, int width, int height, int pitch, bool mirrored = true);
    // Swaps in the newest frame when there is one newer than `frame.sequence`.
    bool TakeFrame(Frame& frame);

    // A paced file feed: moves its clock on and waits until the picture due then is analysed,
    // so a scripted run sees the same faces at the same game time on any machine.
    void Pace(double seconds);
    // The last face found since Start, placed in `view` as the renderer shows the picture there
    // (cropped to cover it, mirrored like the picture).
    std::optional<FaceSighting> Face(const PixelRect& view) const;
    // How long the last frame took to analyse, for logs and measurements.
    std::chrono::microseconds LastDetectionTime() const { return _detectionTime.load(); }

    // The device nodes tried, in order: video0, video1, ...
    static std::vector<std::filesystem::path> Devices(const std::filesystem::path& deviceDir);
    // A face box in a picture of `width` x `height`, placed where the renderer shows it in `view`.
    static FaceSighting InView(const FrameBox& box, int width, int height, bool mirrored,
                               const PixelRect& view);

private:
    friend struct PageCamera;  // the browser page's calls
    static Options InDeviceDir(std::filesystem::path deviceDir) {
        Options options;
        options.deviceDir = std::move(deviceDir);
        return options;
    }
    void Capture(int wakeFd);
    // Streams from one device until told to stop; false when the device cannot stream YUYV.
    bool Stream(const std::filesystem::path& device, int wakeFd);
    void PlayFile();
    // Runs the detector on a picture and keeps the result, stamped with the camera clock's `at`.
    void Analyse(const std::uint8_t* yuyv, int width, int height, int pitch, bool mirrored, double at);
    void Remember(std::optional<FrameBox> face, int width, int height, bool mirrored, double at);
    double Now() const;
    double NowLocked() const;

    Options _options;
    std::thread _thread;
    int _wakeRead = -1, _wakeWrite = -1;
    bool _wanted = false;
    std::atomic<State> _state{State::Off};
    std::optional<FaceDetector> _detector;  // made on the capture thread: loading takes a while
    std::atomic<std::chrono::microseconds> _detectionTime{};

    mutable std::mutex _mutex;
    std::condition_variable _wake;      // the file player: the clock moved, or stop
    std::condition_variable _analysed;  // Pace: the due picture is analysed
    bool _playing = false;              // the file player runs (under _mutex)
    Frame _latest;
    std::vector<std::uint8_t> _spare;  // a picture buffer to copy the next one into
    std::chrono::steady_clock::time_point _started;
    double _pacedNow = 0;
    double _fps = 0;                // of the file being played, once it is open
    long long _analysedIndex = -1;  // the file picture last analysed
    struct Result {
        std::optional<FrameBox> last;
        double lastAt = 0;
        bool current = false;
        int width = 0, height = 0;
        bool mirrored = true;
    } _result;
    std::unique_ptr<PictureWorker> _pageWorker;  // the browser's: the page's pictures, newest first
};

}  // namespace purrlens
