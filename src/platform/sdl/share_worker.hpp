#pragma once

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace purrlens {

// Copies shared pictures into the pictures folder off the frame loop. The frame loop submits and
// later takes the outcomes; jobs still queued when it is destroyed are finished first.
class ShareWorker final {
public:
    struct Result {
        std::filesystem::path source;
        std::filesystem::path destination;  // where the copy went; empty on failure
        std::string error;
    };

    ShareWorker();
    ~ShareWorker();
    ShareWorker(const ShareWorker&) = delete;
    ShareWorker& operator=(const ShareWorker&) = delete;

    // `folder` empty means no pictures folder is known: the job fails with a message. The copy is
    // named `name` (the source's name when empty), or a free variant of it when that is taken.
    void Submit(std::filesystem::path source, std::filesystem::path folder, std::filesystem::path name = {});
    std::vector<Result> TakeResults();
    // Blocks until every submitted job is done (tests and shutdown).
    void WaitIdle();

private:
    struct Job {
        std::filesystem::path source, folder, name;
    };
    void Run();
    static Result Copy(const Job& job);

    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    std::deque<Job> _jobs;
    std::vector<Result> _results;
    bool _busy = false;
    bool _stop = false;
    std::thread _thread;
};

}  // namespace purrlens
