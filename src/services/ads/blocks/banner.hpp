#pragma once

#include <memory>
#include <string>

#include "game/contracts/i_analytics.hpp"
#include "game/contracts/i_banner.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/gma_banner_view.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The banner block on the Google Mobile Ads network: a new banner view for every request.
class Banner final : public Interfaces::IBanner {
public:
    Banner(std::string bannerID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
           purrlens::SettingsStore& store);
    ~Banner() override;

    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override { return _heightInPixels; }
    bool IsLoaded() override { return _isLoaded; }
    void AddBannerShowListener(const Interfaces::BannerShowAction& onShow) override {
        _onBannerShow.Add(onShow);
    }
    void RemoveBannerShowListener(const Interfaces::BannerShowAction& onShow) override {
        _onBannerShow.Remove(onShow);
    }
    void SetEnabled(bool value) override { _isEnabled = value; }
    void AddOnBannerLoad(const Interfaces::Action& action) override { OnBannerLoad.Add(action); }
    void RemoveOnBannerLoad(const Interfaces::Action& action) override { OnBannerLoad.Remove(action); }
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Add(action);
    }
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Remove(action);
    }

private:
    purrlens::gma::AdRequest GetRequest() const;
    void Loaded(const purrlens::gma::BannerView* view);
    void FailedToLoad(const purrlens::gma::BannerView* view);
    void Paid(const purrlens::gma::BannerView* view, const Interfaces::AdValue& value);

    std::string _bannerID;
    std::shared_ptr<purrlens::gma::BannerView> _banner;
    Interfaces::PaidEventList _onPaidEvent;
    Interfaces::BannerShowList _onBannerShow;
    float _heightInPixels = 0.0f;
    bool _isLoaded = false;
    bool _isEnabled = false;
    OrvaneAnalytics::IAnalytics& _analytics;
    Interfaces::ActionList OnBannerLoad;

    purrlens::gma::MobileAds& _sdk;
    purrlens::SettingsStore& _store;
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::Blocks
