#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/routine.hpp"

namespace OrvaneRemote {

// The awaitable result of IRemote::Initialize: completes once, on the frame loop. A routine can
// `co_await task;`, other code can ask IsCompleted() or attach a continuation.
class RemoteTask final {
public:
    struct State {
        bool completed = false;
        std::vector<std::function<void()>> continuations;
    };

    // A task that is already complete.
    static RemoteTask Completed();

    explicit RemoteTask(std::shared_ptr<State> state) : _state(std::move(state)) {}

    bool IsCompleted() const { return _state && _state->completed; }
    // Runs at once when the task is complete, otherwise when it completes.
    void ContinueWith(std::function<void()> continuation) const;

    bool await_ready() const { return IsCompleted(); }
    void await_suspend(purrlens::Routine::Handle handle) const {
        auto state = _state;
        handle.promise().wait = purrlens::Routine::Wait::Until;
        handle.promise().until = [state] { return state && state->completed; };
    }
    void await_resume() const noexcept {}

private:
    std::shared_ptr<State> _state;
};

}  // namespace OrvaneRemote
