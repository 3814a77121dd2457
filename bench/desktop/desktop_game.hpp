#pragma once
// The real game for a new player on the SDL back end, as the desktop benchmarks and the window tour
// start it: English, no camera, the same seed each time, adverts that close by themselves, and a
// data folder of its own.
#include <filesystem>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <utility>

#include "app/game.hpp"
#include "platform/sdl/sdl_platform.hpp"

namespace purrlens {

// A folder name under the temp dir, removed with the object (the game makes the folder).
class BenchDataFolder final {
public:
    explicit BenchDataFolder(const std::string& prefix) {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() / (prefix + std::to_string(rd()));
    }
    ~BenchDataFolder() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    BenchDataFolder(const BenchDataFolder&) = delete;
    BenchDataFolder& operator=(const BenchDataFolder&) = delete;

    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

// The back end as `sdl` says how to draw, and the game on it; throws with SDL's reason.
inline std::pair<std::unique_ptr<SdlPlatform>, std::unique_ptr<Game>> OpenDesktopGame(
    SdlOptions sdl, const std::filesystem::path& data, WallClock& clock) {
    sdl.dataDir = data;
    sdl.locale = "en";
    sdl.cameraDeviceDir = data / "no-devices";  // the camera stand-in, as on a machine without one
    std::string error;
    auto platform = SdlPlatform::Create(sdl, error);
    if (!platform) throw std::runtime_error(error);
    GameOptions options;
    options.dataDir = data;
    options.seed = 3;
    options.scripted = true;  // adverts close by themselves
    auto game = std::make_unique<Game>(*platform, clock, options);
    return {std::move(platform), std::move(game)};
}

}  // namespace purrlens
