/*
 * Writes the shop's five offer labels once, from the advert counters in the game state. Configure
 * takes the label objects from the scene; Start then fetches the state and gives each label the
 * text that Label makes for it. Counters that change after Start do not reach the labels through
 * this code.
 */
#include "game/screens/start_shop.hpp"

#include <algorithm>

#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
constexpr int kOffers = 5;
}  // namespace

std::string Start_shop::Label(int offer, const Initializer& s) {
    const int counters[kOffers] = {s.CountAdv1, s.CountAdv2, s.CountAdv3, s.CountAdv4, s.CountAdv5};
    if (offer < 0 || offer >= kOffers) return {};
    // A counter holds the adverts still to watch, so zero or less means the offer is ready.
    if (counters[offer] <= 0) return Localizator::GetTextValue("take");
    // The progress is what the remaining adverts say, so a stale stored count cannot show. The
    // noun follows the number before it: "0/2 ads", "1 ad".
    const int needed = offer == 1 ? 2 : offer == 2 ? 3 : 0;
    if (needed == 0)
        return std::to_string(counters[offer]) +
               Localizator::GetCountedTextValue("adv_shop", counters[offer]);
    // The min keeps the progress from going below zero: with 2 needed, a counter of 2 gives "0/2",
    // 1 gives "1/2", and a stale 5 still gives "0/2".
    return std::to_string(needed - std::min(counters[offer], needed)) + "/" + std::to_string(needed) +
           Localizator::GetCountedTextValue("adv_shop", needed);
}

void Start_shop::Configure(const SceneFields& fields) {
    text_1 = fields.Objects("text_1");
    if (text_1.size() != kOffers)
        Log::Warning("Start_shop: \"text_1\" needs the five offer labels; " + std::to_string(text_1.size()) +
                     " given");
}

void Start_shop::Start() {
    Initializer* s = GameState("Start_shop");
    if (!s) return;
    // A short list, a null entry or an object without text is passed over, and the other labels
    // are still written.
    for (int i = 0; i < kOffers && i < static_cast<int>(text_1.size()); ++i)
        if (GameObject* label = text_1[static_cast<std::size_t>(i)]; label && label->text)
            label->text->text = Label(i, *s);
}

}  // namespace purrlens
