#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The shop, on each of its tappable objects; acts by the object's name. Five offers that pay
// coins, a crystal or energy for watched rewarded adverts: a tap while adverts remain opens the
// advert window (whose reward counts the advert down and brings the player back here, where the
// offer that advert completed pays at once), a tap once none remain pays the offer and starts it over.
class buttons_shop final : public Behaviour {
public:
    static constexpr const char* Money1000Key = "money_1000";
    static constexpr const char* Money2200Key = "money_2200";
    static constexpr const char* Money3500Key = "money_3500";
    static constexpr const char* CrystalKey = "crystal";
    static constexpr const char* EnergyKey = "energy";

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();
    // End routines of the four reward animations.
    void anim_money_1();
    void anim_money_2();
    void anim_money_3();
    void anim_money_4();

    AudioSource* click = nullptr;
    std::vector<GameObject*> anim1, anim2, anim3, anim4;

private:
    void Offer(const std::string& name, Initializer& state);
    void Pay(const std::string& name, Initializer& state);
    void Store(Initializer& state);
    void StartReward(std::vector<GameObject*>& sprites, const char* animation, double delay,
                     void (buttons_shop::*end)());
    void EndReward(std::vector<GameObject*>& sprites, const char* animation);
    void Click();
};

}  // namespace purrlens
