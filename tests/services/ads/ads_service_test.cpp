/*
 * Checks how AdsService picks an advertising network from a country code, reads that network's
 * placements from a settings asset and builds the rewarded, interstitial and banner blocks. Most
 * tests inject a country probe that answers inside Initialize, so the choice of network and the
 * load requests can be checked as soon as it returns. The scripted provider records those
 * requests, and its outcomes take effect only once the network callbacks have been waited for and
 * the main-thread queue has run. The stored switches live in the world's store, which outlasts any
 * one service, and that is how a restart is played. The last test swaps the injected probe for a
 * loopback server.
 */
#include "services/ads/ads_service.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "ads_world.hpp"
#include "engine/log.hpp"
#include "loopback_server.hpp"
#include "recording_analytics.hpp"
#include "scripted_ad_provider.hpp"
#include "services/ads/ads_logger.hpp"
#include "services/ads/blocks/banner.hpp"
#include "services/ads/blocks/interstitial.hpp"
#include "services/ads/blocks/rewarded.hpp"
#include "services/ads/orvane_ads_exception.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_banner.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_interstitial_ad.hpp"
#include "services/ads/yandex_mobile_ads/yandex_mobile_ads_rewarded_ad.hpp"

namespace {

using nlohmann::json;
using OrvaneAds::AdsService;
using OrvaneAds::Scripts::Common::MainThreadQueue;
using OrvaneRemote::Scripts::Data::PlacementType;

// A settings asset with identifiers "<prefix>-<block>-<type>" for the given placement types.
json Asset(const std::string& prefix, const std::vector<std::string>& types) {
    // The order of the four pairs matters: a later test erases index 3 to take away _videoID. With
    // prefix "g" and type "test2" the banner identifier becomes "g-ban-test2", so an identifier
    // seen in a load tells its asset, block and placement at once.
    json placements = json::array();
    for (const auto& t : types)
        placements.push_back(
            {{"PlacementType", t},
             {"RemotePair",
              {{{"BlockType", "_bannerID"}, {"Identifier", prefix + "-ban-" + t}},
               {{"BlockType", "_interstitialID"}, {"Identifier", prefix + "-int-" + t}},
               {{"BlockType", "_interstitialSplashID"}, {"Identifier", prefix + "-splash-" + t}},
               {{"BlockType", "_videoID"}, {"Identifier", prefix + "-rew-" + t}}}}});
    return {{"PlacementsAndroid", placements}};
}

// The services are locals of the tests, so they are destroyed before the world, provider,
// analytics and logger they were constructed with.
class AdsServiceTest : public ::testing::Test {
protected:
    // Both assets exist before any test body runs, with different prefixes, so reading the wrong
    // network's asset shows up as a wrong identifier. Tests that need another asset overwrite the
    // file before calling Initialize.
    AdsServiceTest() {
        WriteAsset("Orvane Ads Settings", Asset("g", {"default", "test2"}));
        WriteAsset("Yandex Ads Settings", Asset("y", {"default", "test2"}));
    }
    void WriteAsset(const std::string& name, const json& asset) {
        settings.Write(name + ".json", asset.dump());
    }

    // A service whose country gate answers `code` at once.
    std::unique_ptr<AdsService> Service(const std::string& code) {
        AdsService::Options options;
        options.settingsDir = settings.path();
        // The code is captured by value because the probe outlives this call inside the options.
        // It calls back before returning, so an exception raised while starting reaches the caller
        // of Initialize.
        options.countryProbe = [code](std::function<void(const std::string&)> onCode) { onCode(code); };
        return std::make_unique<AdsService>(analytics, logger, world.engine, provider, options);
    }
    // Each completion adds one to the fixture's counter, which lets a test tell a callback that
    // never came from one that came twice.
    std::unique_ptr<AdsService> Started(const std::string& code,
                                        PlacementType type = PlacementType::default_) {
        auto service = Service(code);
        service->Initialize(
            type, [this] { ++initialized; }, false);
        return service;
    }
    // The order matters: first the networks' threads finish queuing their outcomes, then the queue
    // runs them on this thread. The other way round, an outcome could still be on its way when the
    // queue was emptied, and the test would check too early.
    void Deliver(AdsService& service) {
        service.WaitForNetworkCallbacks();
        MainThreadQueue::RunPending();
    }
    // Identifiers come in request order, so comparing the whole list also catches a missing,
    // repeated or reordered load.
    std::vector<std::string> LoadedIds() const {
        std::vector<std::string> ids;
        for (const auto& load : provider.loads) ids.push_back(load.adUnitId);
        return ids;
    }

    purrlens::test::AdsWorld world;
    purrlens::test::TempDir settings;
    purrlens::test::ScriptedAdProvider provider;
    purrlens::test::RecordingAnalytics analytics;
    OrvaneAds::Scripts::Logger::AdsLogger logger;
    int initialized = 0;
};

TEST(AdsServiceNetwork, OnlyTheThreeExactCodesChooseTheAlternativeNetwork) {
    for (const char* code : {"ru", "be", "uk"})
        EXPECT_TRUE(AdsService::ShouldEnableAlternativeAds(code)) << code;
    // The match is on the whole text: upper case, a region suffix such as "be-BY", or a stray
    // space or line break all give the Google network, as does an empty code.
    for (const char* code : {"RU", "Ru", "ru-RU", "be-BY", "en", "pt-BR", "default", "", " ru", "uk\n"})
        EXPECT_FALSE(AdsService::ShouldEnableAlternativeAds(code)) << code;
}

TEST_F(AdsServiceTest, RuChoosesTheYandexBlocksAndAsset) {
    auto service = Started("ru");
    EXPECT_TRUE(service->IsSng());
    EXPECT_NE(dynamic_cast<OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsBanner*>(service->Banner()),
              nullptr);
    EXPECT_NE(
        dynamic_cast<OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsRewardedAd*>(service->Rewarded()),
        nullptr);
    EXPECT_NE(dynamic_cast<OrvaneAds::Scripts::YandexMobileAds::YandexMobileAdsInterstitialAd*>(
                  service->CurrentInterstitial()),
              nullptr);
    // Rewarded, then interstitial, then banner; the splash identifier is not used on this network.
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"y-rew-default", "y-int-default", "y-ban-default"}));
    for (const auto& load : provider.loads) EXPECT_EQ(load.network, "yandex");
}

TEST_F(AdsServiceTest, OtherCodesChooseTheGoogleBlocksAndAsset) {
    for (const char* code : {"RU", "ru-RU", "en", "default", ""}) {
        // The provider is shared by all the passes, so its record is emptied before each one;
        // otherwise the second list would hold six identifiers instead of three.
        provider.loads.clear();
        auto service = Started(code);
        EXPECT_FALSE(service->IsSng()) << code;
        EXPECT_NE(dynamic_cast<OrvaneAds::Scripts::Blocks::Banner*>(service->Banner()), nullptr) << code;
        EXPECT_NE(dynamic_cast<OrvaneAds::Scripts::Blocks::Rewarded*>(service->Rewarded()), nullptr) << code;
        EXPECT_NE(dynamic_cast<OrvaneAds::Scripts::Blocks::Interstitial*>(service->CurrentInterstitial()),
                  nullptr)
            << code;
        EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"g-rew-default", "g-int-default", "g-ban-default"}))
            << code;
    }
}

TEST_F(AdsServiceTest, Test2SelectsThatConfigurationsFourIdentifiers) {
    auto asset = Asset("g", {"default", "test2"});
    // The start message checked at the end is looked up in the log, so the logger is switched on
    // in the asset, and the recent lines are cleared to keep an earlier test's message from
    // matching.
    asset["IsLoggerEnabled"] = true;
    WriteAsset("Orvane Ads Settings", asset);
    purrlens::Log::ClearRecent();
    auto service = Service("en");
    // The last argument asks for the splash interstitial. It changes only which identifier is
    // loaded: GetPlacements still reports both the ordinary and the splash one.
    service->Initialize(PlacementType::test2, {}, true);
    const auto placements = service->GetPlacements();
    EXPECT_EQ(placements.Banner, "g-ban-test2");
    EXPECT_EQ(placements.Interstitial, "g-int-test2");
    EXPECT_EQ(placements.SplashInterstitial, "g-splash-test2");
    EXPECT_EQ(placements.Rewarded, "g-rew-test2");
    // A splash request made the interstitial with the splash identifier.
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"g-rew-test2", "g-splash-test2", "g-ban-test2"}));
    EXPECT_EQ(purrlens::Log::LastContaining("Initialize Ads With"), "info: [IAds] Initialize Ads With test2");
}

// A failed load counts as an outcome too, so a start without fill still completes. The count stays
// at 0 until the outcomes are delivered, becomes 1 with the failure, and must not move when a
// later interstitial fills.
TEST_F(AdsServiceTest, TheFirstInterstitialOutcomeCompletesInitialisationOnce) {
    auto service = Started("en");
    EXPECT_EQ(initialized, 0);
    provider.Fill();              // rewarded
    provider.Fail(3, "No fill");  // interstitial
    Deliver(*service);
    EXPECT_EQ(initialized, 1);
    // The banner's request from the start is still unanswered, so two fills are needed to reach
    // this new interstitial request as well.
    service->CurrentInterstitial()->RequestInterstitial(false);
    provider.Fill();
    provider.Fill();
    Deliver(*service);
    EXPECT_EQ(initialized, 1);
}

TEST_F(AdsServiceTest, HeadlessRunsHandleNetworkCallbacksOnTheNextFrame) {
    AdsService::Options options;
    options.settingsDir = settings.path();
    options.countryProbe = [](std::function<void(const std::string&)> onCode) { onCode("en"); };
    // With this option RunFrame itself waits for the callbacks, so the test never calls Deliver.
    options.waitForNetworkCallbacks = true;
    AdsService service(analytics, logger, world.engine, provider, options);
    service.Initialize(
        PlacementType::default_, [this] { ++initialized; }, false);
    world.engine.RunFrame(1.0f / 60);
    // Set only after the start, so that from here each request is answered without a Fill call. A
    // default result stands for a successful load, as the check in the loop shows.
    provider.autoAnswer = purrlens::AdLoadResult{};
    // One round could pass by lucky thread timing; twenty in a row make a missing wait likely to
    // show.
    for (int round = 0; round < 20; ++round) {
        service.Rewarded()->RequestRewardedVideo();
        world.engine.RunFrame(1.0f / 60);  // the frame hooks wait for the SDK thread
        world.engine.RunFrame(1.0f / 60);  // the queue hands the outcome over
        EXPECT_TRUE(service.Rewarded()->RewardIsLoaded()) << round;
        service.Rewarded()->ShowReward("x", {}, {});  // uses the advert up
        EXPECT_FALSE(service.Rewarded()->RewardIsLoaded());
    }
}

TEST_F(AdsServiceTest, AdvertsStoredOffGiveDisabledBlocksAndNoLimitsEvenAfterEnabling) {
    // Written before the service is created, as a choice left by an earlier run would be.
    world.store.SetInt("AdsShowLogic.Ads", 0);
    auto service = Started("en");
    EXPECT_FALSE(service->AdsEnabled());
    EXPECT_EQ(service->GetLimitations(), nullptr);
    // IsInterstitialCanLaunch returns a callable, and this checks that none is set; it does not
    // ask whether an interstitial may launch.
    EXPECT_FALSE(service->CurrentInterstitial()->IsInterstitialCanLaunch());
    // Only the rewarded block loads; the disabled interstitial completes initialisation at once.
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"g-rew-default"}));
    EXPECT_EQ(initialized, 1);
    // The failure callback must come within the call itself, with no Deliver, so a caller waiting
    // to change screens is not held up by a disabled block.
    int failed = 0;
    service->CurrentInterstitial()->ShowInterstitial(
        "end", {}, [&] { ++failed; }, false);
    EXPECT_EQ(failed, 1);

    provider.loads.clear();
    // Enabling stores the choice and requests all three blocks again, the rewarded one included.
    // The limits stay absent for this service, since it started with adverts off.
    service->EnableAds(false);
    EXPECT_EQ(world.store.GetInt("AdsShowLogic.Ads"), 1);
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"g-rew-default", "g-int-default", "g-ban-default"}));
    EXPECT_EQ(service->GetLimitations(), nullptr);
    EXPECT_FALSE(service->CurrentInterstitial()->IsInterstitialCanLaunch());
}

TEST_F(AdsServiceTest, AdvertsOnAttachTheLimitsToTheInterstitial) {
    auto service = Started("en");
    ASSERT_NE(service->GetLimitations(), nullptr);
    ASSERT_TRUE(service->CurrentInterstitial()->IsInterstitialCanLaunch());
    // The second pair of brackets calls the attached limit, which refuses at first; the line
    // before only checked that a limit exists.
    EXPECT_FALSE(service->CurrentInterstitial()->IsInterstitialCanLaunch()());  // no taps yet
}

TEST_F(AdsServiceTest, DisableAdsHidesTheBannerAndLastsAcrossARestart) {
    auto service = Started("en");
    std::vector<bool> shows;
    service->Banner()->AddBannerShowListener([&](bool shown) { shows.push_back(shown); });
    service->DisableAds();
    EXPECT_FALSE(service->AdsEnabled());
    EXPECT_EQ(shows, (std::vector<bool>{false}));
    // Once adverts are disabled a show request must not reach the listener, so the count stays at
    // the single "false" sent by DisableAds.
    service->Banner()->ShowBanner();
    EXPECT_EQ(shows.size(), 1u);
    // The old service goes first, then a new one is started on the same store, so only the stored
    // switch can carry the choice over.
    service.reset();

    provider.loads.clear();
    auto restarted = Started("en");
    EXPECT_FALSE(restarted->AdsEnabled());
    EXPECT_EQ(LoadedIds(), (std::vector<std::string>{"g-rew-default"}));
}

TEST_F(AdsServiceTest, TheNonPersonalisedChoiceIsStoredAndReachesTheNextRequests) {
    auto service = Started("en");
    EXPECT_FALSE(service->IsNonPersonalized());
    for (const auto& load : provider.loads) EXPECT_FALSE(load.nonPersonalized);
    service->SetNonPersonalized(true);
    EXPECT_EQ(world.store.GetString("GoogleAds.PersonilizedAds"), "1");
    EXPECT_TRUE(service->IsNonPersonalized());
    provider.loads.clear();
    // The loads made at the start keep the old choice; only requests made after the change carry
    // the new one, so the record is cleared and two blocks ask again.
    service->Banner()->RequestBanner();
    service->Rewarded()->RequestRewardedVideo();
    ASSERT_EQ(provider.loads.size(), 2u);
    for (const auto& load : provider.loads) {
        EXPECT_TRUE(load.nonPersonalized);
        EXPECT_EQ(load.extras, (std::vector<std::pair<std::string, std::string>>{{"npa", "1"}}));
    }
    service->SetNonPersonalized(false);
    EXPECT_EQ(world.store.GetString("GoogleAds.PersonilizedAds"), "0");
    // Text other than the stored "1", here "yes", does not count as a non-personalised choice.
    world.store.SetString("GoogleAds.PersonilizedAds", "yes");
    EXPECT_FALSE(service->IsNonPersonalized());
}

TEST_F(AdsServiceTest, TheChoiceReachesTheYandexRequestsToo) {
    // This is a different key from the one SetNonPersonalized writes in the test above, and it is
    // set before the start so that the first three requests already carry it.
    world.store.SetString("PersonolizedAdsCheck.NonPersonKey", "1");
    auto service = Started("ru");
    ASSERT_EQ(provider.loads.size(), 3u);
    for (const auto& load : provider.loads) EXPECT_TRUE(load.nonPersonalized);
}

TEST_F(AdsServiceTest, AMissingAssetRaisesTheExactMessageForEitherNetwork) {
    for (const char* code : {"en", "ru"}) {
        purrlens::test::TempDir empty;
        AdsService::Options options;
        options.settingsDir = empty.path();
        options.countryProbe = [code](std::function<void(const std::string&)> onCode) { onCode(code); };
        AdsService service(analytics, logger, world.engine, provider, options);
        try {
            service.Initialize(
                PlacementType::default_, [this] { ++initialized; }, false);
            FAIL() << "no exception for " << code;
        } catch (const OrvaneAds::Scripts::Logger::OrvaneAdsException& e) {
            // The text names the Orvane asset even when the code is "ru" and the Yandex blocks
            // were chosen. The comparison is exact, down to the final line break.
            EXPECT_STREQ(e.what(),
                         "File not found - Orvane Ads Settings.asset\n"
                         "Please, setup through Orvane/Create Ads Settings menu\n");
        }
        // A failed start leaves no blocks behind and does not report completion, so callers must
        // expect null pointers here.
        EXPECT_EQ(service.Banner(), nullptr);
        EXPECT_EQ(service.CurrentInterstitial(), nullptr);
        EXPECT_EQ(initialized, 0);
    }
}

// The map's missing-key error, saying what the asset lacks rather than "map::at".
std::string MissingKeyError(AdsService& service, PlacementType type) {
    // Only std::out_of_range is turned into text. A start that succeeds returns a marker no real
    // message equals, and any other exception escapes and fails the test.
    try {
        service.Initialize(type, {}, false);
    } catch (const std::out_of_range& e) {
        return e.what();
    }
    return "<no std::out_of_range>";
}

TEST_F(AdsServiceTest, AMissingConfigurationOrDuplicateStopsInitialisation) {
    auto service = Service("en");
    // The fixture's asset holds only "default" and "test2", so "control" is missing from a file
    // that is otherwise well formed.
    EXPECT_EQ(MissingKeyError(*service, PlacementType::control),
              "the settings \"Orvane Ads Settings\" have no configuration for the placement \"control\"");
    EXPECT_EQ(service->Banner(), nullptr);

    auto asset = Asset("g", {"default"});
    asset["PlacementsAndroid"][0]["RemotePair"].erase(3);  // no _videoID
    WriteAsset("Orvane Ads Settings", asset);
    EXPECT_EQ(MissingKeyError(*Service("en"), PlacementType::default_),
              "the settings \"Orvane Ads Settings\" have no \"_videoID\" for the placement \"default\"");

    // An empty file is not a parse error: it is read as settings without placements, so the
    // failure is the missing configuration, with a log line telling why.
    settings.Write("Orvane Ads Settings.json", "");
    EXPECT_EQ(MissingKeyError(*Service("en"), PlacementType::default_),
              "the settings \"Orvane Ads Settings\" have no configuration for the placement \"default\"");
    EXPECT_TRUE(purrlens::Log::LastContaining("Orvane Ads Settings.json is empty, using the defaults"));

    // Two entries for one placement are refused rather than letting either win, and with a
    // different exception type from a missing key.
    WriteAsset("Orvane Ads Settings", Asset("g", {"default", "default"}));
    EXPECT_THROW(Service("en")->Initialize(PlacementType::default_, {}, false), std::invalid_argument);
}

// Through the real country gate the start goes on inside the gate's routine: a damaged settings
// asset must still end with onInitialize, so the splash does not wait for good.
TEST_F(AdsServiceTest, ADamagedSettingsAssetBehindTheCountryGateStillReportsTheStart) {
    settings.Write("Orvane Ads Settings.json", "{\"PlacementsAndroid\": [");
    // No probe is injected here, so the start continues in later frames and the error cannot reach
    // the caller of Initialize. It is logged instead, and completion is still reported.
    AdsService::Options options;
    options.settingsDir = settings.path();
    AdsService service(analytics, logger, world.engine, provider, options);
    service.Initialize(
        PlacementType::default_, [this] { ++initialized; }, false);
    // Stops as soon as completion is reported; the limit of 30 frames turns a start that never
    // ends into a failed check instead of a hang.
    for (int frame = 0; frame < 30 && initialized == 0; ++frame) world.engine.RunFrame(1.0f / 60);
    EXPECT_EQ(initialized, 1);
    EXPECT_EQ(service.Banner(), nullptr);
    EXPECT_TRUE(purrlens::Log::LastContaining("could not start").has_value());
}

TEST_F(AdsServiceTest, PaidListenersReachTheBlocksAndCanBeRemoved) {
    auto service = Started("en");
    // Three fills answer the rewarded, interstitial and banner requests in that order, so the
    // banner is loaded before it is shown below.
    provider.Fill();
    provider.Fill();
    provider.Fill();
    Deliver(*service);
    std::vector<std::string> kinds;
    // Kept in a named variable because the same listener has to be handed over again to be
    // removed.
    OrvaneAds::Scripts::Interfaces::PaidEventAction listener =
        [&](const OrvaneAds::Scripts::Interfaces::AdValue&, const std::string& id, const std::string& kind) {
            kinds.push_back(id + " " + kind);
        };
    service->AddListenerOnPaidEvent(listener);
    service->Banner()->ShowBanner();
    provider.bannerPaid({100, "USD", 1});
    Deliver(*service);
    service->RemoveListenerOnPaidEvent(listener);
    // The same event once more after removal: the list must still hold one entry, not two.
    provider.bannerPaid({100, "USD", 1});
    Deliver(*service);
    EXPECT_EQ(kinds, (std::vector<std::string>{"g-ban-default banner"}));
}

TEST_F(AdsServiceTest, TheCountryGateAnswersFromTheAddressAndTimeOutInTheSettings) {
    purrlens::test::LoopbackServer server;
    const struct {
        std::string path;
        // "/hang" stands for a server that does not answer in time: after the 0.5 second limit the
        // gate falls back to the Google network.
        bool sng;
    } cases[] = {{"/ru", true}, {"/pt", false}, {"/hang", false}};
    for (const auto& c : cases) {
        auto asset = Asset("g", {"default"});
        asset["LocationUrl"] = server.Url(c.path);
        asset["LocationTimeout"] = 0.5;
        WriteAsset("Orvane Ads Settings", asset);
        AdsService::Options options;
        options.settingsDir = settings.path();
        AdsService service(analytics, logger, world.engine, provider, options);
        // Completion waits for the interstitial's outcome, so the provider has to answer by itself
        // or the loop below would run until its deadline.
        provider.autoAnswer = purrlens::AdLoadResult{};
        bool done = false;
        service.Initialize(
            PlacementType::default_, [&] { done = true; }, false);
        // The server and the time-out work in real time, not in frames, so the wait is bounded by
        // the clock. Ten seconds leaves ample room over the half-second limit, and the short sleep
        // lets the other threads get on.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done && std::chrono::steady_clock::now() < giveUp) {
            world.engine.RunFrame(1.0f / 60);
            service.WaitForNetworkCallbacks();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        EXPECT_TRUE(done) << c.path;
        EXPECT_EQ(service.IsSng(), c.sng) << c.path;
    }
}

}  // namespace
