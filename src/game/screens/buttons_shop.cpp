/*
 * Sells the shop's offers against counters of adverts still to watch, kept in the shared
 * Initializer state. A tap waits half a second before PlayClick sends it to Offer, which either
 * loads the advert window or calls Pay. Pay credits the reward, resets the counter, rewrites the
 * labels and starts an animation that EndReward later clears away. Start can also call Pay, when
 * mode_ADV and a used-up counter show that the player has just finished an offer. Both routes end
 * in Store, which writes balances and counters to the settings.
 */
#include "game/screens/buttons_shop.hpp"

#include "engine/engine.hpp"
#include "engine/scene_fields.hpp"
#include "engine/settings_store.hpp"
#include "game/screens/ad_offer_buttons.hpp"
#include "game/screens/ads.hpp"
#include "game/screens/meta_screen_steps.hpp"
#include "game/screens/screen_objects.hpp"
#include "game/screens/start_shop.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"

namespace purrlens {

namespace {
constexpr double kActionDelay = 0.5;
constexpr double kShortAnimation = 1.4;
constexpr double kLongAnimation = 1.9;

bool IsMoneyOffer(const std::string& name) {
    return name == "1lvl_money" || name == "2lvl_money" || name == "3lvl_money";
}

// The adverts still to watch for an offer; null for objects that are no offer.
int* AdvertCounter(const std::string& name, Initializer& s) {
    if (name == "1lvl_money") return &s.CountAdv1;
    if (name == "2lvl_money") return &s.CountAdv2;
    if (name == "3lvl_money") return &s.CountAdv3;
    if (name == "1lvl_crystal") return &s.CountAdv4;
    if (name == "1lvl_energy") return &s.CountAdv5;
    return nullptr;
}

// Any name not listed ends up as energy, so this must be called with offer names only.
const char* ModeOf(const std::string& name) {
    if (name == "1lvl_money") return buttons_shop::Money1000Key;
    if (name == "2lvl_money") return buttons_shop::Money2200Key;
    if (name == "3lvl_money") return buttons_shop::Money3500Key;
    if (name == "1lvl_crystal") return buttons_shop::CrystalKey;
    return buttons_shop::EnergyKey;
}
}  // namespace

void buttons_shop::Configure(const SceneFields& fields) {
    click = fields.Audio("click");
}

void buttons_shop::Start() {
    const Engine& e = engine();
    // The lists are filled before the payment check below, because Pay may run within Start and
    // needs its sprites.
    anim1 = e.FindGameObjectsWithTag("money_for_anim");
    anim2 = e.FindGameObjectsWithTag("money_for_anim_2");
    anim3 = e.FindGameObjectsWithTag("money_for_anim_3");
    anim4 = e.FindGameObjectsWithTag("money_for_anim_4");
    Initializer* s = GameState("buttons_shop");
    if (!s) return;
    if (s->first_start_shop) {
        ShowImage(e, "Tutorial_shop", true);
        ShowText(e, "Text_tutorial_shop", true);
    }
    // Back from the advert that completed this offer: it pays now, as the player watched for it.
    const auto& name = gameObject().name();
    // Pay sets the counter back to 1, 2 or 3, so although mode_ADV stays as it is, the next visit
    // finds the counter above zero and does not pay again. Energy is left out, as its advert does
    // the paying.
    if (IsMoneyOffer(name) || name == "1lvl_crystal")
        if (s->mode_ADV == ModeOf(name) && *AdvertCounter(name, *s) <= 0) {
            Pay(name, *s);
            Store(*s);
        }
}

void buttons_shop::Click() {
    if (click) click->Play();
}

bool buttons_shop::OnTap() {
    if (!InvokeTapAction([this] { PlayClick(); }, kActionDelay, PaysOrCharges(gameObject().name())))
        return true;
    const auto& name = gameObject().name();
    if (name == "Back" || name == "1lvl_crystal" || name == "1lvl_energy") {
        Click();
    } else if (IsMoneyOffer(name)) {
        Initializer* s = GameState("buttons_shop");
        // A money offer clicks only while adverts remain; once it is about to pay, the reward
        // animation brings its own sound.
        if (s && *AdvertCounter(name, *s) > 0) Click();
    }
    return true;
}

void buttons_shop::PlayClick() {
    Initializer* s = GameState("buttons_shop");
    if (!s) return;
    const auto& name = gameObject().name();
    if (name == "Back") {
        onBack();
    } else if (name == "Tutorial_shop") {
        Click();
        ShowImage(engine(), "Tutorial_shop", false);
        ShowText(engine(), "Text_tutorial_shop", false);
        s->first_start_shop = false;
        GameKeys::WriteBool(store(), GameKeys::kFirstStartShop, false);
    } else if (AdvertCounter(name, *s)) {
        Offer(name, *s);
    }
    // Reached after each branch above, so counters and balances are stored whether the tap paid,
    // opened the advert window or went back.
    Store(*s);
}

void buttons_shop::Store(Initializer& s) {
    s.SaveBalances();
    SettingsStore& st = store();
    st.SetInt(GameKeys::kAdv1, s.CountAdv1);
    st.SetInt(GameKeys::kAdv2, s.CountAdv2);
    st.SetInt(GameKeys::kAdv3, s.CountAdv3);
    st.SetInt(GameKeys::kAdv4, s.CountAdv4);
    st.SetInt(GameKeys::kAdv5, s.CountAdv5);
    // A payment starts the progress over; stored now, a restart cannot bring back the old count.
    st.SetInt(GameKeys::kCountShop2, s.CountShop2);
    st.SetInt(GameKeys::kCountShop3, s.CountShop3);
}

void buttons_shop::Offer(const std::string& name, Initializer& s) {
    // Recorded before the scene changes, because Start compares it with the offer's own key when
    // the player returns.
    s.mode_ADV = ModeOf(name);
    // Energy is paid by the advert itself, so that offer always asks for one.
    if (*AdvertCounter(name, s) >= 1 || name == "1lvl_energy") {
        engine().LoadScene(AdOfferButtons::kWindow);
        return;
    }
    Pay(name, s);
}

void buttons_shop::Pay(const std::string& name, Initializer& s) {
    const Engine& e = engine();
    if (name == "1lvl_money") {
        s.EarnMoney(1000);
        // In each branch the counter is reset before Start_shop::Label is called, as the label is
        // built from the state and would otherwise show the old progress.
        s.CountAdv1 = 1;
        SetText(e, "Text_1lvlMoney", Start_shop::Label(0, s));
        // The sprite lists do not follow the offer numbers: the first offer flies anim2, the
        // second anim3 and the third anim1 with the longer delay. The list, animation name and end
        // routine in each call must belong together.
        StartReward(anim2, "anim_money_2", kShortAnimation, &buttons_shop::anim_money_2);
    } else if (name == "2lvl_money") {
        s.CountShop2 = 0;
        s.EarnMoney(2200);
        s.CountAdv2 = 2;
        SetText(e, "Text_2lvlMoney", Start_shop::Label(1, s));
        StartReward(anim3, "anim_money_3", kShortAnimation, &buttons_shop::anim_money_3);
    } else if (name == "3lvl_money") {
        s.CountShop3 = 0;
        s.EarnMoney(3500);
        s.CountAdv3 = 3;
        SetText(e, "Text_3lvlMoney", Start_shop::Label(2, s));
        StartReward(anim1, "anim_money_1", kLongAnimation, &buttons_shop::anim_money_1);
    } else if (name == "1lvl_crystal") {
        s.EarnCrystals(1);
        s.CountAdv4 = 1;
        SetText(e, "Text_1lvlCrystal", Start_shop::Label(3, s));
        StartReward(anim4, "anim_crystal_4", kShortAnimation, &buttons_shop::anim_money_4);
    }
    // Only the balance that the offer changed is rewritten on screen.
    if (name == "1lvl_crystal")
        SetText(e, "Text_crystal", std::to_string(s.Brilliant));
    else
        SetText(e, "Text_money", std::to_string(s.money));
}

void buttons_shop::StartReward(std::vector<GameObject*>& sprites, const char* animation, double delay,
                               void (buttons_shop::*end)()) {
    ShowImages(sprites, true);
    StartAnimationAndSound(engine(), animation);
    // The end routine is invoked under the animation's name, and the delay has to cover the whole
    // animation, since EndReward stops it and destroys its sprites.
    Invoke([this, end] { (this->*end)(); }, delay, animation);
}

// The sprites go for good: a second payment in the same visit flies none.
void buttons_shop::EndReward(std::vector<GameObject*>& sprites, const char* animation) {
    for (GameObject* o : sprites)
        if (IsLive(engine(), o)) {
            SetImageShown(o, false);
            engine().Destroy(*o);
        }
    // Emptied so that no pointers to destroyed objects remain; a later payment then starts
    // animation and sound with an empty list.
    sprites.clear();
    StopAnimationAndSound(engine(), animation);
}

void buttons_shop::anim_money_1() {
    EndReward(anim1, "anim_money_1");
}
void buttons_shop::anim_money_2() {
    EndReward(anim2, "anim_money_2");
}
void buttons_shop::anim_money_3() {
    EndReward(anim3, "anim_money_3");
}
void buttons_shop::anim_money_4() {
    EndReward(anim4, "anim_crystal_4");
}

void buttons_shop::onBack() {
    Click();
    if (Ads::Instance) Ads::Instance->Show("selected");
}

void buttons_shop::LateUpdate() {
    // The back key leads straight to onBack, without the half-second delay of a tap and without
    // PlayClick's call to Store.
    if (AnswersBackKey(*this)) onBack();
}

}  // namespace purrlens
