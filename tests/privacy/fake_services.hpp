/*
 * Stands in for the remote service without a network: initialisation is complete as soon as it is
 * asked for, the policy text is a plain field, and reads of it are counted.
 */
#pragma once

#include <string>

#include "engine/multicast.hpp"
#include "services/interfaces/i_remote.hpp"

namespace purrlens::test {

class FakeRemote final : public OrvaneRemote::IRemote {
public:
    OrvaneRemote::RemoteTask Initialize() override { return OrvaneRemote::RemoteTask::Completed(); }
    OrvaneRemote::Scripts::Data::PlacementType GetPlacementType() override { return {}; }
    std::string GetPrivacyText() override {
        ++privacyReads;
        return privacyText;
    }
    // Callbacks are kept but nothing here invokes them, so no fetch arrives by itself.
    void AddOnFetch(const Delegate<>& callback) override { _onFetch.Add(callback); }
    void RemoveOnFetch(const Delegate<>& callback) override { _onFetch.Remove(callback); }
    bool ShouldEnableFeatureTest() override { return false; }
    bool ShouldEnableFeatureTest2() override { return false; }

    std::string privacyText = "base";
    int privacyReads = 0;

private:
    Multicast<> _onFetch;
};

}  // namespace purrlens::test
