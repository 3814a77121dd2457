/*
 * Fills the camera preview from a thread of its own, either by playing a file or by streaming from
 * a V4L2 device, and gives up to the StandIn state when neither works. Start makes the wake-up
 * pipe and the thread; Capture picks PlayFile or Stream, which pass each new picture first to
 * Publish and then to Analyse. The mutex guards the playback clock, the index of the picture last
 * analysed and the playing flag, which Pace and the file player share through two condition
 * variables. Stop signals both the pipe and the condition variable, because it doesn't check which
 * kind of source is running, and then joins.
 */
#include "platform/camera/camera_feed.hpp"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/select.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <string>

#include "engine/log.hpp"
#include "platform/camera/camera_file.hpp"
#include "platform/camera/picture_worker.hpp"

namespace purrlens {
namespace {

// Repeats a call that a signal interrupted, so a -1 returned from here carries an errno other than
// EINTR.
int Ioctl(int fd, unsigned long request, void* arg) {
    int r;
    do r = ioctl(fd, request, arg);
    while (r == -1 && errno == EINTR);
    return r;
}

// The device, its memory-mapped buffers and the stream, released in reverse order.
class Device final {
public:
    // Takes ownership of the descriptor, so each early return in Stream closes it without further
    // code.
    explicit Device(int fd) : _fd(fd) {}
    ~Device() {
        if (_streaming) {
            v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
            Ioctl(_fd, VIDIOC_STREAMOFF, &type);
        }
        // Holds successful mappings only, since Stream adds a buffer after checking for
        // MAP_FAILED.
        for (auto& b : buffers) munmap(b.start, b.length);
        close(_fd);
    }
    // A copy would unmap the buffers and close the descriptor a second time.
    Device(const Device&) = delete;
    Device& operator=(const Device&) = delete;

    struct Buffer {
        void* start;
        std::size_t length;
    };
    int fd() const { return _fd; }
    std::vector<Buffer> buffers;
    bool StreamOn() {
        v4l2_buf_type type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        // Remembered so that the destructor sends STREAMOFF only for a stream that did start.
        _streaming = Ioctl(_fd, VIDIOC_STREAMON, &type) == 0;
        return _streaming;
    }

private:
    int _fd;
    bool _streaming = false;
};

// A paced run that waits this long for the camera thread has met a fault: it goes on without.
constexpr auto kPaceLimit = std::chrono::seconds(10);
// A live file that fell this many pictures behind (a stalled machine) skips to the newest.
constexpr long long kMaxCatchUp = 8;

}  // namespace

CameraFeed::CameraFeed(Options options) : _options(std::move(options)) {}

// Destroying a std::thread that is still joinable ends the program, so the thread is joined here.
CameraFeed::~CameraFeed() {
    Stop();
}

std::optional<CameraFeed::Options> CameraFeed::FromOption(const std::string& value, std::string& error) {
    Options options;
    std::error_code ec;
    const std::filesystem::path path(value);
    // Follows symbolic links, so a link to a device node counts as that device.
    const auto status = std::filesystem::status(path, ec);
    if (value.empty() || !std::filesystem::exists(status)) {
        error = "--camera " + Log::Quote(value) + ": no such device or file";
        return std::nullopt;
    }
    if (std::filesystem::is_character_file(status)) {
        options.device = path;
        return options;
    }
    // These kinds are named here because CameraFile::Open, which accepts regular files only, would
    // report them as "no such file".
    const char* kind = std::filesystem::is_fifo(status)         ? "a named pipe (FIFO)"
                       : std::filesystem::is_socket(status)     ? "a socket"
                       : std::filesystem::is_block_file(status) ? "a block device such as a disk"
                                                                : nullptr;
    if (kind) {
        error = "--camera " + Log::Quote(value) + ": " + kind +
                ", not a camera device or a picture or video file";
        return std::nullopt;
    }
    std::string reason;
    // Opened only to learn whether it can be played; the result is dropped and PlayFile opens the
    // file again on the capture thread.
    if (!CameraFile::Open(path, reason)) {
        error = "--camera " + Log::Quote(value) + ": " + reason;
        return std::nullopt;
    }
    options.file = path;
    return options;
}

std::vector<std::filesystem::path> CameraFeed::Devices(const std::filesystem::path& deviceDir) {
    std::vector<std::pair<int, std::filesystem::path>> found;
    std::error_code ec;
    // A folder that cannot be read sets ec and gives an empty list instead of an exception.
    for (auto it = std::filesystem::directory_iterator(deviceDir, ec);
         !ec && it != std::filesystem::directory_iterator(); it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // Five characters are "video" without a number; the limit of eight leaves at most three
        // digits, which std::stoi can always hold.
        if (name.rfind("video", 0) != 0 || name.size() == 5 || name.size() > 8) continue;
        if (!std::all_of(name.begin() + 5, name.end(), [](unsigned char c) { return std::isdigit(c); }))
            continue;
        found.emplace_back(std::stoi(name.substr(5)), it->path());
    }
    // Sorts by number, so video2 comes before video10, which the order of the names as text would
    // reverse.
    std::sort(found.begin(), found.end());
    std::vector<std::filesystem::path> out;
    for (auto& f : found) out.push_back(std::move(f.second));
    return out;
}

void CameraFeed::Start() {
    if (_wanted) return;
    _wanted = true;
    int wake[2];
    // Non-blocking, because Capture reads the pipe between devices and must go on at once when no
    // byte is there.
    if (pipe2(wake, O_CLOEXEC | O_NONBLOCK) != 0) {
        Log::Warning(std::string("camera preview: no wake-up pipe (") + std::strerror(errno) +
                     "); using the stand-in");
        _state = State::StandIn;
        return;
    }
    _wakeRead = wake[0];
    _wakeWrite = wake[1];
    // Set before the thread exists, so it cannot overwrite a state that the thread reports.
    _state = State::Opening;
    {
        std::lock_guard lock(_mutex);
        // Width 0 makes TakeFrame return false until the next Publish. The sequence number runs
        // on, so a frame kept from an earlier run does not look like the newest.
        _latest.width = _latest.height = 0;
        _result = Result{};
        _started = std::chrono::steady_clock::now();
        _pacedNow = 0;
        _analysedIndex = -1;
        // Set here and not on the thread: a Pace call right after Start would otherwise find
        // nothing playing and return without waiting.
        _playing = !_options.file.empty();
        _fps = 0;
    }
    // Both ends stay open until Stop, so its wake-up byte never hits a closed pipe.
    _thread = std::thread([this, readFd = wake[0]] { Capture(readFd); });
}

void CameraFeed::Stop() {
    _wanted = false;
    // There is no thread to join if Start was not called or could not make its pipe.
    if (!_thread.joinable()) {
        _state = State::Off;
        return;
    }
    const char byte = 1;
    [[maybe_unused]] const auto written = write(_wakeWrite, &byte, 1);
    {
        std::lock_guard lock(_mutex);
        // Changed under the mutex so the player cannot test the flag, miss the notification and
        // then sleep on.
        _playing = false;
    }
    _wake.notify_all();
    // The join comes before the closes, since the thread may still be using the read end, and
    // before the state is set to Off, since the thread may still write its own state.
    _thread.join();
    close(_wakeWrite);
    close(_wakeRead);
    _wakeWrite = _wakeRead = -1;
    _state = State::Off;
}

void CameraFeed::Pace(double seconds) {
    if (!_options.paced || _options.file.empty() || !_wanted) return;
    std::unique_lock lock(_mutex);
    _pacedNow += seconds;
    _wake.notify_all();
    // The wait releases the mutex for the player. It ends when the player has stopped, or when the
    // picture due is analysed: at 25 fps and 0.08 s that is index 2. The added 1e-9 keeps a
    // product such as 1.9999999999 from rounding down to 1. PlayFile computes its index the same
    // way, and the two must agree.
    const bool settled = _analysed.wait_for(lock, kPaceLimit, [this] {
        return !_playing ||
               (_fps > 0 && _analysedIndex >= static_cast<long long>(std::floor(_pacedNow * _fps + 1e-9)));
    });
    if (!settled) Log::Warning("the camera thread did not analyse its picture in time; going on without it");
}

void CameraFeed::Capture(int wakeFd) {
    if (!_options.file.empty()) {
        PlayFile();
        return;
    }
    const auto devices = _options.device.empty() ? Devices(_options.deviceDir)
                                                 : std::vector<std::filesystem::path>{_options.device};
    for (const auto& device : devices) {
        // True means the device did stream, even if it failed later, so no other device is tried
        // after it.
        if (Stream(device, wakeFd)) return;
        char byte;
        if (read(wakeFd, &byte, 1) == 1) return;  // stopped while trying devices
    }
    if (_options.device.empty())
        Log::Info("no camera that streams YUYV under " + _options.deviceDir.string() +
                  "; the preview shows a stand-in");
    else
        Log::Warning("the camera " + _options.device.string() +
                     " does not stream YUYV; the preview shows a stand-in");
    _state = State::StandIn;
}

void CameraFeed::PlayFile() {
    std::string error;
    auto file = CameraFile::Open(_options.file, error);
    std::unique_lock lock(_mutex);
    if (!file) {
        Log::Warning("camera file unusable (" + error + "); the preview shows a stand-in");
        _state = State::StandIn;
        // Together with the notification this releases a Pace call that is already waiting for the
        // first picture.
        _playing = false;
        _analysed.notify_all();
        return;
    }
    Log::Info("camera preview from the file " + _options.file.string() + " at " +
              std::to_string(file->width()) + "x" + std::to_string(file->height()));
    // Pace treats a rate of 0 as "not open yet", so this value lets its index test succeed.
    const double fps = _fps = file->fps();
    std::vector<std::uint8_t> picture;
    std::optional<FrameBox> stillFace;
    while (_playing) {
        const double now = NowLocked();
        const long long due = static_cast<long long>(std::floor(now * fps + 1e-9));
        if (due > _analysedIndex) {
            // Reading and detecting are slow, and Publish and Remember lock this same
            // non-recursive mutex, so holding it here would deadlock.
            lock.unlock();
            bool ok = true;
            // With picture 2 analysed and 5 due, three pictures are read and the last one is
            // shown, which keeps a video in step with the clock.
            const long long reads = file->still() ? 1 : std::min(due - _analysedIndex, kMaxCatchUp);
            for (long long i = 0; i < reads && ok; ++i) ok = file->Next(picture);
            const int w = file->width(), h = file->height();
            if (ok && file->still() && _analysedIndex >= 0) {
                // The same picture again: the face is where it was, seen now.
                Remember(stillFace, w, h, false, now);
            } else if (ok) {
                Publish(picture.data(), w, h, w * 2, false);
                Analyse(picture.data(), w, h, w * 2, false, now);
                if (file->still()) {
                    std::lock_guard result(_mutex);
                    // Kept so that a still picture goes through the detector once; an empty value
                    // repeats "no face" just as well.
                    stillFace = _result.current ? _result.last : std::nullopt;
                }
            }
            lock.lock();
            if (!ok) {
                Log::Warning("the camera file " + _options.file.string() +
                             " cannot be read any more; the preview shows a stand-in");
                _state = State::StandIn;
                _playing = false;
            }
            _analysedIndex = due;
            _analysed.notify_all();
            continue;
        }
        // The mutex is held from reading the clock to this wait, so no wake-up is lost between
        // them. A paced player sleeps until Pace or Stop; otherwise it sleeps until the next
        // picture is due, at 25 fps after picture 3 that is 0.16 s from the start. An early
        // wake-up only runs the test again.
        if (_options.paced)
            _wake.wait(lock);
        else
            _wake.wait_until(lock, _started + std::chrono::duration_cast<std::chrono::steady_clock::duration>(
                                                  std::chrono::duration<double>((due + 1) / fps)));
    }
    _analysed.notify_all();
}

bool CameraFeed::Stream(const std::filesystem::path& path, int wakeFd) {
    const int fd = open(path.c_str(), O_RDWR | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    Device device(fd);

    v4l2_capability cap{};
    if (Ioctl(fd, VIDIOC_QUERYCAP, &cap) != 0) return false;
    // device_caps describes this one node, while capabilities covers the whole physical device,
    // whose other nodes may be the ones that capture.
    const auto caps = (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
    if (!(caps & V4L2_CAP_VIDEO_CAPTURE) || !(caps & V4L2_CAP_STREAMING)) return false;

    v4l2_format format{};
    format.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    format.fmt.pix.width = 640;
    format.fmt.pix.height = 480;
    format.fmt.pix.pixelformat = V4L2_PIX_FMT_YUYV;
    format.fmt.pix.field = V4L2_FIELD_NONE;
    // A driver may answer with a different format instead of failing, so the format it wrote back
    // is checked too.
    if (Ioctl(fd, VIDIOC_S_FMT, &format) != 0 || format.fmt.pix.pixelformat != V4L2_PIX_FMT_YUYV)
        return false;
    const int width = static_cast<int>(format.fmt.pix.width),
              height = static_cast<int>(format.fmt.pix.height);
    // Drivers may pad their rows; at 640 pixels a row takes at least 1280 bytes.
    const int pitch = std::max(static_cast<int>(format.fmt.pix.bytesperline), width * 2);
    if (width <= 0 || height <= 0 || width > 4096 || height > 4096) return false;

    v4l2_requestbuffers request{};
    request.count = 4;
    request.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
    request.memory = V4L2_MEMORY_MMAP;
    // The driver may grant another number than asked; with two, one can fill while the other is
    // read.
    if (Ioctl(fd, VIDIOC_REQBUFS, &request) != 0 || request.count < 2) return false;
    for (unsigned i = 0; i < request.count; ++i) {
        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        buffer.index = i;
        if (Ioctl(fd, VIDIOC_QUERYBUF, &buffer) != 0) return false;
        void* start = mmap(nullptr, buffer.length, PROT_READ | PROT_WRITE, MAP_SHARED, fd, buffer.m.offset);
        if (start == MAP_FAILED) return false;
        // Recorded before the next call that can fail, so that Device unmaps it on an early
        // return.
        device.buffers.push_back({start, buffer.length});
        if (Ioctl(fd, VIDIOC_QBUF, &buffer) != 0) return false;
    }
    if (!device.StreamOn()) return false;

    _state = State::Live;
    Log::Info("camera preview from " + path.string() + " at " + std::to_string(width) + "x" +
              std::to_string(height));
    const std::size_t frameBytes = static_cast<std::size_t>(pitch) * height;
    for (;;) {
        fd_set readable;
        FD_ZERO(&readable);
        FD_SET(fd, &readable);
        FD_SET(wakeFd, &readable);
        // Sleeps without a time limit until a picture or the wake-up byte arrives; select changes
        // the set, so each round builds it anew.
        const int ready = select(std::max(fd, wakeFd) + 1, &readable, nullptr, nullptr, nullptr);
        if (ready < 0 && errno == EINTR) continue;
        if (ready < 0 || FD_ISSET(wakeFd, &readable)) {
            if (ready < 0) _state = State::StandIn;
            return true;
        }

        v4l2_buffer buffer{};
        buffer.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
        buffer.memory = V4L2_MEMORY_MMAP;
        if (Ioctl(fd, VIDIOC_DQBUF, &buffer) != 0) {
            // The descriptor is non-blocking, so a wake-up without a finished buffer just means
            // waiting again.
            if (errno == EAGAIN) continue;
            Log::Warning(std::string("camera stopped delivering pictures (") + std::strerror(errno) +
                         "); the preview shows a stand-in");
            _state = State::StandIn;
            return true;
        }
        // A short picture is skipped but still queued again below; the length test keeps reads
        // inside the mapping.
        if (buffer.index < device.buffers.size() && buffer.bytesused >= frameBytes &&
            frameBytes <= device.buffers[buffer.index].length) {
            const auto* picture = static_cast<const std::uint8_t*>(device.buffers[buffer.index].start);
            Publish(picture, width, height, pitch);
            Analyse(picture, width, height, pitch, true, Now());
        }
        // Comes after Publish has copied the picture and Analyse has read it, because the driver
        // may overwrite the buffer from here on. Without it the driver would run out of buffers.
        Ioctl(fd, VIDIOC_QBUF, &buffer);
    }
}

}  // namespace purrlens
