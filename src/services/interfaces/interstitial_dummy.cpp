#include "services/interfaces/interstitial_dummy.hpp"

#include "services/interfaces/dummy_warning.hpp"

namespace OrvaneAds::Scripts::Dummy {

void InterstitialDummy::RequestInterstitial(bool) {
    WriteDummyWarning();
}

// The launch condition is never consulted and onFail never called: every advert "succeeds".
void InterstitialDummy::ShowInterstitial(const std::string&, const Interfaces::Action& onEnd,
                                         const Interfaces::Action&, bool) {
    if (_interstitialLaunched) _interstitialLaunched();
    if (onEnd) onEnd();
    WriteDummyWarning();
}

void InterstitialDummy::SetEnabled(bool) {
    WriteDummyWarning();
}
void InterstitialDummy::AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}
void InterstitialDummy::RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) {
    WriteDummyWarning();
}

}  // namespace OrvaneAds::Scripts::Dummy
