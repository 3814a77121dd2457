/*
 * Connects one bottom-centre banner of 320 by 50 to the banner block. The constructor subscribes
 * to the load events through the callback queue, and those handlers keep the loaded flag up to
 * date; a successful load also raises OnBannerLoad and sends an analytics event.
 */
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_banner.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

// The loaded handler captures `analytics` by reference, so the service must outlive the banner's
// events.
YandexMobileAdsBanner::YandexMobileAdsBanner(OrvaneAnalytics::IAnalytics& analytics,
                                             const std::string& placementId, purrlens::yma::MobileAds& sdk)
    : _banner(purrlens::yma::Banner::Create(sdk, placementId, purrlens::yma::BannerAdSize{320, 50},
                                            purrlens::yma::AdPosition::BottomCenter)) {
    // The loaded handler keeps the analytics service and the identifier.
    _banner->OnAdLoaded.Add(_callbacks.Queued([this, &analytics, placementId] {
        _isLoaded = true;
        OnBannerLoad.Raise();
        OrvaneAnalytics::ParameterMap parameters{{"placement_id", placementId}};
        analytics.Send("ad_ban_start", parameters, false);
    }));
    _banner->OnAdFailedToLoad.Add(
        _callbacks.Queued([this](const purrlens::yma::AdFailure&) { _isLoaded = false; }));
}

void YandexMobileAdsBanner::RequestBanner() {
    // While disabled, a request is dropped, not postponed: enabling later does not load by itself.
    if (_isEnabled) _banner->LoadAd(purrlens::yma::AdRequest{});
}

void YandexMobileAdsBanner::SetEnabled(bool value) {
    _isEnabled = value;
    HideBanner();
}

}  // namespace OrvaneAds::Scripts::YandexMobileAds
