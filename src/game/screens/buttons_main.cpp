#include "game/screens/buttons_main.hpp"

#include "engine/engine.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/store_links.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {
constexpr double kPawSeconds = 1.5;
constexpr float kKnobX = 35;
}  // namespace

void buttons_main::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    Sound = fields.Object("Sound");
    panel = fields.Object("panel");
}

void buttons_main::Start() {
    if (Initializer* s = GameState("buttons_main")) s->Page = "first";
}

// Every button carries the behaviour; the first one answers the back key for the screen.
void buttons_main::LateUpdate() {
    if (input().BackDown() && engine().FindBehaviour<buttons_main>() == this) onBack();
}

// The back key quits the app. Where the platform asks first (a desktop window), it closes what is
// open, then asks "Quit?".
void buttons_main::onBack() {
    if (!platform().ConfirmsQuit()) {
        platform().Quit();
        return;
    }
    if (IsLive(engine(), _quitDialog)) {
        engine().Destroy(*_quitDialog);
        _quitDialog = nullptr;
    } else if (panel && panel->activeSelf()) {
        panel->SetActive(false);
    } else {
        // At the top of the tree, so it shows over any window that lies over the menu (the consent window).
        _quitDialog = engine().Instantiate(kQuitDialog);
    }
}

bool buttons_main::OnTap() {
    const auto& name = gameObject().name();
    if (name == "Start")
        start();
    else if (name == "MoreGames")
        mg();
    else if (name == "Rate")
        rate();
    else if (name == "vk")
        vk();
    else if (name == "sound")
        sound();
    else if (name == "option")
        option();
    else if (name == "option_close") {
        Click();
        if (panel) panel->SetActive(false);
    }
    return true;
}

void buttons_main::Click() {
    if (click) click->Play();
}

// Each button carries its own instance, but the menu acts once: the first instance holds the
// chosen action, and the last big button pressed before it runs decides.
void buttons_main::BigButton(const char* lapaParameter, const char* button, const char* buttonParameter,
                             int action) {
    Click();
    SetAnimatorBool(engine(), "cat_lapa", lapaParameter, true);
    SetAnimatorBool(engine(), button, buttonParameter, true);
    buttons_main* menu = engine().FindBehaviour<buttons_main>();
    if (!menu) menu = this;
    menu->_i = action;
    if (!menu->IsInvoking("PlayClick")) menu->Invoke([menu] { menu->PlayClick(); }, kPawSeconds, "PlayClick");
}

void buttons_main::start() {
    BigButton("play", "Start", "play_push", 1);
}
void buttons_main::mg() {
    BigButton("mg", "MoreGames", "mg_push", 2);
}
void buttons_main::rate() {
    BigButton("rate", "Rate", "rate_push", 3);
}

void buttons_main::vk() {
    Click();
    const auto& page = StoreLinks::Of(engine()).SocialPage();
    if (!page.empty()) platform().OpenUrl(page);
}

void buttons_main::sound() {
    Initializer* s = GameState("buttons_main");
    if (!s) return;
    GameObject* fon = engine().Find("fon");
    AudioSource* music = fon && fon->audio ? &*fon->audio : nullptr;
    s->SoundON = !s->SoundON;
    if (music) {
        if (s->SoundON)
            music->Play();
        else
            music->Stop();
    }
    // Kept, so the player's choice holds at the next start too.
    GameKeys::WriteBool(store(), GameKeys::kSoundOn, s->SoundON);
    ShowSoundSwitch(*s);
}

void buttons_main::option() {
    Click();
    if (Initializer* s = GameState("buttons_main")) ShowSoundSwitch(*s);
    if (panel) panel->SetActive(true);
}

// The knob sits right with the speaker when music is on, left and crossed out when it is off.
void buttons_main::ShowSoundSwitch(const Initializer& s) {
    if (!Sound) return;
    Sound->rect.position = {s.SoundON ? kKnobX : -kKnobX, 0};
    if (Sound->image) Sound->image->sprite = s.SoundON ? "ui/switch_knob_on" : "ui/switch_knob_off";
}

void buttons_main::PlayClick() {
    switch (_i) {
        case 1:
            if (Ads::Instance) Ads::Instance->Show("selected");
            break;
        case 2: {
            const auto page = StoreLinks::Of(engine()).DeveloperPage();
            if (!page.empty()) platform().OpenUrl(page);
            engine().LoadScene("main");
            break;
        }
        case 3:
            engine().LoadScene("rating_window");
            break;
        default:
            break;
    }
}

}  // namespace purrlens
