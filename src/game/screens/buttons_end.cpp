/*
 * Runs the result screen: draws a cat breed at random, pays coins for its level, saves the
 * collection and leads on to the next scene. The behaviour sits on every object and acts by name:
 * the instance on "Cat_winner" draws, pays and fills the trait sliders, the one on "Back" adds the
 * flame, and the buttons route their taps through OnTap to a delayed PlayClick. The tutorial flags
 * first_start and second_start in the game state hold back the offer, the flame and the rating
 * window until both phases are done.
 */
#include "game/screens/buttons_end.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/camera_share.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/screenshot.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
constexpr float kNameMinSize = 26;
constexpr double kActionDelay = 0.5;
constexpr double kCoinsSeconds = 2.5;
constexpr double kCatSeconds = 3;
// Counted from the draw, so the double-coins offer comes up as the cat animation is cleared.
constexpr double kOfferSeconds = 3;
constexpr double kFlameSeconds = 1;

// True through both phases: the arrow steps of the first result and the gallery hint that follows
// them.
bool InTutorial(const Initializer& s) {
    return s.first_start || s.second_start;
}

// Adds rate * dt per frame until the target is reached, so a slider can pass it by less than one
// frame's share. At rate 0.1 a rise from 0 to 0.5 takes about five seconds.
void Rise(const Engine& engine, const char* slider, float target, float rate, float dt) {
    GameObject* o = engine.Find(slider);
    if (o && o->slider && o->slider->value < target) o->slider->value += rate * dt;
}
}  // namespace

// Expects the level after the draw has raised it: a cat going from 4 to 5 already pays 50.
int buttons_end::CoinsForLevel(int level) {
    if (level >= 15) return 250;
    if (level >= 10) return 100;
    if (level >= 5) return 50;
    return 10;
}

void buttons_end::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    tutorial = fields.Object("tutorial");
    fase = fields.Int("fase", fase);
    flame_effect = fields.String("flame_effect", flame_effect);
    x2_window = fields.String("x2_window", x2_window);
    const auto pictures = fields.Strings("cat_winners");
    if (fields.Has("cat_winners") && pictures.size() != kBreeds)
        Log::Warning(
            "buttons_end: \"cat_winners\" needs 48 pictures; the breed art \"cats/<index>\" is used");
    // A list of the wrong length is dropped as a whole, since its entries couldn't be matched to
    // breeds; in a list of the right length an empty entry falls back to the breed art alone.
    for (int i = 0; i < kBreeds; ++i)
        cat_winners[i] =
            pictures.size() == kBreeds && !pictures[i].empty() ? pictures[i] : "cats/" + std::to_string(i);
}

// The name test keeps the draw to one instance; without it every object carrying the behaviour
// would draw a cat and pay for it.
void buttons_end::Start() {
    const auto& name = gameObject().name();
    if (name == "Cat_winner") Opening();
    if (name == "Back") Invoke([this] { anim_cat(); }, kCatSeconds);
}

void buttons_end::Opening() {
    Initializer* s = GameState("buttons_end");
    if (!s) return;
    s->anim_on_catface = false;

    // Successive results alternate the two coin sounds.
    GameObject* sound = engine().Find(s->SoundEnd == 0 ? "money/coin_sound_1" : "money/coin_sound_2");
    if (sound && sound->audio) {
        sound->audio->enabled = true;
        sound->audio->Play();
    }
    s->SoundEnd = s->SoundEnd == 0 ? 1 : 0;

    // Both delays are set before anything is drawn, and anim_cat is also scheduled by the "Back"
    // instance at the same moment.
    Invoke([this] { anim_money(); }, kCoinsSeconds);
    Invoke([this] { anim_cat(); }, kCatSeconds);
    // Has to come before the first_start test below, which picks the tutorial phase from the
    // freshly read flag.
    LoadTutorial();
    DrawAndPay();
    s->Page = "end";

    if (s->first_start) {
        if (tutorial) tutorial->SetActive(true);
        EnableAnimator(engine(), "Tutorial", true);
        ShowImage(engine(), "Go_Gallery", false);
        ShowImage(engine(), "tutorial_click", true);
        SetText(engine(), "Text_tutorial", Localizator::GetTextValue("tutorial_end_1"));
    } else if (s->second_start) {
        // The second phase reuses the same overlay with another background and swaps the first
        // phase's opening arrow for the one at the gallery button.
        if (tutorial) tutorial->SetActive(true);
        EnableAnimator(engine(), "Tutorial", true);
        SetSprite(engine(), "Tutorial", "bcg_g");
        ShowImage(engine(), "arrow_1", false);
        ShowImage(engine(), "arrow_8", true);
        SetText(engine(), "Text_tutorial", Localizator::GetTextValue("tutorial_end_7"));
        ShowImage(engine(), "tutorial_click", true);
    }
}

void buttons_end::LoadTutorial() {
    // A missing key reads as true, so a new player begins in the tutorial.
    if (Initializer* s = GameState("buttons_end"))
        s->first_start = GameKeys::ReadBool(store(), GameKeys::kFirstStart, true);
}

// Order matters here: the breed is tested as new before it is marked unlocked, and its level is
// raised before the coins are worked out. A first draw of a breed at level 0 lifts it to 1 and
// pays 10.
void buttons_end::DrawAndPay() {
    Initializer& s = *Initializer::Instance;
    SettingsStore& st = store();
    _rnd = engine().random().Range(0, kBreeds);
    const auto index = std::to_string(_rnd);
    // A repeated breed skips the mark and the collection count but still gains a level and coins
    // below.
    if (s.CatUnlocked[_rnd] == 0) {
        s.CatNewGallery[_rnd] = 1;
        s.cat_in_collection += 1;
        SetText(engine(), "Text_cats", std::to_string(s.cat_in_collection) + "/48");
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatNewGallery, _rnd), 1);
        st.SetInt(GameKeys::kCatInCollection, s.cat_in_collection);
    }
    SetSprite(engine(), "Cat_winner", cat_winners[_rnd]);
    // Long breed names shrink to one line rather than run into the traits below.
    if (const GameObject* name = FindObject(engine(), "Text_cat_winner"); name && name->text)
        SetTextOnOneLine(engine(), "Text_cat_winner", Localizator::GetTextValue("cat_" + index),
                         name->text->fontSize, kNameMinSize);
    s.CatUnlocked[_rnd] = 1;
    s.CatLevels[_rnd] += 1;
    s.mode_ADV = "x2money";

    const int coins = CoinsForLevel(s.CatLevels[_rnd]);
    s.EarnMoney(coins);
    // Kept because the offer text in Foo quotes this amount three seconds later.
    s.NominalX2 = coins;
    SetText(engine(), "Text_money", std::to_string(s.money));

    // Stores all the breeds, not just the drawn one, so the store matches memory for each of them.
    for (int i = 0; i < kBreeds; ++i) {
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatUnlocked, i), s.CatUnlocked[i]);
        st.SetInt(GameKeys::IndexedKey(GameKeys::kCatLvls, i), s.CatLevels[i]);
    }
    StartRoutine(Foo());
}

Routine buttons_end::Foo() {
    co_await WaitSeconds{kOfferSeconds};
    // The state is fetched and tested again after the wait rather than carried across it.
    Initializer* s = Initializer::Instance;
    if (s && !InTutorial(*s)) {
        engine().Instantiate(x2_window, engine().Find("Canvas"));
        // The path spells out the window's name with "(Clone)", so it has to change along with the
        // object that x2_window names.
        SetText(engine(), "wind_x2(Clone)/txt_x2",
                Localizator::GetTextValue("ads_text_2") + "\n" + std::to_string(s->NominalX2) + " " +
                    Localizator::GetTextValue("money_x2"));
    }
    ShowImage(engine(), "Message", false);
    ShowText(engine(), "Text_message", false);
}

void buttons_end::Click() {
    if (click) click->Play();
}

bool buttons_end::OnTap() {
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    if (name == "Back" || name == "Go_Game" || name == "Go_Gallery" || name == "Share")
        Click();
    else if (name == "tutorial_click")
        TutorialTapPassingOn();
    return true;
}

// A tap on the button the arrow points at moves the tutorial on and also presses the button.
void buttons_end::TutorialTapPassingOn() {
    // By step 5 the previous tap has shown arrow_6, at the share button; by step 6 it has shown
    // the arrow_7 pair, at the button for another game.
    const Initializer* s = Initializer::Instance;
    const char* pointedAt = nullptr;
    if (s && s->first_start && fase == 5) pointedAt = "Share";
    if (s && s->first_start && fase == 6) pointedAt = "Go_Game";
    if (s && !s->first_start && s->second_start) pointedAt = "Go_Gallery";
    // Looked up before TutorialTap, which moves fase, flips the flags and hides the overlay. On
    // step 6 the flags have changed by the time "Go_Game" is pressed, but second_start now keeps
    // InTutorial true, so its PlayClick skips the rating window.
    GameObject* pointed = pointedAt ? TappedUnder(engine(), pointedAt) : nullptr;
    TutorialTap();
    if (pointed)
        if (auto* button = pointed->GetBehaviour<buttons_end>()) button->OnTap();
}

void buttons_end::TutorialTap() {
    Initializer* s = GameState("buttons_end");
    if (!s) return;
    if (s->first_start) {
        struct Step {
            std::initializer_list<const char*> hide;
            std::initializer_list<const char*> show;
            const char* text;
        };
        // Entry fase - 1 belongs to the tap made at that step: at fase 3 the third entry swaps
        // arrow_3 for the four arrow_5 pictures, writes "tutorial_end_4" and leaves fase at 4.
        static const Step kSteps[] = {
            {{"arrow_1"}, {"arrow_2"}, "tutorial_end_2"},
            {{"arrow_2"}, {"arrow_3"}, "tutorial_end_3"},
            {{"arrow_3"}, {"arrow_5_1", "arrow_5_2", "arrow_5_3", "arrow_5_4"}, "tutorial_end_4"},
            {{"arrow_5_1", "arrow_5_2", "arrow_5_3", "arrow_5_4"}, {"arrow_6"}, "tutorial_end_5"},
            {{"arrow_6"}, {"arrow_7", "arrow_7_2"}, "tutorial_end_6"},
        };
        if (fase >= 1 && fase <= 5) {
            const Step& step = kSteps[fase - 1];
            for (const char* name : step.hide) ShowImage(engine(), name, false);
            for (const char* name : step.show) ShowImage(engine(), name, true);
            SetText(engine(), "Text_tutorial", Localizator::GetTextValue(step.text));
            ++fase;
        } else if (fase == 6) {
            ShowImage(engine(), "tutorial_click", false);
            if (tutorial) tutorial->SetActive(false);
            fase = 7;
            // Hands over to the second phase; both flags are stored so that it still comes up on a
            // later result after a restart.
            s->first_start = false;
            s->second_start = true;
            GameKeys::WriteBool(store(), GameKeys::kFirstStart, false);
            GameKeys::WriteBool(store(), GameKeys::kSecondStart, true);
        }
    } else if (s->second_start) {
        if (tutorial) tutorial->SetActive(false);
        ShowImage(engine(), "tutorial_click", false);
        // Ends the tutorial for good: InTutorial is false from here on, which lets in the offer,
        // the flame and the rating window.
        s->second_start = false;
        GameKeys::WriteBool(store(), GameKeys::kSecondStart, false);
    }
}

void buttons_end::PlayClick() {
    Initializer* s = GameState("buttons_end");
    if (!s) return;
    const auto& name = gameObject().name();
    if (name == "Back") {
        onBack();
    } else if (name == "Go_Game") {
        // Each way out records its own number before the scene changes: 0 for back, 1 for another
        // game, 2 for the gallery.
        next_previous = 1;
        // The rating window comes first unless the player is in the tutorial or the stored setting
        // is 0; a missing key counts as 1.
        if (!InTutorial(*s) && GameKeys::ReadInt(store(), GameKeys::kRateOn, 1) != 0)
            engine().LoadScene("rating_window");
        else if (Ads::Instance)
            Ads::Instance->Show("game");
    } else if (name == "Go_Gallery") {
        next_previous = 2;
        if (Ads::Instance) Ads::Instance->Show("gallery");
    } else if (name == "Share") {
        ShareResult();
    }
}

// The band of the result that holds the whole cat, its name and its trait rows, full width; the
// middle half of the screen where those are missing.
PixelRect buttons_end::ResultBand() const {
    const int w = platform().ScreenWidth(), h = platform().ScreenHeight();
    // Starts inverted, top at the canvas height and bottom at 0, so the first part found sets both
    // edges. If none is found, bottom stays below top and the fallback is used: on a screen 2000
    // high, rows 500 to 1500.
    int top = static_cast<int>(Engine::kCanvasHeight), bottom = 0;
    for (const char* part :
         {"Cat_winner", "Text_cat_winner", "Sleeper_icon", "Eater_icon", "Angry_icon", "Lover_icon"})
        if (const GameObject* o = engine().Find(part)) {
            const PixelRect r = engine().PixelRectOf(*o);
            top = std::min(top, r.y);
            bottom = std::max(bottom, r.y + r.height);
        }
    if (bottom <= top) return {0, h / 4, w, h / 2};
    // Canvas pixels to the frame's.
    constexpr int kMargin = 12;
    // With a scale of 2, parts spanning 100 to 500 on the canvas give (100 - 12) * 2 = 176 to (500
    // + 12) * 2 = 1024, a band 848 high. Both edges are clamped to the screen.
    const float scale = static_cast<float>(h) / Engine::kCanvasHeight;
    const int frameTop = std::max(0, static_cast<int>((top - kMargin) * scale));
    const int frameBottom = std::min(h, static_cast<int>((bottom + kMargin) * scale));
    return {0, frameTop, w, frameBottom - frameTop};
}

void buttons_end::ShareResult() {
    Initializer& s = *Initializer::Instance;
    const int h = platform().ScreenHeight();
    const PixelRect band = ResultBand();
    // The band is measured from the top of the screen but passed on as a distance from the bottom:
    // with a height of 2000, a band at 400 that is 900 high starts at 2000 - 400 - 900 = 700.
    if (auto* shot = engine().FindBehaviour<Screenshot>())
        shot->SaveScreenshot(static_cast<float>(band.x), static_cast<float>(h - band.y - band.height),
                             static_cast<float>(band.width), static_cast<float>(band.height), "my_cat",
                             Localizator::GetTextValue("share"), "#Quillfolk");
    else
        Log::Warning("buttons_end: the scene has no Screenshot behaviour; nothing shared");
    // Paid on every tap, whatever the share's outcome.
    s.EarnMoney(kShareCoins);
    SetText(engine(), "Text_money", std::to_string(s.money));
}

void buttons_end::onBack() {
    Initializer* s = GameState("buttons_end");
    if (!s) return;
    next_previous = 0;
    // The same test as for "Go_Game", turned round. The back key comes here directly, without a
    // click or delay.
    if (InTutorial(*s) || GameKeys::ReadInt(store(), GameKeys::kRateOn, 1) == 0) {
        if (Ads::Instance) Ads::Instance->Show("selected");
    } else {
        engine().LoadScene("rating_window");
    }
}

void buttons_end::Update() {
    Initializer* s = Initializer::Instance;
    // Only this instance made the draw in Opening, so its _rnd is the one that picks the traits.
    if (!s || gameObject().name() != "Cat_winner") return;
    if (GameObject* label = engine().Find("Text_money"); label && label->text)
        label->text->text = std::to_string(s->money);
    const float dt = time().deltaTime;
    // Each trait has its own speed, so the sliders finish apart: a full rise from 0 to 1 takes 5
    // seconds for Angry and 12.5 for Eater.
    Rise(engine(), "Sleeper", s->CatSleeper[_rnd], 0.1f, dt);
    Rise(engine(), "Eater", s->CatEat[_rnd], 0.08f, dt);
    Rise(engine(), "Angry", s->CatAnger[_rnd], 0.2f, dt);
    Rise(engine(), "Lover", s->CatLove[_rnd], 0.15f, dt);
}

// Every object carries the behaviour; the first one answers the back key for the screen.
void buttons_end::LateUpdate() {
    if (input().BackDown() && engine().FindBehaviour<buttons_end>() == this) onBack();
}

void buttons_end::anim_money() {
    for (int i = 2; i <= 6; ++i)
        if (GameObject* coin = engine().Find("money_" + std::to_string(i))) {
            SetImageShown(coin, false);
            engine().Destroy(*coin);
        }
    // The pulsing coin goes with the others; its object keeps the coin sounds.
    EnableAnimator(engine(), "money", false);
    ShowImage(engine(), "money", false);
}

// Called by two instances, on "Cat_winner" and on "Back"; the name test lets just the second one
// add the flame, so a single one appears, and it is removed after a second.
void buttons_end::anim_cat() {
    GameObject* cat = engine().Find("cat");
    SetImageShown(cat, false);
    Initializer* s = Initializer::Instance;
    if (gameObject().name() == "Back" && s && !InTutorial(*s)) {
        if (GameObject* flame = engine().Instantiate(flame_effect)) engine().Destroy(*flame, kFlameSeconds);
    }
    // The other instance's call may have removed the cat already, so finding none is a normal
    // case.
    if (cat) {
        if (cat->animator) cat->animator->enabled = false;
        engine().Destroy(*cat);
    }
}

void buttons_end::Take(const std::string& file, const std::string& text) {
    _textShare = text;
    _sendPackage.clear();
    // The picture is written first because SendPicture needs the file name this returns.
    _fileName = WriteCameraPicture(platform(), file, CameraPictureArea(engine()));
    SendPicture(platform(), _fileName, _textShare, _sendPackage);
}

// The scan screen's picture share, without its reload.
void buttons_end::Share() {
    // Sends the camera picture and pays nothing, whereas a tap on the "Share" button goes to
    // ShareResult, which captures the result band and adds coins.
    Click();
    Take(Localizator::GetTextValue("my_face"), Localizator::GetTextValue("share_2"));
}

}  // namespace purrlens
