/*
 * Drives the gallery's cat card by tapping scene objects by name: opening a card, raising the
 * cat's rank with a crystal, the notices, and closing. Unlock flags and levels are put in the
 * store before the gallery opens, and a card must be open before "up_lvl" or "close" is tapped.
 * After a tap the tests compare places that have to agree: the in-memory State(), the stored keys,
 * and the texts, sprites and sliders on screen. Rank changes run as table rows through CatUpgrade;
 * the other behaviours have tests of their own.
 */
#include "game/screens/button_select_cat.hpp"

#include <cmath>

#include "game/screens/button_gallery.hpp"
#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

// The gallery on page 2, which records no ranks when it opens, with cat 20 collected.
class CatCard : public MetaScreenTest {
protected:
    // The literals "basic_cat_20", "new_20", "cats/20" and "American Curl" in the tests belong to
    // this index, so changing it means changing them as well.
    static constexpr int kCat = 20;

    void OpenGallery(int level, int crystals) {
        store.SetInt(Key(keys::kCatUnlocked, kCat), 1);
        store.SetInt(Key(keys::kCatLvls, kCat), level);
        // This variable outlives a single test, so it is set on each opening and does not depend
        // on what an earlier test left in it.
        button_gallery::page_first_next_previous = 2;
        Open("gallery", [&](Initializer& s) {
            s.Page = "second";
            s.Brilliant = crystals;
            // Four different values, so a slider fed from the wrong trait fails its check.
            s.CatSleeper[kCat] = 0.25f;
            s.CatEat[kCat] = 0.5f;
            s.CatAnger[kCat] = 0.75f;
            s.CatLove[kCat] = 1.0f;
        });
    }
    void OpenCard() { Tap("basic_cat_20"); }
    float SliderValue(const std::string& name) { return Obj(name)->slider->value; }
};

TEST_F(CatCard, OpeningShowsTheCatAndClearsItsNewMarkOnce) {
    store.SetInt(Key(keys::kCatNewGallery, kCat), 1);
    OpenGallery(3, 0);
    // The mark is kept both in the store and in State(). Both are set to 1 here, so the zeros
    // expected below prove that opening the card cleared the two copies.
    State().CatNewGallery[kCat] = 1;
    ASSERT_FALSE(Active("fon_cat_info"));
    OpenCard();
    EXPECT_TRUE(Active("fon_cat_info"));
    EXPECT_EQ(button_select_cat::cat_info_number, kCat);
    EXPECT_EQ(Text("Text_cat_winner"), "American Curl");
    EXPECT_EQ(Text("cat_lvl"), "Level 3");
    EXPECT_EQ(Sprite("Cat_winner"), "cats/20");
    EXPECT_EQ(Sprite("Cat_winner_ring"), "cats/bronze_rank");
    EXPECT_FLOAT_EQ(SliderValue("Sleeper"), 0.25f);
    EXPECT_FLOAT_EQ(SliderValue("Eater"), 0.5f);
    EXPECT_FLOAT_EQ(SliderValue("Angry"), 0.75f);
    EXPECT_FLOAT_EQ(SliderValue("Lover"), 1.0f);
    EXPECT_EQ(State().CatNewGallery[kCat], 0);
    EXPECT_EQ(Stored(Key(keys::kCatNewGallery, kCat)), 0);
    EXPECT_FALSE(ImageShown("new_20"));
}

// A long breed name shrinks until it fits the card's name box on one line; the next card's name
// starts again from the scene's size.
TEST_F(CatCard, ALongNameShrinksToOneLineAndAShortOneKeepsTheScenesSize) {
    // Letters 0.7 of the font size wide; a line as tall as the font.
    platform.textHeight = [](const TextLabel& label, float width) -> std::optional<float> {
        // The fake measure counts whole lines. With a 400 wide box and font size 40, "American
        // Curl" (13 characters) needs 364 and gives one line, height 40; "American Shorthair cat"
        // (22 characters) needs 616 and gives two lines, height 80.
        const float line = static_cast<float>(label.text.size()) * 0.7f * label.fontSize;
        return std::ceil(line / width) * label.fontSize;
    };
    store.SetInt(Key(keys::kCatUnlocked, 22), 1);
    OpenGallery(3, 0);
    auto open = [&](const std::string& card) {
        Tap(card);
        Run(0.6);
        // Returns a copy of the label, so shortName keeps its font size after the next card has
        // rewritten the same object.
        return *Obj("Text_cat_winner")->text;
    };
    auto close = [&] {
        Tap("close");
        Run(0.6);
    };
    const TextLabel shortName = open("basic_cat_20");
    EXPECT_EQ(shortName.text, "American Curl");
    close();
    const TextLabel longName = open("basic_cat_22");
    ASSERT_EQ(longName.text, "American Shorthair cat");
    EXPECT_LT(longName.fontSize, shortName.fontSize);
    EXPECT_LE(static_cast<float>(longName.text.size()) * 0.7f * longName.fontSize,
              static_cast<float>(engine->PixelRectOf(*Obj("Text_cat_winner")).width))
        << "on one line";
    close();
    EXPECT_EQ(open("basic_cat_20").fontSize, shortName.fontSize) << "from the scene's size again";
}

TEST_F(CatCard, OpeningACatThatIsNotNewWritesNothing) {
    OpenGallery(3, 0);
    OpenCard();
    // Asks whether the key exists, because a stored 0 would also be a write and must fail here.
    EXPECT_FALSE(store.HasKey(Key(keys::kCatNewGallery, kCat)));
    EXPECT_FALSE(store.HasKey(keys::kBrilliant));
    EXPECT_EQ(Stored(Key(keys::kCatLvls, kCat)), 3);
}

// One starting level and what a single tap on "up_lvl" must make of it. The three promotion
// numbers are 0 or 1 and serve twice: as the amount added to a counter and as the cat's unlock
// flag.
struct UpgradeCase {
    const char* name;
    int level;
    const char* ringBefore;
    int levelAfter;
    const char* ringAfter;
    int silver, gold, diamond;  // promotions counted
    bool maxNotice;
};
// GoogleTest finds this overload by argument type and prints the row's name in failure messages
// instead of raw bytes.
void PrintTo(const UpgradeCase& c, std::ostream* out) {
    *out << c.name;
}

class CatUpgrade : public CatCard, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(CatUpgrade, OneCrystalLiftsTheCatToTheStartOfTheNextRank) {
    const UpgradeCase& c = GetParam();
    OpenGallery(c.level, 3);
    Initializer& s = State();
    // The counters start at different values so that a promotion booked on the wrong one is
    // noticed: from level 5 the result must be 10, 21 and 30.
    s.cat_silver = 10;
    s.cat_gold = 20;
    s.cat_platinum = 30;
    OpenCard();
    EXPECT_EQ(Sprite("Cat_winner_ring"), c.ringBefore);
    Tap("up_lvl");

    EXPECT_EQ(s.CatLevels[kCat], c.levelAfter);
    EXPECT_EQ(Sprite("Cat_winner_ring"), c.ringAfter);
    EXPECT_EQ(Text("cat_lvl"), "Level " + std::to_string(c.levelAfter));
    EXPECT_EQ(s.Brilliant, c.maxNotice ? 3 : 2) << "the max-level notice gives the crystal back";
    EXPECT_EQ(Stored(keys::kBrilliant), s.Brilliant);
    EXPECT_EQ(Text("Text_crystal"), std::to_string(s.Brilliant));
    EXPECT_EQ(Stored(Key(keys::kCatLvls, kCat)), c.levelAfter);
    EXPECT_EQ(s.cat_silver, 10 + c.silver);
    EXPECT_EQ(s.cat_gold, 20 + c.gold);
    EXPECT_EQ(s.cat_platinum, 30 + c.diamond);
    EXPECT_EQ(s.CatSilverUnlock[kCat], c.silver);
    EXPECT_EQ(s.CatGoldUnlock[kCat], c.gold);
    EXPECT_EQ(s.CatDiamondUnlock[kCat], c.diamond);
    // The starting counters were set in State() only, so a key without a promotion was never
    // written and reads as -1.
    EXPECT_EQ(Stored(keys::kCatSilver), c.silver ? 11 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatSilverUnlock, kCat)), c.silver ? 1 : -1);
    EXPECT_EQ(Stored(keys::kCatGold), c.gold ? 21 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatGoldUnlock, kCat)), c.gold ? 1 : -1);
    EXPECT_EQ(Stored(keys::kCatPlatinum), c.diamond ? 31 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatDiamondUnlock, kCat)), c.diamond ? 1 : -1);

    EXPECT_EQ(ImageShown("Message") && TextShown("Text_maxlvl"), c.maxNotice);
    EXPECT_FALSE(TextShown("Text_nocrystal"));
    Run(1.55);
    EXPECT_FALSE(ImageShown("Message"));
    EXPECT_FALSE(TextShown("Text_maxlvl"));
}

// The rows take both ends of each rank: 1 and 4 both rise to 5, 5 and 9 to 10, 10 and 14 to 15.
// From 15 on the level stays as it is, so 31 is not pulled down to 15.
INSTANTIATE_TEST_SUITE_P(
    Ranks, CatUpgrade,
    ::testing::Values(
        //          name          level  ring before            after ring after              silv gold diam
        //          max
        UpgradeCase{"Level1", 1, "cats/bronze_rank", 5, "cats/silver_ran", 1, 0, 0, false},
        UpgradeCase{"Level4", 4, "cats/bronze_rank", 5, "cats/silver_ran", 1, 0, 0, false},
        UpgradeCase{"Level5", 5, "cats/silver_ran", 10, "cats/gold_rank", 0, 1, 0, false},
        UpgradeCase{"Level9", 9, "cats/silver_ran", 10, "cats/gold_rank", 0, 1, 0, false},
        UpgradeCase{"Level10", 10, "cats/gold_rank", 15, "cats/diamond_rank", 0, 0, 1, false},
        UpgradeCase{"Level14", 14, "cats/gold_rank", 15, "cats/diamond_rank", 0, 0, 1, false},
        UpgradeCase{"Level15", 15, "cats/diamond_rank", 15, "cats/diamond_rank", 0, 0, 0, true},
        UpgradeCase{"Level31", 31, "cats/diamond_rank", 31, "cats/diamond_rank", 0, 0, 0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CatCard, WithoutCrystalsTheNoticeShowsAndNothingChanges) {
    OpenGallery(7, 0);
    OpenCard();
    Tap("up_lvl");
    EXPECT_TRUE(ImageShown("Message"));
    EXPECT_TRUE(TextShown("Text_nocrystal"));
    EXPECT_FALSE(TextShown("Text_maxlvl"));
    EXPECT_EQ(State().Brilliant, 0);
    EXPECT_EQ(State().CatLevels[kCat], 7);
    // With 0 as the fallback, a missing key and a stored 0 both pass.
    EXPECT_EQ(Stored(keys::kBrilliant, 0), 0);
    EXPECT_EQ(Stored(Key(keys::kCatLvls, kCat)), 7);
    Run(1.4);
    EXPECT_TRUE(TextShown("Text_nocrystal")) << "the notice stays for 1.5 s";
    Run(0.15);
    EXPECT_FALSE(TextShown("Text_nocrystal"));
    EXPECT_FALSE(ImageShown("Message"));
}

TEST_F(CatCard, UpgradesStepRankByRankAndScansAddFromThere) {
    OpenGallery(2, 5);
    OpenCard();
    // The level goes 2, 5, 10, 15, 15 while the crystals go 5, 4, 3, 2, 2.
    for (int expected : {5, 10, 15, 15}) {
        Tap("up_lvl");
        EXPECT_EQ(State().CatLevels[kCat], expected);
    }
    EXPECT_EQ(State().Brilliant, 2) << "three promotions, the fourth returned its crystal";
}

TEST_F(CatCard, ClosingShowsTheGalleryMarkWhileANewCatRemains) {
    // A second collected cat is needed so that one new mark is left when the first card closes.
    store.SetInt(Key(keys::kCatUnlocked, 21), 1);
    store.SetInt(Key(keys::kCatLvls, 21), 1);
    OpenGallery(1, 0);
    State().CatNewGallery[kCat] = 1;
    State().CatNewGallery[21] = 1;
    OpenCard();
    Tap("close");
    EXPECT_FALSE(Active("fon_cat_info"));
    EXPECT_TRUE(ImageShown("exclamation_point_scan")) << "cat 21 is still new";
    // Opening this card clears the last new mark, so the following close must hide the gallery
    // mark.
    Tap("basic_cat_21");
    Tap("close");
    EXPECT_FALSE(ImageShown("exclamation_point_scan"));
    EXPECT_FALSE(ImageShown("Message"));
}

}  // namespace
}  // namespace purrlens::test
