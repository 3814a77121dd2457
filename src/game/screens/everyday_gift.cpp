#include "game/screens/everyday_gift.hpp"

#include <string>

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {
constexpr int kDays = 7;
}  // namespace

Everyday_gift::Gift Everyday_gift::GiftOf(int day) {
    switch (day) {
        case 1:
            return {100, 0};
        case 2:
            return {200, 0};
        case 3:
            return {300, 0};
        case 4:
            return {400, 0};
        case 5:
            return {500, 0};
        case 6:
            return {1000, 0};
        case 7:
            return {0, 1};
        default:
            return {};  // day 0 (no cycle) and day 8
    }
}

void Everyday_gift::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
}

void Everyday_gift::Start() {
    if (Initializer* s = Initializer::Instance; s && s->Loaded()) SetUp(*s);
}

void Everyday_gift::Update() {
    if (_setUp) return;
    if (Initializer* s = Initializer::Instance; s && s->Loaded()) SetUp(*s);
}

void Everyday_gift::SetUp(const Initializer& s) {
    _setUp = true;
    // The day after a week's seventh gift has none (a new week starts the day after): no panel
    // then, rather than a button that pays nothing.
    ShowPanel(s.TakeGift != 0 && GiftOf(s.DayForEverydayGifts).Pays());
}

void Everyday_gift::ShowPanel(bool shown) {
    const Engine& e = engine();
    for (const char* image : {"fon_everydat_gift", "gift_panel", "Everyday_gifts", "Take_gift"})
        ShowImage(e, image, shown);
    ShowText(e, "Text_gift", shown);
    const Initializer* s = Initializer::Instance;
    // Without a game state today is 0, which matches no tile and puts no tick on any.
    const int today = s ? s->DayForEverydayGifts : 0;
    for (int day = 1; day <= kDays; ++day) {
        ShowText(e, "first_gift_text_" + std::to_string(day), shown);
        // Today's tile reads "Today" instead of its day; the days already taken carry a tick.
        ShowText(e, "day_text_" + std::to_string(day), shown && day != today);
        // On day 3, tiles 1 and 2 are ticked, tile 3 loses its day text and tiles 4 to 7 keep
        // theirs. On day 8 all seven are ticked and no tile is today's.
        ShowImage(e, "gift_claimed_" + std::to_string(day), shown && day < today);
    }
    GameObject* todayLabel = FindObject(e, "Text_gift_today");
    const GameObject* todayTile =
        today >= 1 && today <= kDays ? FindObject(e, "day_text_" + std::to_string(today)) : nullptr;
    // One shared label serves all the days by moving to the tile whose text was just hidden. It
    // stays hidden when there is no such tile.
    if (todayLabel && todayTile) todayLabel->rect.position = todayTile->rect.position;
    ShowText(e, "Text_gift_today", shown && todayTile);
}

bool Everyday_gift::OnTap() {
    if (gameObject().name() == "Take_gift") Take();
    return true;
}

void Everyday_gift::Take() {
    Initializer* s = GameState("Everyday_gift");
    // Once taken the panel is hidden; a second tap in the same frame pays nothing more.
    if (!s || s->TakeGift == 0 || !GiftOf(s->DayForEverydayGifts).Pays()) return;
    if (click) click->Play();
    s->TakeGift = 0;
    const Gift gift = GiftOf(s->DayForEverydayGifts);
    s->EarnMoney(gift.coins);
    s->EarnCrystals(gift.crystals);
    SetText(engine(), "Text_money", std::to_string(s->money));
    if (gift.crystals > 0) SetText(engine(), "Text_crystal", std::to_string(s->Brilliant));
    HidePanel();
    store().SetInt(GameKeys::kTakeGift, s->TakeGift);
}

}  // namespace purrlens
