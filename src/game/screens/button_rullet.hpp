#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The roulette, on each of its tappable objects; acts by the object's name. A strip of 25 prize
// fields scrolls down to the drawn field; a spin is free once every twelve hours, and while the
// countdown runs a re-spin costs 1000 coins or a rewarded advert.
class button_rullet final : public Behaviour {
public:
    static constexpr int kOutcomes = 25;
    static constexpr float kStartY = 17470;
    static constexpr float kStripX = -6;
    static constexpr int kRespinPrice = 1000;

    enum class Prize { Coins, Crystal, Energy, Cat };
    struct Outcome {
        int stop;  // strip position at which the field sits under the pointer
        int step;  // strip movement per frame on the way there
        Prize prize;
        int amount;  // coins, crystals or energy; the roulette cat's index for Prize::Cat
    };
    static const std::array<Outcome, kOutcomes>& Outcomes();
    // A drawn cat that is already won gives way to a fixed coin, crystal or energy outcome.
    static int Substitute(int rnd, const Initializer& state);

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();
    void Spin();
    void Payout();
    void Foo();

    bool rullet_play = false;
    AudioSource* click = nullptr;
    float Y_rullet = kStartY;
    int rnd = 0;
    int win_line = 0;
    int step = 0;
    std::vector<GameObject*> rullet_again;
    std::vector<GameObject*> rullet_again_text;
    std::string x2_window = "wind_x2";
    std::string money = "money_obj";
    std::string crystal = "crystal_obj";

private:
    void MoveStrip();
    void ShowRespinOffer(bool shown);
    void BuyRespin();
    // Hides the "not enough coins" notice after a moment.
    Routine HideNoMoneyNotice();
    void WriteBalances();
    GameObject* Canvas() const;

    // The labels written every frame, looked up once.
    GameObject* _timer = nullptr;
    GameObject* _moneyText = nullptr;
    GameObject* _crystalText = nullptr;
    GameObject* _strip = nullptr;
};

}  // namespace purrlens
