/*
 * Puts a 320 by 50 banner at the bottom of the screen and turns the outcomes of its view into
 * state, listener calls and analytics events. RequestBanner makes the view, hooks its events
 * through the callback queue and only then starts the load. Loaded, FailedToLoad and Paid run
 * later, and each first checks that its view is still the current one.
 */
#include "services/ads/blocks/banner.hpp"

#include "engine/settings_store.hpp"
#include "services/ads/blocks/block_constants.hpp"
#include "services/ads/blocks/gma_block_support.hpp"

namespace OrvaneAds::Scripts::Blocks {

using purrlens::gma::BannerView;

Banner::Banner(std::string bannerID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
               purrlens::SettingsStore& store)
    : _bannerID(std::move(bannerID)), _analytics(analytics), _sdk(sdk), _store(store) {}

Banner::~Banner() {
    if (_banner) _banner->Destroy();
}

purrlens::gma::AdRequest Banner::GetRequest() const {
    return NonPersonalizedRequest(_store);
}

void Banner::RequestBanner() {
    // The flag starts false in BannerBlock, so SetEnabled(true) has to come before the first
    // request.
    if (!_isEnabled) return;
    if (_banner) _banner->Destroy();
    _banner = BannerView::Create(_sdk, _bannerID, purrlens::gma::AdSize{320, 50},
                                 purrlens::gma::AdPosition::Bottom);
    // Outcomes of a view that a later request replaced are ignored.
    const BannerView* view = _banner.get();
    _banner->OnBannerAdLoaded.Add(_callbacks.Queued([this, view] { Loaded(view); }));
    _banner->OnBannerAdLoadFailed.Add(
        _callbacks.Queued([this, view](const purrlens::gma::AdError&) { FailedToLoad(view); }));
    _banner->OnAdPaid.Add(
        _callbacks.Queued([this, view](const Interfaces::AdValue& value) { Paid(view, value); }));
    _banner->LoadAd(GetRequest());
}

void Banner::Loaded(const BannerView* view) {
    // The pointer is only compared, never followed, because a replaced view may already be gone.
    if (_banner.get() != view) return;
    // Stored before OnBannerLoad is raised, so a listener that calls GetBannerHeight gets the new
    // height.
    _heightInPixels = _banner->GetHeightInPixels();
    _isLoaded = true;
    OrvaneAnalytics::ParameterMap parameters{{"placement_id", _bannerID}};
    _analytics.Send("ad_ban_start", parameters, false);
    OnBannerLoad.Raise();
}

void Banner::FailedToLoad(const BannerView* view) {
    if (_banner.get() != view) return;
    _isLoaded = false;
    _heightInPixels = 0.0f;
    _onBannerShow.Raise(false);
}

void Banner::Paid(const BannerView* view, const Interfaces::AdValue& value) {
    // Zero or negative revenue reaches neither analytics nor the listeners. A value of 2500 is
    // sent as the price 0.0025, while the listeners get the unconverted value.
    if (_banner.get() != view || value.valueMicros <= 0) return;
    OrvaneAnalytics::ParameterMap parameters{
        {"placement_id", _bannerID},
        {"price", static_cast<float>(value.valueMicros) / DefaultDenominator},
    };
    _analytics.Send("ad_ban_paid", parameters, false);
    _onPaidEvent.Raise(value, _bannerID, "banner");
}

}  // namespace OrvaneAds::Scripts::Blocks
