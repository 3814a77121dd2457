/*
 * Drives the achievements screen from the outside: counters are set in Initializer, rows are
 * tapped by name, and the balances, stored stages, labels and images are read back. Each
 * achievement keeps a stage number in the store; a tap pays that stage if its target is reached
 * and moves the number on by one, up to a final stage that pays nothing. Rows are named by
 * achievement, 1 to 10, but marks and medals by their place on a page of five, so achievement 6
 * uses mark 1. Stages and balances outlive a visit, while the static take flags last for one run.
 */
#include "game/screens/button_achivements.hpp"

#include "game/screens/meta_screen_steps.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class Achievements : public MetaScreenTest {
protected:
    // Opens the screen with the tutorial switched off. prepare runs after that and can overrule
    // it; a stage number has to be in the store before this call, as the screen reads it while
    // opening.
    template <typename Prepare>
    void Enter(Prepare prepare) {
        Open("achivment", [&](Initializer& s) {
            s.first_start_achiv = false;
            prepare(s);
        });
    }
    // Looks the row up anew on each call, so it can be used again after a Load. The row must exist
    // in the open scene, as the result is dereferenced unchecked.
    button_achivements& Row(int n) {
        return *Obj("Achiv_" + std::to_string(n))->GetBehaviour<button_achivements>();
    }
    // The store key of achievement n's stage, the one the log names as "fase_gift_1" for n = 1.
    static std::string Phase(int n) { return std::string(keys::kFaseGiftPrefix) + std::to_string(n); }
    // Counts the tagged objects whose image is enabled; one without an image counts as not shown.
    int SpritesShown(const std::string& tag) {
        int shown = 0;
        for (GameObject* o : engine->FindGameObjectsWithTag(tag))
            shown += o->image && o->image->enabled ? 1 : 0;
        return shown;
    }
    bool RowShown(int n) {
        const auto i = std::to_string(n);
        return ImageShown("Achiv_" + i) && ImageShown("Background_" + i) && ImageShown("Fill_" + i) &&
               TextShown("Text_a_" + i);
    }
    // Not the opposite of RowShown: all four parts must be gone, so a half-hidden row fails both
    // checks.
    bool RowHidden(int n) {
        const auto i = std::to_string(n);
        return !ImageShown("Achiv_" + i) && !ImageShown("Background_" + i) && !ImageShown("Fill_" + i) &&
               !TextShown("Text_a_" + i);
    }
};

// What one stage pays; the place in a case's list is the stage, counted from 0 there and from 1 in
// the store.
struct Reward {
    int coins, crystals;
};
struct StageCase {
    const char* name;
    int n;
    void (*reach)(Initializer&);  // a counter past every target
    std::vector<Reward> rewards;
    // The progress label once every stage is paid.
    const char* finalText;
};
// GoogleTest finds this by its name and prints the case's name in a failure instead of its raw
// bytes.
void PrintTo(const StageCase& c, std::ostream* out) {
    *out << c.name;
}

class AchievementStages : public Achievements, public ::testing::WithParamInterface<StageCase> {};

// Takes one achievement through its whole life. For Collection three taps pay 100, 500 and 1000
// coins while the stored stage goes 1, 2, 3, 4; two more taps at stage 4 change nothing, and
// neither does a new visit.
TEST_P(AchievementStages, PayOneStagePerTapAndNothingInTheFinalStage) {
    const StageCase& c = GetParam();
    Enter([&](Initializer& s) {
        s.money = 50;
        s.total_money = 50;
        // Runs last, so that a case can replace the 50 coins: CoinsEarned needs a total_money of
        // 100000.
        c.reach(s);
    });
    // Achievements 6 to 10 stand on page two.
    if (c.n > 5) Tap("Forward_page");
    Initializer& s = State();
    const int row = c.n;
    EXPECT_TRUE(button_achivements::TakeFlag(row));
    for (std::size_t stage = 0; stage < c.rewards.size(); ++stage) {
        // Taken anew for each stage, so the checks below compare one tap's pay and not the sum so
        // far.
        const int money = s.money, total = s.total_money, crystals = s.Brilliant;
        TapAndAct("Achiv_" + std::to_string(row));
        EXPECT_EQ(s.money - money, c.rewards[stage].coins) << "stage " << stage + 1;
        EXPECT_EQ(s.total_money - total, c.rewards[stage].coins) << "coins also count towards the coin total";
        EXPECT_EQ(s.Brilliant - crystals, c.rewards[stage].crystals) << "stage " << stage + 1;
        // stage counts from 0 and the stored number from 1, and the tap has moved it on: after the
        // first tap it is 0 + 2.
        EXPECT_EQ(Stored(Phase(row)), static_cast<int>(stage) + 2);
        EXPECT_EQ(Row(row).fase_gift(row), static_cast<int>(stage) + 2);
        EXPECT_EQ(Stored(keys::kMoney), s.money);
        EXPECT_EQ(Stored(keys::kTotalMoney), s.total_money);
        EXPECT_EQ(Stored(keys::kBrilliant), s.Brilliant);
    }
    EXPECT_EQ(Row(row).fase_gift(row), button_achivements::FinalPhase(row));
    const int money = s.money, crystals = s.Brilliant;
    // Two taps, so that a payment on the second one would show as well.
    TapAndAct("Achiv_" + std::to_string(row));
    TapAndAct("Achiv_" + std::to_string(row));
    EXPECT_EQ(s.money, money) << "the final stage pays nothing";
    EXPECT_EQ(s.Brilliant, crystals);
    EXPECT_EQ(Stored(Phase(row)), button_achivements::FinalPhase(row));
    EXPECT_EQ(Text("Text_a_" + std::to_string(row)), c.finalText);
    EXPECT_FALSE(button_achivements::TakeFlag(row)) << "nothing left to take";

    // Opening the screen works the flags out again with the counter still past every target, so
    // only the stored final stage keeps the flag down.
    Load("achivment");
    EXPECT_EQ(Row(row).fase_gift(row), button_achivements::FinalPhase(row)) << "stages survive the visit";
    EXPECT_FALSE(button_achivements::TakeFlag(row)) << "a finished achievement is not takeable again";
    // The screen opens on page one, where places 1 to 5 are achievements 1 to 5; for a later row
    // the same names would belong to another achievement.
    if (row <= 5) {
        EXPECT_TRUE(ImageShown("medal_screen_" + std::to_string(row)));
        EXPECT_FALSE(ImageShown("take_win_" + std::to_string(row)));
    }
}

// Each counter starts at or past its last target, so every tap finds its stage reached. The label
// does not run past the target: 800 scans read 500/500 and 60 silver read 48/48. EveryMetal
// differs, as its label falls back to 0/1 in the final stage.
INSTANTIATE_TEST_SUITE_P(
    All, AchievementStages,
    ::testing::Values(
        StageCase{"Collection",
                  1,
                  [](Initializer& s) { s.cat_in_collection = 48; },
                  {{100, 0}, {500, 0}, {1000, 0}},
                  "48/48"},
        StageCase{"Scans",
                  2,
                  [](Initializer& s) { s.scan_count = 800; },
                  {{10, 0}, {100, 0}, {500, 0}, {1000, 0}},
                  "500/500"},
        StageCase{"EveryMetal",
                  3,
                  [](Initializer& s) {
                      // The stages ask for different metals, silver first and gold second, so one
                      // metal at 48 would not carry the row to its end.
                      s.cat_silver = 48;
                      s.cat_gold = 48;
                      s.cat_platinum = 48;
                  },
                  {{0, 1}, {0, 5}, {0, 10}},
                  "0/1"},
        StageCase{"RulletCats", 4, [](Initializer& s) { s.CatRulletUnlocked.fill(1); }, {{0, 5}}, "18/18"},
        StageCase{
            "Silver", 5, [](Initializer& s) { s.cat_silver = 60; }, {{10, 0}, {100, 0}, {500, 0}}, "48/48"},
        StageCase{
            "Gold", 6, [](Initializer& s) { s.cat_gold = 48; }, {{50, 0}, {500, 0}, {1000, 0}}, "48/48"},
        StageCase{
            "Diamond", 7, [](Initializer& s) { s.cat_platinum = 48; }, {{0, 1}, {0, 2}, {0, 5}}, "48/48"},
        StageCase{"CoinsEarned",
                  8,
                  [](Initializer& s) { s.total_money = 100000; },
                  {{0, 1}, {0, 2}, {0, 5}},
                  "100000/100000"},
        StageCase{"EnergyReceived",
                  9,
                  [](Initializer& s) { s.total_energy = 10000; },
                  {{10, 0}, {100, 0}, {0, 1}},
                  "10000/10000"},
        StageCase{"TheDog", 10, [](Initializer& s) { s.CatUnlocked[47] = 1; }, {{0, 1}}, "1/1"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, EachRowSaysWhatItAsksAndWhatItsNextStagePays) {
    Enter([](Initializer&) {});
    EXPECT_EQ(Text("Text_d_1"), "Discover new cat breeds");
    EXPECT_TRUE(TextShown("Text_d_1"));
    EXPECT_EQ(Text("Text_r_1"), "+100");
    EXPECT_EQ(Sprite("Fill_1"), "ui/coin");
    EXPECT_EQ(Text("Text_r_3"), "+1");
    EXPECT_EQ(Sprite("Fill_3"), "ui/crystal");
    EXPECT_FALSE(TextShown("Text_d_9")) << "page two waits";
    // Energy: 10 coins, 100 coins, then a crystal; the prize follows the stage.
    EXPECT_EQ(Text("Text_r_9"), "+10");
    EXPECT_EQ(Sprite("Fill_9"), "ui/coin");
    // Stage 3 of achievement 9 is the one that pays a crystal, so both the amount and the picture
    // must change with it.
    store.SetInt(std::string(GameKeys::kFaseGiftPrefix) + "9", 3);
    Enter([](Initializer&) {});
    EXPECT_EQ(Text("Text_r_9"), "+1");
    EXPECT_EQ(Sprite("Fill_9"), "ui/crystal");
    // Three stages pay, so 4 is the final one and no prize is left to name.
    store.SetInt(std::string(GameKeys::kFaseGiftPrefix) + "9", 4);
    Enter([](Initializer&) {});
    EXPECT_EQ(Text("Text_r_9"), "") << "every stage paid";
}

// 12 cats are past the first target of 1 but short of the second, 25. The first tap therefore pays
// 100 coins and moves to stage 2, and the second tap must leave both the coins and the stage
// alone.
TEST_F(Achievements, ACounterBetweenTargetsPaysTheReachedStageOnly) {
    Enter([](Initializer& s) { s.cat_in_collection = 12; });
    // The label stops at the target: 12 cats against a target of 1 read 1/1 and not 12/1.
    EXPECT_EQ(Text("Text_a_1"), "1/1");
    EXPECT_TRUE(ImageShown("take_win_1"));
    const int money = State().money;
    TapAndAct("Achiv_1");
    EXPECT_EQ(State().money, money + 100);
    EXPECT_EQ(Text("Text_a_1"), "12/25");
    EXPECT_FALSE(button_achivements::take_gift_1);
    EXPECT_FALSE(ImageShown("take_win_1"));
    TapAndAct("Achiv_1");
    EXPECT_EQ(State().money, money + 100);
    EXPECT_EQ(Stored(Phase(1)), 2);
}

struct ProgressCase {
    const char* name;
    // The achievement, and the stage number put in the store before the screen opens.
    int n, phase;
    void (*set)(Initializer&);
    const char* text;
    // Whether a reward waits: the target is reached and the stage is not the final one.
    bool flag;
};
void PrintTo(const ProgressCase& c, std::ostream* out) {
    *out << c.name;
}

class AchievementProgress : public Achievements, public ::testing::WithParamInterface<ProgressCase> {};

TEST_P(AchievementProgress, ShowsTheCounterAgainstTheStagesTarget) {
    const ProgressCase& c = GetParam();
    // Before Enter, because the screen picks the target from the stage it finds in the store.
    store.SetInt(Phase(c.n), c.phase);
    Enter([&](Initializer& s) { c.set(s); });
    EXPECT_EQ(Text("Text_a_" + std::to_string(c.n)), c.text);
    EXPECT_EQ(button_achivements::TakeFlag(c.n), c.flag);
}

// Cases come in pairs around a border where they can: 12 and 30 cats against 25, 47 and 48 silver
// for achievement 3, which shows no count between 0/1 and 1/1. In the final stages the label may
// read full, as with 500/500 scans, and the flag still stays down.
INSTANTIATE_TEST_SUITE_P(
    Cases, AchievementProgress,
    ::testing::Values(
        ProgressCase{"Below", 1, 2, [](Initializer& s) { s.cat_in_collection = 12; }, "12/25", false},
        ProgressCase{"Past", 1, 2, [](Initializer& s) { s.cat_in_collection = 30; }, "25/25", true},
        ProgressCase{"Silver47", 3, 1, [](Initializer& s) { s.cat_silver = 47; }, "0/1", false},
        ProgressCase{"Silver48", 3, 1, [](Initializer& s) { s.cat_silver = 48; }, "1/1", true},
        ProgressCase{"GoldStageWantsGold", 3, 2, [](Initializer& s) { s.cat_silver = 48; }, "0/1", false},
        ProgressCase{"FinalMetal", 3, 4, [](Initializer& s) { s.cat_platinum = 48; }, "0/1", false},
        ProgressCase{"NoDog", 10, 1, [](Initializer&) {}, "0/1", false},
        // Finished: nothing is left to take, however far the counter is.
        ProgressCase{"DogAfterReward", 10, 2, [](Initializer& s) { s.CatUnlocked[47] = 1; }, "1/1", false},
        ProgressCase{"SomeRulletCats", 4, 1,
                     [](Initializer& s) {
                         // The label counts the set entries, wherever they are in the array: two
                         // of 18 here.
                         s.CatRulletUnlocked[3] = 1;
                         s.CatRulletUnlocked[9] = 1;
                     },
                     "2/18", false},
        ProgressCase{"CoinsSecondStage", 8, 2, [](Initializer& s) { s.total_money = 2500; }, "2500/10000",
                     false},
        ProgressCase{"FinalScans", 2, 5, [](Initializer& s) { s.scan_count = 700; }, "500/500", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, SetUpMarksThePageOneRowsAndTheirMedals) {
    // Stage 4 is the final one of achievement 5, after its three rewards.
    store.SetInt(Phase(5), 4);
    Enter([](Initializer& s) {
        s.cat_in_collection = 1;
        // Enough for every target of achievement 5 as well, so its missing mark below comes from
        // the stage and not from a low counter.
        s.cat_silver = 48;
    });
    EXPECT_TRUE(ImageShown("take_win_1"));
    EXPECT_FALSE(ImageShown("take_win_2"));
    EXPECT_TRUE(ImageShown("medal_screen_5"));
    EXPECT_FALSE(ImageShown("take_win_5")) << "a finished achievement has nothing left to take";
    EXPECT_FALSE(ImageShown("medal_screen_1"));
    EXPECT_TRUE(AnimatorOn("new_win"));
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(RowShown(n)) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_TRUE(RowHidden(n)) << n;
}

// Both paging buttons turn one page: back after forward shows page 1 again.
TEST_F(Achievements, ThePagingButtonsShareOnePage) {
    // Both are final stages: achievement 7 has three rewards and achievement 10 has one.
    store.SetInt(Phase(7), 4);
    store.SetInt(Phase(10), 2);
    Enter([](Initializer& s) {
        s.cat_gold = 1;         // achievement 6 to take
        s.cat_platinum = 48;    // achievement 7 done
        s.CatUnlocked[47] = 1;  // achievement 10 taken already
        s.cat_in_collection = 0;
    });
    EXPECT_EQ(Text("Text_page"), "1/2");
    Tap("Forward_page");
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(RowHidden(n)) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_TRUE(RowShown(n)) << n;
    EXPECT_EQ(Text("Text_page"), "2/2");
    // Marks and medals go by place, the achievement's number less 5 on this page: 6 has mark 1, 7
    // has medal 2 and 10 has mark 5.
    EXPECT_TRUE(ImageShown("take_win_1")) << "achievement 6";
    EXPECT_TRUE(ImageShown("medal_screen_2")) << "achievement 7";
    EXPECT_FALSE(ImageShown("take_win_2")) << "achievement 7 is finished: nothing to take";
    EXPECT_FALSE(ImageShown("take_win_5")) << "achievement 10 is past its one stage";
    EXPECT_FALSE(button_achivements::take_gift_10);
    Run(0.5);

    Tap("Back_page");
    for (int n = 1; n <= 5; ++n) EXPECT_TRUE(RowShown(n)) << n;
    for (int n = 6; n <= 10; ++n) EXPECT_TRUE(RowHidden(n)) << n;
    EXPECT_EQ(Text("Text_page"), "1/2");
    // Back on page one, mark 1 belongs to achievement 1, whose counter is 0, and medal 2 to
    // achievement 2. What page two showed in the same places must be gone.
    EXPECT_FALSE(ImageShown("take_win_1"));
    EXPECT_FALSE(ImageShown("medal_screen_2"));
    Run(0.5);
    Tap("Forward_page");
    EXPECT_TRUE(RowShown(6)) << "forward after back shows page 2";
}

// Once every reward is taken, the mode select screen's "new" mark for achievements goes out.
TEST_F(Achievements, TheNewMarkSettlesOnceNothingIsLeftToTake) {
    store.SetInt(Phase(10), 1);
    Enter([](Initializer& s) {
        s.first_start_achiv = false;
        s.CatUnlocked[47] = 1;
    });
    Tap("Forward_page");
    Run(0.5);
    EXPECT_TRUE(button_achivements::AnyTakeFlag());
    TapAndAct("Achiv_10");
    EXPECT_FALSE(button_achivements::AnyTakeFlag());
    // The cat at index 47 is still unlocked on this second visit; the stored stage 2 is what keeps
    // the flag from coming back.
    Load("achivment");
    EXPECT_FALSE(button_achivements::AnyTakeFlag());
    // The mode select screen shows new_2 while a take flag is up, so it also tells whether the
    // flags were really lowered.
    Load("selected");
    EXPECT_FALSE(ImageShown("new_2"));
}

TEST_F(Achievements, TheDogsMarkOnPageTwoWaitsForItsOneStage) {
    Enter([](Initializer& s) { s.CatUnlocked[47] = 1; });
    Tap("Forward_page");
    EXPECT_TRUE(ImageShown("take_win_5"));
    TapAndAct("Achiv_10");
    EXPECT_EQ(State().Brilliant, 1);
    EXPECT_FALSE(ImageShown("take_win_5"));
    EXPECT_FALSE(button_achivements::take_gift_10) << "not set again after its one stage";
}

// One first reward and the animation it starts. sprites is how many images with the tag fly, delay
// is how long they do, and slot is the row's place on its page, from 1 to 5.
struct AnimationCase {
    const char* name;
    int n;
    void (*reach)(Initializer&);
    const char* animation;
    const char* tag;
    int sprites;
    double delay;
    int slot;
};
void PrintTo(const AnimationCase& c, std::ostream* out) {
    *out << c.name;
}

class RewardAnimation : public Achievements, public ::testing::WithParamInterface<AnimationCase> {};

// Checks one reward animation at three moments: right after the tap, just before its end and just
// after it. Mark and medal are both out while it plays, and the medal comes up at the end even if
// stages remain, as for Collection, where one of three is paid.
TEST_P(RewardAnimation, FliesTheStagesSpritesAndEndsWithTheMedal) {
    const AnimationCase& c = GetParam();
    Enter([&](Initializer& s) { c.reach(s); });
    // The medal animation of the first place has no number in its name.
    const std::string medal = c.slot == 1 ? "anim_medal" : "anim_medal_" + std::to_string(c.slot);
    const std::string slot = std::to_string(c.slot);
    // The tap goes by name, so achievements 6 to 10 are tapped here without turning the page.
    TapAndAct("Achiv_" + std::to_string(c.n));
    EXPECT_TRUE(AnimationPlaying(Obj(c.animation)));
    EXPECT_TRUE(AnimationPlaying(Obj(medal)));
    EXPECT_EQ(SpritesShown(c.tag), c.sprites);
    EXPECT_FALSE(ImageShown("take_win_" + slot));
    EXPECT_FALSE(ImageShown("medal_screen_" + slot));
    // With a delay of 1.4 the two checks fall 1.3 and 1.45 after the tap has been handled, one on
    // each side of the end.
    Run(c.delay - 0.1);
    EXPECT_TRUE(AnimationPlaying(Obj(c.animation)));
    Run(0.15);
    EXPECT_FALSE(AnimationPlaying(Obj(c.animation)));
    EXPECT_FALSE(AnimationPlaying(Obj(medal)));
    EXPECT_EQ(SpritesShown(c.tag), 0);
    EXPECT_TRUE(ImageShown("medal_screen_" + slot));
}

// Rows in the same place on the two pages differ in animation and sprites but share the slot:
// Collection and Gold both have 1. Achievement 8 is covered by the next test instead.
INSTANTIATE_TEST_SUITE_P(
    Rows, RewardAnimation,
    ::testing::Values(AnimationCase{"Collection", 1, [](Initializer& s) { s.cat_in_collection = 1; },
                                    "anim_money_2", "money_for_anim_2", 3, 1.4, 1},
                      AnimationCase{"Scans", 2, [](Initializer& s) { s.scan_count = 1; }, "anim_money_3",
                                    "money_for_anim_3", 4, 1.4, 2},
                      AnimationCase{"Silver", 3, [](Initializer& s) { s.cat_silver = 48; }, "anim_crystal_2",
                                    "crystal_anim_2", 1, 1.4, 3},
                      AnimationCase{"RulletCats", 4, [](Initializer& s) { s.CatRulletUnlocked.fill(1); },
                                    "anim_crystal_3", "crystal_anim_3", 3, 1.4, 4},
                      AnimationCase{"SilverPromotions", 5, [](Initializer& s) { s.cat_silver = 1; },
                                    "anim_money_1", "money_for_anim", 5, 1.9, 5},
                      AnimationCase{"Gold", 6, [](Initializer& s) { s.cat_gold = 1; }, "anim_money_2",
                                    "money_for_anim_2", 3, 1.4, 1},
                      AnimationCase{"Diamond", 7, [](Initializer& s) { s.cat_platinum = 1; },
                                    "anim_crystal_1", "crystal_anim_1", 1, 1.4, 2},
                      AnimationCase{"Energy", 9, [](Initializer& s) { s.total_energy = 100; }, "anim_money_1",
                                    "money_for_anim", 5, 1.9, 4},
                      AnimationCase{"Dog", 10, [](Initializer& s) { s.CatUnlocked[47] = 1; },
                                    "anim_crystal_4", "crystal_anim_4", 1, 1.4, 5}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Achievements, LaterCrystalStagesFlyMoreSprites) {
    // Stage 2 of achievement 8 asks for 10000 coins earned, which the next line gives exactly.
    store.SetInt(Phase(8), 2);
    Enter([](Initializer& s) { s.total_money = 10000; });
    TapAndAct("Achiv_8");
    EXPECT_EQ(SpritesShown("crystal_anim_2"), 2);
    // Lets the first flight end, so that a count of 0 after the next tap means that no new one
    // began.
    Run(1.5);
    TapAndAct("Achiv_8");
    EXPECT_EQ(SpritesShown("crystal_anim_2"), 0) << "10000 does not reach the third target";
    // Changed in memory only; the Load after it makes the screen compare the new total with the
    // third target of 100000.
    State().total_money = 100000;
    Load("achivment");
    TapAndAct("Achiv_8");
    // Sprites are not crystals: the third stage pays 5 crystals and flies 3 sprites.
    EXPECT_EQ(SpritesShown("crystal_anim_2"), 3);
}

// The flags are raised when the achievements screen opens and read by the mode select screen.
// Three scans pass the first target, so the mark shows at first; after Restart the achievements
// screen is not opened, and the mark must be out although nothing was taken.
TEST_F(Achievements, TheRewardFlagsReachTheModeSelectScreenForTheRun) {
    Enter([](Initializer& s) { s.scan_count = 3; });
    Load("selected");
    EXPECT_TRUE(ImageShown("new_2"));
    Restart();
    Open("selected", [](Initializer& s) { s.first_start_achiv = false; });
    EXPECT_FALSE(ImageShown("new_2")) << "a new run knows no flags until the screen is visited";
}

TEST_F(Achievements, AStoredStageThatDoesNotExistStartsAtStageOne) {
    // Achievement 1 knows stages 1 to 4, so 9 lies above the range, and 0 in the next line lies
    // below it.
    store.SetInt(Phase(1), 9);
    store.SetInt(Phase(2), 0);
    Open("achivment", [](Initializer& s) {
        s.cat_in_collection = 48;
        // Empties the recent lines just before the screen opens, so the messages found below come
        // from this visit.
        Log::ClearRecent();
    });
    EXPECT_EQ(Row(1).fase_gift(1), 1);
    // fase_gift takes the achievement's number, so one row's behaviour can answer for another row.
    EXPECT_EQ(Row(1).fase_gift(2), 1);
    EXPECT_EQ(Text("Text_a_1"), "1/1");
    EXPECT_TRUE(Log::LastContaining("\"fase_gift_1\" holds stage 9"));
    EXPECT_TRUE(Log::LastContaining("\"fase_gift_2\" holds stage 0"));
}

TEST_F(Achievements, TheTutorialShowsOnTheFirstVisitOnly) {
    // Open and not Enter, which would mark the first visit as done and hide the tutorial.
    Open("achivment");
    ASSERT_TRUE(ImageShown("Tutorial_achiv"));
    EXPECT_EQ(Text("Text_tutorial_achiv"), Localizator::GetTextValue("tutorial_achiv_1"));
    Tap("Tutorial_achiv");
    EXPECT_FALSE(ImageShown("Tutorial_achiv"));
    EXPECT_FALSE(TextShown("Text_tutorial_achiv"));
    // Closing the tutorial stores the mark at once, as the text "False"; the next Load relies on
    // it.
    EXPECT_EQ(store.GetString(keys::kFirstStartAchiv), "False");
    Load("achivment");
    EXPECT_FALSE(ImageShown("Tutorial_achiv"));
}

TEST_F(Achievements, BackStoresTheBalancesAndLeadsToTheModeSelectScreen) {
    // Three different numbers, so a balance stored under another one's key would show.
    Enter([](Initializer& s) {
        s.money = 77;
        s.total_money = 88;
        s.Brilliant = 9;
    });
    TapAndAct("Back");
    EXPECT_EQ(Stored(keys::kMoney), 77);
    EXPECT_EQ(Stored(keys::kTotalMoney), 88);
    EXPECT_EQ(Stored(keys::kBrilliant), 9);
    ASSERT_TRUE(RunUntilScene("selected", 2));
    Load("achivment");
    // The fixture's Back() must lead to the same screen as the tap on the Back button above.
    Back();
    ASSERT_TRUE(RunUntilScene("selected", 2));
}

}  // namespace
}  // namespace purrlens::test
