#pragma once

#include "services/interfaces/i_remote.hpp"

namespace OrvaneRemote {

// IRemote without the remote service: fetched at once, everything at its default.
class RemoteDummy final : public IRemote {
public:
    RemoteTask Initialize() override;
    Scripts::Data::PlacementType GetPlacementType() override {
        return Scripts::Data::PlacementType::default_;
    }
    std::string GetPrivacyText() override { return {}; }
    void AddOnFetch(const purrlens::Delegate<>& callback) override { _onFetch.Add(callback); }
    void RemoveOnFetch(const purrlens::Delegate<>& callback) override { _onFetch.Remove(callback); }
    bool ShouldEnableFeatureTest() override { return true; }
    bool ShouldEnableFeatureTest2() override { return true; }

private:
    purrlens::Multicast<> _onFetch;
};

}  // namespace OrvaneRemote
