#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

#include "io/rotating_line_file.hpp"

namespace purrlens {

// Appends lines to one file on a thread of its own, so callers on the frame loop never wait on
// the disk. Each line goes out whole on an append-only descriptor: a crash leaves at most one torn
// line at the end, and the next writer on the file cuts that back before appending. The file
// rotates at kBound, a line never split between two files. The destructor writes everything still
// queued, then joins.
class EventLogWriter final {
public:
    static constexpr RotatingLineFile::Bound kBound{4 * 1024 * 1024, 2};

    explicit EventLogWriter(std::filesystem::path file, RotatingLineFile::Bound bound = kBound);
    ~EventLogWriter();
    EventLogWriter(const EventLogWriter&) = delete;
    EventLogWriter& operator=(const EventLogWriter&) = delete;

    // `line` without its line break; a line break inside it is replaced by a blank.
    void Append(std::string line);
    // Blocks until every line appended so far is on disk (or given up on). Not for the frame loop.
    void WaitIdle();

    const std::filesystem::path& File() const { return _file.path(); }
    // Lines written so far.
    std::size_t Written() const;

private:
    void Run();
    void Open();
    void WriteLine(const std::string& line);

    mutable std::mutex _mutex;
    std::condition_variable _wake;
    std::condition_variable _idle;
    std::deque<std::string> _queue;
    bool _stopping = false;
    bool _writing = false;
    std::size_t _written = 0;
    // Touched only by the writer thread.
    RotatingLineFile _file;
    bool _openFailed = false;
    bool _writeFailed = false;
    std::thread _thread;  // last: it starts once everything above exists
};

}  // namespace purrlens
