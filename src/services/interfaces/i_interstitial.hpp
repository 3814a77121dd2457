#pragma once

#include "services/interfaces/i_interstitial_base.hpp"

namespace OrvaneAds::Scripts::Interfaces {

class IInterstitial : public IInterstitialBase {
protected:
    IInterstitial() = default;
};

}  // namespace OrvaneAds::Scripts::Interfaces
