#pragma once

#include "services/interfaces/ad_callbacks.hpp"

namespace OrvaneAds::Scripts::Interfaces {

class IBanner {
public:
    virtual ~IBanner() = default;

    virtual void RequestBanner() = 0;
    virtual void ShowBanner() = 0;
    virtual void HideBanner() = 0;
    virtual float GetBannerHeight() = 0;
    virtual bool IsLoaded() = 0;
    virtual void AddBannerShowListener(const BannerShowAction& onShow) = 0;
    virtual void RemoveBannerShowListener(const BannerShowAction& onShow) = 0;
    virtual void SetEnabled(bool value) = 0;
    // Event OnBannerLoad: raised after each successful load.
    virtual void AddOnBannerLoad(const Action& action) = 0;
    virtual void RemoveOnBannerLoad(const Action& action) = 0;
    virtual void AddListenerOnPaidEvent(const PaidEventAction& action) = 0;
    virtual void RemoveListenerOnPaidEvent(const PaidEventAction& action) = 0;

protected:
    IBanner() = default;
    IBanner(const IBanner&) = default;
    IBanner& operator=(const IBanner&) = default;
};

}  // namespace OrvaneAds::Scripts::Interfaces
