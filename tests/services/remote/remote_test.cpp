/*
 * Runs the Remote service from settings to answers, with a real HTTP exchange against a local
 * server. Initialize starts a fetch, frames carry its answer back, the values become active, and
 * then the OnFetch listeners are called. The tests follow that order through success, failure, a
 * restart without network and the forced test variant. RemoteWorld supplies the engine and the
 * store, and the store keeps values from one Start to the next.
 */
#include "services/remote/remote.hpp"

#include <gtest/gtest.h>

#include "engine/log.hpp"
#include "loopback_server.hpp"
#include "remote_world.hpp"
#include "services/remote/orvane_remote_exception.hpp"
#include "services/remote/remote_switcher.hpp"
#include "services/remote/sdk/remote_config_client.hpp"

namespace purrlens::test {
namespace {

using OrvaneRemote::Remote;
using OrvaneRemote::RemoteSwitcher;
using OrvaneRemote::Scripts::Data::PlacementType;

// The server is declared last and so is destroyed first, which releases a hanging request before
// the world is torn down.
class RemoteTest : public ::testing::Test {
protected:
    void SetUp() override { Log::ClearRecent(); }
    RemoteWorld world;
    LoopbackServer server;
};

TEST(RemotePlacement, KeyIsProjectAndVersionWithUnderscores) {
    EXPECT_EQ(Remote::PlacementKey("cats", "1.2.3"), "AB_cats_v1_2_3");
    // Only the dots of the version turn into underscores; those of the project name stay.
    EXPECT_EQ(Remote::PlacementKey("my.game", "2.0"), "AB_my.game_v2_0");
}

TEST(RemotePlacement, ParsesMemberNamesInAnyCaseAndMemberNumbers) {
    // White space around the text is dropped, inside it is not. Numbers stand for members, so "3"
    // is test2 and "+4" is test_win. Anything else gives default_: an unknown name, a number
    // outside the members such as 6 or -1, a fraction, or one too long for an integer.
    const std::vector<std::pair<const char*, PlacementType>> cases{
        {"TEST", PlacementType::test},
        {"Test2_Win", PlacementType::test2_win},
        {" control\n", PlacementType::control},
        {"default", PlacementType::default_},
        {"3", PlacementType::test2},
        {"+4", PlacementType::test_win},
        {"0", PlacementType::default_},
        {"banana", PlacementType::default_},
        {"", PlacementType::default_},
        {"6", PlacementType::default_},
        {"-1", PlacementType::default_},
        {"3.0", PlacementType::default_},
        {"test 2", PlacementType::default_},
        {"99999999999999999999999", PlacementType::default_},
    };
    for (const auto& [text, expected] : cases) EXPECT_EQ(Remote::ParsePlacementType(text), expected) << text;
}

TEST_F(RemoteTest, BeforeAnyFetchTheDefaultsAnswer) {
    world.Start();
    EXPECT_EQ(world.remote->PlacementVariable(), "AB_cats_v1_2_3");
    EXPECT_TRUE(Log::LastContaining("[IRemote] InitializeAbVariable AB_cats_v1_2_3"));
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::default_);
    // This is the default text of the service, as nothing has been fetched or kept yet.
    EXPECT_EQ(world.remote->GetPrivacyText(), "base");
    EXPECT_FALSE(world.remote->ShouldEnableFeatureTest());
    EXPECT_FALSE(world.remote->ShouldEnableFeatureTest2());
}

TEST_F(RemoteTest, AFetchedVariantIsAnsweredOnceOnFetchWasRaised) {
    // In JSON the two backslashes stand for one, so the value holds a backslash and an n, not a
    // line break. The check below expects it to reach the caller that way.
    server.SetDocument(R"({"AB_cats_v1_2_3": "test_win", "privacy_policy": "Our policy\\nline two"})");
    world.WriteSettings(server.Url("/doc"));
    world.Start();
    int raised = 0;
    bool taskDoneAtFetch = false;
    world.remote->AddOnFetch([&] { ++raised; });
    auto task = world.remote->Initialize();
    // Added after Initialize, yet still in time, since the answer is only handled in a later
    // frame.
    world.remote->AddOnFetch([&] { taskDoneAtFetch = task.IsCompleted(); });
    EXPECT_TRUE(Log::LastContaining("[IRemote] Fetching data..."));
    EXPECT_FALSE(task.IsCompleted());
    ASSERT_TRUE(world.RunUntil([&] { return raised > 0; }));
    // One more frame, so that a second raise would be counted.
    world.engine->RunFrame(0.1f);
    EXPECT_EQ(raised, 1);
    // The task is already complete when listeners run, so a listener may rely on it.
    EXPECT_TRUE(taskDoneAtFetch);
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::test_win);
    EXPECT_EQ(world.remote->GetPrivacyText(), "Our policy\\nline two");
    EXPECT_TRUE(world.remote->ShouldEnableFeatureTest());
    EXPECT_FALSE(world.remote->ShouldEnableFeatureTest2());
    EXPECT_TRUE(Log::LastContaining("[IRemote] Remote Fetched! test_win"));
}

TEST_F(RemoteTest, AFailedFetchStillRaisesOnFetchAndKeepsTheDefaults) {
    // A bad status, a body that is not JSON, no answer within the 0.3 s time-out, and a refused
    // connection must all end the same way.
    for (const auto& address :
         {server.Url("/500"), server.Url("/garbage"), server.Url("/hang"), LoopbackServer::ClosedUrl()}) {
        RemoteWorld w;
        w.WriteSettings(address);
        w.Start();
        // Callers wait for OnFetch before going on, so a failure must raise it exactly once too.
        EXPECT_EQ(w.FetchOnce(), 1) << address;
        EXPECT_EQ(w.remote->GetPlacementType(), PlacementType::default_) << address;
        EXPECT_EQ(w.remote->GetPrivacyText(), "base") << address;
    }
}

TEST_F(RemoteTest, ALaterOfflineStartAnswersWithTheValuesOfTheLastGoodFetch) {
    server.SetDocument(R"({"AB_cats_v1_2_3": "control", "privacy_policy": "remote text"})");
    world.WriteSettings(server.Url("/doc"));
    world.Start();
    EXPECT_EQ(world.FetchOnce(), 1);
    world.engine->RunFrame(0.1f);  // the store commits at the end of the frame
    world.Stop();

    // Only the address changes. The store is the same, so whatever is answered from here on was
    // kept by the first run.
    world.WriteSettings(LoopbackServer::ClosedUrl());
    world.Start();
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::control);  // before the fetch as well
    EXPECT_EQ(world.FetchOnce(), 1);
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::control);
    EXPECT_EQ(world.remote->GetPrivacyText(), "remote text");
}

TEST_F(RemoteTest, TheTestSwitchForcesTheTestVariantAndBothFeatureTests) {
    server.SetDocument(R"({"AB_cats_v1_2_3": "control"})");
    world.WriteSettings(server.Url("/doc"));
    // A counter of 0 means that all taps were made, so the switch is on from the start and
    // outranks the fetched "control".
    world.store.SetInt(RemoteSwitcher::TestCounterKey, 0);
    world.Start();
    world.FetchOnce();
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::test);
    EXPECT_TRUE(world.remote->ShouldEnableFeatureTest());
    // Both tests are on here, although the variant test alone switches on only the first, as the
    // table in the next test shows.
    EXPECT_TRUE(world.remote->ShouldEnableFeatureTest2());
}

TEST_F(RemoteTest, EachVariantSwitchesOnItsOwnFeatureTest) {
    const std::vector<std::tuple<const char*, bool, bool>> cases{
        {"test", true, false},      {"test_win", true, false}, {"test2", false, true},
        {"test2_win", false, true}, {"control", false, false}, {"default", false, false},
    };
    for (const auto& [variant, first, second] : cases) {
        server.SetDocument(std::string(R"({"AB_cats_v1_2_3": ")") + variant + "\"}");
        // A world of its own brings an empty store, so no variant is left over from the previous
        // round.
        RemoteWorld w;
        w.WriteSettings(server.Url("/doc"));
        w.Start();
        w.FetchOnce();
        EXPECT_EQ(w.remote->ShouldEnableFeatureTest(), first) << variant;
        EXPECT_EQ(w.remote->ShouldEnableFeatureTest2(), second) << variant;
    }
}

TEST_F(RemoteTest, AMissingSettingsAssetFailsConstructionAndLeavesNoSwitchBehind) {
    // The world wrote this file in its constructor, so it has to be removed before Start.
    std::filesystem::remove(world.assets / "settings/Orvane Remote Settings.json");
    try {
        world.Start();
        FAIL() << "constructed without its settings";
    } catch (const OrvaneRemote::OrvaneRemoteException& e) {
        EXPECT_STREQ(e.what(),
                     "File not found - Orvane Remote Settings.asset\n"
                     "Please, setup through Orvane/Create Remote Settings menu\n");
    }
    // Start creates the engine before the service that throws, so the engine is still there to be
    // run and searched.
    world.engine->RunFrame(0.1f);
    EXPECT_EQ(world.engine->Find(Remote::RemoteSwitcherObjectName), nullptr);
}

TEST_F(RemoteTest, TheSwitchObjectSurvivesSceneLoads) {
    world.assets.Write("scenes/next.json", R"({"objects": []})");
    world.Start();
    world.engine->LoadScene("next");
    // The load gets two frames to take effect, and the next check makes sure that the scene really
    // changed before the object is looked up.
    world.engine->RunFrame(0.1f);
    world.engine->RunFrame(0.1f);
    ASSERT_EQ(world.engine->CurrentScene(), "next");
    auto* object = world.engine->Find(Remote::RemoteSwitcherObjectName);
    ASSERT_NE(object, nullptr);
    EXPECT_NE(object->GetBehaviour<RemoteSwitcher>(), nullptr);
}

TEST_F(RemoteTest, TheShippedAssetsWorkOfflineOutOfTheBox) {
    // Has to be set before Start, which copies it to the platform. Version 1.0 gives the key
    // ending in v1_0.
    world.version = "1.0";
    world.Start(PURRLENS_ASSETS_DIR);
    EXPECT_EQ(world.remote->PlacementVariable(), "AB_purrlens_v1_0");
    EXPECT_EQ(world.FetchOnce(), 1);
    EXPECT_TRUE(Log::LastContaining("[IRemote] Remote Fetched! default"));
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::default_);
    EXPECT_EQ(world.remote->GetPrivacyText(), "base");
    // The shipped text equals the built-in default, so only the source proves that it came from
    // the document.
    EXPECT_EQ(world.remote->Client().GetValue("privacy_policy").GetSource(),
              purrlens::RemoteConfigValue::Source::Remote);
}

TEST_F(RemoteTest, AFailingFetchListenerIsLoggedAndTheFetchedValuesStayActive) {
    server.SetDocument(R"({"AB_cats_v1_2_3": "test"})");
    world.WriteSettings(server.Url("/doc"));
    world.Start();
    // The exception must stay inside the service: it is logged and does not reach the frame loop.
    world.remote->AddOnFetch([] { throw std::runtime_error("listener broke"); });
    world.remote->Initialize();
    // Waits for the log line, because this listener has no count to watch.
    ASSERT_TRUE(world.RunUntil([] { return Log::LastContaining("listener broke").has_value(); }));
    // The values were activated before the listeners ran, so the failure cannot undo them.
    EXPECT_EQ(world.remote->GetPlacementType(), PlacementType::test);
    world.engine->RunFrame(0.1f);  // frames go on
}

}  // namespace
}  // namespace purrlens::test
