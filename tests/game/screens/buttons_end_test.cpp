/*
 * Checks the result scene, "end", which draws a breed, pays coins for it and saves the outcome as
 * it opens. Tests therefore write their starting values to the store first, then call Enter, and
 * only afterwards read State(), the store and the scene. The drawn breed is not fixed, so
 * expectations are built from Winner().Drawn(). Further tests follow the opening animations over
 * time, step through the two tutorials, and check where the buttons lead and what sharing pays and
 * captures.
 */
#include "game/screens/buttons_end.hpp"

#include <filesystem>
#include <fstream>

#include "game/state/game_keys.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class ResultScreen : public ScreenTest {
protected:
    // A player past both tutorials, with the rate dialog still on offer.
    void Veteran() {
        // Has to run before Enter: with an empty store the scene starts the first tutorial. The
        // rate key is left unwritten, which counts as still on offer.
        keys::WriteBool(store, keys::kFirstStart, false);
        keys::WriteBool(store, keys::kSecondStart, false);
    }
    // The tutorial's tap catcher carries a buttons_end too, so the drawn breed is asked from the
    // one on "Cat_winner". Loading a scene builds its objects anew, so fetch this again after a
    // load.
    buttons_end& Winner() { return *engine->Find("Cat_winner")->GetBehaviour<buttons_end>(); }
};

TEST(ResultCoins, ByTheBreedsNewLevel) {
    // Holds the edges of each pay band: levels 1 to 4 pay 10, 5 to 9 pay 50, 10 to 14 pay 100, and
    // 15 upwards 250.
    const std::pair<int, int> table[] = {{1, 10},   {4, 10},   {5, 50},   {9, 50},  {10, 100},
                                         {14, 100}, {15, 250}, {16, 250}, {99, 250}};
    for (auto [level, coins] : table)
        EXPECT_EQ(buttons_end::CoinsForLevel(level), coins) << "level " << level;
}

TEST_F(ResultScreen, AFirstWinAddsTheBreedToTheCollectionAndPaysTen) {
    Veteran();
    Enter("end");
    Initializer& s = State();
    const int i = Winner().Drawn();
    // ASSERT, not EXPECT, because the number is used as an array index right below and a bad one
    // must stop the test.
    ASSERT_GE(i, 0);
    ASSERT_LT(i, 48);
    EXPECT_EQ(s.CatUnlocked[i], 1);
    EXPECT_EQ(s.CatLevels[i], 1);
    EXPECT_EQ(s.CatNewGallery[i], 1);
    EXPECT_EQ(s.cat_in_collection, 1);
    EXPECT_EQ(Text("Text_cats"), "1/48");
    // The new breed reaches level 1, which pays 10, and the player started with nothing.
    EXPECT_EQ(s.money, 10);
    EXPECT_EQ(s.total_money, 10);
    EXPECT_EQ(s.NominalX2, 10);
    EXPECT_EQ(s.mode_ADV, "x2money");
    EXPECT_EQ(s.Page, "end");
    EXPECT_FALSE(s.anim_on_catface);
    EXPECT_EQ(Text("Text_money"), "10");
    EXPECT_EQ(engine->Find("Cat_winner")->image->sprite, "cats/" + std::to_string(i));
    EXPECT_EQ(Text("Text_cat_winner"), Localizator::GetTextValue("cat_" + std::to_string(i)));

    // The fallback of -1 tells a key that was never written from a stored 0.
    EXPECT_EQ(store.GetInt(keys::kMoney, -1), 10);
    EXPECT_EQ(store.GetInt(keys::kTotalMoney, -1), 10);
    EXPECT_EQ(store.GetInt(keys::kCatInCollection, -1), 1);
    EXPECT_EQ(store.GetInt(keys::IndexedKey(keys::kCatNewGallery, i), -1), 1);
    // The breeds that were not drawn must have a stored 0, not a missing key, so the save has to
    // cover both arrays in full.
    for (int b = 0; b < 48; ++b) {
        EXPECT_EQ(store.GetInt(keys::IndexedKey(keys::kCatUnlocked, b), -1), b == i ? 1 : 0) << b;
        EXPECT_EQ(store.GetInt(keys::IndexedKey(keys::kCatLvls, b), -1), b == i ? 1 : 0) << b;
    }
}

// The parameter is the level that the breeds have before the win.
class ResultLevel : public ResultScreen, public ::testing::WithParamInterface<int> {};

TEST_P(ResultLevel, AWonBreedPaysByItsNewLevelAndLeavesTheCollectionAlone) {
    const int before = GetParam();
    Veteran();
    // Gives all 48 breeds the same level, so the expected pay does not depend on the draw. With 4
    // before, the winner reaches 5, earns 50 and the money ends at 1050. The row with 0 shows that
    // an unlocked breed at level 0 is not treated as new.
    for (int b = 0; b < 48; ++b) {
        store.SetInt(keys::IndexedKey(keys::kCatUnlocked, b), 1);
        store.SetInt(keys::IndexedKey(keys::kCatLvls, b), before);
    }
    store.SetInt(keys::kCatInCollection, 48);
    store.SetInt(keys::kMoney, 1000);
    Enter("end");
    Initializer& s = State();
    const int coins = buttons_end::CoinsForLevel(before + 1);
    EXPECT_EQ(s.CatLevels[Winner().Drawn()], before + 1);
    EXPECT_EQ(s.money, 1000 + coins);
    EXPECT_EQ(s.NominalX2, coins);
    EXPECT_EQ(s.cat_in_collection, 48);
    EXPECT_EQ(s.CatNewGallery[Winner().Drawn()], 0);
    EXPECT_FALSE(store.HasKey(keys::IndexedKey(keys::kCatNewGallery, Winner().Drawn())));
}

// The 1st, 5th, 10th and 15th win of a breed, and a later one.
INSTANTIATE_TEST_SUITE_P(Levels, ResultLevel, ::testing::Values(0, 4, 9, 14, 30));

TEST_F(ResultScreen, SuccessiveResultsAlternateTheCoinSounds) {
    Veteran();
    Enter("end");
    // SoundEnd sits in State() and survives the scene load, which is how the next result knows to
    // use the other sound.
    EXPECT_EQ(State().SoundEnd, 1);
    EXPECT_EQ(engine->Find("money/coin_sound_1")->audio->PlayCount(), 1);
    EXPECT_EQ(engine->Find("money/coin_sound_2")->audio->PlayCount(), 0);
    Load("end");
    EXPECT_EQ(State().SoundEnd, 0);
    // The play counts start from zero with the reloaded scene, so 0 here means that this sound
    // stayed silent the second time.
    EXPECT_EQ(engine->Find("money/coin_sound_1")->audio->PlayCount(), 0);
    EXPECT_EQ(engine->Find("money/coin_sound_2")->audio->PlayCount(), 1);
}

TEST_F(ResultScreen, TheOpeningAnimationsEndOnTime) {
    Veteran();
    Enter("end");
    EXPECT_NE(engine->Find("money_2"), nullptr);
    EXPECT_NE(engine->Find("cat"), nullptr);
    // The clock reads 2.45 s here, then 2.55, 3.05 and 4.10 s after the later runs. The coins must
    // vanish between the first two, the cat between the next two, and the flame must be gone by
    // the last.
    Run(2.45);
    EXPECT_NE(engine->Find("money_6"), nullptr);
    Run(0.1);
    for (int i = 2; i <= 6; ++i) EXPECT_EQ(engine->Find("money_" + std::to_string(i)), nullptr) << i;
    EXPECT_FALSE(engine->Find("money")->animator->enabled);
    EXPECT_FALSE(ImageShown("money")) << "no coin is left alone under the breed's name";
    EXPECT_NE(engine->Find("cat"), nullptr);
    Run(0.5);
    EXPECT_EQ(engine->Find("cat"), nullptr);
    EXPECT_NE(engine->Find("Flame1(Clone)"), nullptr) << "the flame follows the cat outside the tutorials";
    Run(1.05);
    EXPECT_EQ(engine->Find("Flame1(Clone)"), nullptr);
}

TEST_F(ResultScreen, TheTraitBarsRiseToTheBreedsTraits) {
    Veteran();
    Enter("end");
    Run(12);  // the slowest bar, 0.08 a second, needs 12.5 s for a full trait
    Initializer& s = State();
    const int i = Winner().Drawn();
    const std::pair<const char*, float> bars[] = {{"Sleeper", s.CatSleeper[i]},
                                                  {"Eater", s.CatEat[i]},
                                                  {"Angry", s.CatAnger[i]},
                                                  {"Lover", s.CatLove[i]}};
    // Makes 13 s in total, enough for the slowest bar: 0.08 times 13 is 1.04, above a full trait
    // of 1.
    Run(1);
    for (auto [name, target] : bars) {
        const float value = engine->Find(name)->slider->value;
        // A bar may end slightly off its trait: for 0.6 the reading must lie between 0.5999 and
        // 0.61.
        EXPECT_GE(value, target - 1e-4f) << name;
        EXPECT_LE(value, target + 0.01f) << name << " stops at its trait";
    }
}

TEST_F(ResultScreen, TheFirstStartTutorialRunsSixStepsAndHandsOverToTheSecond) {
    // No Veteran() here: the empty store is what makes this a first start.
    Enter("end");
    Initializer& s = State();
    ASSERT_TRUE(s.first_start);
    ASSERT_NE(engine->Find("tutorial"), nullptr);
    EXPECT_FALSE(ImageShown("Go_Gallery"));
    EXPECT_TRUE(ImageShown("tutorial_click"));
    EXPECT_EQ(Text("Text_tutorial"), Localizator::GetTextValue("tutorial_end_1"));

    // What one tap on the bubble must change: images that appear, images that go, and the key of
    // the new text.
    struct Step {
        std::vector<const char*> shown, hidden;
        const char* text;
    };
    // The opening bubble is step one and these rows are steps two to six. Each hides the arrows of
    // the step before, so the rows depend on their order.
    const Step steps[] = {
        {{"arrow_2"}, {"arrow_1"}, "tutorial_end_2"},
        {{"arrow_3"}, {"arrow_2"}, "tutorial_end_3"},
        {{"arrow_5_1", "arrow_5_2", "arrow_5_3", "arrow_5_4"}, {"arrow_3"}, "tutorial_end_4"},
        {{"arrow_6"}, {"arrow_5_1", "arrow_5_2", "arrow_5_3", "arrow_5_4"}, "tutorial_end_5"},
        {{"arrow_7", "arrow_7_2"}, {"arrow_6"}, "tutorial_end_6"},
    };
    for (const Step& step : steps) {
        Tap("tutorial_click");
        for (const char* name : step.shown) EXPECT_TRUE(ImageShown(name)) << step.text << " " << name;
        for (const char* name : step.hidden) EXPECT_FALSE(ImageShown(name)) << step.text << " " << name;
        EXPECT_EQ(Text("Text_tutorial"), Localizator::GetTextValue(step.text));
        EXPECT_TRUE(s.first_start);
    }
    // The sixth tap finds no further step. It removes the tutorial and swaps the two flags, in
    // State() and in the store, where they are kept as the words "True" and "False".
    Tap("tutorial_click");
    EXPECT_EQ(engine->Find("tutorial"), nullptr);
    EXPECT_FALSE(s.first_start);
    EXPECT_TRUE(s.second_start);
    EXPECT_EQ(store.GetString(keys::kFirstStart), "False");
    EXPECT_EQ(store.GetString(keys::kSecondStart), "True");

    // During the tutorial no double offer comes, though the mode and amount are set.
    Run(3.5);
    EXPECT_EQ(engine->Find("wind_x2(Clone)"), nullptr);
    EXPECT_EQ(s.mode_ADV, "x2money");
    EXPECT_EQ(s.NominalX2, 10);
    EXPECT_EQ(engine->Find("Flame1(Clone)"), nullptr);
}

TEST_F(ResultScreen, TheSecondTutorialSurvivesARestartAndOneTapEndsIt) {
    Enter("end");
    for (int i = 0; i < 6; ++i) Tap("tutorial_click");
    ASSERT_TRUE(State().second_start);
    // The flags must now come back from the store, so State() is bound to `s` after this and not
    // before.
    Restart();

    Enter("game");
    Initializer& s = State();
    EXPECT_TRUE(s.second_start);
    EXPECT_FALSE(s.first_start);
    ASSERT_EQ(engine->Find("tutorial"), nullptr) << "the scan tutorial is for the first start only";
    // Read before the scan, because the comparison below must show that the scan cost nothing.
    const int energy = s.energy;
    Tap("btn_scan");
    ASSERT_TRUE(RunUntilScene("end", 5));
    engine->RunFrame(kFrame);
    EXPECT_EQ(s.energy, energy) << "the scan during the second tutorial is free";
    ASSERT_NE(engine->Find("tutorial"), nullptr);
    EXPECT_EQ(Text("Text_tutorial"), Localizator::GetTextValue("tutorial_end_7"));
    // Names are case-sensitive: "tutorial" is the object that the closing tap removes, "Tutorial"
    // is the one whose picture is checked here.
    EXPECT_EQ(engine->Find("Tutorial")->image->sprite, "bcg_g");
    EXPECT_TRUE(ImageShown("arrow_8"));
    EXPECT_FALSE(ImageShown("arrow_1"));
    EXPECT_TRUE(ImageShown("Go_Gallery"));

    Tap("tutorial_click");
    EXPECT_EQ(engine->Find("tutorial"), nullptr);
    EXPECT_FALSE(ImageShown("tutorial_click"));
    EXPECT_FALSE(s.second_start);
    EXPECT_EQ(store.GetString(keys::kSecondStart), "False");
}

TEST_F(ResultScreen, OneTapOnTheButtonATutorialStepPointsAtMovesTheTutorialOnAndPressesIt) {
    struct Case {
        bool secondStart;
        int bubbleTaps;      // taps on the bubble before: the arrow then points at `button`
        const char* button;  // tapped where it is drawn, under the tutorial's tap catcher
        const char* scene;   // where the button leads; none for sharing, which stays
    };
    // Four taps lead to the fifth bubble and five to the sixth, which is the last of the first
    // tutorial. The second tutorial has a single bubble, so no tap comes before the button.
    const Case cases[] = {
        {false, 4, "Share", nullptr}, {false, 5, "Go_Game", "game"}, {true, 0, "Go_Gallery", "gallery"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // The cases share one fixture, so both flags are written afresh and then read in by
        // Restart(); otherwise the tutorial ended by one case would carry over to the next.
        store.SetString(keys::kFirstStart, c.secondStart ? "False" : "True");
        store.SetString(keys::kSecondStart, c.secondStart ? "True" : "False");
        Restart();
        Enter("end");
        platform.shares.clear();
        // The starting value is kept because only the progress from here matters: four bubble taps
        // and the tap on "Share" must add five.
        const int fase = engine->Find("tutorial_click")->GetBehaviour<buttons_end>()->fase;
        for (int i = 0; i < c.bubbleTaps; ++i) Tap("tutorial_click");
        TapOnScreen(c.button);
        const auto* catcher = engine->Find("tutorial_click")->GetBehaviour<buttons_end>();
        if (c.scene) {
            EXPECT_EQ(engine->Find("tutorial"), nullptr) << "the last step closes the tutorial";
            EXPECT_FALSE(State().first_start);
            // Ending the first tutorial turns the second one on, and ending the second turns it
            // off, hence the opposite of the case's flag.
            EXPECT_EQ(State().second_start, !c.secondStart);
            EXPECT_TRUE(RunUntilScene(c.scene, 2));
        } else {
            EXPECT_EQ(catcher->fase, fase + c.bubbleTaps + 1) << "the next bubble shows";
            Run(0.6);
            EXPECT_EQ(platform.shares.size(), 1u);
        }
    }
}

// A different type from the Route in the mode selection tests; the unnamed namespaces keep the two
// apart.
struct Route {
    const char* name;
    bool firstStart, secondStart;
    int rateOn;  // < 0: never stored
    const char* button;
    const char* scene;
};
void PrintTo(const Route& r, std::ostream* out) {
    *out << r.name;
}

class ResultRoute : public ResultScreen, public ::testing::WithParamInterface<Route> {};

TEST_P(ResultRoute, LeavesByTheTutorialsAndTheRateOffer) {
    const Route& r = GetParam();
    keys::WriteBool(store, keys::kFirstStart, r.firstStart);
    keys::WriteBool(store, keys::kSecondStart, r.secondStart);
    if (r.rateOn >= 0) store.SetInt(keys::kRateOn, r.rateOn);
    Enter("end");
    // "back key" is not an object in the scene but stands for the device's back key, so it cannot
    // go through Tap.
    if (std::string(r.button) == "back key")
        Back();
    else
        Tap(r.button);
    ASSERT_TRUE(RunUntilScene(r.scene, 2)) << "now in " << engine->CurrentScene();
    // The rate dialog must open with no interstitial requested, and the other scenes with at least
    // one.
    const bool direct = std::string(r.scene) == "rating_window";
    EXPECT_EQ(adsService->interstitial.targets.empty(), direct) << "the rate dialog opens without an advert";
}

// The rate dialog comes up when neither tutorial is running, the stored rate value is 1 or
// missing, and the way out is back or scanning again. A stored 0, a running tutorial or the
// gallery button leads straight to the usual scene.
INSTANTIATE_TEST_SUITE_P(
    Buttons, ResultRoute,
    ::testing::Values(Route{"BackOffersRating", false, false, -1, "Back", "rating_window"},
                      Route{"ScanAgainOffersRating", false, false, 1, "Go_Game", "rating_window"},
                      Route{"BackKeyOffersRating", false, false, 1, "back key", "rating_window"},
                      Route{"BackAfterRating", false, false, 0, "Back", "selected"},
                      Route{"ScanAgainAfterRating", false, false, 0, "Go_Game", "game"},
                      Route{"BackInFirstTutorial", true, false, 1, "Back", "selected"},
                      Route{"ScanAgainInFirstTutorial", true, false, 1, "Go_Game", "game"},
                      Route{"ScanAgainInSecondTutorial", false, true, 1, "Go_Game", "game"},
                      Route{"Gallery", false, false, 1, "Go_Gallery", "gallery"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ResultScreen, EveryShareTapPaysTenCoinsAndRewritesMyCat) {
    Veteran();
    platform.screenWidth = 1080;
    platform.screenHeight = 1920;
    const auto file = platform.PersistentDataPath() / "my_cat.png";
    // The temporary stream closes at the end of this statement, so the old file is complete on
    // disk before the scene opens.
    std::ofstream(file) << "an older picture";
    Enter("end");
    Initializer& s = State();
    // Taken after Enter, since the win itself has already paid. From an empty store that is 10,
    // and three shares bring it to 40.
    const int money = s.money, total = s.total_money;
    for (int tap = 0; tap < 3; ++tap) {
        Tap("Share");
        // Lets one share finish before the next tap, so that three separate shares are counted.
        Run(0.6);
    }
    EXPECT_EQ(s.money, money + 30);
    EXPECT_EQ(s.total_money, total + 30);
    EXPECT_EQ(store.GetInt(keys::kMoney, -1), money + 30);
    EXPECT_EQ(store.GetInt(keys::kTotalMoney, -1), total + 30);
    EXPECT_EQ(Text("Text_money"), std::to_string(money + 30));

    ASSERT_EQ(platform.shares.size(), 3u);
    for (const auto& share : platform.shares) {
        EXPECT_EQ(share.file, file);
        EXPECT_EQ(share.text, Localizator::GetTextValue("share"));
    }
    // Binary mode matters: the signature contains a carriage return and line feed, which text mode
    // would alter on Windows.
    std::ifstream in(file, std::ios::binary);
    std::string head(8, '\0');
    in.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n") << "the older file was replaced by the picture";
    // The band holds the whole cat, its name and every trait row, and none of the top bar or the
    // buttons; the frame here is 1.5 times the canvas.
    const PixelRect band = platform.captures.back();
    EXPECT_EQ(band.x, 0);
    EXPECT_EQ(band.width, 1080);
    // Turns an object's canvas rectangle into the top and bottom edges in captured pixels: y 200
    // with height 100 becomes 300 and 450. The factor belongs to the 1080 wide screen set above
    // and must change with it.
    auto frame = [&](const char* name) {
        const PixelRect r = engine->PixelRectOf(*engine->Find(name));
        return std::pair{r.y * 1.5, (r.y + r.height) * 1.5};
    };
    for (const char* part :
         {"Cat_winner", "Text_cat_winner", "Sleeper_icon", "Sleeper_label", "Lover_icon", "Lover_label"}) {
        EXPECT_LE(band.y, frame(part).first) << part;
        EXPECT_GE(band.y + band.height, frame(part).second) << part;
    }
    EXPECT_GE(band.y, frame("TopBar").second);
    EXPECT_LE(band.y + band.height, frame("Go_Game").first);
}

}  // namespace
}  // namespace purrlens::test
