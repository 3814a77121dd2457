#include "services/analytics/sdk/event_log_writer.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>
#include <vector>

#include "engine/log.hpp"

namespace purrlens {

EventLogWriter::EventLogWriter(std::filesystem::path file)
    : _file(std::move(file)), _thread([this] { Run(); }) {}

EventLogWriter::~EventLogWriter() {
    {
        std::lock_guard lock(_mutex);
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
    if (_fd >= 0) ::close(_fd);
}

void EventLogWriter::Append(std::string line) {
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    line.push_back('\n');
    {
        std::lock_guard lock(_mutex);
        _queue.push_back(std::move(line));
    }
    _wake.notify_one();
}

void EventLogWriter::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return _queue.empty() && !_writing; });
}

std::size_t EventLogWriter::Written() const {
    std::lock_guard lock(_mutex);
    return _written;
}

void EventLogWriter::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stopping || !_queue.empty(); });
        if (_queue.empty()) break;  // stopping, and everything is written
        std::deque<std::string> batch;
        batch.swap(_queue);
        _writing = true;
        lock.unlock();
        if (_fd < 0 && !_openFailed) Open();
        std::size_t done = 0;
        for (const auto& line : batch) {
            WriteLine(line);
            ++done;
        }
        lock.lock();
        _writing = false;
        _written += done;
        if (_queue.empty()) _idle.notify_all();
    }
    _idle.notify_all();
}

void EventLogWriter::Open() {
    std::error_code ec;
    std::filesystem::create_directories(_file.parent_path(), ec);
    _fd = ::open(_file.c_str(), O_RDWR | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (_fd < 0) {
        _openFailed = true;
        Log::Warning("analytics: cannot open " + _file.string() + " (" + std::strerror(errno) +
                     "); its events are dropped");
        return;
    }
    CutTornTail();
}

// A line that does not end in a line break was cut short by a crash: drop it, so the next line
// starts on a line of its own.
void EventLogWriter::CutTornTail() {
    struct stat info {};
    if (::fstat(_fd, &info) != 0 || info.st_size == 0) return;
    off_t end = info.st_size;
    char last = 0;
    if (::pread(_fd, &last, 1, end - 1) != 1 || last == '\n') return;
    std::vector<char> chunk(4096);
    off_t keep = 0;
    for (off_t pos = end; pos > 0 && keep == 0;) {
        const off_t from =
            pos > static_cast<off_t>(chunk.size()) ? pos - static_cast<off_t>(chunk.size()) : 0;
        const auto n = ::pread(_fd, chunk.data(), static_cast<std::size_t>(pos - from), from);
        if (n <= 0) return;
        for (auto i = n; i > 0; --i)
            if (chunk[static_cast<std::size_t>(i - 1)] == '\n') {
                keep = from + i;
                break;
            }
        pos = from;
    }
    if (::ftruncate(_fd, keep) == 0)
        Log::Warning("analytics: " + _file.filename().string() + " ended in a torn line; " +
                     std::to_string(end - keep) + " bytes cut");
}

void EventLogWriter::WriteLine(const std::string& line) {
    if (_fd < 0) return;
    struct stat info {};
    const off_t before = ::fstat(_fd, &info) == 0 ? info.st_size : -1;
    std::size_t sent = 0;
    int error = 0;
    while (sent < line.size()) {
        const auto n = ::write(_fd, line.data() + sent, line.size() - sent);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            error = n < 0 ? errno : ENOSPC;
            break;
        }
        sent += static_cast<std::size_t>(n);
    }
    if (sent == line.size()) {
        _writeFailed = false;
        return;
    }
    // Never leave half a line behind.
    if (sent > 0 && before >= 0) {
        [[maybe_unused]] const int cut = ::ftruncate(_fd, before);
    }
    if (!_writeFailed)
        Log::Warning("analytics: writing " + _file.filename().string() + " failed (" + std::strerror(error) +
                     "); the event is dropped");
    _writeFailed = true;
}

}  // namespace purrlens
