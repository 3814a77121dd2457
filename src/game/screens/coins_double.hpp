#pragma once

#include "engine/behaviour.hpp"

namespace purrlens {

// On the buttons "yes" and "no" of the double-the-prize window: "yes" plays the rewarded video
// whose reward `mode_ADV` already names; both close the window.
class CoinsDouble final : public Behaviour {
public:
    bool OnTap() override;
    void Yes();
    void No();

private:
    void PlayOwnSound();
    void CloseWindow();
};

}  // namespace purrlens
