#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace purrlens {

// Pictures handed over by one thread and worked on by a thread of its own, newest first: a picture
// handed over while the worker is busy replaces the one still waiting, so the work never falls
// behind the camera, and the handing thread never waits for it.
class PictureWorker final {
public:
    struct Picture {
        std::vector<std::uint8_t> bytes;
        int width = 0, height = 0;
        std::uint64_t sequence = 0;  // counts the pictures handed over, from 1
    };
    using Work = std::function<void(const Picture&)>;

    explicit PictureWorker(Work work);
    // Finishes the picture being worked on; one still waiting is dropped.
    ~PictureWorker();
    PictureWorker(const PictureWorker&) = delete;
    PictureWorker& operator=(const PictureWorker&) = delete;

    // The picture to fill next, sized for `width` x `height` pixels of `bytesPerPixel`. Only the
    // handing thread touches it, until Submit.
    Picture& Next(int width, int height, int bytesPerPixel);
    void Submit();
    // Forgets a picture not started yet and waits for the one being worked on: afterwards no work
    // runs until the next Submit.
    void Settle();
    // Waits until every picture handed over is worked on or replaced.
    void WaitIdle();

private:
    void Run();

    Work _work;
    std::mutex _mutex;
    std::condition_variable _wake, _idle;
    Picture _filling, _waiting, _working;
    std::uint64_t _submitted = 0;
    bool _hasWaiting = false, _busy = false, _quit = false;
    std::thread _thread;  // last: it starts once the rest is ready
};

}  // namespace purrlens
