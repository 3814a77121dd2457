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
        case LogLevel::Debug:
            return "debug";
        case LogLevel::Info:
            return "info";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Error:
            return "error";
    }
    return "info";
}

// The length of the well-formed UTF-8 sequence at the start of `text`, or 0.
std::size_t Utf8Length(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t code = 0;
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2, code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3, code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4, code = lead & 0x07;
    } else {
        return 0;
    }
    if (text.size() < length) return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80) return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    const bool overlong = (length == 3 && code < 0x800) || (length == 4 && code < 0x10000);
    const bool surrogate = code >= 0xd800 && code <= 0xdfff;
    const bool c1Control = code >= 0x80 && code <= 0x9f;  // terminals act on these too
    if (overlong || surrogate || c1Control || code > 0x10ffff) return 0;
    return length;
}

// Escapes what could break a line or reach a terminal as a command; stops before `limit` bytes
// of output and reports how much of `text` it took.
std::string Escape(std::string_view text, std::size_t limit, bool quotes, std::size_t& taken) {
    std::string out;
    taken = 0;
    while (taken < text.size()) {
        const auto c = static_cast<unsigned char>(text[taken]);
        std::string piece;
        std::size_t width = 1;
        if (c == '\n') {
            piece = "\\n";
        } else if (c == '\r') {
            piece = "\\r";
        } else if (c == '\t') {
            piece = "\\t";
        } else if (quotes && (c == '"' || c == '\\')) {
            piece = {'\\', static_cast<char>(c)};
        } else if (c >= 0x20 && c < 0x7f) {
            piece = static_cast<char>(c);
        } else if (const std::size_t length = c >= 0x80 ? Utf8Length(text.substr(taken)) : 0; length > 0) {
            piece = text.substr(taken, length);
            width = length;
        } else {
            char hex[5];
            std::snprintf(hex, sizeof hex, "\\x%02x", c);
            piece = hex;
        }
        if (out.size() + piece.size() > limit) break;
        out += piece;
        taken += width;
    }
    return out;
}

}  // namespace

std::string Log::Quote(std::string_view value) {
    std::size_t taken = 0;
    std::string out = "\"";
    out += Escape(value, kQuotedPrefix, true, taken);
    out += '"';
    if (taken < value.size()) out += "... (" + std::to_string(value.size()) + " bytes)";
    return out;
}

std::string Log::Printable(std::string_view text, std::size_t limit) {
    std::size_t taken = 0;
    std::string out = Escape(text, limit, false, taken);
    if (taken < text.size()) out += "... (" + std::to_string(text.size()) + " bytes)";
    return out;
}

void Log::Write(LogLevel level, std::string_view line) {
    auto& s = State();
    std::string text = std::string(LevelName(level)) + ": " + Printable(line);
    std::lock_guard lock(s.mutex);
    const auto emit = [&s](LogLevel at, std::string line) {
        if (at >= s.stderrLevel) std::fprintf(stderr, "%s\n", line.c_str());
        s.ring.push_back(std::move(line));
        if (s.ring.size() > kRingSize) s.ring.pop_front();
    };
    if (s.file) {
        const bool wasLow = s.file->LowOnSpace();
        s.file->Append(text + "\n");
        if (s.file->LowOnSpace() && !wasLow)
            emit(LogLevel::Warning, "warning: the log file pauses: its disk has under " +
                                        std::to_string(RotatingLineFile::kStoreReserve >> 20) +
                                        " MiB free, which is kept for saving progress");
        else if (wasLow && !s.file->LowOnSpace())
            s.file->Append("info: the log file goes on: there is room on its disk again\n");
    }
    emit(level, std::move(text));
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
