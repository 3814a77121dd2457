#pragma once

#include <memory>
#include <string>

#include "services/ads/blocks/banner_block.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/yma_banner.hpp"
#include "services/interfaces/i_analytics.hpp"

namespace OrvaneAds::Scripts::YandexMobileAds {

// The banner block on the Yandex Mobile Ads network: one banner for the whole run.
class YandexMobileAdsBanner final : public Blocks::BannerBlock {
public:
    static constexpr float BannerHeight = 100.0f;

    YandexMobileAdsBanner(OrvaneAnalytics::IAnalytics& analytics, const std::string& placementId,
                          purrlens::yma::MobileAds& sdk);

    void RequestBanner() override;
    float GetBannerHeight() override { return BannerHeight; }
    void SetEnabled(bool value) override;
    // This network reports no revenue to the package.
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction&) override {}

private:
    void ShowView() override { _banner->Show(); }
    void HideView() override { _banner->Hide(); }

    std::shared_ptr<purrlens::yma::Banner> _banner;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::YandexMobileAds
