#include "services/interfaces/remote_task_source.hpp"

#include <utility>
#include <vector>

namespace OrvaneRemote {

void RemoteTaskSource::SetCompleted() {
    if (_state->completed) return;
    _state->completed = true;
    auto continuations = std::exchange(_state->continuations, {});
    for (auto& continuation : continuations) continuation();
}

}  // namespace OrvaneRemote
