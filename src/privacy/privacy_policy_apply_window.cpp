/*
 * Runs the consent prompt as a small state machine: two flags say whether the policy is loading or
 * loaded, and SetInterfaceToCurrentState turns them into visible objects, a status line and button
 * states. Awake puts in the built-in policy and starts a routine, which one frame later marks the
 * policy loaded, redraws and swaps in the remote text if there is one. Controls reach the public
 * operations by name through RunCommand. Accepting and declining each store a 1 under their own
 * key, then share Answered, which hides the window. Construct must run before the routine resumes
 * or ApplyPolicy is called, as both dereference its services.
 */
#include "privacy/privacy_policy_apply_window.hpp"

#include <utility>

#include "engine/container.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "localisation/privacy_localizator.hpp"
#include "privacy/consent_keys.hpp"
#include "privacy/control_state.hpp"
#include "privacy/plain_text.hpp"
#include "privacy/remote_policy_text.hpp"
#include "services/interfaces/i_ads_service.hpp"
#include "services/interfaces/i_remote.hpp"

namespace purrlens {
namespace {

// Accepts null, because Configure leaves an object the scene does not set as null and carries on.
void SetShown(GameObject* object, bool shown) {
    if (object) object->SetActive(shown);
}

}  // namespace

void PrivacyPolicyApplyWindow::Configure(const SceneFields& fields) {
    Apply = fields.Object("Apply");
    Policy = fields.Object("Policy");
    Check = fields.Object("Check");
    Window = fields.Object("Window");
    Content = fields.Object("Content");
    PolicyEnterText = fields.Object("PolicyEnterText");
    PolicyText = fields.Object("PolicyText");
    PolicyEnterTextButton = fields.Object("PolicyEnterTextButton");
    ApplyButton = fields.Object("ApplyButton");
    EnableWindowScaling = fields.Bool("EnableWindowScaling");
    ChangedSizeH = fields.Float("ChangedSizeH");
    WindowY = fields.Float("WindowY");
    Test = fields.Bool("Test");
    TestOffOnCompile = fields.Bool("TestOffOnCompile", true);
    LoadNextSceneOn = fields.Bool("LoadNextSceneOn");
    NextScene = fields.String("NextScene");
    CurrentUrl = fields.Int("CurrentUrl");
    CheckBox = fields.Object("CheckBox");

    // A missing entry is logged and stays null, so the window still opens without it. Window,
    // Content and CheckBox are not in the list and may be unset without a log line.
    const std::pair<const char*, GameObject*> required[] = {{"Apply", Apply},
                                                            {"Policy", Policy},
                                                            {"Check", Check},
                                                            {"PolicyEnterText", PolicyEnterText},
                                                            {"PolicyText", PolicyText},
                                                            {"PolicyEnterTextButton", PolicyEnterTextButton},
                                                            {"ApplyButton", ApplyButton}};
    for (const auto& [name, object] : required)
        if (!object)
            Log::Error("PrivacyPolicyApplyWindow: the scene sets no \"" + std::string(name) +
                       "\"; it is left out");
    // Walks pointers to the members so that it can clear them. From here on a non-null label has a
    // text component, which is why Awake, SetStatus and FetchPolicyText check only the object
    // before they write through it.
    for (auto* label : {&PolicyEnterText, &PolicyText})
        if (*label && !(*label)->text) {
            Log::Error("PrivacyPolicyApplyWindow: " + (*label)->Path() +
                       " has no text label; it is left out");
            *label = nullptr;
        }
}

void PrivacyPolicyApplyWindow::Construct(Container& container) {
    _adsService = &container.Resolve<OrvaneAds::Scripts::Interfaces::IAdsService>();
    _remote = &container.Resolve<OrvaneRemote::IRemote>();
}

void PrivacyPolicyApplyWindow::Awake() {
    // Goes in before any fetch, so the label already holds a policy if the remote side supplies
    // none.
    if (PolicyText) PolicyText->text->text = PrivacyLocalizator::BuiltInPolicy(platform());
    ConsentKeys::ReportBadValues(store());
    // With an answer stored and LoadNextSceneOn set, no loading starts: both flags stay false and
    // no routine runs, even when NextScene is empty and no scene is loaded.
    if (LoadNextSceneOn && ConsentKeys::Answered(store())) {
        if (!NextScene.empty()) engine().LoadScene(NextScene);
        return;
    }
    _isPoliticsLoading = true;
    SetInterfaceToCurrentState();
    LoadPolicyText();
    // OnEnable reads Test to decide whether a stored answer hides the window, so once this has
    // cleared it, a later enable hides an answered window.
    if (TestOffOnCompile) Test = false;
}

void PrivacyPolicyApplyWindow::OnEnable() {
    if (!Test && ConsentKeys::Answered(store())) gameObject().SetActive(false);
    // The flag and the check box are set together because CheckBoxChanged flips the flag and never
    // reads the box; if they started out different they would stay opposite.
    _toggleValue = true;
    ControlState::SetInteractable(ApplyButton, true);
    if (CheckBox && CheckBox->toggle) CheckBox->toggle->isOn = true;
}

// The result tells only whether the name is known. CheckConnection, for one, gives true even when
// the policy is already loaded and nothing is done.
bool PrivacyPolicyApplyWindow::RunCommand(std::string_view command) {
    if (command == "ApplyPolicy") {
        ApplyPolicy();
    } else if (command == "CancelPolicy") {
        CancelPolicy();
    } else if (command == "CheckConnection") {
        CheckConnection();
    } else if (command == "CheckBoxChanged") {
        CheckBoxChanged();
    } else if (command == "ChangeWindowSize") {
        ChangeWindowSize();
    } else {
        return false;
    }
    return true;
}

void PrivacyPolicyApplyWindow::SetStatus(std::string_view key) {
    if (PolicyEnterText)
        PolicyEnterText->text->text = PlainText::FromTable(PrivacyLocalizator::GetTextValue(key, platform()));
}

void PrivacyPolicyApplyWindow::SetInterfaceToCurrentState() {
    // Loading is tested first, so it wins over the loaded flag; with both flags false the lost
    // connection state shows. Apply and Check are opposites in all three states.
    if (_isPoliticsLoading) {
        SetStatus("PrivacyPolicy.Loading");
        ControlState::SetInteractable(PolicyEnterTextButton, false);
        ControlState::SetInteractable(ApplyButton, false);
        SetShown(Apply, false);
        SetShown(Check, true);
        SetShown(Policy, false);
    } else if (_isPoliticsLoaded) {
        SetStatus("PrivacyPolicy.PolicyText");
        ControlState::SetInteractable(PolicyEnterTextButton, true);
        // Accept follows the check box; after a reload from the connection check it would
        // otherwise stay disabled with the box ticked.
        ControlState::SetInteractable(ApplyButton, _toggleValue);
        SetShown(Apply, true);
        SetShown(Check, false);
        SetShown(Policy, true);
    } else {
        SetStatus("PrivacyPolicy.LostIntenetConnection");
        ControlState::SetInteractable(PolicyEnterTextButton, false);
        ControlState::SetInteractable(ApplyButton, false);
        SetShown(Apply, false);
        SetShown(Check, true);
        SetShown(Policy, false);
    }
}

void PrivacyPolicyApplyWindow::LoadPolicyText() {
    Log::Debug("PrivacyPolicyApplyWindow: loading the policy text");
    StartRoutine(LoadingPolicy());
}

Routine PrivacyPolicyApplyWindow::LoadingPolicy() {
    // Leaves the loading state up until the next frame. The flags must change before the redraw,
    // which reads them, and the fetch comes last, so the prompt is set up whether or not a remote
    // text arrives.
    co_await NextFrame{};
    _isPoliticsLoaded = true;
    _isPoliticsLoading = false;
    SetInterfaceToCurrentState();
    FetchPolicyText();
}

void PrivacyPolicyApplyWindow::FetchPolicyText() {
    // An empty result leaves the built-in policy in the label; without a label the fetched text is
    // dropped.
    if (auto text = RemotePolicyText::Fetch(*_remote); text && PolicyText)
        PolicyText->text->text = std::move(*text);
}

void PrivacyPolicyApplyWindow::CheckConnection() {
    // Once loaded, a repeated check neither returns to the loading state nor fetches again.
    if (_isPoliticsLoaded) return;
    _isPoliticsLoading = true;
    SetInterfaceToCurrentState();
    LoadPolicyText();
}

void PrivacyPolicyApplyWindow::CheckBoxChanged() {
    // The button gets the new value before the flag takes it: with the box ticked the flag is
    // true, so the button is disabled and the flag becomes false; the next tap reverses both.
    ControlState::SetInteractable(ApplyButton, !_toggleValue);
    _toggleValue = !_toggleValue;
}

void PrivacyPolicyApplyWindow::ApplyPolicy() {
    // Stored before the scene change in Answered, so the next scene finds the answer in place.
    store().SetInt(PrefsKeyAppear, 1);
    if (auto* banner = _adsService->Banner())
        banner->ShowBanner();
    else
        Log::Info(
            "PrivacyPolicyApplyWindow: the ads service has no banner yet; the splash shows it when ready");
    Answered();
}

void PrivacyPolicyApplyWindow::CancelPolicy() {
    store().SetInt(PrefsKeyCancel, 1);
    Answered();
}

void PrivacyPolicyApplyWindow::Answered() {
    gameObject().SetActive(false);
    // Without LoadNextSceneOn or a scene name, the answer only hides the window and the current
    // scene carries on.
    if (LoadNextSceneOn && !NextScene.empty()) engine().LoadScene(NextScene);
}

void PrivacyPolicyApplyWindow::ChangeWindowSize() {
    // Our rectangles are always placed from their parent's centre, which is the anchoring asked for.
    if (!EnableWindowScaling || !Window) return;
    // Only the height and the vertical position change; the width and x stay as the scene set
    // them.
    Window->rect.size.y = ChangedSizeH;
    Window->rect.position.y = WindowY;
}

bool PrivacyPolicyApplyWindow::GetNonPersonilized(const SettingsStore& store) {
    const bool declined = ConsentKeys::Declined(store);
    Log::Info(std::string("GetNonPersonilized ") + (declined ? "True" : "False"));
    return declined;
}

}  // namespace purrlens
