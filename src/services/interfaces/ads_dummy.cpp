/*
 * Stands in for an advertising service: Initialize fills the banner, rewarded and interstitial
 * slots with dummy blocks and reports completion before it returns, while the other calls here
 * ignore their arguments and only write the dummy warning.
 */
#include "services/interfaces/ads_dummy.hpp"

#include "services/interfaces/banner_dummy.hpp"
#include "services/interfaces/dummy_warning.hpp"
#include "services/interfaces/interstitial_dummy.hpp"
#include "services/interfaces/rewarded_dummy.hpp"

namespace OrvaneAds {

using Scripts::Dummy::WriteDummyWarning;

void AdsDummy::Initialize(OrvaneRemote::Scripts::Data::PlacementType,
                          const Scripts::Interfaces::Action& onInitialize, bool) {
    auto interstitial = std::make_unique<Scripts::Dummy::InterstitialDummy>();
    interstitial->SetIsInterstitialCanLaunch([] { return true; });
    // Taken before the move, which leaves the local pointer null.
    _currentInterstitial = interstitial.get();
    _interstitial = std::move(interstitial);
    _banner = std::make_unique<Scripts::Dummy::BannerDummy>();
    _rewarded = std::make_unique<Scripts::Dummy::RewardedDummy>();
    // Runs once all three blocks exist, so the callback may already use them; an absent one is
    // skipped.
    if (onInitialize) onInitialize();
    WriteDummyWarning();
}

void AdsDummy::SetNonPersonalized(bool) {
    WriteDummyWarning();
}
void AdsDummy::DisableAds() {
    WriteDummyWarning();
}
void AdsDummy::EnableAds(bool) {
    WriteDummyWarning();
}
void AdsDummy::AddListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}
void AdsDummy::RemoveListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}

}  // namespace OrvaneAds
