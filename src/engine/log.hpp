#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/rotating_line_file.hpp"

namespace purrlens {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: stderr (from a chosen level), an optional file in the data folder, and a ring of
// recent lines that tests and the script driver can search. Thread-safe.
class Log final {
public:
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    static void SetStderrLevel(LogLevel level);
    // Appends every later line to this file (created private to the user); an empty path closes
    // it. The file is kept to kFileBound: it rotates to `<name>.1` ... `<name>.3`.
    static void SetFile(const std::filesystem::path& path);
    static constexpr RotatingLineFile::Bound kFileBound{1024 * 1024, 3};

    // The most recent line containing `needle`, if any is still in the ring.
    static std::optional<std::string> LastContaining(std::string_view needle);
    static std::vector<std::string> Recent();
    static void ClearRecent();

private:
    static constexpr std::size_t kRingSize = 4096;
};

}  // namespace purrlens
