/*
 * Builds the Google blocks' requests and copies load errors into analytics parameters.
 */
#include "services/ads/blocks/gma_block_support.hpp"

#include <cstdint>

#include "services/ads/non_personalized_choice.hpp"

namespace OrvaneAds::Scripts::Blocks {

purrlens::gma::AdRequest NonPersonalizedRequest(const purrlens::SettingsStore& store) {
    purrlens::gma::AdRequest request;
    request.AddExtra("npa", Additional::NonPersonalizedChoice(store));
    return request;
}

void AddLoadError(const std::optional<purrlens::gma::AdError>& error,
                  OrvaneAnalytics::ParameterMap& parameters) {
    // Without an error neither key is added, so the event carries no made-up code.
    if (!error) return;
    // The enum is cast because analytics gets the code as a 32-bit integer.
    parameters.Add("code", static_cast<std::int32_t>(error->code));
    parameters.Add("message", error->message);
}

}  // namespace OrvaneAds::Scripts::Blocks
