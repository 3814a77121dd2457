/*
 * Opens, upgrades and closes the gallery's cat card. A tap on a thumbnail runs Open, which stores
 * the breed in the shared cat_info_number; the upgrade button is another object with its own
 * instance, so Upgrade finds the breed there. Levels, marks and rank counters live in the game
 * state, and each change made here is also written to the settings store.
 */
#include "game/screens/button_select_cat.hpp"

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
// Lowest level of each rank, used both for the ring and as the target of an upgrade;
// buttons_end::CoinsForLevel pays by the same borders.
constexpr int kSilver = 5, kGold = 10, kDiamond = 15;

void SetSlider(const Engine& engine, const char* name, float value) {
    GameObject* o = FindObject(engine, name);
    if (o && o->slider) o->slider->value = value;
}
}  // namespace

// Tested from the highest rank down, so the first match wins: level 12 fails 15, passes 10 and
// gets the gold ring.
std::string button_select_cat::RingOf(int level) {
    if (level >= kDiamond) return "cats/diamond_rank";
    if (level >= kGold) return "cats/gold_rank";
    if (level >= kSilver) return "cats/silver_ran";
    return "cats/bronze_rank";
}

void button_select_cat::Configure(const SceneFields& fields) {
    window_cat_info = fields.Object("window_cat_info");
}

bool button_select_cat::OnTap() {
    const auto& name = gameObject().name();
    if (const int n = IndexAfter(name, "basic_cat_", Initializer::kBreedCount); n >= 0)
        Open(n);
    else if (name == "up_lvl")
        Upgrade();
    else if (name == "close")
        Close();
    return true;
}

void button_select_cat::Open(int n) {
    Initializer* s = GameState("button_select_cat");
    if (!s) return;
    const Engine& e = engine();
    cat_info_number = n;
    if (window_cat_info) window_cat_info->SetActive(true);
    // The mark is cleared in memory and in the store, or the cat would count as new again after a
    // restart.
    if (s->CatNewGallery[n] == 1) {
        s->CatNewGallery[n] = 0;
        store().SetInt(GameKeys::IndexedKey(GameKeys::kCatNewGallery, n), 0);
        ShowImage(e, "new_" + std::to_string(n), false);
    }
    // Long breed names shrink to one line rather than run over the frame's gem and the level.
    if (const GameObject* label = FindObject(e, "Text_cat_winner"); label && label->text) {
        // Taken once, while still 0, and shared by all instances; reading it on every opening
        // would start from a size that an earlier long name had already shrunk.
        if (_nameSize == 0) _nameSize = label->text->fontSize;
        SetTextOnOneLine(e, "Text_cat_winner", Localizator::GetTextValue("cat_" + std::to_string(n)),
                         _nameSize, kNameMinSize);
    }
    WriteLevel(n);
    SetSlider(e, "Sleeper", s->CatSleeper[n]);
    SetSlider(e, "Eater", s->CatEat[n]);
    SetSlider(e, "Angry", s->CatAnger[n]);
    SetSlider(e, "Lover", s->CatLove[n]);
    SetSprite(e, "Cat_winner", "cats/" + std::to_string(n));
    SetSprite(e, "Cat_winner_ring", RingOf(s->CatLevels[n]));
}

// Reads Initializer::Instance without a null test, so call it only after a GameState check, as
// Open and Upgrade do.
void button_select_cat::WriteLevel(int n) {
    SetText(engine(), "cat_lvl",
            Localizator::GetTextValue("lvl") + " " + std::to_string(Initializer::Instance->CatLevels[n]));
}

void button_select_cat::Upgrade() {
    Initializer* s = GameState("button_select_cat");
    if (!s) return;
    const int n = cat_info_number;
    if (n < 0 || n >= Initializer::kBreedCount) return;
    // The crystal is taken before the rank is looked at; a failed payment leaves the cat
    // untouched.
    if (!s->SpendCrystals(1)) {
        Notice("Text_nocrystal");
        return;
    }
    SettingsStore& st = store();
    int& level = s->CatLevels[n];
    struct Rank {
        int level;
        int* flag;
        int* counter;
        std::string_view counterKey, flagPrefix;
    };
    // Stays all null when the level is 15 or more, and the null flag then means there is no next
    // rank.
    Rank next{};
    if (level < kSilver)
        next = {kSilver, &s->CatSilverUnlock[n], &s->cat_silver, GameKeys::kCatSilver,
                GameKeys::kCatSilverUnlock};
    else if (level < kGold)
        next = {kGold, &s->CatGoldUnlock[n], &s->cat_gold, GameKeys::kCatGold, GameKeys::kCatGoldUnlock};
    else if (level < kDiamond)
        next = {kDiamond, &s->CatDiamondUnlock[n], &s->cat_platinum, GameKeys::kCatPlatinum,
                GameKeys::kCatDiamondUnlock};
    if (next.flag) {
        // Jumps to the rank's first level rather than adding one: a cat at level 7 goes to 10 and
        // cat_gold grows by one.
        level = next.level;
        *next.flag = 1;
        *next.counter += 1;
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatLvls, n), level);
        st.SetInt(next.counterKey, *next.counter);
        st.SetInt(GameKeys::IndexedKey(next.flagPrefix, n), 1);
        SetSprite(engine(), "Cat_winner_ring", RingOf(level));
    } else {
        // Already diamond: the crystal goes back at once.
        Notice("Text_maxlvl");
        s->EarnCrystals(1);
    }
    SetText(engine(), "Text_crystal", std::to_string(s->Brilliant));
    WriteLevel(n);
}

void button_select_cat::Notice(const char* text) {
    ShowImage(engine(), "Message", true);
    ShowText(engine(), text, true);
    StartRoutine(Foo());
}

// Hides both texts, as it isn't told which of them Notice showed.
Routine button_select_cat::Foo() {
    co_await WaitSeconds{kNoticeSeconds};
    ShowImage(engine(), "Message", false);
    ShowText(engine(), "Text_maxlvl", false);
    ShowText(engine(), "Text_nocrystal", false);
}

void button_select_cat::Close() {
    Initializer* s = GameState("button_select_cat");
    const Engine& e = engine();
    if (GameObject* window = FindObject(e, "fon_cat_info")) window->SetActive(false);
    ShowImage(e, "Message", false);
    ShowText(e, "Text_maxlvl", false);
    ShowText(e, "Text_nocrystal", false);
    // Switched off first, then on again only if some cat is still marked new.
    ShowImage(e, "exclamation_point_scan", false);
    if (!s) return;
    for (int mark : s->CatNewGallery)
        if (mark >= 1) {
            ShowImage(e, "exclamation_point_scan", true);
            break;
        }
}

}  // namespace purrlens
