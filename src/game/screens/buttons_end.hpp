#pragma once

#include <array>
#include <string>

#include "engine/behaviour.hpp"
#include "engine/components.hpp"

namespace purrlens {

class AudioSource;

// The result screen, on each of its objects; acts by the object's name. The instance on
// "Cat_winner" draws the breed, pays and fills the trait bars.
class buttons_end final : public Behaviour {
public:
    static constexpr int kBreeds = 48;
    static constexpr int kShareCoins = 10;

    // Coins a win pays by the breed's new level.
    static int CoinsForLevel(int level);

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();
    void LoadTutorial();
    void anim_money();
    void anim_cat();
    void Take(const std::string& file, const std::string& text);
    void Share();

    AudioSource* click = nullptr;
    std::string next_screen;
    std::array<std::string, kBreeds> cat_winners;
    int fase = 1;
    GameObject* tutorial = nullptr;
    int next_previous = 0;
    std::string flame_effect = "Flame1";
    std::string x2_window = "wind_x2";

    int Drawn() const { return _rnd; }

private:
    void Click();
    void Opening();
    void DrawAndPay();
    void TutorialTap();
    void TutorialTapPassingOn();
    void ShareResult();
    PixelRect ResultBand() const;
    Routine Foo();

    std::string _fileName;
    std::string _textShare;
    std::string _sendPackage;
    int _rnd = 0;
};

}  // namespace purrlens
