#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "engine/hook_list.hpp"
#include "services/ads/i_ads_logger.hpp"
#include "services/ads/limitations.hpp"
#include "services/ads/location.hpp"
#include "services/ads/orvane_ads_settings.hpp"
#include "services/ads/sdk/ad_provider.hpp"
#include "services/ads/sdk/gma_mobile_ads.hpp"
#include "services/ads/sdk/yma_mobile_ads.hpp"
#include "services/interfaces/ad_block_slots.hpp"
#include "services/interfaces/i_analytics.hpp"
#include "services/interfaces/i_interstitial.hpp"

namespace purrlens {
class Engine;
}

namespace OrvaneAds {

// The advertising service: asks the country gate, then works for the whole run with one network,
// its settings asset, the identifiers of the placement type, three blocks and the interstitial limits.
class AdsService final : public Scripts::Interfaces::AdBlockSlots {
public:
    static constexpr std::string_view GoogleAdsPersonalizedAds = "GoogleAds.PersonilizedAds";
    static constexpr std::string_view AdsShowLogicAds = "AdsShowLogic.Ads";

    using CountryProbe = std::function<void(std::function<void(const std::string&)> onCode)>;
    struct Options {
        // Where the settings assets are; empty: <assets>/settings.
        std::filesystem::path settingsDir;
        // Asks for the country code; empty: the country gate (Location), one web request.
        CountryProbe countryProbe;
        // Sends the country gate's web request; empty: a real GET. Scripted runs answer with a
        // page of their own, so that the gate around the request runs as in a real start.
        purrlens::WebRequestSender countryRequest;
        // Headless runs: wait every frame (in the frame hooks) until the network's SDK thread has
        // queued what it was given, so its callbacks always run on the same later frame.
        bool waitForNetworkCallbacks = false;
    };

    // The provider serves both networks' stand-ins; it, the engine and the two services must
    // outlive this service.
    AdsService(OrvaneAnalytics::IAnalytics& analytics, Scripts::Logger::IAdsLogger& adsLogger,
               purrlens::Engine& engine, purrlens::AdProvider& provider, Options options);
    ~AdsService() override;

    void Initialize(OrvaneRemote::Scripts::Data::PlacementType placementType,
                    const Scripts::Interfaces::Action& onInitialize, bool isSplash) override;
    Scripts::Data::Placements GetPlacements() override;
    bool IsNonPersonalized() override;
    void SetNonPersonalized(bool value) override;
    void DisableAds() override;
    bool AdsEnabled() override;
    void SetAdsEnabled(bool value) override;
    void EnableAds(bool isSplash) override;
    void AddListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) override;

    // "ru", "be" and "uk" exactly choose the Yandex Mobile Ads network.
    static bool ShouldEnableAlternativeAds(std::string_view countryCode);

    // Waits until the network's SDK thread has handed every callback so far to MainThreadQueue, so
    // that they run on the next frame. For tests and headless runs, which want a known frame.
    void WaitForNetworkCallbacks();

    bool IsSng() const { return _isSng; }
    // The interstitial limits, absent when adverts were off at initialisation.
    Scripts::Additional::Limitations* GetLimitations() const { return _limitations.get(); }

private:
    void Continue(OrvaneRemote::Scripts::Data::PlacementType placementType, bool isSplash,
                  const std::string& code);
    void LoadSettings();
    void AdjustPlacements(OrvaneRemote::Scripts::Data::PlacementType typePlacement);
    void LoadAdsService();
    void InitializeBlocks();
    void SetAdsBlocksState();
    void RequestAds(bool isSplash);
    Scripts::Additional::LocationOptions LocationSettings() const;

    Scripts::Data::OrvaneAdsSettings _adsSettings;
    Scripts::Data::PlacementTable _placements;
    std::string _bannerID;
    std::string _interstitialID;
    std::string _videoID;
    std::string _interstitialSplashID;
    OrvaneAnalytics::IAnalytics& _analytics;
    Scripts::Interfaces::Action _onInitialize;
    Scripts::Logger::IAdsLogger& _adsLogger;
    bool _isSng = false;
    std::unique_ptr<Scripts::Additional::Location> _location;

    purrlens::Engine& _engine;
    purrlens::AdProvider& _provider;
    Options _options;
    // The network runtimes outlive the blocks made from them: the destructor drops the blocks first.
    std::unique_ptr<purrlens::gma::MobileAds> _googleSdk;
    std::unique_ptr<purrlens::yma::MobileAds> _yandexSdk;
    std::unique_ptr<Scripts::Interfaces::IInterstitial> _interstitial;
    std::unique_ptr<Scripts::Additional::Limitations> _limitations;
    // The country answer may come after this service is gone.
    std::shared_ptr<const int> _alive = std::make_shared<const int>(0);
    purrlens::HookHandle _waitHook;
};

}  // namespace OrvaneAds
