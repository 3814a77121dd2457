/*
 * Ties each privacy behaviour class to a string through the registry it is given, and keeps no
 * state of its own.
 */
#include "privacy/privacy_behaviours.hpp"

#include "privacy/personolized_ads_check.hpp"
#include "privacy/policy_scroll.hpp"
#include "privacy/privacy_consent_gate.hpp"
#include "privacy/privacy_control.hpp"
#include "privacy/privacy_policy_apply_window.hpp"
#include "privacy/privacy_policy_look_window.hpp"
#include "privacy/privacy_window_opener.hpp"
#include "privacy/text_component_resize.hpp"

namespace purrlens {

// The strings are independent of the C++ names, so a renamed class must keep its string for
// existing scene files to match. A new behaviour needs its include above and a line here.
void RegisterPrivacyBehaviours(BehaviourRegistry& registry) {
    registry.Register<PrivacyPolicyApplyWindow>("PrivacyPolicyApplyWindow");
    registry.Register<PersonolizedAdsCheck>("PersonolizedAdsCheck");
    registry.Register<PrivacyPolicyLookWindow>("PrivacyPolicyLookWindow");
    registry.Register<TextComponentResize>("TextComponentResize");
    registry.Register<PrivacyControl>("PrivacyControl");
    registry.Register<PolicyScroll>("PolicyScroll");
    registry.Register<PrivacyConsentGate>("PrivacyConsentGate");
    registry.Register<PrivacyWindowOpener>("PrivacyWindowOpener");
}

}  // namespace purrlens
