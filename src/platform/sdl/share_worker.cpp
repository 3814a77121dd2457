#include "platform/sdl/share_worker.hpp"

#include "platform/sdl/pictures_folder.hpp"

namespace purrlens {

ShareWorker::ShareWorker() : _thread([this] { Run(); }) {}

ShareWorker::~ShareWorker() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    _wake.notify_all();
    _thread.join();
}

void ShareWorker::Submit(std::filesystem::path source, std::filesystem::path folder) {
    {
        std::lock_guard lock(_mutex);
        _jobs.push_back({std::move(source), std::move(folder)});
    }
    _wake.notify_one();
}

std::vector<ShareWorker::Result> ShareWorker::TakeResults() {
    std::lock_guard lock(_mutex);
    return std::exchange(_results, {});
}

void ShareWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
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
    const auto destination = PicturesFolder::FreeName(job.folder, job.source);
    std::filesystem::copy_file(job.source, destination, std::filesystem::copy_options::none, ec);
    if (ec) {
        result.error = "cannot copy to " + destination.string() + ": " + ec.message();
        return result;
    }
    result.destination = destination;
    return result;
}

}  // namespace purrlens
