#pragma once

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

class SettingsStore;

// The consent window a player answers before playing. It shows on every start until accepted or
// declined; accepting shows the banner at once. While the policy loads it shows a status line and
// the connection check, then the consent prompt, the policy and the accept group.
class PrivacyPolicyApplyWindow final : public Behaviour, public PrivacyCommandTarget {
public:
    static constexpr std::string_view PrefsKeyAppear = "PrivacyPolicyApplyWindow.Appear";
    static constexpr std::string_view PrefsKeyCancel = "PrivacyPolicyApplyWindow.Cancel";

    void Configure(const SceneFields& fields) override;
    void Construct(Container& container) override;
    void Awake() override;
    void OnEnable() override;
    bool RunCommand(std::string_view command) override;

    void ApplyPolicy();
    void CancelPolicy();
    void CheckConnection();
    void CheckBoxChanged();
    void ChangeWindowSize();
    // True when the player declined; not used by the game.
    static bool GetNonPersonilized(const SettingsStore& store);

    bool IsPoliticsLoaded() const { return _isPoliticsLoaded; }
    bool IsPoliticsLoading() const { return _isPoliticsLoading; }
    bool ToggleValue() const { return _toggleValue; }

    GameObject* Apply = nullptr;
    GameObject* Policy = nullptr;
    GameObject* Check = nullptr;
    GameObject* Window = nullptr;
    GameObject* Content = nullptr;
    GameObject* PolicyEnterText = nullptr;
    GameObject* PolicyText = nullptr;
    GameObject* PolicyEnterTextButton = nullptr;
    GameObject* ApplyButton = nullptr;
    bool EnableWindowScaling = false;
    float ChangedSizeH = 0;
    float WindowY = 0;
    bool Test = false;
    bool TestOffOnCompile = true;
    bool LoadNextSceneOn = false;
    std::string NextScene;
    int CurrentUrl = 0;
    // The consent check box, ticked whenever the window opens so that it agrees with _toggleValue.
    GameObject* CheckBox = nullptr;

private:
    void SetInterfaceToCurrentState();
    void LoadPolicyText();
    Routine LoadingPolicy();
    void FetchPolicyText();
    void SetStatus(std::string_view key);
    void Answered();

    std::string _policyTextReceived;
    bool _isPoliticsLoaded = false;
    bool _isPoliticsLoading = false;
    bool _toggleValue = false;
    OrvaneRemote::IRemote* _remote = nullptr;
    OrvaneAds::Scripts::Interfaces::IAdsService* _adsService = nullptr;
};

}  // namespace purrlens
