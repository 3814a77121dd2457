/*
 * Shows the policy for reading and lets the player withdraw consent. Awake puts in the built-in
 * text, shows the loading state and starts a routine, which a frame later marks the policy loaded,
 * reveals it and replaces the text with the remote one if there is one. The two flags are the only
 * state behind the display, so they are changed before each SetInterfaceToCurrentState call.
 * Closing, by command or by the back key, destroys the object, while a denial deletes the stored
 * acceptance and then quits or loads the main scene.
 */
#include "privacy/privacy_policy_look_window.hpp"

#include <utility>

#include "engine/container.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "localisation/privacy_localizator.hpp"
#include "privacy/consent_keys.hpp"
#include "privacy/plain_text.hpp"
#include "privacy/remote_policy_text.hpp"
#include "services/interfaces/i_ads_service.hpp"
#include "services/interfaces/i_remote.hpp"

namespace purrlens {
namespace {

// "Quit" or "Reload"; anything else is the enumeration's default, Quit.
PrivacyPolicyLookWindow::AppBehaviour ReadAppBehaviour(const SceneFields& fields) {
    using AppBehaviour = PrivacyPolicyLookWindow::AppBehaviour;
    // A field the scene leaves out reads as "Quit" and so gives no warning. The match is exact:
    // "reload" in lower case warns and quits.
    const std::string name = fields.String("AppBehaviourAfterDenied", "Quit");
    if (name == "Reload") return AppBehaviour::Reload;
    if (name != "Quit")
        Log::Warning("PrivacyPolicyLookWindow: AppBehaviourAfterDenied \"" + name +
                     "\" is not Quit or Reload; using Quit");
    return AppBehaviour::Quit;
}

}  // namespace

void PrivacyPolicyLookWindow::Configure(const SceneFields& fields) {
    PolicyContainer = fields.Object("PolicyContainer");
    PolicyText = fields.Object("PolicyText");
    PolicyEnterText = fields.Object("PolicyEnterText");
    AppBehaviourAfterDenied = ReadAppBehaviour(fields);
    toogleValue = fields.Bool("toogleValue");
    TestOffOnCompile = fields.Bool("TestOffOnCompile", true);
    CurrentUrl = fields.Int("CurrentUrl");

    const std::pair<const char*, GameObject*> required[] = {{"PolicyContainer", PolicyContainer},
                                                            {"PolicyText", PolicyText},
                                                            {"PolicyEnterText", PolicyEnterText}};
    for (const auto& [name, object] : required)
        if (!object)
            Log::Error("PrivacyPolicyLookWindow: the scene sets no \"" + std::string(name) +
                       "\"; it is left out");
    // Clears a label that has no text component, so later code can write through any non-null
    // label after checking just the object.
    for (auto* label : {&PolicyEnterText, &PolicyText})
        if (*label && !(*label)->text) {
            Log::Error("PrivacyPolicyLookWindow: " + (*label)->Path() + " has no text label; it is left out");
            *label = nullptr;
        }
}

void PrivacyPolicyLookWindow::Construct(Container& container) {
    _remote = &container.Resolve<OrvaneRemote::IRemote>();
    _adsService = &container.Resolve<OrvaneAds::Scripts::Interfaces::IAdsService>();
}

void PrivacyPolicyLookWindow::Awake() {
    if (PolicyText) PolicyText->text->text = PrivacyLocalizator::BuiltInPolicy(platform());
    _isPoliticsLoading = true;
    SetInterfaceToCurrentState();
    LoadPolicyText();
}

void PrivacyPolicyLookWindow::Update() {
    if (!input().BackDown()) return;
    input().Consume();
    Close();
}

bool PrivacyPolicyLookWindow::RunCommand(std::string_view command) {
    if (command == "DeniedPolicy") {
        DeniedPolicy();
    } else if (command == "CheckConnection") {
        CheckConnection();
    } else if (command == "Close") {
        Close();
    } else {
        return false;
    }
    return true;
}

void PrivacyPolicyLookWindow::SetStatus(std::string_view key) {
    if (!PolicyEnterText) return;
    // The loaded state hides this label, so it has to be switched on again before a status can be
    // seen.
    PolicyEnterText->SetActive(true);
    PolicyEnterText->text->text = PlainText::FromTable(PrivacyLocalizator::GetTextValue(key, platform()));
}

void PrivacyPolicyLookWindow::SetInterfaceToCurrentState() {
    if (_isPoliticsLoaded) {
        if (PolicyEnterText) PolicyEnterText->SetActive(false);
        if (PolicyContainer) PolicyContainer->SetActive(true);
    } else {
        SetStatus("PrivacyPolicy.LostIntenetConnection");
        if (PolicyContainer) PolicyContainer->SetActive(false);
    }
    // Runs after the first choice and overrides it. On opening, loaded is false and loading is
    // true: the lost connection text is written first, then replaced by the loading text within
    // the same call.
    if (_isPoliticsLoading) {
        SetStatus("PrivacyPolicy.Loading");
        if (PolicyContainer) PolicyContainer->SetActive(false);
    }
}

void PrivacyPolicyLookWindow::LoadPolicyText() {
    StartRoutine(LoadingPolicy());
}

Routine PrivacyPolicyLookWindow::LoadingPolicy() {
    co_await NextFrame{};
    // Both flags change before the redraw, which would otherwise show the loading text again. The
    // fetch follows, so the container is already shown with the built-in policy when the remote
    // text replaces it.
    _isPoliticsLoaded = true;
    _isPoliticsLoading = false;
    SetInterfaceToCurrentState();
    if (auto text = RemotePolicyText::Fetch(*_remote); text && PolicyText)
        PolicyText->text->text = std::move(*text);
}

void PrivacyPolicyLookWindow::CheckConnection() {
    // A loaded policy stays on show; without this check a repeated call would hide it behind the
    // loading text and fetch again.
    if (_isPoliticsLoaded) return;
    _isPoliticsLoading = true;
    SetInterfaceToCurrentState();
    LoadPolicyText();
}

void PrivacyPolicyLookWindow::DeniedPolicy() {
    // Comes before the branch because both ways out need the acceptance gone: after a reload or at
    // the next start it is no longer stored.
    store().DeleteKey(ConsentKeys::kAppear);
    if (AppBehaviourAfterDenied == AppBehaviour::Reload) {
        // The banner is hidden before the main scene loads, and only when ads are enabled and a
        // banner exists; the quit path leaves it alone.
        if (_adsService->AdsEnabled())
            if (auto* banner = _adsService->Banner()) banner->HideBanner();
        engine().LoadScene("main");
    } else {
        platform().Quit();
    }
}

void PrivacyPolicyLookWindow::Close() {
    engine().Destroy(gameObject());
}

}  // namespace purrlens
