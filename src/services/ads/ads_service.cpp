/*
 * Starts adverts on one of two networks and keeps the banner, interstitial and rewarded blocks
 * that run on it. Initialize obtains a country code; Continue turns it into a network, a settings
 * asset, ad unit identifiers, an SDK runtime, the blocks and finally the first requests, with
 * later steps using what earlier ones stored in members. The on/off switch lives in the engine's
 * settings store, while the banner and interstitial hold their own copy, which must be refreshed
 * after a change. Until the country answer arrives there are no blocks, and calls meant for them
 * skip the missing ones.
 */
#include "services/ads/ads_service.hpp"

#include <chrono>
#include <cmath>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "services/ads/blocks/banner.hpp"
#include "services/ads/blocks/interstitial.hpp"
#include "services/ads/blocks/rewarded.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "services/ads/non_personalized_choice.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_banner.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_interstitial_ad.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_rewarded_ad.hpp"

namespace OrvaneAds {

using OrvaneRemote::Scripts::Data::PlacementType;
using Scripts::Data::OrvaneAdsSettings;

AdsService::AdsService(OrvaneAnalytics::IAnalytics& analytics, Scripts::Logger::IAdsLogger& adsLogger,
                       purrlens::Engine& engine, purrlens::AdProvider& provider, Options options)
    : _analytics(analytics),
      _adsLogger(adsLogger),
      _engine(engine),
      _provider(provider),
      _options(std::move(options)) {
    if (_options.settingsDir.empty()) _options.settingsDir = _engine.assetsDir() / "settings";
    if (_options.waitForNetworkCallbacks)
        _waitHook = _engine.AddFrameHook([this] { WaitForNetworkCallbacks(); });
}

AdsService::~AdsService() {
    // The blocks refer to the network runtimes, which are members here and so would die before the
    // slots do; the limits refer to the interstitial.
    _limitations.reset();
    // A plain pointer to what _interstitial owns, so it is cleared before the owner lets go.
    _currentInterstitial = nullptr;
    _interstitial.reset();
    _rewarded.reset();
    _banner.reset();
}

// The match is exact and case-sensitive: "ru" gives true, while "RU" or an empty code gives false
// and so leads to the Google network.
bool AdsService::ShouldEnableAlternativeAds(std::string_view countryCode) {
    return countryCode == "ru" || countryCode == "be" || countryCode == "uk";
}

Scripts::Additional::LocationOptions AdsService::LocationSettings() const {
    // The probe runs before the network is chosen, so its address lives in the first network's asset.
    Scripts::Additional::LocationOptions location;
    // If the asset does not load, the address and timeout keep the defaults of LocationOptions,
    // and the request is still made.
    if (const auto settings =
            OrvaneAdsSettings::Load(_options.settingsDir, OrvaneAdsSettings::GoogleAssetName)) {
        location.url = settings->LocationUrl;
        // The asset holds seconds: 2.5 becomes 2500 ms.
        location.timeout = std::chrono::milliseconds(std::lround(settings->LocationTimeout * 1000.0f));
    }
    location.send = _options.countryRequest;
    return location;
}

void AdsService::Initialize(PlacementType placementType, const Scripts::Interfaces::Action& onInitialize,
                            bool isSplash) {
    // Set up before any network runtime exists, because SDK callbacks reach the frame loop through
    // this queue.
    Scripts::Common::MainThreadQueue::Initialize(_engine);
    // The weak pointer expires together with _alive, so a late answer returns before it touches
    // this. The other values are captured by copy because the call to Initialize may have ended by
    // then.
    auto continuation = [alive = std::weak_ptr<const int>(_alive), this, placementType, onInitialize,
                         isSplash](const std::string& code) {
        if (!alive.lock()) return;
        _onInitialize = onInitialize;
        Continue(placementType, isSplash, code);
    };
    // On this path nothing here catches an exception from Continue: it passes to whoever called
    // the continuation.
    if (_options.countryProbe) {
        _options.countryProbe(std::move(continuation));
        return;
    }
    // The country arrives inside the gate's routine, where a raise would only end that routine and
    // leave the caller waiting for onInitialize for good: a start that stops on a damaged settings
    // asset is logged there, and the caller is told at once, without adverts.
    _location = std::make_unique<Scripts::Additional::Location>();
    _location->RequestForCode(
        _engine,
        [continuation = std::move(continuation), onInitialize](const std::string& code) {
            try {
                continuation(code);
            } catch (const std::exception& e) {
                purrlens::Log::Error(std::string("[IAds] the ads service could not start (") + e.what() +
                                     "); going on without adverts");
                onInitialize();
            }
        },
        LocationSettings());
}

// The order matters: the country picks the asset, LoadSettings fills the table AdjustPlacements
// searches and gives the logger the settings without which AdsLogger writes nothing, and the
// blocks need both the identifiers and the SDK. The enabled state and the limits are in place
// before RequestAds, since the Google interstitial creates its advert only while enabled.
void AdsService::Continue(PlacementType placementType, bool isSplash, const std::string& code) {
    _isSng = ShouldEnableAlternativeAds(code);
    LoadSettings();
    _adsLogger.LogWithoutFormat("Initialize Ads With " +
                                OrvaneRemote::Scripts::Data::PlacementTypeName(placementType));
    AdjustPlacements(placementType);
    LoadAdsService();
    InitializeBlocks();
    SetAdsBlocksState();
    // InitializeBlocks has just replaced the block, so a pointer from an earlier initialisation
    // would dangle.
    _currentInterstitial = _interstitial.get();
    // Dropped even when adverts are off, so that limits from an earlier initialisation do not stay
    // behind.
    _limitations.reset();
    if (_engine.store().GetInt(AdsShowLogicAds, 1) == 1)
        _limitations = std::make_unique<Scripts::Additional::Limitations>(
            _engine, _adsSettings, std::vector<Scripts::Interfaces::IInterstitialBase*>{_interstitial.get()});
    RequestAds(isSplash);
}

void AdsService::LoadSettings() {
    const auto assetName = _isSng ? OrvaneAdsSettings::YandexAssetName : OrvaneAdsSettings::GoogleAssetName;
    auto settings = OrvaneAdsSettings::Load(_options.settingsDir, assetName);
    // AdsLogger throws here and does not return, so the dereference below is reached only with
    // loaded settings.
    if (!settings) _adsLogger.ThrowNotSetupException();
    _adsSettings = std::move(*settings);
    _placements = OrvaneAdsSettings::Convert(_adsSettings);
    _adsLogger.SetSettings(_adsSettings);
}

void AdsService::AdjustPlacements(PlacementType typePlacement) {
    // A missing configuration or key throws std::out_of_range, which stops initialisation; its
    // message says what the settings asset lacks.
    const std::string asset(_isSng ? OrvaneAdsSettings::YandexAssetName : OrvaneAdsSettings::GoogleAssetName);
    const std::string placement = OrvaneRemote::Scripts::Data::PlacementTypeName(typePlacement);
    const auto found = _placements.find(typePlacement);
    if (found == _placements.end())
        throw std::out_of_range("the settings \"" + asset + "\" have no configuration for the placement \"" +
                                placement + "\"");
    // Finds one identifier of the placement or throws. All four keys are required, and a throw
    // comes before this run makes an SDK or block, though identifiers assigned before it keep
    // their new values.
    const auto id = [&](const std::string& key) {
        const auto it = found->second.find(key);
        if (it == found->second.end())
            throw std::out_of_range("the settings \"" + asset + "\" have no \"" + key +
                                    "\" for the placement \"" + placement + "\"");
        return it->second;
    };
    _bannerID = id("_bannerID");
    _interstitialID = id("_interstitialID");
    _interstitialSplashID = id("_interstitialSplashID");
    _videoID = id("_videoID");
}

// A runtime is made once and reused if Initialize is called again.
void AdsService::LoadAdsService() {
    if (_isSng) {
        if (!_yandexSdk) {
            _yandexSdk = std::make_unique<purrlens::yma::MobileAds>(_provider);
            // The choice is read from the store whenever the SDK asks, not fixed here. The lambda
            // refers to the engine's store, which outlives the runtime because the engine must
            // outlive this service.
            _yandexSdk->SetNonPersonalizedSource([&store = _engine.store()] {
                return Scripts::Additional::NonPersonalizedChoice(store) == "1";
            });
        }
        return;
    }
    if (!_googleSdk) _googleSdk = std::make_unique<purrlens::gma::MobileAds>(_provider);
    // Nothing waits for the start.
    _googleSdk->Initialize([] {});
}

void AdsService::InitializeBlocks() {
    auto& store = _engine.store();
    if (_isSng) {
        _rewarded = std::make_unique<Scripts::YandexMobileAds::YandexMobileAdsRewardedAd>(
            _videoID, _analytics, *_yandexSdk, store);
        _banner = std::make_unique<Scripts::YandexMobileAds::YandexMobileAdsBanner>(_analytics, _bannerID,
                                                                                    *_yandexSdk);
        // This network takes no separate splash identifier, although AdjustPlacements demands the
        // key from its asset as well.
        _interstitial = std::make_unique<Scripts::YandexMobileAds::YandexMobileAdsInterstitialAd>(
            _analytics, _interstitialID, _onInitialize, *_yandexSdk, store);
        return;
    }
    _rewarded = std::make_unique<Scripts::Blocks::Rewarded>(_videoID, _analytics, *_googleSdk, store);
    _banner = std::make_unique<Scripts::Blocks::Banner>(_bannerID, _analytics, *_googleSdk, store);
    _interstitial = std::make_unique<Scripts::Blocks::Interstitial>(
        _interstitialSplashID, _interstitialID, _analytics, _onInitialize, *_googleSdk, store);
}

// The rewarded block is left out: the switch does not apply to it, and RequestAds loads it even
// with adverts off.
void AdsService::SetAdsBlocksState() {
    const bool enabled = AdsEnabled();
    _banner->SetEnabled(enabled);
    _interstitial->SetEnabled(enabled);
}

void AdsService::RequestAds(bool isSplash) {
    if (_rewarded) _rewarded->RequestRewardedVideo();
    if (_interstitial) _interstitial->RequestInterstitial(isSplash);
    if (_banner) _banner->RequestBanner();
}

// Either runtime may be absent: with the frame hook on, this already runs before the country
// answer has chosen a network.
void AdsService::WaitForNetworkCallbacks() {
    if (_googleSdk) _googleSdk->Thread().WaitIdle();
    if (_yandexSdk) _yandexSdk->Thread().WaitIdle();
}

bool AdsService::AdsEnabled() {
    // A missing key counts as 1, so adverts are on until someone turns them off.
    return _engine.store().GetInt(AdsShowLogicAds, 1) == 1;
}

// Changes only the stored value; existing blocks keep their state until DisableAds, EnableAds or
// the next initialisation passes it on.
void AdsService::SetAdsEnabled(bool value) {
    _engine.store().SetInt(AdsShowLogicAds, value ? 1 : 0);
}

void AdsService::DisableAds() {
    // Stored first, because the AdsEnabled calls below read the value back.
    SetAdsEnabled(false);
    if (_banner) {
        _banner->HideBanner();
        _banner->SetEnabled(AdsEnabled());
    }
    if (_interstitial) _interstitial->SetEnabled(AdsEnabled());
}

void AdsService::EnableAds(bool isSplash) {
    SetAdsEnabled(true);
    if (_banner) {
        _banner->ShowBanner();
        _banner->SetEnabled(AdsEnabled());
    }
    if (_interstitial) _interstitial->SetEnabled(AdsEnabled());
    // Comes after the blocks are enabled, as a request made while disabled may load nothing.
    // Before initialisation there are no blocks, and only the stored switch changes.
    RequestAds(isSplash);
}

bool AdsService::IsNonPersonalized() {
    return _engine.store().GetString(GoogleAdsPersonalizedAds, "0") == "1";
}

// Google requests read the choice while they are built, so a change affects later requests and not
// an advert already loaded.
void AdsService::SetNonPersonalized(bool value) {
    _engine.store().SetString(GoogleAdsPersonalizedAds, value ? "1" : "0");
}

Scripts::Data::Placements AdsService::GetPlacements() {
    // The values go by position, so their order must follow Placements. They are empty before
    // initialisation.
    return {_bannerID, _interstitialID, _interstitialSplashID, _videoID};
}

// The action goes straight to the current blocks and is not remembered here, so it must be added
// once they exist, and again after another Initialize replaces them.
void AdsService::AddListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) {
    if (_rewarded) _rewarded->AddListenerOnPaidEvent(action);
    if (_banner) _banner->AddListenerOnPaidEvent(action);
    if (_interstitial) _interstitial->AddListenerOnPaidEvent(action);
}

void AdsService::RemoveListenerOnPaidEvent(const Scripts::Interfaces::PaidEventAction& action) {
    if (_rewarded) _rewarded->RemoveListenerOnPaidEvent(action);
    if (_banner) _banner->RemoveListenerOnPaidEvent(action);
    if (_interstitial) _interstitial->RemoveListenerOnPaidEvent(action);
}

}  // namespace OrvaneAds
