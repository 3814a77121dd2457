#include "game/screens/ad_offer_buttons.hpp"

#include "engine/game_object.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/ads.hpp"

namespace purrlens {

void AdOfferButtons::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
}

bool AdOfferButtons::OnTap() {
    const auto& name = gameObject().name();
    if (name == "close") {
        if (click) click->Play();
        if (Ads::Instance) Ads::Instance->Show("rullet");
    } else if (name == "yes") {
        if (click) click->Play();
        if (Ads::Instance) Ads::Instance->ShowVideoAds("");
    }
    return true;
}

}  // namespace purrlens
