#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;

// The scan screen, on each of its buttons; acts by the button's name.
class buttons_game final : public Behaviour {
public:
    static constexpr int kScanCost = 25;
    static constexpr int kEnergyPrice = 1000;

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();
    void Back_2();
    void reset();
    void Next();
    void tutorial_face();
    void Share();
    void Take(const std::string& file, const std::string& text);
    void Share_2();
    void Save();
    // What the scan button does once its click has played (also after energy bought for coins).
    void StartScan();

    AudioSource* click = nullptr;
    GameObject* tutorial = nullptr;
    // Steps 1 to 4 are waiting for a tap; 5 means the tutorial is closed.
    int fase_tutorial = 1;
    bool firstscan = true;
    bool next_previous = false;
    // True from the moment a scan is paid; nothing in this class sets it back.
    bool Access_progress = false;

private:
    void Click();
    void OpenWindow(bool open);
    void PlayWithMoney();
    void ShowMessage(const std::string& textName);
    Routine HandOver();
    Routine HideMessage();
    Routine SaveNextFrame();

    // Filled when "btn_scan" is tapped, the two window lists in Start.
    std::vector<GameObject*> _anim;
    std::vector<GameObject*> _windowNoplay1;
    std::vector<GameObject*> _windowNoplay2;
    std::string _fileName;
    std::string _textShare;
    std::string _sendPackage;
};

}  // namespace purrlens
