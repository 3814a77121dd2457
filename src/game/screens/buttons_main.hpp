#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The main menu, on each of its buttons; acts by the button's name.
class buttons_main final : public Behaviour {
public:
    static constexpr const char* kQuitDialog = "QuitDialog";

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void LateUpdate() override;
    bool OnTap() override;

    void start();
    void mg();
    void rate();
    void vk();
    void sound();
    void option();
    void PlayClick();

    AudioSource* click = nullptr;
    GameObject* Sound = nullptr;
    // The settings panel that "option" opens and "option_close" closes.
    GameObject* panel = nullptr;

private:
    void BigButton(const char* lapaParameter, const char* button, const char* buttonParameter, int action);
    void Click();
    void onBack();
    void ShowSoundSwitch(const Initializer& state);

    int _i = 0;
    GameObject* _quitDialog = nullptr;  // the "Quit?" dialog while it is open
};

}  // namespace purrlens
