/*
 * Shows the player's cats as two collections, the breeds and the roulette cats, one page at a
 * time, by switching named scene objects on and off. Start copies ownership and levels from the
 * store into the shared Initializer state and, when the state's Page asks for it, draws the
 * opening page. After that taps turn pages or flip the slider, and Update compares the slider with
 * the static page_first to swap collections. The page statics are shared by the instances, so the
 * one that makes a swap also keeps the others from repeating it.
 */
#include "game/screens/button_gallery.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/button_select_cat.hpp"
#include "game/screens/buy_cat.hpp"
#include "game/screens/click_cat_rullet.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
// Handed to InvokeTapAction along with PlayClick; the sounds and page turns in OnTap do not wait
// for it.
constexpr double kActionDelay = 0.5;
constexpr int kBreeds = Initializer::kBreedCount;
constexpr int kRulletCats = Initializer::kRulletCatCount;
// Serves both to find the slider object and to recognise a tap on it in OnTap.
constexpr const char* kSwitch = "gallery_1_2_2";

std::string Num(int n) {
    return std::to_string(n);
}

template <typename Array>
bool AnyAtLeastOne(const Array& marks) {
    return std::any_of(marks.begin(), marks.end(), [](int v) { return v >= 1; });
}

// Null also when the object has no slider, so one null test is enough before using sw->slider.
GameObject* Switch(const Engine& engine) {
    GameObject* o = FindObject(engine, kSwitch);
    return o && o->slider ? o : nullptr;
}
}  // namespace

void button_gallery::ResetPages() {
    page_first = 1;
    page_first_next_previous = 1;
    page_second_next_previous = 1;
}

// Any page other than 2 or 3 gets the place of page 1. Neighbouring dots stand 50 apart, here and
// in the roulette positions.
Vec2 button_gallery::BasicPagePosition(int page) {
    switch (page) {
        case 2:
            return {-5, 200};
        case 3:
            return {45, 200};
        default:
            return {-55, 200};
    }
}

Vec2 button_gallery::RulletPagePosition(int page) {
    return page == 2 ? Vec2{20, 200} : Vec2{-30, 200};
}

void button_gallery::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    ring_bronze = fields.String("ring_bronze", ring_bronze);
    ring_silver = fields.String("ring_silver", ring_silver);
    ring_gold = fields.String("ring_gold", ring_gold);
    ring_platinum = fields.String("ring_platinum", ring_platinum);
}

// Runs on each instance, so its steps have to bear repeating: reading the store and showing
// objects give the same result again, while page_first and the rank flags stop the rest from
// happening twice.
void button_gallery::Start() {
    _switch = Switch(engine());
    Initializer* s = GameState("button_gallery");
    if (!s) return;
    const Engine& e = engine();
    if (AnyAtLeastOne(s->CatNewRulletGallery)) ShowImage(e, "exclamation_point_rullet", true);
    if (AnyAtLeastOne(s->CatNewGallery)) ShowImage(e, "exclamation_point_scan", true);
    if (s->first_start_gallery) {
        ShowImage(e, "tutorial_4", true);
        ShowText(e, "Text_tutorial_4", true);
    }
    // The gallery opens on the page of the first new cat, else on the page last seen in this run.
    for (int i = 0; i < kBreeds; ++i)
        if (s->CatNewGallery[i] >= 1) {
            // With 16 cats to a page, a first new cat at index 20 gives 20 / 16 + 1 = 2. The break
            // keeps the lowest marked index.
            page_first_next_previous = i / kBasicPerPage + 1;
            break;
        }
    // The collection as stored: buying and winning write it, and missing keys are cats not won.
    for (int i = 0; i < kBreeds; ++i) {
        s->CatUnlocked[i] = GameKeys::ReadInt(store(), GameKeys::IndexedKey(GameKeys::kCatUnlocked, i), 0);
        s->CatLevels[i] = GameKeys::ReadInt(store(), GameKeys::IndexedKey(GameKeys::kCatLvls, i), 0);
    }
    for (int i = 0; i < kRulletCats; ++i)
        s->CatRulletUnlocked[i] =
            GameKeys::ReadInt(store(), GameKeys::IndexedKey(GameKeys::kCatUnlockedRullet, i), 0);

    if (s->Page == "end" || s->Page == "second") {
        HideBasic();
        ShowBasicPage(*s, page_first_next_previous, true);
    } else if (s->Page == "rullet") {
        // The roulette screen's Start sets Page to "rullet", which is how a visit from there opens
        // here.
        MoveIndicator(1, kRulletPages);
        info_value = 1;
        // The first instance to get here switches, and ToRullet sets page_first to 0, so later
        // ones skip it.
        if (page_first == 1) ToRullet(*s);
    }
}

// `opening` is true only from Start: it allows the new-cat animation and the recording of ranks,
// which turning a page must not set off. The page is clamped because the loop indexes the state's
// arrays without another check, up to entry 3 * 16 - 1 = 47.
void button_gallery::ShowBasicPage(Initializer& s, int page, bool opening) {
    const Engine& e = engine();
    page = std::clamp(page, 1, kBasicPages);
    const int from = (page - 1) * kBasicPerPage;
    for (int i = from; i < from + kBasicPerPage; ++i) {
        // Exactly 1 means owned and exactly 0 means missing; another value shows nothing, and the
        // place stays as HideBasic left it.
        if (s.CatUnlocked[i] == 1) {
            ShowImage(e, "basic_cat_" + Num(i), true);
            ShowImage(e, "status" + Num(i), true);
            if (s.CatNewGallery[i] == 1) {
                ShowImage(e, "new_" + Num(i), true);
                if (opening) EnableAnimator(e, "basic_gallery", true);
            }
            const int level = s.CatLevels[i];
            // Tested from the highest rank down, so level 12 fails the first test and gets gold;
            // below 5 the ring is bronze.
            SetSprite(e, "status" + Num(i),
                      level >= 15   ? ring_platinum
                      : level >= 10 ? ring_gold
                      : level >= 5  ? ring_silver
                                    : ring_bronze);
            if (opening && page == 1) RecordRank(s, i);
        } else if (s.CatUnlocked[i] == 0) {
            ShowImage(e, "no_cat_" + Num(i), true);
        }
    }
    // On opening only the instance on "Forward_page" moves the indicator; every paging tap does.
    if (!opening || gameObject().name() == "Forward_page") MoveIndicator(page, kBasicPages);
}

// A rank reached by scanning is recorded when the gallery opens on page 1.
void button_gallery::RecordRank(Initializer& s, int i) {
    SettingsStore& st = store();
    // Only the rank held now is looked at: a cat that goes from level 3 to 12 between two openings
    // counts for gold and not for silver.
    const int level = s.CatLevels[i];
    auto record = [&](int& flag, int& counter, std::string_view counterKey, std::string_view flagPrefix) {
        // The flag is in the shared state, so when another instance opens the same page it finds
        // the flag set and the cat is not counted twice for that rank.
        if (flag != 0) return;
        flag = 1;
        counter += 1;
        st.SetInt(counterKey, counter);
        st.SetInt(GameKeys::IndexedKey(flagPrefix, i), 1);
    };
    if (level >= 15)
        record(s.CatDiamondUnlock[i], s.cat_platinum, GameKeys::kCatPlatinum, GameKeys::kCatDiamondUnlock);
    else if (level >= 10)
        record(s.CatGoldUnlock[i], s.cat_gold, GameKeys::kCatGold, GameKeys::kCatGoldUnlock);
    else if (level >= 5)
        record(s.CatSilverUnlock[i], s.cat_silver, GameKeys::kCatSilver, GameKeys::kCatSilverUnlock);
}

// Page 2 covers cats 9 to 17. Each place shows either the cat or its silhouette, but the other
// page's objects are not hidden here, so OnTap calls HideAll before turning a page.
void button_gallery::ShowRulletPage(const Initializer& s, int page) {
    const Engine& e = engine();
    page = std::clamp(page, 1, kRulletPages);
    const int from = (page - 1) * kRulletPerPage;
    for (int i = from; i < from + kRulletPerPage; ++i) {
        ShowImage(e, (s.CatRulletUnlocked[i] == 1 ? "cat_in_rullet_" : "cat_siluete_rullet_") + Num(i), true);
        if (s.CatNewRulletGallery[i] == 1) {
            EnableAnimator(e, "rullet_gallery", true);
            ShowImage(e, "cat_new_rullet_" + Num(i), true);
        }
    }
    MoveIndicator(page, kRulletPages);
}

// Goes over every breed and not just the page shown, so callers need not know which page was up. A
// new kind of object drawn by ShowBasicPage has to be added to this list too, or it would stay on
// screen after a page turn.
void button_gallery::HideBasic() {
    const Engine& e = engine();
    for (int i = 0; i < kBreeds; ++i)
        for (const char* part : {"basic_cat_", "status", "no_cat_", "new_"})
            ShowImage(e, part + Num(i), false);
}

void button_gallery::HideRullet() {
    const Engine& e = engine();
    for (int i = 0; i < kRulletCats; ++i)
        for (const char* part : {"cat_in_rullet_", "cat_siluete_rullet_", "cat_new_rullet_"})
            ShowImage(e, part + Num(i), false);
}

void button_gallery::HideAll() {
    HideBasic();
    HideRullet();
}

// The page count tells the collections apart, 3 for the basic one and 2 for the roulette one, so
// this works only while the two counts differ.
void button_gallery::MoveIndicator(int page, int pages) {
    const Vec2 position = pages == kBasicPages ? BasicPagePosition(page) : RulletPagePosition(page);
    if (GameObject* indicator = FindObject(engine(), "check_page")) indicator->rect.position = position;
    SetText(engine(), "Text_page", Num(page) + "/" + Num(pages));
}

void button_gallery::ShowPagingButtons(bool basic) {
    const Engine& e = engine();
    ShowImage(e, "Forward_page", basic);
    ShowImage(e, "Back_page", basic);
    ShowImage(e, "Forward_page_2", !basic);
    ShowImage(e, "Back_page_2", !basic);
}

void button_gallery::ToRullet(const Initializer& s) {
    const Engine& e = engine();
    MoveIndicator(1, kRulletPages);
    // A call from Start can find the slider still on the basic side. Without this line the next
    // Update would see page_first at 0 with a low slider and switch straight back.
    if (GameObject* sw = Switch(e)) sw->slider->value = 1;
    ShowImage(e, "BackGround", false);
    ShowImage(e, "BackGround_rullet", true);
    HideBasic();
    ShowRulletPage(s, 1);
    page_first = 0;
    page_second_next_previous = 1;
    ShowPagingButtons(false);
}

// Lands on page 1 whatever page was seen before. Passing false for `opening` makes the indicator
// move whichever instance runs this.
void button_gallery::ToBasic(Initializer& s) {
    const Engine& e = engine();
    MoveIndicator(1, kBasicPages);
    ShowImage(e, "BackGround", true);
    ShowImage(e, "BackGround_rullet", false);
    page_first_next_previous = 1;
    ShowBasicPage(s, 1, false);
    HideRullet();
    page_first = 1;
    ShowPagingButtons(true);
}

// The switch watcher: every instance, every frame; the first one that sees a change acts.
void button_gallery::Update() {
    Initializer* s = Initializer::Instance;
    GameObject* sw = _switch;
    if (!s || !sw) return;
    // The slider is what the player asked for and page_first is what is drawn; a swap runs only
    // when they disagree. A value of up to 0.5 snaps to 0.
    if (sw->slider->value <= 0.5f) {
        info_value = 0;
        sw->slider->value = 0;
        if (page_first == 0) ToBasic(*s);
    } else {
        info_value = 1;
        if (page_first == 1) ToRullet(*s);
    }
}

void button_gallery::Click() {
    if (click) click->Play();
}

bool button_gallery::OnTap() {
    // PlayClick holds the part of a tap that leaves the screen; sound and paging follow below at
    // once. If InvokeTapAction returns false neither happens, yet the tap still counts as handled.
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    Initializer* s = GameState("button_gallery");
    const auto& name = gameObject().name();
    if (name == "Back") {
        Click();
    } else if (name == "tutorial_4") {
        Click();
        TutorialTap();
    } else if (name == "Forward_page" || name == "Back_page") {
        Click();
        if (s && page_first == 1) {
            HideAll();
            const int page = page_first_next_previous;
            // Wraps both ways: forward from 3 gives 3 % 3 + 1 = 1, back from 1 gives (1 + 3 - 2) %
            // 3 + 1 = 3. Adding the page count first keeps the remainder from going negative.
            page_first_next_previous =
                name == "Forward_page" ? page % kBasicPages + 1 : (page + kBasicPages - 2) % kBasicPages + 1;
            ShowBasicPage(*s, page_first_next_previous, false);
        }
    } else if (name == "Forward_page_2" || name == "Back_page_2") {
        Click();
        if (s && page_first == 0) {
            HideAll();
            // With two pages, forward and back are the same flip; a third would need the wrapping
            // used above.
            page_second_next_previous = page_second_next_previous == 1 ? 2 : 1;
            ShowRulletPage(*s, page_second_next_previous);
        }
    } else if (name == kSwitch) {
        // Our slider has no drag of its own: a tap moves it to the other side, and the watcher
        // shows that collection.
        Click();
        if (GameObject* sw = Switch(engine())) sw->slider->value = sw->slider->value <= 0.5f ? 1.0f : 0.0f;
    }
    return true;
}

void button_gallery::TutorialTap() {
    const Engine& e = engine();
    if (fase_tut == 1) {
        SetSprite(e, "tutorial_4", "bcg4");
        SetText(e, "Text_tutorial_4", Localizator::GetTextValue("tutorial_gallery_2"));
        fase_tut = 2;
    } else if (fase_tut == 2) {
        ShowImage(e, "tutorial_4", false);
        ShowText(e, "Text_tutorial_4", false);
        fase_tut = 3;
        if (Initializer* s = GameState("button_gallery")) {
            // Cleared only on the second tap, in memory and in the store, so a player who leaves
            // after the first one sees the tutorial again.
            s->first_start_gallery = false;
            GameKeys::WriteBool(store(), GameKeys::kFirstStartGallery, false);
        }
    }
}

void button_gallery::PlayClick() {
    if (gameObject().name() == "Back") onBack();
}

void button_gallery::onBack() {
    Initializer* s = GameState("button_gallery");
    page_first = 1;
    if (!s || !Ads::Instance) return;
    // Entered from the roulette, back to it; from anywhere else, to the mode select screen, so the
    // back button never leaves the player here.
    Ads::Instance->Show(s->Page == "rullet" ? "rullet" : "selected");
}

// Reports true once an open window is found, even if the expected behaviour is not on it, so the
// back key does not leave the gallery from under a window. "cat_close" counts as open only while
// its image is enabled; for the other two, being found is enough.
bool button_gallery::CloseTopWindow() {
    const Engine& e = engine();
    // Top-most first, in the scene's drawing order backwards: a roulette cat, the offer to buy a
    // cat, a cat's card. A closed window's objects are inactive and not found.
    if (GameObject* close = e.Find("cat_close"); close && close->image && close->image->enabled) {
        if (auto* viewer = close->GetBehaviour<Click_cat_rullet>()) viewer->click_rullet_cat_close();
        return true;
    }
    if (GameObject* cancel = e.Find("window_buy/no_buy")) {
        if (auto* offer = cancel->GetBehaviour<Buy_cat>()) offer->Cancel();
        return true;
    }
    if (GameObject* close = e.Find("fon_cat_info/close")) {
        if (auto* card = close->GetBehaviour<button_select_cat>()) card->Close();
        return true;
    }
    return false;
}

// CloseTopWindow acts as well as tests, so it must stay behind AnswersBackKey; called first, it
// would close windows on every frame.
void button_gallery::LateUpdate() {
    // The back key closes what lies on top before it leaves the gallery.
    if (AnswersBackKey(*this) && !CloseTopWindow()) onBack();
}

}  // namespace purrlens
