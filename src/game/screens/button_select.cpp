/*
 * Sets up the mode select screen and carries its taps to other scenes. Start reads the shared game
 * state to hide modes, raise the marks for new things and open the tutorial overlay. OnTap hands
 * PlayClick to InvokeTapAction with a delay and plays the click itself; PlayClick then turns the
 * button's name into a scene and asks Ads to show it.
 */
#include "game/screens/button_select.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/button_achivements.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {
constexpr double kActionDelay = 0.5;

template <typename Array>
bool AnyNew(const Array& marks) {
    return std::any_of(marks.begin(), marks.end(), [](int v) { return v == 1; });
}
}  // namespace

void button_select::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
    tutorial = fields.Object("tutorial");
}

// Runs once per button; every step only shows things, so repeating it changes nothing.
void button_select::Start() {
    Initializer* s = GameState("button_select");
    if (!s) return;
    const Engine& e = engine();
    if (s->first_start) {
        for (const char* mode : {"Go_gallery", "Go_rullet", "Go_achivment"}) {
            ShowImage(e, mode, false);
            ShowText(e, std::string(mode) + "_caption", false);
        }
        if (tutorial) tutorial->SetActive(true);
        EnableAnimator(e, "arrow_5", true);
        ShowImage(e, "tutorial_click", true);
    }
    // Whichever marker is shown, the one "new" animator is switched on as well, so marks raised
    // twice or together need no bookkeeping.
    auto mark = [&](const char* marker) {
        EnableAnimator(e, "new", true);
        ShowImage(e, marker, true);
    };
    if (AnyNew(s->CatNewGallery)) mark("new_4");
    if (AnyNew(s->CatNewRulletGallery)) mark("new_4");
    if (button_achivements::AnyTakeFlag()) mark("new_2");
    // The two first-visit marks wait for first_start to clear, since the achievement and roulette
    // buttons are hidden until then.
    if (s->first_start_achiv && !s->first_start) mark("new_2");
    if (s->first_start_rullet && !s->first_start) mark("new_3");
    s->Page = "second";
}

bool button_select::OnTap() {
    // A tap on the overlay hands over PlayClick too, which does nothing there because
    // "tutorial_click" matches no scene.
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    if (name == "Back" || name == "Go_scan" || name == "Go_rullet" || name == "Go_gallery" ||
        name == "Go_achivment") {
        if (click) click->Play();
    } else if (name == "tutorial_click") {
        // Closing the overlay stores nothing: it comes back on the next visit while first_start holds.
        EnableAnimator(engine(), "arrow_5", false);
        if (tutorial) tutorial->SetActive(false);
        ShowImage(engine(), "tutorial_click", false);
        // The arrow points at the scan button: a tap on it also presses it.
        if (GameObject* scan = TappedUnder(engine(), "Go_scan"))
            if (auto* button = scan->GetBehaviour<button_select>()) button->OnTap();
    }
    return true;
}

void button_select::PlayClick() {
    const auto& name = gameObject().name();
    const char* scene = nullptr;
    if (name == "Back") {
        onBack();
        return;
    }
    if (name == "Go_scan") scene = "game";
    if (name == "Go_rullet") scene = "rullet";
    if (name == "Go_gallery") scene = "gallery";
    if (name == "Go_achivment") scene = "achivment";
    // An unknown name leaves scene null, and without an Ads instance the screen stays where it is.
    if (scene && Ads::Instance) Ads::Instance->Show(scene);
}

void button_select::onBack() {
    if (Ads::Instance) Ads::Instance->Show("main");
}

// The back key skips the click sound and the half-second delay of the Back button.
void button_select::LateUpdate() {
    if (AnswersBackKey(*this)) onBack();
}

}  // namespace purrlens
