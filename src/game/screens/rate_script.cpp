/*
 * Runs the rate dialog: a tap is told apart by the name of the object that carries the behaviour,
 * and the back key acts as a close button. Four or five stars end the offer, open the store page
 * and leave at once; fewer open the comment panel, whose send button shows a thank-you before the
 * offer ends. Ending the offer writes 0 to the settings store, and leaving loads the scene picked
 * by ReturnScene.
 */
#include "game/screens/rate_script.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/platform.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/store_links.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {
constexpr double kThanksSeconds = 1.5;
constexpr std::string_view kStarPrefix = "star_";
constexpr const char* kStarFilled = "ui/star";
constexpr const char* kStarEmpty = "ui/star_empty";
}  // namespace

void RATE_script::Configure(const SceneFields& fields) {
    star = fields.Objects("star");
    click = fields.Audio("click");
    send = fields.Audio("send");
    rate_fase = fields.Object("rate_fase");
}

bool RATE_script::OnTap() {
    const auto& name = gameObject().name();
    // Exactly one character may follow the prefix: "star_3" gives 3, while "star_" and "star_10"
    // match nothing.
    if (name.starts_with(kStarPrefix) && name.size() == kStarPrefix.size() + 1) {
        const char digit = name.back();
        if (digit >= '1' && digit <= '5') choose_star(digit - '0');
    } else if (name == "btn_send") {
        btnSend();
    } else if (name == "btn_close") {
        btnClose();
    } else if (name == "btn_close_comment") {
        CloseComment();
    }
    return true;
}

// The back key closes the comment panel when it is open, else the dialog as its close button does.
void RATE_script::LateUpdate() {
    if (!AnswersBackKey(*this)) return;
    if (rate_fase && rate_fase->activeSelf())
        CloseComment();
    else
        btnClose();
}

// Back to the stars; the offer stays open and the comment, never sent, is dropped.
void RATE_script::CloseComment() {
    if (click) click->Play();
    if (rate_fase) rate_fase->SetActive(false);
}

std::string RATE_script::ReturnScene() {
    const Initializer* s = Initializer::Instance;
    // Without a game state the answer is "selected" too.
    return s && s->Page == "first" ? "main" : "selected";
}

void RATE_script::EndOffer() {
    store().SetInt(GameKeys::kRateOn, 0);
}

void RATE_script::Leave() {
    engine().LoadScene(ReturnScene());
}

// A rating of 3 fills the stars at indexes 0 to 2, so `star` must list them from the lowest to the
// highest.
void RATE_script::choose_star(int numb) {
    if (click) click->Play();
    rate_numb = numb;
    // The chosen rating: its star and those before it filled.
    for (std::size_t i = 0; i < star.size(); ++i)
        if (star[i] && star[i]->image)
            star[i]->image->sprite = static_cast<int>(i) < numb ? kStarFilled : kStarEmpty;
    // One to three stars do not end the offer yet; sending the comment or closing the dialog does.
    if (numb < 4) {
        if (rate_fase) rate_fase->SetActive(true);
        return;
    }
    EndOffer();
    const auto page = StoreLinks::Of(engine()).DetailsPage(platform().AppIdentifier());
    // With no page for this app, the rating still counts as an answer and the dialog is left as
    // usual.
    if (!page.empty()) platform().OpenUrl(page);
    Leave();
}

void RATE_script::btnSend() {
    if (send) send->Play();
    ShowImage(engine(), "Message", true);
    ShowText(engine(), "Text_maxlvl", true);
    Invoke(
        [this] {
            EndOffer();
            Leave();
        },
        kThanksSeconds);
}

void RATE_script::btnClose() {
    if (click) click->Play();
    EndOffer();
    Leave();
}

}  // namespace purrlens
