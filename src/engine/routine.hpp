#pragma once

#if __has_include(<coroutine>)
#include <coroutine>
#else
// The browser build's libc++ (emscripten 3.1.6) has only the pre-standard header; clang 14 accepts
// its types for C++20 coroutines.
#include <experimental/coroutine>
#endif
#include <functional>
#include <utility>

namespace purrlens {

namespace coro {
#if __has_include(<coroutine>)
using std::coroutine_handle;
using std::suspend_always;
#else
using std::experimental::coroutine_handle;
using std::experimental::suspend_always;
#endif
}  // namespace coro

// A timed routine: a C++20 coroutine run by the Scheduler across frames. Inside one:
//   co_await WaitSeconds{3};   // game time
//   co_await NextFrame{};
//   WaitUntil loaded{[op] { return op->isDone; }};
//   co_await loaded;
// Give a WaitUntil a name when its condition owns anything: GCC 12 destroys the temporaries of a
// co_await expression twice when the routine is cancelled while it waits there.
class Routine final {
public:
    struct promise_type;
    using Handle = coro::coroutine_handle<promise_type>;

    enum class Wait { None, Seconds, Frame, Until };

    struct promise_type {
        Wait wait = Wait::None;
        double seconds = 0;
        std::function<bool()> until;

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        coro::suspend_always initial_suspend() noexcept { return {}; }
        coro::suspend_always final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Screens raise no errors; one that escapes a routine is logged and ends the routine.
        void unhandled_exception() noexcept;
    };

    Routine() = default;
    explicit Routine(Handle h) : _handle(h) {}
    Routine(Routine&& other) noexcept : _handle(std::exchange(other._handle, {})) {}
    Routine& operator=(Routine&& other) noexcept {
        if (this != &other) {
            Reset();
            _handle = std::exchange(other._handle, {});
        }
        return *this;
    }
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(_handle); }
    bool Done() const { return !_handle || _handle.done(); }
    promise_type& Promise() const { return _handle.promise(); }
    void Resume() {
        if (_handle && !_handle.done()) _handle.resume();
    }

private:
    void Reset() {
        if (_handle) _handle.destroy();
        _handle = {};
    }
    Handle _handle;
};

struct WaitSeconds {
    double seconds;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept {
        h.promise().wait = Routine::Wait::Seconds;
        h.promise().seconds = seconds;
    }
    void await_resume() const noexcept {}
};

struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = Routine::Wait::Frame; }
    void await_resume() const noexcept {}
};

struct WaitUntil {
    std::function<bool()> condition;
    bool await_ready() const { return condition(); }
    void await_suspend(Routine::Handle h) {
        h.promise().wait = Routine::Wait::Until;
        h.promise().until = std::move(condition);
    }
    void await_resume() const noexcept {}
};

}  // namespace purrlens
