/*
 * Fills the shop labels from the advert counters in the game state. Start passes each index to
 * Label, which turns that offer's counter into the ready word or a count; without a game state the
 * labels stay as they are.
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
    // Zero or less means ready and is settled first, so the cases below see counters of at least
    // 1.
    if (counters[offer] <= 0) return Localizator::GetTextValue("take");
    std::string count;
    switch (offer) {
        // The progress is what the remaining adverts say, so a stale stored count cannot show.
        case 1:
            // Watched out of two: 1 left gives "1/2"; a stored 5 is cut to 2 and gives "0/2".
            count = std::to_string(2 - std::min(counters[offer], 2)) + "/2";
            break;
        case 2:
            count = std::to_string(3 - std::min(counters[offer], 3)) + "/3";
            break;
        default:
            count = std::to_string(counters[offer]);
            break;
    }
    return count + Localizator::GetTextValue("adv_shop");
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
    // Stops at the shorter of the two, so a list with too few labels is not read past its end.
    for (int i = 0; i < kOffers && i < static_cast<int>(text_1.size()); ++i)
        if (GameObject* label = text_1[static_cast<std::size_t>(i)]; label && label->text)
            label->text->text = Label(i, *s);
}

}  // namespace purrlens
