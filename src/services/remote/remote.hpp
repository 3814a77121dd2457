#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/hook_list.hpp"
#include "engine/multicast.hpp"
#include "services/interfaces/i_remote.hpp"
#include "services/remote/remote_logger.hpp"
#include "services/remote/remote_settings.hpp"

namespace purrlens {
class Engine;
class GameObject;
class RemoteConfigClient;
}  // namespace purrlens

namespace OrvaneRemote {

class IRemoteSwitcher;

// The remote-configuration service: registers two defaults, fetches and activates once per
// Initialize, and answers the placement variant, the privacy text and the feature tests.
// Completions arrive on the frame loop through a frame hook of its own.
class Remote final : public IRemote {
public:
    static constexpr const char* RemoteSwitcherObjectName = "RemoteSwitcher";
    static constexpr const char* DefaultPrivacyText = "base";

    // Raises OrvaneRemoteException when the settings asset is missing.
    // waitForFetch: scripted runs wait for the fetch before the next frame (see RemoteConfigClient).
    explicit Remote(purrlens::Engine& engine, bool waitForFetch = false);
    ~Remote() override;

    RemoteTask Initialize() override;
    Scripts::Data::PlacementType GetPlacementType() override;
    std::string GetPrivacyText() override;
    void AddOnFetch(const purrlens::Delegate<>& callback) override { OnFetch.Add(callback); }
    void RemoveOnFetch(const purrlens::Delegate<>& callback) override { OnFetch.Remove(callback); }
    bool ShouldEnableFeatureTest() override;
    bool ShouldEnableFeatureTest2() override;

    // "AB_<project>_v<version with '.' as '_'>".
    static std::string PlacementKey(std::string_view project, std::string_view version);
    // A member name in any letter case (blanks around it ignored) or a member's decimal value;
    // anything else is `default`.
    static Scripts::Data::PlacementType ParsePlacementType(std::string_view text);

    const std::string& PlacementVariable() const { return _placementVariable; }
    const RemoteSettings& Settings() const { return _remoteSettings; }
    purrlens::RemoteConfigClient& Client() { return *_client; }

    purrlens::Multicast<> OnFetch;

private:
    void OnActivated();

    std::string _privacy;
    std::string _placementVariable;
    RemoteSettings _remoteSettings;
    std::unique_ptr<RemoteLogger> _remoteLogger;
    IRemoteSwitcher* _remoteSwitcher = nullptr;

    purrlens::Engine& _engine;
    std::unique_ptr<purrlens::RemoteConfigClient> _client;
    purrlens::HookHandle _pump;
};

}  // namespace OrvaneRemote
