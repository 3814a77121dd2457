#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The daily-gift panel, on each of its objects: shown only while a gift is due; "Take_gift" pays
// the gift of the cycle's day (coins on days 1 to 6, a crystal on day 7, nothing on day 8). The
// layout keeps it hidden, so the menu's first drawn frame never flashes a panel that is not due.
class Everyday_gift final : public Behaviour {
public:
    struct Gift {
        int coins = 0;
        int crystals = 0;
        bool Pays() const { return coins > 0 || crystals > 0; }
    };
    static Gift GiftOf(int day);

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void Update() override;
    bool OnTap() override;

    void Take();
    void ShowPanel(bool shown);
    void HidePanel() { ShowPanel(false); }

    AudioSource* click = nullptr;

private:
    // The panel decides once the game state has loaded, which on the first screen of a run
    // happens on the same frame.
    void SetUp(const Initializer& state);
    bool _setUp = false;
};

}  // namespace purrlens
