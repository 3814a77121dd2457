/*
 * Connects the game's screens to the ads service. ShowVideoAds starts a rewarded video, and
 * HandleShowResult then grants what mode_ADV names and stores the counters. Show puts up the
 * loading screen, offers an interstitial and goes on to LoadScene when that ends or fails. Without
 * a service the scene changes still work and a video request ends in a message.
 */
#include "game/screens/ads.hpp"

#include <exception>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ad_offer_buttons.hpp"
#include "game/screens/load_scene_asinc.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/store_links.hpp"
#include "game/screens/toast_message_script.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"
#include "services/interfaces/i_ads_service.hpp"

namespace purrlens {

using OrvaneAds::Scripts::Interfaces::Action;
using OrvaneAds::Scripts::Interfaces::IAdsService;

void Ads::Configure(const SceneFields& fields) {
    Loadscreen = fields.String("Loadscreen", Loadscreen);
}

void Ads::Construct(Container& container) {
    // In both failing cases _adsService stays null, so its users test it before each use and the
    // game runs on without adverts.
    if (!container.IsBound<IAdsService>()) {
        Log::Warning("Ads: no ads service is bound; scenes change without adverts");
        return;
    }
    try {
        _adsService = &container.Resolve<IAdsService>();
    } catch (const std::exception& e) {
        Log::Error(std::string("Ads: the ads service could not be made: ") + e.what());
    }
}

void Ads::Awake() {
    Singleton::Awake();
    if (!IsInstance()) return;
    // Read the store addresses at start, so a bad settings file is reported early.
    StoreLinks::Of(engine());
}

void Ads::Start() {
    // The banner waits for a stored privacy consent of 1; a missing key reads as 0.
    if (GameKeys::ReadInt(store(), GameKeys::kPrivacyAccepted, 0) != 1 || !_adsService) return;
    if (auto* banner = _adsService->Banner()) banner->ShowBanner();
}

void Ads::ShowVideoAds(const std::string& nameReward) {
    // The callbacks hold a weak handle rather than this, because the service may call them after
    // this object is gone; lock() then gives null and they do nothing.
    std::weak_ptr<Ads*> self = _self;
    auto notLoaded = [self] {
        if (auto alive = self.lock())
            ToastMessageScript::Show((*alive)->engine(), Localizator::GetTextValue("load"));
    };
    auto* rewarded = _adsService ? _adsService->Rewarded() : nullptr;
    if (!rewarded) {
        notLoaded();
        return;
    }
    // nameReward is only passed on; the prize itself depends on mode_ADV at the time the video
    // ends.
    rewarded->ShowReward(nameReward, Action([self] {
                             if (auto alive = self.lock()) (*alive)->HandleShowResult();
                         }),
                         Action(notLoaded));
}

void Ads::HandleShowResult() {
    Initializer* s = GameState("Ads");
    if (!s) return;
    SettingsStore& st = store();
    // info_reklama records the mode in the branches that set it; the two x2 modes pay at once and
    // leave it alone. For example, money_2200 raises CountShop2 by one and lowers CountAdv2 by
    // one.
    const std::string mode = s->mode_ADV;
    if (mode == "reset_rullet") {
        info_reklama = mode;
        s->RunTimer = 0;
        st.SetInt(GameKeys::kRunTimer, 0);
        engine().LoadScene("rullet");
    } else if (mode == "energy") {
        info_reklama = mode;
        s->EarnEnergy(25);
    } else if (mode == "x2money") {
        s->EarnMoney(s->NominalX2);
    } else if (mode == "x2crystal") {
        s->EarnCrystals(s->NominalX2);
    } else if (mode == "money_1000") {
        info_reklama = mode;
        s->CountAdv1 -= 1;
    } else if (mode == "money_2200") {
        info_reklama = mode;
        s->CountShop2 += 1;
        s->CountAdv2 -= 1;
    } else if (mode == "money_3500") {
        info_reklama = mode;
        s->CountShop3 += 1;
        s->CountAdv3 -= 1;
    } else if (mode == "crystal") {
        info_reklama = mode;
        s->CountAdv4 -= 1;
    }
    // Reached for every mode, even one that matches no branch, which then stores unchanged
    // counters.
    st.SetInt(GameKeys::kCountShop2, s->CountShop2);
    st.SetInt(GameKeys::kCountShop3, s->CountShop3);
    s->SaveBalances();
    st.SetInt(GameKeys::kAdv1, s->CountAdv1);
    st.SetInt(GameKeys::kAdv2, s->CountAdv2);
    st.SetInt(GameKeys::kAdv3, s->CountAdv3);
    st.SetInt(GameKeys::kAdv4, s->CountAdv4);
    st.SetInt(GameKeys::kAdv5, s->CountAdv5);
    // The advert-offer window has done its job: the player goes back to the shop it came from.
    if (engine().CurrentScene() == AdOfferButtons::kWindow) engine().LoadScene(AdOfferButtons::kShop);
}

void Ads::Show(const std::string& scene) {
    _g = engine().Instantiate(Loadscreen, engine().Find("Canvas"));
    _nextScene = scene;
    // Numbers this call so that its callbacks can be told from older ones: when show 3 has begun,
    // a late callback from show 2 no longer matches and loads nothing.
    const std::uint64_t show = ++_showCount;
    auto* interstitial = _adsService ? _adsService->CurrentInterstitial() : nullptr;
    if (!interstitial) {
        LoadScene();
        return;
    }
    std::weak_ptr<Ads*> self = _self;
    // Shared by the copies of the callback, since the same one serves as end and as failure;
    // whichever comes first loads the scene.
    auto done = std::make_shared<bool>(false);
    Action next([self, show, done] {
        auto alive = self.lock();
        if (!alive || *done || (*alive)->_showCount != show) return;
        *done = true;
        (*alive)->LoadScene();
    });
    interstitial->ShowInterstitial(scene, next, next, false);
}

void Ads::LoadScene() {
    // The loading screen may have been destroyed while the advert ran, so the pointer is checked
    // before it is followed.
    if (IsLive(engine(), _g))
        if (auto* loader = _g->GetBehaviour<LoadSceneAsinc>()) {
            loader->LoadScene(_nextScene);
            return;
        }
    // Without its loading screen the scene still loads.
    engine().LoadSceneAsync(_nextScene);
}

}  // namespace purrlens
