#pragma once

#include <memory>

#include "services/interfaces/remote_task.hpp"

namespace OrvaneRemote {

// The producing side of a RemoteTask: the service keeps the source and completes it.
class RemoteTaskSource final {
public:
    RemoteTaskSource() : _state(std::make_shared<RemoteTask::State>()) {}

    RemoteTask Task() const { return RemoteTask(_state); }
    // Completes the task and runs its continuations in the order attached; later calls do nothing.
    void SetCompleted();

private:
    std::shared_ptr<RemoteTask::State> _state;
};

}  // namespace OrvaneRemote
