/*
 * Passes pictures to a worker thread through three buffers that change places by swapping, so no
 * pixels are copied under the lock. Next and Submit fill and hand over, Run takes and works; the
 * mutex guards the flags and the swaps, while each thread uses its own buffer unlocked.
 */
#include "platform/camera/picture_worker.hpp"

#include <cstddef>
#include <utility>

namespace purrlens {

PictureWorker::PictureWorker(Work work) : _work(std::move(work)), _thread([this] { Run(); }) {}

PictureWorker::~PictureWorker() {
    {
        std::lock_guard lock(_mutex);
        // Set under the lock: otherwise Run could test the flags, miss the notification and sleep
        // on, and the join would never return.
        _quit = true;
    }
    _wake.notify_all();
    _thread.join();
}

PictureWorker::Picture& PictureWorker::Next(int width, int height, int bytesPerPixel) {
    _filling.width = width;
    _filling.height = height;
    _filling.bytes.resize(static_cast<std::size_t>(width) * height * bytesPerPixel);
    return _filling;
}

void PictureWorker::Submit() {
    {
        std::lock_guard lock(_mutex);
        _filling.sequence = ++_submitted;
        // The picture nobody took comes back as the buffer to fill next.
        std::swap(_filling, _waiting);
        _hasWaiting = true;
    }
    _wake.notify_one();
}

void PictureWorker::Settle() {
    std::unique_lock lock(_mutex);
    _hasWaiting = false;
    _idle.wait(lock, [this] { return !_busy; });
}

void PictureWorker::WaitIdle() {
    std::unique_lock lock(_mutex);
    _idle.wait(lock, [this] { return !_hasWaiting && !_busy; });
}

void PictureWorker::Run() {
    std::unique_lock lock(_mutex);
    for (;;) {
        _wake.wait(lock, [this] { return _quit || _hasWaiting; });
        if (_quit) break;
        std::swap(_working, _waiting);
        _hasWaiting = false;
        // Raised before the lock is released, so Settle and WaitIdle never mistake a picture in
        // work for an idle worker.
        _busy = true;
        lock.unlock();
        _work(_working);
        lock.lock();
        _busy = false;
        _idle.notify_all();
    }
    _busy = false;
    _idle.notify_all();
}

}  // namespace purrlens
