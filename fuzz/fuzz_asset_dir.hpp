#pragma once

// A private assets folder for one fuzz process: each input is written as the file under test and
// read back through the game's own loader, so the path the game takes is the path fuzzed.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/log.hpp"

namespace purrlens::fuzz {

// Memory-backed where there is one: files are written for every run.
inline std::filesystem::path ScratchBase() {
    return std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                               : std::filesystem::temp_directory_path();
}

// A folder of one fuzz process, removed when the process ends.
class ScratchDir final {
public:
    explicit ScratchDir(const std::string& name)
        : _path(ScratchBase() / (name + "-" + std::to_string(getpid()))) {
        std::filesystem::create_directories(_path);
    }
    ~ScratchDir() {
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

inline const std::filesystem::path& AssetDir() {
    static const ScratchDir dir("purrlens-fuzz-assets");
    static const bool ready = [] {
        std::filesystem::create_directories(dir.path() / "settings");
        // Every bad field logs a warning; only errors would be news.
        Log::SetStderrLevel(LogLevel::Error);
        return true;
    }();
    (void)ready;
    return dir.path();
}

// Empties the log's ring of recent lines when a run ends: lines kept across runs look like a leak
// to libFuzzer, which then scans for leaks after every new input and slows to a crawl.
struct ClearLogAtEnd final {
    ~ClearLogAtEnd() { Log::ClearRecent(); }
};

inline std::filesystem::path WriteSetting(const std::string& assetName, const std::uint8_t* data,
                                          std::size_t size) {
    auto file = AssetDir() / "settings" / (assetName + ".json");
    std::ofstream(file, std::ios::binary | std::ios::trunc)
        .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    return file;
}

}  // namespace purrlens::fuzz
