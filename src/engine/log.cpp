/*
 * Formats log lines and passes them to stderr, a rotating file and an in-memory ring, all held in
 * one process-wide LogState. Every public call reaches that state through State() and holds its
 * mutex while touching it. New lines enter through Write alone; the ring takes them whatever the
 * stderr level, and readers get copies of what it holds.
 */
#include "engine/log.hpp"

#include <cstdio>
#include <deque>
#include <memory>

namespace purrlens {
namespace {

struct LogState {
    std::mutex mutex;
    LogLevel stderrLevel = LogLevel::Info;
    std::unique_ptr<RotatingLineFile> file;
    std::deque<std::string> ring;
};

// Built on first use, so a static initialiser elsewhere can already log.
LogState& State() {
    static LogState state;
    return state;
}

const char* LevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Debug: return "debug";
        case LogLevel::Info: return "info";
        case LogLevel::Warning: return "warning";
        case LogLevel::Error: return "error";
    }
    return "info";
}

}  // namespace

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    std::string text = std::string(LevelName(level)) + ": " + std::string(line);
    std::lock_guard lock(s.mutex);
    if (level >= s.stderrLevel) std::fprintf(stderr, "%s\n", text.c_str());
    if (s.file) s.file->Append(text + "\n");
    // Moved last, because the file write above still needs the text.
    s.ring.push_back(std::move(text));
    if (s.ring.size() > kRingSize) s.ring.pop_front();
}

void Log::SetStderrLevel(LogLevel level) {
    std::lock_guard lock(State().mutex);
    State().stderrLevel = level;
}

void Log::SetFile(const std::filesystem::path& path) {
    auto& s = State();
    std::error_code failed;
    {
        std::lock_guard lock(s.mutex);
        // The old file is closed before the new one opens, so setting the same path again never
        // leaves two writers on it. If opening fails, no file is set.
        s.file.reset();
        if (path.empty()) return;
        auto file = std::make_unique<RotatingLineFile>(path, kFileBound);
        failed = file->Open();
        if (!failed) s.file = std::move(file);
    }
    // Warning goes through Write, which locks the same non-recursive mutex, so this must come
    // after the block above has released it.
    if (failed) Warning("cannot write the log file " + path.string() + " (" + failed.message() + ")");
}

std::optional<std::string> Log::LastContaining(std::string_view needle) {
    auto& s = State();
    std::lock_guard lock(s.mutex);
    for (auto it = s.ring.rbegin(); it != s.ring.rend(); ++it)
        if (it->find(needle) != std::string::npos) return *it;
    return std::nullopt;
}

std::vector<std::string> Log::Recent() {
    std::lock_guard lock(State().mutex);
    return {State().ring.begin(), State().ring.end()};
}

void Log::ClearRecent() {
    std::lock_guard lock(State().mutex);
    State().ring.clear();
}

}  // namespace purrlens
