#pragma once

#include <memory>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_banner.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_banner.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

// The banner block on the Yandex Mobile Ads network: one banner for the whole run.
class YandexMobileAdsBanner final : public Interfaces::IBanner {
public:
    static constexpr float BannerHeight = 100.0f;

    YandexMobileAdsBanner(OrvaneAnalytics::IAnalytics& analytics, const std::string& placementId,
                          purrlens::yma::MobileAds& sdk);

    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override { return BannerHeight; }
    bool IsLoaded() override { return _isLoaded; }
    void AddBannerShowListener(const Interfaces::BannerShowAction& onShow) override { _onShow.Add(onShow); }
    void RemoveBannerShowListener(const Interfaces::BannerShowAction& onShow) override {
        _onShow.Remove(onShow);
    }
    void SetEnabled(bool value) override;
    void AddOnBannerLoad(const Interfaces::Action& action) override { OnBannerLoad.Add(action); }
    void RemoveOnBannerLoad(const Interfaces::Action& action) override { OnBannerLoad.Remove(action); }
    // This network reports no revenue to the package.
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    std::shared_ptr<purrlens::yma::Banner> _banner;
    bool _isLoaded = false;
    bool _isEnabled = false;
    Interfaces::BannerShowList _onShow;
    Interfaces::ActionList OnBannerLoad;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
