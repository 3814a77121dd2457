#pragma once

#include "services/interfaces/i_banner.hpp"

namespace OrvaneAds::Scripts::Blocks {

// What every network's banner block shares: its listeners, its loaded and enabled state, and
// showing and hiding, which tell the listeners after the network's strip has changed.
class BannerBlock : public Interfaces::IBanner {
public:
    void ShowBanner() final {
        if (!_isEnabled) return;
        ShowView();
        _onBannerShow.Raise(true);
    }
    void HideBanner() final {
        HideView();
        _onBannerShow.Raise(false);
    }
    bool IsLoaded() final { return _isLoaded; }
    void AddBannerShowListener(const Interfaces::BannerShowAction& onShow) final {
        _onBannerShow.Add(onShow);
    }
    void RemoveBannerShowListener(const Interfaces::BannerShowAction& onShow) final {
        _onBannerShow.Remove(onShow);
    }
    void AddOnBannerLoad(const Interfaces::Action& action) final { OnBannerLoad.Add(action); }
    void RemoveOnBannerLoad(const Interfaces::Action& action) final { OnBannerLoad.Remove(action); }

protected:
    BannerBlock() = default;

    virtual void ShowView() = 0;
    virtual void HideView() = 0;

    Interfaces::BannerShowList _onBannerShow;
    Interfaces::ActionList OnBannerLoad;
    bool _isLoaded = false;
    bool _isEnabled = false;
};

}  // namespace OrvaneAds::Scripts::Blocks
