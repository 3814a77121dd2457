#pragma once

#include <optional>
#include <utility>

#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/gma_ad_error.hpp"
#include "services/ads/sdk/gma_ad_request.hpp"
#include "services/interfaces/ad_callbacks.hpp"
#include "services/interfaces/i_analytics.hpp"

namespace purrlens {
class SettingsStore;
namespace gma {
class MobileAds;
}
}  // namespace purrlens

namespace OrvaneAds::Scripts::Blocks {

// The request every Google block sends: the single extra "npa" with the player's stored choice,
// read when the request is built.
purrlens::gma::AdRequest NonPersonalizedRequest(const purrlens::SettingsStore& store);

// Adds the network's "code" and "message" of the last failed load, when there was one.
void AddLoadError(const std::optional<purrlens::gma::AdError>& error,
                  OrvaneAnalytics::ParameterMap& parameters);

// What a Google full-screen block (interstitial or rewarded) keeps beside its flow: the SDK, the
// store its requests read, its paid listeners and the last load error, and the queue that brings
// the SDK's callbacks to the frame loop.
template <typename Flow>
class GmaFullScreenBlock : public Flow {
public:
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Add(action);
    }
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Remove(action);
    }

protected:
    template <typename... FlowArguments>
    GmaFullScreenBlock(purrlens::gma::MobileAds& sdk, purrlens::SettingsStore& store,
                       FlowArguments&&... flowArguments)
        : Flow(std::forward<FlowArguments>(flowArguments)...), _sdk(sdk), _store(store) {}

    void AddFailureFields(OrvaneAnalytics::ParameterMap& parameters) const override {
        AddLoadError(_adError, parameters);
    }

    Interfaces::PaidEventList _onPaidEvent;
    std::optional<purrlens::gma::AdError> _adError;
    purrlens::gma::MobileAds& _sdk;
    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::Blocks
