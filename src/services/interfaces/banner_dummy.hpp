#pragma once

#include "services/interfaces/i_banner.hpp"

namespace OrvaneAds::Scripts::Dummy {

// A banner that is always loaded and never drawn.
class BannerDummy final : public Interfaces::IBanner {
public:
    void RequestBanner() override;
    void ShowBanner() override;
    void HideBanner() override;
    float GetBannerHeight() override { return 0.0f; }
    bool IsLoaded() override { return true; }
    void AddBannerShowListener(const Interfaces::BannerShowAction& onShow) override;
    void RemoveBannerShowListener(const Interfaces::BannerShowAction& onShow) override;
    void SetEnabled(bool value) override;
    void AddOnBannerLoad(const Interfaces::Action& action) override { _onBannerLoad.Add(action); }
    void RemoveOnBannerLoad(const Interfaces::Action& action) override { _onBannerLoad.Remove(action); }
    void AddListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;
    void RemoveListenerOnPaidEvent(const Interfaces::PaidEventAction& action) override;

private:
    Interfaces::ActionList _onBannerLoad;
};

}  // namespace OrvaneAds::Scripts::Dummy
