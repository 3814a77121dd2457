/*
 * Declares the Google banner block, which adds the network's view, its requests and paid events to
 * the show, hide and listener handling of BannerBlock. The SDK and the store are held by reference
 * and must outlive it.
 */
#pragma once

#include <memory>
#include <string>

#include "services/ads/blocks/banner_block.hpp"
#include "services/ads/main_thread_callbacks.hpp"
#include "services/ads/sdk/gma_banner_view.hpp"
#include "services/interfaces/i_analytics.hpp"

namespace purrlens {
class SettingsStore;
}

namespace OrvaneAds::Scripts::Blocks {

// The banner block on the Google Mobile Ads network: a new banner view for every request.
class Banner final : public BannerBlock {
public:
    Banner(std::string bannerID, OrvaneAnalytics::IAnalytics& analytics, purrlens::gma::MobileAds& sdk,
           purrlens::SettingsStore& store);
    ~Banner() override;

    void RequestBanner() override;
    float GetBannerHeight() override { return _heightInPixels; }
    // Only sets the flag that ShowBanner checks; a visible strip stays until HideBanner, which
    // DisableAds calls first.
    void SetEnabled(bool value) override { _isEnabled = value; }
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Add(action);
    }
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override {
        _onPaidEvent.Remove(action);
    }

private:
    // Before the first request there is no view and nothing is shown, yet ShowBanner still tells
    // its listeners true.
    void ShowView() override {
        if (_banner) _banner->Show();
    }
    void HideView() override {
        if (_banner) _banner->Hide();
    }
    purrlens::gma::AdRequest GetRequest() const;
    // The callbacks name their view because each request makes a new one.
    void Loaded(const purrlens::gma::BannerView* view);
    void FailedToLoad(const purrlens::gma::BannerView* view);
    void Paid(const purrlens::gma::BannerView* view, const Interfaces::AdValue& value);

    std::string _bannerID;
    std::shared_ptr<purrlens::gma::BannerView> _banner;
    Interfaces::PaidEventList _onPaidEvent;
    float _heightInPixels = 0.0f;
    OrvaneAnalytics::IAnalytics& _analytics;

    purrlens::gma::MobileAds& _sdk;
    purrlens::SettingsStore& _store;
    // Declared last and therefore destroyed first, while the view and the listeners still exist.
    Common::MainThreadCallbacks _callbacks;
};

}  // namespace OrvaneAds::Scripts::Blocks
