#pragma once

#include <string>
#include <vector>

namespace OrvaneAds::Scripts::Data {

// Mediation placement lists kept in the settings assets for the Vungle network; nothing reads them.
struct VungleMediationPlacements final {
    std::vector<std::string> InterstitialPlacements;
    std::vector<std::string> RewardedPlacements;
};

}  // namespace OrvaneAds::Scripts::Data
