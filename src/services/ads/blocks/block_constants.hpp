#pragma once

#include <string_view>

namespace OrvaneAds::Scripts::Blocks {

// Turns the network's revenue (millionths of the currency unit) into the reported price.
inline constexpr float DefaultDenominator = 1000000.0f;
inline constexpr std::string_view InterstitialCounterKey = "InterstitialCounter";
inline constexpr std::string_view RewardedCounterKey = "RewardedCounter";

}  // namespace OrvaneAds::Scripts::Blocks
