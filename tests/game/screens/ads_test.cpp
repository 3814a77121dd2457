/*
 * Tests the behaviour that ties the game to the advert service. Rewards are paid by the mode held
 * in the shared state when the reward arrives, and are then written to the store. Show covers the
 * old scene with a loading screen, asks for an interstitial and loads the target once the advert
 * ends, fails or does not exist. The one instance survives scene loads, and callbacks left over
 * from an earlier Show or an earlier run must have no effect.
 */
#include "game/screens/ads.hpp"

#include <optional>

#include "game/state/game_keys.hpp"
#include "localisation/localizator.hpp"
#include "screen_fixture.hpp"

namespace purrlens::test {
namespace {

namespace keys = GameKeys;

class AdsTest : public ScreenTest {
protected:
    void SetUp() override { Enter("main"); }
    Ads& Glue() {
        EXPECT_NE(Ads::Instance, nullptr);
        return *Ads::Instance;
    }
};

// The state every reward case starts from.
void Prepare(Initializer& s) {
    // Just below 100, so that the energy reward of 25 crosses that mark and gives 124, which shows
    // that the value is not capped.
    s.energy = 99;
    s.total_energy = 500;
    s.money = 100;
    s.total_money = 200;
    s.Brilliant = 3;
    // Used by both x2 modes: money goes from 100 to 150 and its total from 200 to 250, or
    // Brilliant from 3 to 53.
    s.NominalX2 = 50;
    s.CountAdv1 = 1;
    s.CountAdv2 = 2;
    s.CountAdv3 = 1;
    s.CountAdv4 = 1;
    s.CountAdv5 = 1;
    s.CountShop2 = 0;
    s.CountShop3 = 2;
    s.RunTimer = 1;
}

// One row of the reward table: the mode, then the full state expected after paying it from the
// values set by Prepare. Fields a mode should not touch are listed too, so stray changes are
// caught.
struct Reward {
    const char* mode;
    int energy, totalEnergy, money, totalMoney, brilliant;
    int adv1, adv2, adv3, adv4, adv5, shop2, shop3, runTimer;
    const char* label;  // info_reklama afterwards
    const char* scene;  // the scene current afterwards
};

// GoogleTest finds this by argument lookup and prints the mode in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Reward& r, std::ostream* out) {
    *out << '"' << r.mode << '"';
}

class AdsReward : public AdsTest, public ::testing::WithParamInterface<Reward> {};

TEST_P(AdsReward, PaysByTheModeAndWritesTheTenKeys) {
    const Reward& r = GetParam();
    Initializer& s = State();
    Prepare(s);
    s.mode_ADV = r.mode;
    // A marker that shows which modes leave the label alone: the x2 modes and unknown ones must
    // still read "before".
    Glue().info_reklama = "before";
    Glue().HandleShowResult();

    EXPECT_EQ(s.energy, r.energy);
    EXPECT_EQ(s.total_energy, r.totalEnergy);
    EXPECT_EQ(s.money, r.money);
    EXPECT_EQ(s.total_money, r.totalMoney);
    EXPECT_EQ(s.Brilliant, r.brilliant);
    EXPECT_EQ((std::array{s.CountAdv1, s.CountAdv2, s.CountAdv3, s.CountAdv4, s.CountAdv5}),
              (std::array{r.adv1, r.adv2, r.adv3, r.adv4, r.adv5}));
    EXPECT_EQ(s.CountShop2, r.shop2);
    EXPECT_EQ(s.CountShop3, r.shop3);
    EXPECT_EQ(s.RunTimer, r.runTimer);
    EXPECT_EQ(Glue().info_reklama, r.label);

    // Whatever the mode, the ten keys follow the state.
    EXPECT_EQ(store.GetInt(keys::kCountShop2, -1), s.CountShop2);
    // The fallback of -1 matches none of the expected values, so a key that was never written
    // fails the check.
    EXPECT_EQ(store.GetInt(keys::kCountShop3, -1), s.CountShop3);
    EXPECT_EQ(store.GetInt(keys::kMoney, -1), s.money);
    EXPECT_EQ(store.GetInt(keys::kTotalMoney, -1), s.total_money);
    EXPECT_EQ(store.GetInt(keys::kBrilliant, -1), s.Brilliant);
    EXPECT_EQ(store.GetInt(keys::kAdv1, -1), s.CountAdv1);
    EXPECT_EQ(store.GetInt(keys::kAdv2, -1), s.CountAdv2);
    EXPECT_EQ(store.GetInt(keys::kAdv3, -1), s.CountAdv3);
    EXPECT_EQ(store.GetInt(keys::kAdv4, -1), s.CountAdv4);
    EXPECT_EQ(store.GetInt(keys::kAdv5, -1), s.CountAdv5);

    // A scene change takes effect on a frame, so one is run before the current scene is read.
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->CurrentScene(), r.scene);
}

// The money_ and crystal rows use up one of their own advert counters and leave the balances
// alone. For money_2200, CountAdv2 falls from 2 to 1 and CountShop2 rises from 0 to 1. Only
// reset_rullet leaves the main scene, clearing RunTimer on the way. "Energy" with a capital letter
// matches no mode, so the comparison is case-sensitive.
INSTANTIATE_TEST_SUITE_P(
    Modes, AdsReward,
    ::testing::Values(
        //      mode           energy tot  money tot  bri  a1 a2 a3 a4 a5 s2 s3 run  label          scene
        Reward{"energy", 124, 525, 100, 200, 3, 1, 2, 1, 1, 1, 0, 2, 1, "energy",
               "main"},  // above 100, no cap
        Reward{"x2money", 99, 500, 150, 250, 3, 1, 2, 1, 1, 1, 0, 2, 1, "before", "main"},
        Reward{"x2crystal", 99, 500, 100, 200, 53, 1, 2, 1, 1, 1, 0, 2, 1, "before", "main"},
        Reward{"money_1000", 99, 500, 100, 200, 3, 0, 2, 1, 1, 1, 0, 2, 1, "money_1000", "main"},
        Reward{"money_2200", 99, 500, 100, 200, 3, 1, 1, 1, 1, 1, 1, 2, 1, "money_2200", "main"},
        Reward{"money_3500", 99, 500, 100, 200, 3, 1, 2, 0, 1, 1, 0, 3, 1, "money_3500",
               "main"},  // counted, not paid
        Reward{"crystal", 99, 500, 100, 200, 3, 1, 2, 1, 0, 1, 0, 2, 1, "crystal", "main"},
        Reward{"reset_rullet", 99, 500, 100, 200, 3, 1, 2, 1, 1, 1, 0, 2, 0, "reset_rullet", "rullet"},
        Reward{"", 99, 500, 100, 200, 3, 1, 2, 1, 1, 1, 0, 2, 1, "before", "main"},
        Reward{"Energy", 99, 500, 100, 200, 3, 1, 2, 1, 1, 1, 0, 2, 1, "before", "main"}),
    [](const auto& info) {
        // GoogleTest does not accept an empty test name, so the row without a mode needs one of
        // its own.
        return info.param.mode[0] ? std::string(info.param.mode) : std::string("unset");
    });

TEST_F(AdsTest, ResetRulletAlsoStoresTheStoppedTimerAndEnergyItsCounters) {
    Initializer& s = State();
    Prepare(s);
    s.mode_ADV = "energy";
    Glue().HandleShowResult();
    EXPECT_EQ(store.GetInt(keys::kEnergy, -1), 124);
    EXPECT_EQ(store.GetInt(keys::kTotalEnergy, -1), 525);
    s.mode_ADV = "reset_rullet";
    // Stored as 1 beforehand, so that the 0 read below can only come from a write made by the
    // reward.
    store.SetInt(keys::kRunTimer, 1);
    Glue().HandleShowResult();
    EXPECT_EQ(store.GetInt(keys::kRunTimer, -1), 0);
}

TEST_F(AdsTest, TheRewardIsPaidByTheModeCurrentWhenItArrives) {
    Initializer& s = State();
    Prepare(s);
    // Holds the reward back until PayReward, which gives the test time to change the mode in
    // between.
    adsService->rewarded->payAtOnce = false;
    s.mode_ADV = "x2money";
    Glue().ShowVideoAds("label");
    EXPECT_EQ(adsService->rewarded->labels, std::vector<std::string>{"label"});
    EXPECT_EQ(s.money, 100) << "nothing is paid before the advert reports the reward";
    s.mode_ADV = "energy";
    adsService->rewarded->PayReward();
    // Had the mode been captured when the video was opened, money would be 150 and energy still
    // 99.
    EXPECT_EQ(s.money, 100);
    EXPECT_EQ(s.energy, 124);
}

TEST_F(AdsTest, ARewardedVideoThatIsNotReadyShowsTheLoadToastAndChangesNothing) {
    Initializer& s = State();
    Prepare(s);
    s.mode_ADV = "energy";
    adsService->rewarded->loaded = false;
    Glue().ShowVideoAds("energy");
    ASSERT_FALSE(platform.toasts.empty());
    EXPECT_EQ(platform.toasts.back(), Localizator::GetTextValue("load"));
    EXPECT_EQ(s.energy, 99);
    // Energy has no key yet, so its absence shows that nothing was saved either.
    EXPECT_FALSE(store.HasKey(keys::kEnergy));

    // No rewarded block at all is answered the same way.
    platform.toasts.clear();
    // The glue has to check for a missing block before using it, and give the player the same
    // single toast.
    adsService->SetRewarded(nullptr);
    Glue().ShowVideoAds("energy");
    ASSERT_EQ(platform.toasts.size(), 1u);
    EXPECT_EQ(s.energy, 99);
}

struct Move {
    const char* name;
    std::optional<FakeInterstitial::Outcome> outcome;  // none: no interstitial block
};
void PrintTo(const Move& m, std::ostream* out) {
    *out << m.name;
}

class AdsShow : public AdsTest, public ::testing::WithParamInterface<Move> {};

TEST_P(AdsShow, ReachesTheSceneBehindTheLoadingScreen) {
    // An outcome configures the fake interstitial, while an empty one removes the block, so Show
    // must go on to the scene by itself.
    if (GetParam().outcome)
        adsService->interstitial.outcome = *GetParam().outcome;
    else
        adsService->SetCurrentInterstitial(nullptr);
    Glue().Show("end");
    EXPECT_NE(engine->Find("Canvas/Loadscreen(Clone)"), nullptr) << "the loading screen covers the old scene";
    ASSERT_TRUE(RunUntilScene("end", 2));
    EXPECT_EQ(engine->Find("Loadscreen(Clone)"), nullptr);
    if (GetParam().outcome) {
        // One request was made, for the target scene, and not as a splash advert.
        EXPECT_EQ(adsService->interstitial.targets, std::vector<std::string>{"end"});
        EXPECT_EQ(adsService->interstitial.splash, std::vector<bool>{false});
    }
}

INSTANTIATE_TEST_SUITE_P(Interstitials, AdsShow,
                         ::testing::Values(Move{"Shown", FakeInterstitial::Outcome::End},
                                           Move{"Failed", FakeInterstitial::Outcome::Fail},
                                           Move{"None", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AdsTest, TheSceneWaitsForTheAdvertAndOnlyTheLatestShowLoads) {
    auto& inter = adsService->interstitial;
    // With Hold the fake keeps the callbacks instead of calling them, so the test decides when the
    // advert ends.
    inter.outcome = FakeInterstitial::Outcome::Hold;
    Glue().Show("rating_window");
    // Copied now, because the next Show replaces the held callbacks.
    auto firstEnd = inter.heldEnd;
    Run(1);
    EXPECT_EQ(engine->CurrentScene(), "main") << "nothing loads while the advert is open";

    Glue().Show("end");
    auto secondEnd = inter.heldEnd, secondFail = inter.heldFail;
    // This belongs to the Show for "rating_window". Acting on it would load that scene while the
    // second advert is still open.
    firstEnd();
    Run(0.5);
    EXPECT_EQ(engine->CurrentScene(), "main") << "a callback of an earlier Show is stale";

    secondEnd();
    secondFail();  // a misbehaving network calling both: the scene still loads once
    ASSERT_TRUE(RunUntilScene("end", 1));
}

TEST_F(AdsTest, ACallbackAfterTheGlueIsGoneDoesNothing) {
    auto service = adsService;  // the service outlives the run, as a real SDK thread might
    // Both kinds of advert are left open, so that the reward and the end callback can arrive after
    // the restart.
    service->rewarded->payAtOnce = false;
    service->interstitial.outcome = FakeInterstitial::Outcome::Hold;
    State().mode_ADV = "x2money";
    Glue().ShowVideoAds("");
    Glue().Show("end");
    // Ends the run and with it the glue. The held callbacks must notice this and not reach into a
    // destroyed object.
    Restart();
    EXPECT_EQ(Ads::Instance, nullptr);
    service->rewarded->PayReward();
    service->interstitial.heldEnd();
    engine->RunFrame(kFrame);
    EXPECT_EQ(engine->CurrentScene(), "") << "a stale callback must not load a scene into the new run";
}

TEST_F(AdsTest, TheBannerShowsAtStartOnlyOnceThePrivacyTermsWereAccepted) {
    EXPECT_EQ(adsService->banner->shown, 0);
    // The flag is read when the glue starts, so it is stored before the restart that creates a new
    // one.
    store.SetInt(keys::kPrivacyAccepted, 1);
    Restart();
    Load("main");
    EXPECT_EQ(adsService->banner->shown, 1);
    Load("main");  // the glue survives; a second copy in the scene does not show it again
    EXPECT_EQ(adsService->banner->shown, 1);
}

TEST_F(AdsTest, OneGlueLivesAcrossSceneLoads) {
    Ads* first = Ads::Instance;
    Load("end");
    Load("main");
    EXPECT_EQ(Ads::Instance, first);
    int glues = 0;
    // Objects already marked as destroyed are skipped, so a duplicate awaiting removal is not
    // counted as a second glue.
    engine->Walk([&](GameObject& o) { glues += o.IsDestroyed() ? 0 : o.GetBehaviour<Ads>() != nullptr; });
    EXPECT_EQ(glues, 1);
    EXPECT_EQ(engine->Find("fon")->GetBehaviour<Ads>(), first);
}

}  // namespace
}  // namespace purrlens::test
