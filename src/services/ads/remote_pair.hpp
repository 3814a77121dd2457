#pragma once

#include <string>

namespace OrvaneAds::Scripts::Data {

// One block's ad unit identifier; BlockType is "_bannerID", "_interstitialID",
// "_interstitialSplashID" or "_videoID".
struct RemotePair final {
    std::string BlockType;
    std::string Identifier;
};

}  // namespace OrvaneAds::Scripts::Data
