/*
 * Moves lines from callers to disk through a queue guarded by one mutex. Append queues a line and
 * wakes the thread, which takes the whole queue as a batch, writes it with the mutex released and
 * then wakes anyone in WaitIdle. File errors do not reach the callers: they become log warnings,
 * and the lines concerned are dropped.
 */
#include "services/analytics/sdk/event_log_writer.hpp"

#include "engine/log.hpp"
#include "io/private_files.hpp"

namespace purrlens {

EventLogWriter::EventLogWriter(std::filesystem::path file, RotatingLineFile::Bound bound)
    : _file(std::move(file), bound), _thread([this] { Run(); }) {}

EventLogWriter::~EventLogWriter() {
    {
        std::lock_guard lock(_mutex);
        // Set under the mutex, so the thread cannot test its wait condition just before the change
        // and then sleep through the wake-up.
        _stopping = true;
    }
    _wake.notify_one();
    _thread.join();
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
    // An empty queue is not enough: Run empties it before writing, so _writing covers the batch
    // still on its way to the file.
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
        // The file is opened with the first batch; after one failure it is not tried again, and
        // later lines are dropped.
        if (!_file.IsOpen() && !_openFailed) Open();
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
    std::error_code failed = CreatePrivateFolder(_file.path().parent_path());
    if (!failed) failed = _file.Open();
    if (failed) {
        _openFailed = true;
        Log::Warning("analytics: cannot open " + _file.path().string() + " (" + failed.message() +
                     "); its events are dropped");
    } else if (_file.TornBytesCut() > 0) {
        Log::Warning("analytics: " + _file.path().filename().string() + " ended in a torn line; " +
                     std::to_string(_file.TornBytesCut()) + " bytes cut");
    }
}

void EventLogWriter::WriteLine(const std::string& line) {
    if (!_file.IsOpen()) return;
    const auto failed = _file.Append(line);
    if (failed && !_writeFailed && _file.LowOnSpace())
        Log::Warning("analytics: " + _file.path().filename().string() + " pauses while its disk has under " +
                     std::to_string(RotatingLineFile::kStoreReserve >> 20) +
                     " MiB free, which is kept for saving progress; events are dropped until there is room");
    else if (failed && !_writeFailed)
        Log::Warning("analytics: writing " + _file.path().filename().string() + " failed (" +
                     failed.message() + "); the event is dropped");
    // Keeps a run of failures to one warning: fail, fail, success, fail logs twice, because the
    // success resets the flag.
    _writeFailed = static_cast<bool>(failed);
}

}  // namespace purrlens
