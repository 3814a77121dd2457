#include "game/screens/ad_offer_buttons.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/meta_screen_steps.hpp"

namespace purrlens {

void AdOfferButtons::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
}

// "No" returns to the shop that opened the window, as directly as it came (no advert in between).
void AdOfferButtons::Close() {
    if (click) click->Play();
    engine().LoadScene(kShop);
}

void AdOfferButtons::LateUpdate() {
    if (AnswersBackKey(*this)) Close();
}

bool AdOfferButtons::OnTap() {
    const auto& name = gameObject().name();
    if (name == "close") {
        Close();
    } else if (name == "yes") {
        if (click) click->Play();
        if (Ads::Instance) Ads::Instance->ShowVideoAds("");
    }
    return true;
}

}  // namespace purrlens
