#pragma once

#include <cstddef>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "io/rotating_line_file.hpp"

namespace purrlens {

enum class LogLevel { Debug, Info, Warning, Error };

// The engine log: stderr (from a chosen level), an optional file in the data folder, and a ring of
// recent lines that tests and the script driver can search. Thread-safe.
//
// Every line is one line of plain text: control characters in it are escaped and a line longer
// than kLineLimit is cut, with its length. Values from outside (stored, remote, typed) go in
// through Quote, which keeps a line short without first copying a huge value into it.
class Log final {
public:
    static void Write(LogLevel level, std::string_view line);
    static void Debug(std::string_view line) { Write(LogLevel::Debug, line); }
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }

    // An outside value for a log line: in quotes, with quotes, backslashes and control characters
    // escaped, and past kQuotedPrefix bytes cut to that prefix and the value's length.
    static std::string Quote(std::string_view value);
    // Text with its control characters escaped, cut to `limit` bytes and its length when longer:
    // for a line that does not go through the log, such as the script driver's error line.
    static std::string Printable(std::string_view text, std::size_t limit = kLineLimit);
    static constexpr std::size_t kQuotedPrefix = 200;
    static constexpr std::size_t kLineLimit = 4096;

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
