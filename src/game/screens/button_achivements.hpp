#pragma once

#include <string>
#include <vector>

#include "engine/behaviour.hpp"

namespace purrlens {

class AudioSource;
class Initializer;

// The achievements screen, on each of its tappable objects; acts by the object's name. Ten staged
// achievements in two pages of five rows sharing five slots; a row whose counter has reached its
// target pays the stage's reward when tapped and moves to the next stage.
class button_achivements final : public Behaviour {
public:
    static constexpr int kCount = 10;
    static constexpr int kSlots = 5;

    // The take flags: the reward of the current stage can be taken. They live for the run only,
    // are recomputed by every set-up of this screen and are read by the mode select screen.
    static inline bool take_gift_1 = false;
    static inline bool take_gift_2 = false;
    static inline bool take_gift_3 = false;
    static inline bool take_gift_4 = false;
    static inline bool take_gift_5 = false;
    static inline bool take_gift_6 = false;
    static inline bool take_gift_7 = false;
    static inline bool take_gift_8 = false;
    static inline bool take_gift_9 = false;
    static inline bool take_gift_10 = false;
    // Achievement n, 1 to 10.
    static bool& TakeFlag(int n);
    static bool AnyTakeFlag();
    // A new run of the app starts with every flag clear.
    static void ResetTakeFlags();

    // The stage after the last one: no reward is paid there.
    static int FinalPhase(int n);
    // The target of stage `phase` (the last stage's target from the final stage on).
    static int Target(int n, int phase);
    // Stage `phase` is not the final one and its counter has reached its target.
    static bool Reached(int n, int phase, const Initializer& state);
    // The counter compared with the target, in stage `phase`.
    static int Counter(int n, int phase, const Initializer& state);

    void Configure(const SceneFields& fields) override;
    void Start() override;
    void LateUpdate() override;
    bool OnTap() override;

    void PlayClick();
    void onBack();
    void next_previous();
    // End routines of the reward animations, run by name after a reward's delay.
    void anim_money_1();
    void anim_money_2();
    void anim_money_3();
    void anim_crystal_1();
    void anim_crystal_2();
    void anim_crystal_3();
    void anim_crystal_4();

    // Stage of each achievement, loaded from "fase_gift_" + n at set-up.
    int fase_gift_1 = 1, fase_gift_2 = 1, fase_gift_3 = 1, fase_gift_4 = 1, fase_gift_5 = 1;
    int fase_gift_6 = 1, fase_gift_7 = 1, fase_gift_8 = 1, fase_gift_9 = 1, fase_gift_10 = 1;
    // Target of each achievement's current stage.
    int total_1 = 0, total_2 = 0, total_3 = 0, total_4 = 0, total_5 = 0;
    int total_6 = 0, total_7 = 0, total_8 = 0, total_9 = 0, total_10 = 0;
    int& fase_gift(int n);
    int& total(int n);

    bool cat_total_3 = false;
    AudioSource* click = nullptr;
    std::vector<GameObject*> _anim1, _anim2, _anim3;
    std::vector<GameObject*> anim_1, anim_2, anim_3, anim_4;

    // The page shown; the screen's first behaviour keeps it for both paging buttons.
    int Page() const { return _page; }

private:
    void SetUpRow(int n, const Initializer& state);
    void TakeReward(int n, Initializer& state);
    void ShowRewardAnimation(int n, int paidPhase);
    void WriteProgress(int n, const Initializer& state);
    void WriteReward(int n);
    void ShowRow(int n, bool shown);
    void EndRoutine(std::vector<GameObject*>& sprites, const char* animation, int slot);

    int _page = 1;
    // The slot whose reward started "anim_money_1" last (achievement 5 or 9).
    int _moneyOneSlot = 5;
};

}  // namespace purrlens
