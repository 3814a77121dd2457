#pragma once

#include <memory>
#include <string>

#include "services/ads/blocks/gma_block_support.hpp"
#include "services/ads/blocks/interstitial_flow.hpp"
#include "services/ads/sdk/gma_interstitial_ad.hpp"

namespace OrvaneAds::Scripts::Blocks {

// The interstitial block on the Google Mobile Ads network. One advert object, made by the first
// request while enabled and reused by every later one.
class Interstitial final : public GmaFullScreenBlock<InterstitialFlow> {
public:
    Interstitial(std::string interstitialSplashID, std::string interstitialID,
                 OrvaneAnalytics::IAnalytics& analytics, Interfaces::Action onInterstitialLoaded,
                 purrlens::gma::MobileAds& sdk, purrlens::SettingsStore& store);

    bool InterstitialIsLoaded() override { return _interstitialAd && _interstitialAd->IsLoaded(); }
    void RequestInterstitial(bool isSplash) override;

    // The identifier reported as "placement_id".
    const std::string& CurrentId() const { return _currentId; }

private:
    void ShowAd() override { _interstitialAd->Show(); }
    purrlens::gma::AdRequest GetRequestInterstitial() const;
    void LoadOutcome();
    void Closed();
    void Paid(const Interfaces::AdValue& value);

    std::string _interstitialSplashID;
    std::string _interstitialID;
    std::shared_ptr<purrlens::gma::InterstitialAd> _interstitialAd;
};

}  // namespace OrvaneAds::Scripts::Blocks
