#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

namespace purrlens {

// The camera preview's picture source: the first V4L2 device under /dev that streams YUYV,
// captured on a thread of its own so the frame loop never waits for the camera. Without such a
// device (none, busy, or MJPEG only) the state becomes StandIn and the renderer draws its
// animated stand-in instead.
class CameraFeed final {
public:
    enum class State { Off, Opening, Live, StandIn };

    struct Frame {
        std::vector<std::uint8_t> yuyv;
        int width = 0, height = 0, pitch = 0;
        std::uint64_t sequence = 0;
    };

    explicit CameraFeed(std::filesystem::path deviceDir = "/dev") : _deviceDir(std::move(deviceDir)) {}
    ~CameraFeed() { Stop(); }
    CameraFeed(const CameraFeed&) = delete;
    CameraFeed& operator=(const CameraFeed&) = delete;

    // Both return at once; Stop waits only for the capture thread to notice (no camera read).
    void Start();
    void Stop();
    bool Running() const { return _wanted; }
    State state() const { return _state.load(); }

    // Hands a captured YUYV picture to the frame loop (the capture thread does; tests may).
    void Publish(const std::uint8_t* yuyv, int width, int height, int pitch);
    // Swaps in the newest frame when there is one newer than `frame.sequence`.
    bool TakeFrame(Frame& frame);

    // The device nodes tried, in order: video0, video1, ...
    static std::vector<std::filesystem::path> Devices(const std::filesystem::path& deviceDir);

private:
    void Capture(int wakeFd);
    // Streams from one device until told to stop; false when the device cannot stream YUYV.
    bool Stream(const std::filesystem::path& device, int wakeFd);

    std::filesystem::path _deviceDir;
    std::thread _thread;
    int _wakeRead = -1, _wakeWrite = -1;
    bool _wanted = false;
    std::atomic<State> _state{State::Off};
    std::mutex _mutex;
    Frame _latest;
};

}  // namespace purrlens
