/*
 * Copies pictures into a folder on one background thread, in the order they were submitted. Submit
 * queues a job and wakes Run, which copies it through Copy and CopyAsUserFile, then leaves a
 * Result for TakeResults to collect. One mutex guards the queue, the results and the busy and stop
 * flags, and it is released while a file is being copied.
 */
#include "platform/sdl/share_worker.hpp"

#include <cerrno>
#include <fstream>

#include "platform/sdl/pictures_folder.hpp"

namespace purrlens {
namespace {

// The copy is the player's own picture in their own folder: it gets the ordinary mode a new file
// of theirs gets (0666 less the umask), not the private one of the data folder's original.
std::error_code CopyAsUserFile(const std::filesystem::path& source,
                               const std::filesystem::path& destination) {
    errno = 0;
    std::ifstream in(source, std::ios::binary);
    std::ofstream out;
    if (in) out.open(destination, std::ios::binary);
    // Streaming an empty buffer inserts nothing and sets failbit on out, so an empty source skips
    // this step and still counts as copied.
    if (out && in.peek() != std::ifstream::traits_type::eof()) out << in.rdbuf();
    if (out.is_open()) out.close();
    if (in && out) return {};
    const std::error_code failed(errno != 0 ? errno : EIO, std::generic_category());
    std::error_code ignored;
    // When the source did not open, no destination was created, so there is nothing to remove.
    if (in) std::filesystem::remove(destination, ignored);
    return failed;
}

}  // namespace

// _thread is the last member declared, so the mutex, conditions and queues exist before Run
// touches them.
ShareWorker::ShareWorker() : _thread([this] { Run(); }) {}

ShareWorker::~ShareWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ShareWorker::Submit(std::filesystem::path source, std::filesystem::path folder,
                         std::filesystem::path name) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(source), std::move(folder), std::move(name)});
    }
    _wake.notify_one();
}

std::vector<ShareWorker::Result> ShareWorker::TakeResults() {
    std::lock_guard lock(_mutex);
    return std::exchange(_results, {});
}

void ShareWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    // A job leaves _jobs before it is copied, so an empty queue alone does not mean idle.
    _idle.wait(lock, [this] { return _jobs.empty() && !_busy; });
}

void ShareWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _stop || !_jobs.empty(); });
        if (_jobs.empty()) return;  // stopping with nothing left
        Job job = std::move(_jobs.front());
        _jobs.pop_front();
        _busy = true;
        lock.unlock();
        Result result = Copy(job);
        lock.lock();
        // Stored under the same lock that clears _busy, so a caller back from WaitIdle finds the
        // last result already there.
        _results.push_back(std::move(result));
        _busy = false;
        if (_jobs.empty()) _idle.notify_all();
    }
}

ShareWorker::Result ShareWorker::Copy(const Job& job) {
    Result result{job.source, {}, {}};
    std::error_code ec;
    if (!std::filesystem::is_regular_file(job.source, ec)) {
        result.error = "the picture " + job.source.string() + " does not exist";
        return result;
    }
    if (job.folder.empty()) {
        result.error = "no pictures folder is known (HOME is not set)";
        return result;
    }
    std::filesystem::create_directories(job.folder, ec);
    if (ec) {
        result.error = "cannot create " + job.folder.string() + ": " + ec.message();
        return result;
    }
    const auto destination = PicturesFolder::FreeName(job.folder, job.name.empty() ? job.source : job.name);
    ec = CopyAsUserFile(job.source, destination);
    if (ec) {
        result.error = "cannot copy to " + destination.string() + ": " + ec.message();
        return result;
    }
    result.destination = destination;
    return result;
}

}  // namespace purrlens
