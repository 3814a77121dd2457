#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/behaviour.hpp"
#include "privacy/privacy_command_target.hpp"

namespace OrvaneAds::Scripts::Interfaces {
class IAdsService;
}
namespace OrvaneRemote {
class IRemote;
}

namespace purrlens {

// The policy as the settings panel shows it, with a denial that withdraws the acceptance and then
// quits or reloads the main menu.
class PrivacyPolicyLookWindow final : public Behaviour, public PrivacyCommandTarget {
public:
    enum class AppBehaviour : std::int32_t { Quit = 0, Reload = 1 };

    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void Awake() override;
    // The back key closes the window, which lies over the screen that opened it; the screen below
    // does not see that press.
    void Update() override;
    bool RunCommand(std::string_view command) override;

    void DeniedPolicy();
    void CheckConnection();
    // Closes the window (our settings panel opens a copy of it).
    void Close();

    bool IsPoliticsLoaded() const { return _isPoliticsLoaded; }

    GameObject* PolicyContainer = nullptr;
    GameObject* PolicyText = nullptr;
    GameObject* PolicyEnterText = nullptr;
    AppBehaviour AppBehaviourAfterDenied = AppBehaviour::Quit;
    bool toogleValue = false;
    bool TestOffOnCompile = true;
    int CurrentUrl = 0;

private:
    void SetInterfaceToCurrentState();
    void LoadPolicyText();
    Routine LoadingPolicy();
    void SetStatus(std::string_view key);

    std::string _policyTextReceived;
    bool _isPoliticsLoaded = false;
    bool _isPoliticsLoading = false;
    OrvaneRemote::IRemote* _remote = nullptr;
    OrvaneAds::Scripts::Interfaces::IAdsService* _adsService = nullptr;
};

}  // namespace purrlens
