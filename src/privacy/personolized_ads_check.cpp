#include "privacy/personolized_ads_check.hpp"

#include "engine/container.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "privacy/consent_keys.hpp"
#include "privacy/control_state.hpp"
#include "services/interfaces/i_ads_service.hpp"

namespace purrlens {

void PersonolizedAdsCheck::Configure(const SceneFields& fields) {
    CheckBox = fields.Object("CheckBox");
    if (CheckBox && !CheckBox->toggle) {
        Log::Error("PersonolizedAdsCheck: " + CheckBox->Path() + " is not a check box; it is left out");
        CheckBox = nullptr;
    }
}

void PersonolizedAdsCheck::Construct(Container& container) {
    _adsService = &container.Resolve<OrvaneAds::Scripts::Interfaces::IAdsService>();
}

void PersonolizedAdsCheck::OnEnable() {
    if (!CheckBox) return;
    CheckBox->toggle->isOn = ConsentKeys::NonPersonChoice(store()) == "0";
    StopRoutines();
    StartRoutine(KeepInteractable());
}

// Every frame while active: the box takes taps again whenever adverts are on.
Routine PersonolizedAdsCheck::KeepInteractable() {
    while (enabled && gameObject().activeInHierarchy()) {
        if (_adsService->AdsEnabled()) ControlState::SetInteractable(CheckBox, true);
        co_await NextFrame{};
    }
}

bool PersonolizedAdsCheck::OnTap() {
    Change();
    return true;
}

void PersonolizedAdsCheck::Change() {
    if (!CheckBox || !ControlState::IsInteractable(*CheckBox) || !_adsService->AdsEnabled()) return;
    CheckBox->toggle->isOn = !CheckBox->toggle->isOn;
    ControlState::SetInteractable(CheckBox, false);
    const bool nonPersonalized = ConsentKeys::NonPersonChoice(store()) == "0";
    store().SetString(NonPersonKey, nonPersonalized ? "1" : "0");
    // The service keeps its own copy of the choice; both say the same, and every advert request
    // reads them when it is made.
    _adsService->SetNonPersonalized(nonPersonalized);
    if (auto* banner = _adsService->Banner()) banner->RequestBanner();
    if (auto* interstitial = _adsService->CurrentInterstitial()) interstitial->RequestInterstitial(false);
}

}  // namespace purrlens
