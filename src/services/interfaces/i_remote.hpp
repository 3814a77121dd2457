#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/interfaces/placement_type.hpp"
#include "services/interfaces/remote_task.hpp"

namespace OrvaneRemote {

class IRemote {
public:
    virtual ~IRemote() = default;

    // Fetches and activates the remote values; callers wait for OnFetch rather than the task.
    virtual RemoteTask Initialize() = 0;
    virtual Scripts::Data::PlacementType GetPlacementType() = 0;
    virtual std::string GetPrivacyText() = 0;
    // Event OnFetch: raised when fetched values are active.
    virtual void AddOnFetch(const purrlens::Delegate<>& callback) = 0;
    virtual void RemoveOnFetch(const purrlens::Delegate<>& callback) = 0;
    virtual bool ShouldEnableFeatureTest() = 0;
    virtual bool ShouldEnableFeatureTest2() = 0;

protected:
    IRemote() = default;
    IRemote(const IRemote&) = default;
    IRemote& operator=(const IRemote&) = default;
};

}  // namespace OrvaneRemote
