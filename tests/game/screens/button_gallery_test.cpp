/*
 * Tests the cat gallery scene end to end: each test seeds state, opens the scene, taps controls by
 * their object names and reads back images, texts, positions, in-memory state and stored keys. The
 * fixture's helpers turn what is visible into lists of slot indices, so a page is checked as a
 * plain range. Basic cats fill three pages of 16 and roulette cats two pages of 9, with a slider
 * switching between the two collections. Collected cats must be put in the store before the scene
 * loads, because loading rebuilds the collection from there.
 */
#include "game/screens/button_gallery.hpp"

#include "meta_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class Gallery : public MetaScreenTest {
protected:
    // Collects basic cats in the store, as scans and purchases leave them.
    void Collect(std::initializer_list<std::pair<int, int>> catsAndLevels) {
        // The unlock flag and the level are separate keys per cat. Both are written straight to
        // the store, since values set only in memory are replaced when the gallery loads.
        for (auto [cat, level] : catsAndLevels) {
            store.SetInt(Key(keys::kCatUnlocked, cat), 1);
            store.SetInt(Key(keys::kCatLvls, cat), level);
        }
    }
    // Opens the gallery as if coming from the given page, with the tutorial switched off so that
    // it does not show over the collection. Unlike the collection itself, the new-cat marks are
    // set in memory.
    void Enter(const std::string& page, const std::vector<int>& newCats = {}) {
        Open("gallery", [&](Initializer& s) {
            s.Page = page;
            s.first_start_gallery = false;
            for (int cat : newCats) s.CatNewGallery[cat] = 1;
        });
    }
    // The basic cats whose thumbnail or silhouette is shown.
    std::vector<int> ShownBasic() {
        std::vector<int> out;
        // Running through all 48 slots, not just one page, also catches slots of another page left
        // visible. The result is ascending, so it can be compared directly with Range. A slot
        // showing both its pictures would still be listed once.
        for (int i = 0; i < 48; ++i)
            if (ImageShown("basic_cat_" + std::to_string(i)) || ImageShown("no_cat_" + std::to_string(i)))
                out.push_back(i);
        return out;
    }
    // Works like ShownBasic for the 18 roulette slots, with both the won picture and the
    // silhouette counting as shown. An empty result means that the whole roulette collection is
    // hidden.
    std::vector<int> ShownRullet() {
        std::vector<int> out;
        for (int i = 0; i < 18; ++i)
            if (ImageShown("cat_in_rullet_" + std::to_string(i)) ||
                ImageShown("cat_siluete_rullet_" + std::to_string(i)))
                out.push_back(i);
        return out;
    }
    // The second argument is a count, not an end: Range(32, 16) gives 32 to 47, the third basic
    // page.
    static std::vector<int> Range(int from, int count) {
        std::vector<int> out;
        for (int i = from; i < from + count; ++i) out.push_back(i);
        return out;
    }
    // The slider reads 0 on the basic collection and 1 on the roulette collection.
    float Switch() { return Obj("gallery_1_2_2")->slider->value; }
    // Demands that the basic background and paging buttons are visible and the roulette ones are
    // not. A half-finished switch therefore satisfies neither this nor RulletShown, so the two are
    // not simply opposites.
    bool BasicShown() {
        return ImageShown("BackGround") && !ImageShown("BackGround_rullet") && ImageShown("Forward_page") &&
               ImageShown("Back_page") && !ImageShown("Forward_page_2") && !ImageShown("Back_page_2");
    }
    bool RulletShown() {
        return !ImageShown("BackGround") && ImageShown("BackGround_rullet") && !ImageShown("Forward_page") &&
               !ImageShown("Back_page") && ImageShown("Forward_page_2") && ImageShown("Back_page_2");
    }
};

TEST_F(Gallery, TheLayoutHoldsEverySlotAndLoadsWithoutComplaint) {
    Open("gallery", [](Initializer& s) {
        // The log is cleared in the preparation step, so the check below sees only problems logged
        // from then on.
        s.Page = "second";
        Log::ClearRecent();
    });
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(Problems().empty()) << Problems().front();
    for (int i = 0; i < 48; ++i)
        for (const char* part : {"basic_cat_", "status", "no_cat_", "new_"})
            EXPECT_NE(engine->Find(part + std::to_string(i)), nullptr) << part << i;
    for (int i = 0; i < 18; ++i)
        for (const char* part : {"cat_in_rullet_", "cat_siluete_rullet_", "cat_new_rullet_"})
            EXPECT_NE(engine->Find(part + std::to_string(i)), nullptr) << part << i;
    // The three basic pages share one grid, and so do the two roulette pages.
    for (int i = 0; i < 16; ++i) {
        // Slot i of page 1 is compared with the picture 16 further on and the silhouette 32
        // further on: slot 3 with basic_cat_19 and no_cat_35.
        EXPECT_EQ(Position("basic_cat_" + std::to_string(i)),
                  Position("basic_cat_" + std::to_string(i + 16)));
        EXPECT_EQ(Position("no_cat_" + std::to_string(i)), Position("no_cat_" + std::to_string(i + 32)));
    }
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(Position("cat_in_rullet_" + std::to_string(i)),
                  Position("cat_in_rullet_" + std::to_string(i + 9)));
}

// One set of new cats and the page, counted from 1, on which the gallery must open.
struct OpeningCase {
    const char* name;
    std::vector<int> newCats;
    int page;
};
// GoogleTest finds this by argument lookup and prints the case name in failure messages instead of
// the raw bytes of the struct.
void PrintTo(const OpeningCase& c, std::ostream* out) {
    *out << c.name;
}

class GalleryOpening : public Gallery, public ::testing::WithParamInterface<OpeningCase> {};

TEST_P(GalleryOpening, OpensOnThePageOfTheFirstNewCat) {
    const OpeningCase& c = GetParam();
    // A cat marked as new is also collected, here at level 1, so the marks and the stored
    // collection agree.
    for (int cat : c.newCats) Collect({{cat, 1}});
    Enter("second", c.newCats);
    EXPECT_EQ(button_gallery::page_first_next_previous, c.page);
    // Pages count from 1 and slots from 0, so page 2 starts at (2 - 1) * 16 = 16 and covers 16 to
    // 31.
    EXPECT_EQ(ShownBasic(), Range((c.page - 1) * 16, 16));
    EXPECT_EQ(Position("check_page"), button_gallery::BasicPagePosition(c.page));
    // The animation and the exclamation mark depend on whether there is a new cat at all, not on
    // which page it is on.
    EXPECT_EQ(AnimatorOn("basic_gallery"), !c.newCats.empty());
    EXPECT_EQ(ImageShown("exclamation_point_scan"), !c.newCats.empty());
    // With new cats 47 and 31 the gallery opens on page 2. Cat 31 gives 31 / 16 + 1 = 2 and shows
    // its badge, while cat 47 gives 3 and keeps its badge hidden until that page is reached.
    for (int cat : c.newCats)
        EXPECT_EQ(ImageShown("new_" + std::to_string(cat)), cat / 16 + 1 == c.page) << "cat " << cat;
    EXPECT_TRUE(BasicShown());
    EXPECT_TRUE(ShownRullet().empty());
}

// The last case lists 47 before 31 on purpose. The marks are flags indexed by cat, so the order of
// listing is lost and the lower index decides the page.
INSTANTIATE_TEST_SUITE_P(Cases, GalleryOpening,
                         ::testing::Values(OpeningCase{"NoNewCat", {}, 1}, OpeningCase{"NewCat3", {3}, 1},
                                           OpeningCase{"NewCat20", {20}, 2}, OpeningCase{"NewCat40", {40}, 3},
                                           OpeningCase{"LowestIndexWins", {47, 31}, 2}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gallery, WithoutNewCatsItOpensOnThePageLastSeenInThisRun) {
    Enter("end");
    Tap("Forward_page");
    Tap("Forward_page");
    ASSERT_EQ(button_gallery::page_first_next_previous, 3);
    // Leaving for another scene and coming back must keep page 3, so the page number has to
    // outlive the scene that set it. Restart below is what resets it.
    Load("selected");
    Load("gallery");
    EXPECT_EQ(ShownBasic(), Range(32, 16));
    EXPECT_EQ(Position("check_page"), button_gallery::BasicPagePosition(3));

    Restart();
    Open("gallery", [](Initializer& s) { s.Page = "second"; });
    EXPECT_EQ(ShownBasic(), Range(0, 16)) << "a new run starts again on page 1";
}

TEST_F(Gallery, ShowsCollectedCatsWithTheirRingAndMissingOnesAsSilhouettes) {
    // The levels sit on both sides of each rank boundary: bronze up to 4, silver from 5 to 9, gold
    // from 10 to 14 and diamond from 15. Cat i is expected to wear rings[i], so the two lists must
    // stay in step.
    Collect({{0, 1}, {1, 4}, {2, 5}, {3, 9}, {4, 10}, {5, 14}, {6, 15}, {7, 40}});
    Enter("end");
    const char* rings[] = {"cats/bronze_rank", "cats/bronze_rank", "cats/silver_ran",   "cats/silver_ran",
                           "cats/gold_rank",   "cats/gold_rank",   "cats/diamond_rank", "cats/diamond_rank"};
    for (int i = 0; i < 8; ++i) {
        EXPECT_TRUE(ImageShown("basic_cat_" + std::to_string(i)));
        EXPECT_TRUE(ImageShown("status" + std::to_string(i)));
        EXPECT_FALSE(ImageShown("no_cat_" + std::to_string(i)));
        EXPECT_EQ(Sprite("status" + std::to_string(i)), rings[i]) << "cat " << i;
    }
    // Nothing was collected for the rest of page 1, so these slots must fall back to their
    // silhouettes.
    for (int i = 8; i < 16; ++i) {
        EXPECT_FALSE(ImageShown("basic_cat_" + std::to_string(i)));
        EXPECT_TRUE(ImageShown("no_cat_" + std::to_string(i)));
    }
}

TEST_F(Gallery, TheCollectionIsReloadedFromTheStore) {
    // Memory and store are made to disagree in both directions: cat 6 is unlocked only in memory,
    // and cat 5 has level 3 in the store but 0 in memory. After the load the store must win for
    // both.
    Collect({{5, 3}});
    Load("main");
    State().CatUnlocked[6] = 1;  // in memory only: never written, so not collected
    State().CatLevels[5] = 0;
    State().Page = "second";
    Load("gallery");
    EXPECT_EQ(State().CatUnlocked[5], 1);
    EXPECT_EQ(State().CatLevels[5], 3);
    EXPECT_EQ(State().CatUnlocked[6], 0);
    EXPECT_TRUE(ImageShown("basic_cat_5"));
    EXPECT_TRUE(ImageShown("no_cat_6"));
}

// The last three fields are 0 or 1 and serve twice, as the expected rank counter and as the
// expected flag of the single cat that is recorded.
struct RankCase {
    const char* name;
    int level;
    int silver, gold, diamond;
};
void PrintTo(const RankCase& c, std::ostream* out) {
    *out << c.name;
}

class GalleryRanks : public Gallery, public ::testing::WithParamInterface<RankCase> {};

TEST_P(GalleryRanks, RecordsARankReachedByScanningOnceAndOnPageOneOnly) {
    const RankCase& c = GetParam();
    // Both cats get the same level, but cat 3 lies on page 1 and cat 20 on page 2. Only the page
    // differs, so it alone explains why one is recorded and the other is not.
    Collect({{3, c.level}, {20, c.level}});
    Enter("second");
    Initializer& s = State();
    EXPECT_EQ(s.cat_silver, c.silver);
    EXPECT_EQ(s.cat_gold, c.gold);
    // The counter named platinum goes together with the per-cat diamond flags: a cat at level 16
    // raises this counter and sets CatDiamondUnlock.
    EXPECT_EQ(s.cat_platinum, c.diamond);
    EXPECT_EQ(s.CatSilverUnlock[3], c.silver);
    EXPECT_EQ(s.CatGoldUnlock[3], c.gold);
    EXPECT_EQ(s.CatDiamondUnlock[3], c.diamond);
    // The expected -1 is what Stored reports when that rank was not recorded, which tells it apart
    // from a stored 0.
    EXPECT_EQ(Stored(keys::kCatSilver), c.silver ? 1 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatSilverUnlock, 3)), c.silver ? 1 : -1);
    EXPECT_EQ(Stored(keys::kCatGold), c.gold ? 1 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatGoldUnlock, 3)), c.gold ? 1 : -1);
    EXPECT_EQ(Stored(keys::kCatPlatinum), c.diamond ? 1 : -1);
    EXPECT_EQ(Stored(Key(keys::kCatDiamondUnlock, 3)), c.diamond ? 1 : -1);
    EXPECT_EQ(s.CatSilverUnlock[20] + s.CatGoldUnlock[20] + s.CatDiamondUnlock[20], 0) << "page 2";

    // A second visit sees cat 3 at the same level, and the forward tap brings cat 20 into view.
    // The sum must stay as it was, for example 1 for Silver7, so the per-cat flag has to stop a
    // second count.
    Load("selected");
    Load("gallery");
    Tap("Forward_page");
    EXPECT_EQ(s.cat_silver + s.cat_gold + s.cat_platinum, c.silver + c.gold + c.diamond)
        << "counted once, and paging to cat 20 records nothing";
}

// A level records only the rank it falls in: Gold12 expects no silver entry although 12 is past
// the silver range. Bronze is not recorded at all.
INSTANTIATE_TEST_SUITE_P(Levels, GalleryRanks,
                         ::testing::Values(RankCase{"Bronze4", 4, 0, 0, 0}, RankCase{"Silver7", 7, 1, 0, 0},
                                           RankCase{"Gold12", 12, 0, 1, 0},
                                           RankCase{"Diamond16", 16, 0, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gallery, PagingCyclesThePagesAndMovesTheIndicator) {
    Enter("second");
    // Starting from page 1, three forward taps give 2, 3 and then wrap to 1. The backward loop
    // wraps the other way at once, from 1 to 3.
    for (int expected : {2, 3, 1}) {
        Tap("Forward_page");
        EXPECT_EQ(ShownBasic(), Range((expected - 1) * 16, 16));
        EXPECT_EQ(Position("check_page"), button_gallery::BasicPagePosition(expected));
        EXPECT_EQ(Text("Text_page"), std::to_string(expected) + "/3");
    }
    for (int expected : {3, 2, 1}) {
        Tap("Back_page");
        EXPECT_EQ(ShownBasic(), Range((expected - 1) * 16, 16));
        EXPECT_EQ(Position("check_page"), button_gallery::BasicPagePosition(expected));
        EXPECT_EQ(Text("Text_page"), std::to_string(expected) + "/3");
    }
    // The roulette paging buttons are hidden here, but tapping them by name still reaches them.
    // Both taps count as clicks while the page stays put.
    const int clicks = Clicks();
    Tap("Forward_page_2");
    Tap("Back_page_2");
    EXPECT_EQ(Clicks(), clicks + 2);
    EXPECT_EQ(ShownBasic(), Range(0, 16)) << "the roulette paging does nothing on the basic collection";
    EXPECT_TRUE(ShownRullet().empty());
}

TEST_F(Gallery, TheIndicatorStandsWhereThePagesSay) {
    // The marks are 50 units apart in both collections. Only the starting point differs, as three
    // pages need a wider row than two.
    EXPECT_EQ(button_gallery::BasicPagePosition(1), (Vec2{-55, 200}));
    EXPECT_EQ(button_gallery::BasicPagePosition(2), (Vec2{-5, 200}));
    EXPECT_EQ(button_gallery::BasicPagePosition(3), (Vec2{45, 200}));
    EXPECT_EQ(button_gallery::RulletPagePosition(1), (Vec2{-30, 200}));
    EXPECT_EQ(button_gallery::RulletPagePosition(2), (Vec2{20, 200}));
}

TEST_F(Gallery, EnteredFromTheRouletteItShowsTheRouletteCollectionAndGoesBackThere) {
    // Cats 0 and 4 lie on the first roulette page and cat 10 on the second, so each page has at
    // least one won cat to show.
    for (int cat : {0, 4, 10}) store.SetInt(Key(keys::kCatUnlockedRullet, cat), 1);
    Open("gallery", [](Initializer& s) {
        s.Page = "rullet";
        s.CatNewRulletGallery[4] = 1;
    });
    EXPECT_TRUE(RulletShown());
    EXPECT_FLOAT_EQ(Switch(), 1.0f);
    // page_first is 0 while the roulette collection is open, and the Back button must set it to 1
    // again before the scene changes.
    EXPECT_EQ(button_gallery::page_first, 0);
    EXPECT_EQ(ShownRullet(), Range(0, 9));
    EXPECT_TRUE(ShownBasic().empty());
    EXPECT_TRUE(ImageShown("cat_in_rullet_0"));
    EXPECT_TRUE(ImageShown("cat_siluete_rullet_1"));
    EXPECT_TRUE(ImageShown("cat_new_rullet_4"));
    EXPECT_TRUE(AnimatorOn("rullet_gallery"));
    EXPECT_TRUE(ImageShown("exclamation_point_rullet"));
    EXPECT_EQ(Position("check_page"), button_gallery::RulletPagePosition(1));

    Tap("Forward_page_2");
    EXPECT_EQ(ShownRullet(), Range(9, 9));
    EXPECT_TRUE(ImageShown("cat_in_rullet_10"));
    EXPECT_EQ(Position("check_page"), button_gallery::RulletPagePosition(2));
    Tap("Back_page_2");
    EXPECT_EQ(ShownRullet(), Range(0, 9));
    Tap("Forward_page");
    EXPECT_TRUE(ShownBasic().empty()) << "the basic paging does nothing on the roulette collection";

    TapAndAct("Back");
    EXPECT_EQ(button_gallery::page_first, 1);
    ASSERT_TRUE(RunUntilScene("rullet", 2));
    EXPECT_EQ(adsService->interstitial.targets.back(), "rullet");
}

struct BackCase {
    const char* page;
    const char* scene;
};

class GalleryBack : public Gallery, public ::testing::WithParamInterface<BackCase> {};

TEST_P(GalleryBack, LeadsWhereThePlayerCameFrom) {
    Open("gallery", [&](Initializer& s) { s.Page = GetParam().page; });
    // Uses the back key, where the test above taps the on-screen button; both must ask for the
    // advert with the scene they lead to.
    Back();
    ASSERT_TRUE(RunUntilScene(GetParam().scene, 2));
    EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{GetParam().scene});
}

// Only "rullet" leads back to the roulette. The others, including "first", end at the mode
// selection.
INSTANTIATE_TEST_SUITE_P(Pages, GalleryBack,
                         ::testing::Values(BackCase{"second", "selected"}, BackCase{"end", "selected"},
                                           BackCase{"rullet", "rullet"}, BackCase{"first", "selected"}),
                         [](const auto& info) { return std::string(info.param.page); });

struct WindowCase {
    const char* name;
    const char* page;
    const char* opener;  // tapped to open the window
    const char* close;   // the window's close control, shown while it is open
};

class GalleryWindow : public Gallery, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(GalleryWindow, TheBackKeyClosesItBeforeItLeavesTheGallery) {
    const WindowCase& c = GetParam();
    // Cat 2 is owned in both collections so that its picture can be tapped in either. Cat 3 stays
    // uncollected, and tapping its silhouette opens the buying offer.
    Collect({{2, 1}});
    store.SetInt(Key(keys::kCatUnlockedRullet, 2), 1);
    Enter(c.page);
    Tap(c.opener);
    ASSERT_TRUE(ImageShown(c.close));
    Back();
    EXPECT_FALSE(ImageShown(c.close));
    // Waits a second so that a scene change wrongly started by the first back key would have time
    // to show.
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "gallery");
    EXPECT_TRUE(adsService->interstitial.targets.empty()) << "no advert for closing a window";
    Back();
    // Wrapping one side in std::string compares the characters; two const char pointers would be
    // compared by address.
    EXPECT_TRUE(RunUntilScene(c.page == std::string("rullet") ? "rullet" : "selected", 2));
}

INSTANTIATE_TEST_SUITE_P(
    Windows, GalleryWindow,
    ::testing::Values(WindowCase{"CatCard", "second", "basic_cat_2", "fon_cat_info/close"},
                      WindowCase{"BuyOffer", "second", "no_cat_3", "window_buy/no_buy"},
                      WindowCase{"RouletteCat", "rullet", "cat_in_rullet_2", "cat_close"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Gallery, TheSwitchTogglesBetweenTheCollections) {
    Collect({{2, 1}});
    Enter("second");
    // Moves to page 2 first, so that returning to page 1 after switching there and back is a real
    // reset and not the page it never left.
    Tap("Forward_page");
    Tap("gallery_1_2_2");
    EXPECT_FLOAT_EQ(Switch(), 1.0f);
    engine->RunFrame(kFrame);
    EXPECT_TRUE(RulletShown());
    EXPECT_EQ(ShownRullet(), Range(0, 9));
    EXPECT_TRUE(ShownBasic().empty());
    EXPECT_EQ(Position("check_page"), button_gallery::RulletPagePosition(1));

    // Half way counts as the basic side.
    Obj("gallery_1_2_2")->slider->value = 0.5f;
    // This frame snaps the slider from 0.5 to 0 and brings the basic collection back with it.
    engine->RunFrame(kFrame);
    EXPECT_FLOAT_EQ(Switch(), 0.0f);
    EXPECT_TRUE(BasicShown());
    EXPECT_EQ(ShownBasic(), Range(0, 16)) << "back on the basic collection at page 1";
    EXPECT_TRUE(ImageShown("basic_cat_2"));
    EXPECT_TRUE(ShownRullet().empty());
    EXPECT_EQ(Position("check_page"), button_gallery::BasicPagePosition(1));
}

TEST_F(Gallery, TheTutorialTakesTwoTapsAndIsStoredAsDone) {
    Open("gallery", [](Initializer& s) {
        s.Page = "second";
        s.first_start_gallery = true;
    });
    ASSERT_TRUE(ImageShown("tutorial_4"));
    EXPECT_TRUE(TextShown("Text_tutorial_4"));
    EXPECT_EQ(Text("Text_tutorial_4"), Localizator::GetTextValue("tutorial_gallery_1"));
    Tap("tutorial_4");
    EXPECT_EQ(Sprite("tutorial_4"), "bcg4");
    EXPECT_EQ(Text("Text_tutorial_4"), "Collect all the cats. Good luck!");
    // The first tap only moves to the second text. Nothing is stored yet, so leaving at this point
    // must not mark the tutorial as done.
    EXPECT_FALSE(store.HasKey(keys::kFirstStartGallery));
    Tap("tutorial_4");
    EXPECT_FALSE(ImageShown("tutorial_4"));
    EXPECT_FALSE(TextShown("Text_tutorial_4"));
    EXPECT_FALSE(State().first_start_gallery);
    // The flag is kept as the text "False", not as a number, so it is read with GetString.
    EXPECT_EQ(store.GetString(keys::kFirstStartGallery), "False");

    Load("gallery");
    EXPECT_FALSE(ImageShown("tutorial_4"));
}

}  // namespace
}  // namespace purrlens::test
