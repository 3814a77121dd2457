#pragma once

#include <optional>
#include <string>

namespace OrvaneAds::Scripts::Data {

// The four ad unit identifiers in use; absent where no service has chosen one.
struct Placements final {
    std::optional<std::string> Banner;
    std::optional<std::string> Interstitial;
    std::optional<std::string> SplashInterstitial;
    std::optional<std::string> Rewarded;
};

}  // namespace OrvaneAds::Scripts::Data
