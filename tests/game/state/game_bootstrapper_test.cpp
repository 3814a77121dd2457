/*
 * Drives the start of the game from its first scene to the menu, with fakes for the remote
 * settings, analytics, ads and current-screen services. The remote, analytics and ads fakes and
 * the user-property callback append to one shared journal, which lets a test check the order of
 * calls across services. Boot loads the first scene and runs one frame. The tests then hold
 * services back or let them answer, run game time, and look at the journal, the current scene and
 * the language.
 */
#include "game/state/game_bootstrapper.hpp"

#include <gtest/gtest.h>

#include "../../support/fake_ads.hpp"
#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/wall_clock.hpp"
#include "game/state/splash.hpp"
#include "localisation/localizator.hpp"
#include "platform/headless/headless_platform.hpp"
#include "startup_fakes.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens {
namespace {

using namespace startup_test;

class StartupTest : public ::testing::Test {
protected:
    // Everything the first scene needs is in place before Boot: the behaviour types under the
    // names used in the JSON, the services in the container and both scene files. The main scene
    // has no objects of its own, so the journal holds only what the startup did.
    StartupTest() : platform(dir.path()), engine(platform, store, clock, dir.path()) {
        engine.registry().Register<Splash>("Splash");
        engine.registry().Register<GameBootstrapper>("GameBootstrapper");
        auto& c = engine.container();
        c.BindInstance<OrvaneRemote::IRemote>(remote);
        c.BindInstance<OrvaneAnalytics::IAnalytics>(analytics);
        c.BindInstance<OrvaneAds::Scripts::Interfaces::IAdsService>(ads);
        c.BindInstance<OrvaneAnalytics::ICurrentScreen>(screen);
        c.BindInstance<GameBootstrapper::FlurryUserProperty>(
            std::make_shared<GameBootstrapper::FlurryUserProperty>(
                [this](const std::string& n, const std::string& v) {
                    journal->push_back("flurry " + n + "=" + v);
                }));
        dir.Write("scenes/first.json", R"({"objects": [
            {"name": "Splash", "behaviours": [{"type": "Splash"}]},
            {"name": "Boot", "behaviours": [{"type": "GameBootstrapper", "fields": {"_splash": "Splash"}}]}]})");
        dir.Write("scenes/main.json", R"({"objects": []})");
    }
    void Boot() {
        engine.LoadScene("first");
        engine.RunFrame(kFrame);
    }
    // Game seconds until "main" is current, at 60 frames a second.
    double SecondsToMain(double limit = 30) {
        // The limit keeps a startup that never reaches the menu from looping forever: the result
        // is then about 30 seconds and the caller's time check fails.
        const double start = engine.time().time;
        while (engine.CurrentScene() != "main" && engine.time().time - start < limit) engine.RunFrame(kFrame);
        return engine.time().time - start;
    }
    static constexpr float kFrame = 1.0f / 60.0f;

    // Members are built in this order and destroyed in reverse. The engine comes last because its
    // constructor takes the platform, store, clock and folder, and the journal precedes the fakes
    // that receive it.
    test::TempDir dir;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::shared_ptr<FakeRemote> remote = std::make_shared<FakeRemote>(journal);
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>(journal);
    std::shared_ptr<test::FakeAdsService> ads = std::make_shared<test::FakeAdsService>(journal);
    std::shared_ptr<FakeScreen> screen = std::make_shared<FakeScreen>();
    Engine engine;
};

TEST_F(StartupTest, EachServiceStartsOnlyAfterThePreviousOneIsReady) {
    remote->fetchAtOnce = false;
    analytics->readyAtOnce = false;
    Boot();
    EXPECT_EQ(*journal, (std::vector<std::string>{"remote.Initialize"}));
    engine.RunSeconds(2);
    EXPECT_EQ(journal->size(), 1u);  // nothing goes on before the fetch

    remote->RaiseFetch();
    EXPECT_EQ(journal->back(), "analytics.Initialize");
    engine.RunSeconds(2);
    EXPECT_EQ(journal->back(), "analytics.Initialize");  // ads wait for analytics

    // The placement is set after the fetch but before analytics reports ready. The user property,
    // the event and the ads start, which carry the value, all come after that point.
    remote->placement = OrvaneRemote::Scripts::Data::PlacementType::test_win;
    analytics->RaiseInitialize();
    EXPECT_EQ(*journal, (std::vector<std::string>{
                            "remote.Initialize", "analytics.Initialize", "flurry AB_remote_config=test_win",
                            "send v1_0", "send AB_remote_config group=test_win", "ads.Initialize test_win"}));
}

TEST_F(StartupTest, SplashLastsAtLeastFiveAndAHalfSecondsAndThenUntilAdsAreReady) {
    Boot();  // every service ready at once
    // The tolerance of 0.05 seconds is three frames at 60 frames a second.
    EXPECT_NEAR(SecondsToMain(), 5.5, 0.05);

    ads->readyAtOnce = false;
    Engine& e = engine;
    e.LoadScene("first");
    e.RunFrame(kFrame);
    const double start = e.time().time;
    while (e.time().time - start < 8.0) e.RunFrame(kFrame);
    EXPECT_EQ(e.CurrentScene(), "first");  // still waiting for the ads service
    ads->Ready();
    // The next half-second tick after that ends the wait.
    const double extra = SecondsToMain();
    // Ready does not switch the scene by itself, so some time must pass. The upper bound is one
    // half-second tick plus two frames, about 0.533 seconds.
    EXPECT_GT(extra, 0);
    EXPECT_LE(extra, 0.5 + 2 * kFrame);
}

// A damaged ads settings asset makes the package raise instead of starting; the menu still comes.
TEST_F(StartupTest, AnAdsServiceThatCannotStartLeavesTheSplashAfterItsMinimumTime) {
    ads->failWith = "map::at";
    Boot();
    EXPECT_NEAR(SecondsToMain(), 5.5, 0.05);
    EXPECT_EQ(engine.CurrentScene(), "main");
    // The text of the raised error must reach the log line, since the player sees nothing but a
    // normal start.
    const auto line = Log::LastContaining("the ads service could not start");
    ASSERT_TRUE(line.has_value());
    EXPECT_NE(line->find("map::at"), std::string::npos);
}

TEST_F(StartupTest, BannerOnlyForPlayersWhoAcceptedAndTheStartAdvertAlways) {
    struct Case {
        std::optional<int> appear;
        bool banner;
    };
    // Only a stored 1 brings the banner; an absent key, 0 and 2 do not. The -1 used below for an
    // absent key appears in the failure message and plays no part in the check.
    for (const Case c : {Case{std::nullopt, false}, Case{0, false}, Case{2, false}, Case{1, true}}) {
        journal->clear();
        if (c.appear)
            store.SetInt("PrivacyPolicyApplyWindow.Appear", *c.appear);
        else
            store.DeleteKey("PrivacyPolicyApplyWindow.Appear");
        Boot();
        SecondsToMain();
        const bool shown = std::find(journal->begin(), journal->end(), "banner.Show") != journal->end();
        EXPECT_EQ(shown, c.banner) << c.appear.value_or(-1);
        // The start advert must be the last entry, so a banner, where there is one, has been shown
        // before it.
        EXPECT_EQ(journal->back(), "interstitial.Show start");
        engine.LoadScene("first");
        engine.RunFrame(kFrame);
    }
}

TEST_F(StartupTest, CurrentScreenTurnsToStartOnlyWhenTheStartAdvertHasClosed) {
    // Hold keeps the advert open after it is shown. Six seconds are past the 5.5-second minimum,
    // so by then the open advert is what keeps the first scene current.
    ads->interstitial.outcome = test::FakeInterstitial::Outcome::Hold;
    Boot();
    engine.RunSeconds(6);
    EXPECT_EQ(screen->current, std::nullopt);
    EXPECT_EQ(engine.CurrentScene(), "first");
    ads->interstitial.EndHeld();
    engine.RunFrame(kFrame);
    EXPECT_EQ(screen->current, "start");
    EXPECT_EQ(engine.CurrentScene(), "main");
}

TEST_F(StartupTest, VersionEventAndLanguageComeFromTheDevice) {
    struct Case {
        const char* version;
        const char* language;
        const char* event;
        Language expected;
    };
    // The event name is "v" plus the version with its dots turned into underscores, however many
    // parts it has: 1.2.3 gives v1_2_3. Of these three device languages only Russian selects RUS;
    // Ukrainian gets English.
    for (const Case c : {Case{"2.0", "Russian", "send v2_0", Language::RUS},
                         Case{"1.2.3", "Ukrainian", "send v1_2_3", Language::ENG},
                         Case{"3", "English", "send v3", Language::ENG}}) {
        journal->clear();
        platform.appVersion = c.version;
        platform.SetLanguage(c.language, "");
        Boot();
        engine.RunFrame(kFrame);
        EXPECT_NE(std::find(journal->begin(), journal->end(), c.event), journal->end()) << c.version;
        EXPECT_EQ(Localizator::ActiveLanguage, c.expected) << c.language;
    }
    Localizator::ActiveLanguage = Language::ENG;
}

}  // namespace
}  // namespace purrlens
