#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace purrlens {

// A picture (PNG, JPEG) or a Y4M video, looped, in place of the camera: pictures come out as YUYV
// as a webcam's do. The file is read here only, never written.
class CameraFile final {
public:
    // Pictures larger than this are scaled down when loaded: a camera gives no more.
    static constexpr int kMaxSide = 1280;
    // A still picture is handed out as a camera would: this many times a second.
    static constexpr double kPictureFps = 30;

    // The file ready to play, or null with a one-line reason in `error`.
    static std::unique_ptr<CameraFile> Open(const std::filesystem::path& file, std::string& error);

    int width() const { return _width; }
    int height() const { return _height; }
    double fps() const { return _fps; }
    bool still() const { return !_video.is_open(); }

    // The next picture into `yuyv` (`width() * 2` bytes a row); a still picture is the same one
    // each time. False when the video cannot be read any more (cut short, gone).
    bool Next(std::vector<std::uint8_t>& yuyv);

private:
    CameraFile() = default;
    bool OpenVideo(const std::filesystem::path& file, std::string& error);
    enum class Read { Frame, End, Broken };
    Read ReadFrame(std::vector<std::uint8_t>& yuyv);

    int _width = 0, _height = 0;
    double _fps = kPictureFps;
    std::vector<std::uint8_t> _still;
    std::ifstream _video;
    std::streampos _firstFrame;
    bool _mono = false;
    std::vector<std::uint8_t> _planes;
};

}  // namespace purrlens
