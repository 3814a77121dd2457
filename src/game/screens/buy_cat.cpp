/*
 * Sells a locked cat for coins. A tap on a "no_cat_" object stores its index in save_cat and opens
 * the window, and "buy" then checks that index again, takes the price and unlocks the cat in both
 * the shared state and the settings. When the coins do not suffice, Foo shows a notice for a
 * moment and then closes the window.
 */
#include "game/screens/buy_cat.hpp"

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
constexpr double kNoticeSeconds = 1.5;
}  // namespace

void Buy_cat::Configure(const SceneFields& fields) {
    window_for_buy = fields.Object("window_for_buy");
}

void Buy_cat::Start() {
    WriteOffer();
}

void Buy_cat::WriteOffer() {
    if (Initializer* s = GameState("Buy_cat"))
        SetText(engine(), "Text_buy",
                Localizator::GetTextValue("buying_cat") + std::to_string(s->CoinsForBuyCat) + ")");
}

bool Buy_cat::OnTap() {
    const auto& name = gameObject().name();
    if (const int n = IndexAfter(name, "no_cat_", Initializer::kBreedCount); n >= 0)
        Offer(n);
    else if (name == "no_buy")
        Cancel();
    else if (name == "buy")
        Buy();
    return true;
}

void Buy_cat::Offer(int n) {
    Initializer* s = GameState("Buy_cat");
    // A cat that is already unlocked opens no window, and save_cat keeps its earlier value.
    if (!s || s->CatUnlocked[n] != 0) return;
    save_cat = n;
    if (window_for_buy) window_for_buy->SetActive(true);
    ShowText(engine(), "Text_buy", true);
}

void Buy_cat::Cancel() {
    ShowText(engine(), "Text_buy", false);
    if (window_for_buy) window_for_buy->SetActive(false);
}

void Buy_cat::CloseWindow() {
    Cancel();
}

void Buy_cat::Buy() {
    Initializer* s = GameState("Buy_cat");
    if (!s) return;
    const Engine& e = engine();
    const int n = save_cat;
    // The range is tested first, so CatUnlocked is not read with an index outside the breeds.
    if (n < 0 || n >= Initializer::kBreedCount || s->CatUnlocked[n] != 0) {
        // Nothing to sell: the cat was collected while the window stood open.
        CloseWindow();
        return;
    }
    // The price shown is a price that buys.
    if (s->SpendMoney(s->CoinsForBuyCat)) {
        SettingsStore& st = store();
        s->CatUnlocked[n] = 1;
        // Raised by one rather than set to one, so a level already stored for this cat is kept.
        s->CatLevels[n] += 1;
        s->CoinsForBuyCat += kPriceStep;
        s->cat_in_collection += 1;
        SetText(e, "Text_cats", std::to_string(s->cat_in_collection) + "/48");
        SetText(e, "Text_money", std::to_string(s->money));
        st.SetInt(GameKeys::kCatInCollection, s->cat_in_collection);
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatUnlocked, n), 1);
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatLvls, n), s->CatLevels[n]);
        st.SetInt(GameKeys::kCoinsForBuyCat, s->CoinsForBuyCat);
        const auto index = std::to_string(n);
        ShowImage(e, "basic_cat_" + index, true);
        ShowImage(e, "status" + index, true);
        ShowImage(e, "no_cat_" + index, false);
        // Comes after the price increase, so the next window opens with the new price.
        WriteOffer();
        CloseWindow();
        return;
    }
    ShowText(e, "Text_buy", false);
    // Both lists are members because Foo needs them again after its wait, to show what is hidden
    // here.
    fase1 = e.FindGameObjectsWithTag("fon_cat");
    fase2 = e.FindGameObjectsWithTag("fon_cat_text");
    ShowImages(fase1, false);
    ShowTexts(fase2, false);
    StartRoutine(Foo());
}

Routine Buy_cat::Foo() {
    const Engine& e = engine();
    ShowImage(e, "No_money", true);
    ShowText(e, "Text_no_money", true);
    co_await WaitSeconds{kNoticeSeconds};
    // The cats come back before the window and the notice go, all without a wait in between.
    ShowImages(fase1, true);
    ShowTexts(fase2, true);
    CloseWindow();
    ShowImage(e, "No_money", false);
    ShowText(e, "Text_no_money", false);
}

}  // namespace purrlens
