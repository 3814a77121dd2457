/*
 * Runs a cat scan from tap to result. Each button's instance plays its click at once and lets
 * PlayClick act half a second later, while sharing, saving and the tutorial act within the tap
 * itself. StartScan charges energy in the shared Initializer state, sets Access_progress on the
 * scan button's own instance, and from then on Update fills the ring until HandOver stops the
 * camera and asks for the "end" advert. Too little energy opens a window instead, from which an
 * advert or coins can be chosen.
 */
#include "game/screens/buttons_game.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "engine/wall_clock.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/camera_share.hpp"
#include "game/screens/safe_file_name.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/toast_message_script.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "localisation/localizator.hpp"

namespace purrlens {

namespace {
constexpr double kActionDelay = 0.5;
// A ring that starts empty is full after 1 / 0.4 = 2.5 seconds, so it completes half a second
// before HandOver moves on.
constexpr double kScanSeconds = 3;
constexpr double kMessageSeconds = 1.5;
constexpr float kRingFillPerSecond = 0.4f;
}  // namespace

void buttons_game::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    tutorial = fields.Object("tutorial");
    fase_tutorial = fields.Int("fase_tutorial", fase_tutorial);
    firstscan = fields.Bool("firstscan", firstscan);
}

void buttons_game::Start() {
    // Both lists are looked up once here and reused by OpenWindow, which checks that each object
    // is still live before touching it.
    _windowNoplay1 = engine().FindGameObjectsWithTag("window_for_play_without_energy");
    _windowNoplay2 = engine().FindGameObjectsWithTag("window_for_without_energy_text");
    // The overlay walks a new player through the screen; later visits go straight to scanning.
    Initializer* s = Initializer::Instance;
    // The name check leaves the hiding to the one instance that sits on the overlay, though every
    // button runs Start.
    if (tutorial && s && !s->first_start && gameObject().name() == "tutorial_click") {
        tutorial->SetActive(false);
        SetImageShown(&gameObject(), false);
    }
}

void buttons_game::Click() {
    if (click) click->Play();
}

bool buttons_game::OnTap() {
    // The delayed PlayClick is scheduled first; when that is refused, the tap ends here with no
    // click sound and no action.
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    if (name == "Back" || name == "watch" || name == "close" || name == "play_with_money" ||
        name == "Change_camera") {
        Click();
    } else if (name == "btn_scan") {
        Click();
    } else if (name == "tutorial_click") {
        // A tap on the button the arrow points at also presses it.
        static constexpr const char* kPointedAt[] = {"Share", "Save", "btn_scan"};
        // Looked up before tutorial_face, which raises fase_tutorial and, at step 4, switches the
        // overlay off. The step is turned into an index from 0: at step 2 the arrow points at
        // "Share", entry 0, and at step 4 at "btn_scan", entry 2. A tap at step 1 presses nothing,
        // as no arrow is shown yet.
        GameObject* pointed = fase_tutorial >= 2 && fase_tutorial <= 4
                                  ? TappedUnder(engine(), kPointedAt[fase_tutorial - 2])
                                  : nullptr;
        tutorial_face();
        // Goes through the button's own OnTap, so a scan started this way has the same click and
        // delay as a direct tap.
        if (pointed)
            if (auto* button = pointed->GetBehaviour<buttons_game>()) button->OnTap();
    } else if (name == "Share") {
        Share();
    } else if (name == "Save") {
        Save();
    } else if (name == "Back_2") {
        Back_2();
    }
    return true;
}

void buttons_game::PlayClick() {
    // "Share", "Save", "Back_2" and "tutorial_click" have no branch here because OnTap has already
    // handled them.
    const auto& name = gameObject().name();
    if (name == "Back")
        onBack();
    else if (name == "btn_scan")
        StartScan();
    else if (name == "close")
        OpenWindow(false);
    else if (name == "watch") {
        OpenWindow(false);
        // The mode is set before the advert is requested, so the state already says "energy" while
        // it is on screen.
        if (Initializer* s = GameState("buttons_game")) s->mode_ADV = "energy";
        if (Ads::Instance) Ads::Instance->ShowVideoAds("energy");
    } else if (name == "play_with_money") {
        PlayWithMoney();
    }
}

void buttons_game::StartScan() {
    // The face sprites are looked up afresh for each attempt, before the checks that may turn it
    // down.
    _anim = engine().FindGameObjectsWithTag("anim_face");
    Initializer* s = GameState("buttons_game");
    // A second tap before the first scan's half second has passed must not pay for a second scan.
    if (!s || Access_progress) return;
    // Energy decides which refusal the player sees. With 25 energy and no face the message
    // appears; with 24 the window opens, whether or not there is a face.
    if (s->face_unlock && s->energy >= kScanCost) {
        s->anim_on_catface = true;
        for (GameObject* o : _anim) {
            if (!IsLive(engine(), o)) continue;
            SetImageShown(o, true);
            if (o->animator) o->animator->enabled = true;
        }
        s->UseEnergy(kScanCost, s->first_start || s->second_start);
        // Bonus energy shrinks by the same cost but stops at zero: 40 becomes 15, and 10 becomes 0
        // rather than -15.
        if (s->BonusEnergy != 0) s->BonusEnergy = std::max(0, s->BonusEnergy - kScanCost);
        s->scan_count += 1;
        SettingsStore& st = store();
        st.SetInt(GameKeys::kScanCount, s->scan_count);
        st.SetInt(GameKeys::kBonusEnergy, s->BonusEnergy);
        // Set before the routine starts, because this flag is what turns away a repeated StartScan
        // on this instance and what lets Update move the ring.
        Access_progress = true;
        // A started scan cannot be started again or cancelled; the hidden button also tells the
        // back key that a scan runs.
        ShowImage(engine(), "btn_scan", false);
        StartRoutine(HandOver());
    } else if (s->energy < kScanCost) {
        OpenWindow(true);
    } else {
        ShowMessage("Text_noface");
    }
}

Routine buttons_game::HandOver() {
    // The camera preview keeps running through this wait and stops only when the ring has had time
    // to fill.
    co_await WaitSeconds{kScanSeconds};
    next_previous = true;
    platform().StopCameraPreview();
    if (Ads::Instance) Ads::Instance->Show("end");
}

void buttons_game::OpenWindow(bool open) {
    for (GameObject* o : _windowNoplay1)
        if (IsLive(engine(), o)) SetImageShown(o, open);
    for (GameObject* o : _windowNoplay2)
        if (IsLive(engine(), o)) SetTextShown(o, open);
}

void buttons_game::PlayWithMoney() {
    Initializer* s = GameState("buttons_game");
    if (!s) return;
    // A failed purchase leaves the window open, so the player can still choose the advert or close
    // it.
    if (!s->BuyEnergy(kEnergyPrice, kScanCost)) {
        ShowMessage("Text_nomoney");
        return;
    }
    // The scan is started on the instance of "btn_scan", not on this one, because Access_progress
    // belongs to each instance. If there is no face at that moment, StartScan only shows its
    // message and does not charge for a scan.
    OpenWindow(false);
    SetText(engine(), "Text_money", std::to_string(s->money));
    // The player paid for a scan: it starts, as a tap on the scan button would.
    if (GameObject* scan = engine().Find("btn_scan"))
        if (auto* button = scan->GetBehaviour<buttons_game>()) button->StartScan();
}

void buttons_game::ShowMessage(const std::string& textName) {
    ShowImage(engine(), "Message", true);
    ShowText(engine(), textName, true);
    StartRoutine(HideMessage());
}

Routine buttons_game::HideMessage() {
    co_await WaitSeconds{kMessageSeconds};
    // The routine is not told which text was shown, so it hides both along with their background.
    ShowImage(engine(), "Message", false);
    ShowText(engine(), "Text_noface", false);
    ShowText(engine(), "Text_nomoney", false);
}

void buttons_game::Update() {
    // Only the instance that started the scan gets past this line; on the other buttons the flag
    // stays false.
    if (!Access_progress) return;
    GameObject* ring = engine().Find("ProgressRadialPlain");
    if (ring && ring->image && ring->image->fillAmount < 1)
        ring->image->fillAmount =
            std::min(1.0f, ring->image->fillAmount + kRingFillPerSecond * time().deltaTime);
}

// Every button carries the behaviour; the first one answers the back key for the screen.
void buttons_game::LateUpdate() {
    if (!input().BackDown() || engine().FindBehaviour<buttons_game>() != this) return;
    // The scan button's image stands for the state of the screen: visible means nothing is running
    // and back leaves through onBack, hidden means a scan has begun and back goes through reset.
    GameObject* scan = engine().Find("btn_scan");
    if (scan && scan->image && scan->image->enabled) {
        onBack();
    } else {
        Click();
        Invoke([this] { reset(); }, kActionDelay);
    }
}

void buttons_game::onBack() {
    next_previous = false;
    platform().StopCameraPreview();
    if (Ads::Instance) Ads::Instance->Show("selected");
}

void buttons_game::Back_2() {
    Click();
    Invoke([this] { reset(); }, kActionDelay);
}

void buttons_game::reset() {
    // StartScan switched this on in the shared state, so it has to be cleared here before the
    // scene is loaded.
    if (Initializer* s = GameState("buttons_game")) s->anim_on_catface = false;
    platform().StopCameraPreview();
    engine().LoadScene("game");
}

void buttons_game::Next() {
    platform().StopCameraPreview();
    if (Ads::Instance) Ads::Instance->Show("end");
    next_previous = true;
}

void buttons_game::tutorial_face() {
    struct Step {
        const char* hide;
        const char* show;
        const char* sprite;
        const char* text;
    };
    // Entry n - 1 belongs to step n. The tap at step 1 shows arrow_1 and moves to step 2, the tap
    // at step 2 swaps it for arrow_2, and so on; step 4 closes the overlay, and step 5 matches
    // neither branch, so later calls do nothing.
    static constexpr Step kSteps[] = {
        {nullptr, "arrow_1", "bcg_share", "tutorial_game_2"},
        {"arrow_1", "arrow_2", "bcg_save", "tutorial_game_3"},
        {"arrow_2", "arrow_3", "bcg1", "tutorial_game_4"},
    };
    if (fase_tutorial >= 1 && fase_tutorial <= 3) {
        const Step& step = kSteps[fase_tutorial - 1];
        if (step.hide) ShowImage(engine(), step.hide, false);
        ShowImage(engine(), step.show, true);
        SetSprite(engine(), "tutorial_first_scan", step.sprite);
        SetText(engine(), "Text_tutorial", Localizator::GetTextValue(step.text));
        ++fase_tutorial;
    } else if (fase_tutorial == 4) {
        ShowImage(engine(), "tutorial_click", false);
        if (tutorial) tutorial->SetActive(false);
        fase_tutorial = 5;
        firstscan = false;
    }
}

void buttons_game::Share() {
    Click();
    // The picture is taken while the camera preview still runs; stopping it or loading the scene
    // comes after.
    Take(Localizator::GetTextValue("my_face"), Localizator::GetTextValue("share_2"));
    if (Initializer* s = GameState("buttons_game")) s->anim_on_catface = false;
    platform().StopCameraPreview();
    engine().LoadScene("game");
}

void buttons_game::Take(const std::string& file, const std::string& text) {
    _textShare = text;
    _sendPackage.clear();
    // Share_2 sends whatever _fileName holds, so the picture must be written before it is called.
    _fileName = WriteCameraPicture(platform(), file, CameraPictureArea(engine()));
    Share_2();
}

void buttons_game::Share_2() {
    SendPicture(platform(), _fileName, _textShare, _sendPackage);
}

void buttons_game::Save() {
    Click();
    StartRoutine(SaveNextFrame());
}

// The frame of the tap is captured once drawn; the platform's toast saying where the picture went
// comes after it, so no toast of ours is in the picture.
Routine buttons_game::SaveNextFrame() {
    co_await NextFrame{};
    const std::string title = Localizator::GetTextValue("my_face");
    // The same title gives the same path at each save, while the name passed to SavePicture is
    // also built from the current time.
    const auto path = platform().PersistentDataPath() / (SafeFileName(title, "my_face") + ".png");
    if (!platform().CaptureToPng(path,
                                 PixelRect{0, 0, platform().ScreenWidth(), platform().ScreenHeight()})) {
        // Without a written file there is nothing to hand to the platform, so the routine ends
        // after the warning.
        Log::Warning("screen capture could not be written to " + path.string());
        co_return;
    }
    platform().SavePicture(path, SavedPictureName(title, wallClock().Now()));
}

}  // namespace purrlens
