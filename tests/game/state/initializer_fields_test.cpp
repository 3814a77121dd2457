/*
 * Checks DescribeInitializerField, which looks up a field of the Initializer state by name and
 * returns its value as text. A single value is asked for without an index; an array takes an
 * index, or lists all its values when none is given. An unknown name, an index out of range or an
 * index on a single value gives nullopt. The tests boot a state through the shared fixture and
 * change its fields directly, so the text must reflect the live object and not the store.
 */
#include "game/state/initializer_fields.hpp"

#include <charconv>

#include "state_fixture.hpp"

namespace purrlens::state_test {
namespace {

using InitializerFieldsTest = StateTest;

TEST_F(InitializerFieldsTest, ValuesAreWrittenInTheDriversForms) {
    Initializer& s = Boot();
    // Fields set here get known values; the other rows of the table rely on the starting state,
    // such as energy 100.
    s.CatLevels[5] = 12;
    s.MinuteForEnergy = 638456796300000000;
    s.mode_ADV = "x2money";
    // 0.1 has no exact float form, so the expected "0.1" requires the shortest text that reads
    // back, not a fixed number of digits.
    s.CatSleeper[3] = 0.1f;
    s.CatLove[0] = 1.0f;
    struct Case {
        std::string field;
        std::optional<int> index;
        std::optional<std::string> expected;
    };
    // Bools come out in lower case here, unlike the "True" and "False" kept in the store. A whole
    // float has no decimal point, so 1.0f gives "1". Valid indexes are 0 to 47 for breeds and 0 to
    // 17 for the roulette arrays, so 48, 18 and -1 give nothing. Names are matched with case, so
    // "Energy" is unknown while "energy" gives 100.
    for (const auto& c : std::vector<Case>{
             {"energy", std::nullopt, "100"},
             {"first_start", std::nullopt, "true"},
             {"second_start", std::nullopt, "false"},
             {"Page", std::nullopt, "first"},
             {"mode_ADV", std::nullopt, "x2money"},
             {"CatLevels", 5, "12"},
             {"CatLevels", 47, "0"},
             {"MinuteForEnergy", std::nullopt, "638456796300000000"},
             {"CatSleeper", 3, "0.1"},
             {"CatLove", 0, "1"},
             {"CoinsForBuyCat", std::nullopt, "100"},
             {"CatLevels", 48, std::nullopt},
             {"CatLevels", -1, std::nullopt},
             {"CatRulletUnlocked", 17, "0"},
             {"CatRulletUnlocked", 18, std::nullopt},
             {"energy", 0, std::nullopt},
             {"Energy", std::nullopt, std::nullopt},
             {"", std::nullopt, std::nullopt},
         }) {
        SCOPED_TRACE(c.field + (c.index ? " " + std::to_string(*c.index) : ""));
        EXPECT_EQ(DescribeInitializerField(s, c.field, c.index), c.expected);
    }
}

TEST_F(InitializerFieldsTest, TraitTextReadsBackToTheSameFloat) {
    Initializer& s = Boot();
    for (int i = 0; i < Initializer::kBreedCount; ++i) {
        const auto text = DescribeInitializerField(s, "CatAnger", i);
        ASSERT_TRUE(text);
        // Starts outside the range of a trait, 0 to 1, so a failed parse cannot pass as a match.
        float back = -1;
        std::from_chars(text->data(), text->data() + text->size(), back);
        // Compared exactly: the text must hold enough digits to restore the same float.
        EXPECT_EQ(back, s.CatAnger[i]) << *text;
    }
}

TEST_F(InitializerFieldsTest, AnArrayWithoutAnIndexListsEveryValue) {
    Initializer& s = Boot();
    // The second and the last of 18 places are set, which shows both the order of the list and
    // that it reaches the end.
    s.CatNewRulletGallery[1] = 1;
    s.CatNewRulletGallery[17] = 1;
    EXPECT_EQ(DescribeInitializerField(s, "CatNewRulletGallery", std::nullopt),
              "0 1 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 1");
}

TEST_F(InitializerFieldsTest, EveryFieldOfTheStateIsAnswered) {
    const Initializer& s = Boot();
    // The names are listed by hand, so a field added to the state is not covered until it is added
    // here. Only the presence of an answer is checked, not its text.
    for (const char* field : {"SoundON",
                              "StartON",
                              "face_unlock",
                              "anim_on_catface",
                              "first_start",
                              "second_start",
                              "first_start_gallery",
                              "first_start_achiv",
                              "first_start_shop",
                              "first_start_rullet",
                              "Page",
                              "mode_ADV",
                              "Brilliant",
                              "money",
                              "cat_in_collection",
                              "scan_count",
                              "total_money",
                              "cat_in_rullet",
                              "total_energy",
                              "cat_silver",
                              "cat_gold",
                              "cat_platinum",
                              "energy",
                              "FonScore",
                              "CountAdv1",
                              "CountAdv2",
                              "CountAdv3",
                              "CountAdv4",
                              "CountAdv5",
                              "MinuteForEnergy",
                              "MinuteForRullet",
                              "MinuteForGifts",
                              "BonusEnergy",
                              "DayForEverydayGifts",
                              "TakeGift",
                              "SoundEnd",
                              "CountShop2",
                              "CountShop3",
                              "RunTimer",
                              "HoursTimer",
                              "MinutesTimer",
                              "SecondsTimer",
                              "MinutesLeft",
                              "SecondsLeft",
                              "HoursLeft",
                              "CoinsForBuyCat",
                              "NominalX2"})
        EXPECT_TRUE(DescribeInitializerField(s, field, std::nullopt)) << field;
    // Index 47 is the last breed, so an array answered with too short a range would fail here.
    for (const char* field : {"CatNewGallery", "CatUnlocked", "CatLevels", "CatSilverUnlock", "CatGoldUnlock",
                              "CatDiamondUnlock", "CatSleeper", "CatAnger", "CatEat", "CatLove"})
        EXPECT_TRUE(DescribeInitializerField(s, field, 47)) << field;
    // The roulette arrays have 18 places, so their last index is 17.
    for (const char* field : {"CatNewRulletGallery", "CatRulletUnlocked"})
        EXPECT_TRUE(DescribeInitializerField(s, field, 17)) << field;
}

}  // namespace
}  // namespace purrlens::state_test
