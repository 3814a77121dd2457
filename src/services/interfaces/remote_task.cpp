#include "services/interfaces/remote_task.hpp"

namespace OrvaneRemote {

RemoteTask RemoteTask::Completed() {
    auto state = std::make_shared<State>();
    state->completed = true;
    return RemoteTask(std::move(state));
}

void RemoteTask::ContinueWith(std::function<void()> continuation) const {
    if (!continuation) return;
    if (!_state || _state->completed) {
        continuation();
        return;
    }
    _state->continuations.push_back(std::move(continuation));
}

}  // namespace OrvaneRemote
