/*
 * Drives the remote config client against a loopback server, closed ports and file addresses. A
 * fetch brings a document in, a separate activation makes it the active set and writes it to the
 * settings store, and a later client starts from that stored set. Answers reach their callbacks
 * while the caller pumps the client, so the tests pump until a callback has run. Failed fetches
 * must still answer, and must leave the active values alone.
 */
#include "services/remote/sdk/remote_config_client.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "../../../support/temp_dir.hpp"
#include "../loopback_server.hpp"
#include "engine/log.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::test {
namespace {

using namespace std::chrono_literals;

// Pumps as the frame loop would until `done`; the bound only stops a broken test from hanging.
template <typename F>
bool PumpUntil(RemoteConfigClient& client, F done) {
    const auto giveUp = std::chrono::steady_clock::now() + 20s;
    while (!done()) {
        if (std::chrono::steady_clock::now() > giveUp) return false;
        // Callbacks are delivered by pumping, so sleeping alone would wait for nothing.
        client.Pump();
        std::this_thread::sleep_for(2ms);
    }
    return true;
}

// The store and the server belong to the fixture while clients come and go within a test, so what
// one client activates is there for the next.
class RemoteConfigClientTest : public ::testing::Test {
protected:
    std::unique_ptr<RemoteConfigClient> Client(const std::string& address) {
        // The 300 ms time-out bounds the cases where no answer comes, well inside the 20 seconds
        // PumpUntil allows.
        auto client = std::make_unique<RemoteConfigClient>(
            store, RemoteConfigClient::Options{.address = address, .timeout = 300ms, .maxBytes = 64 * 1024});
        // "default" and "base" are what a key reads as when no active value covers it, so seeing
        // them later means that no remote value was applied.
        client->SetDefaults({{"AB_cats_v1_2_3", "default"}, {"privacy", "base"}});
        return client;
    }
    // Fetch then activate, as the remote service does; the two outcomes.
    std::pair<bool, bool> FetchAndActivate(RemoteConfigClient& client) {
        // Optionals tell a callback that has not run from one that answered false.
        std::optional<bool> fetched, activated;
        client.Fetch(0s, [&](bool ok) {
            fetched = ok;
            // Activation is requested from inside the fetch callback and whatever the fetch
            // answered, so the client must accept a call back into itself there.
            client.Activate([&](bool changed) { activated = changed; });
        });
        // Waiting for the second callback covers both, as it is requested only from within the
        // first.
        EXPECT_TRUE(PumpUntil(client, [&] { return activated.has_value(); }));
        return {fetched.value_or(false), activated.value_or(false)};
    }

    MemorySettingsStore store;
    LoopbackServer server;
};

TEST_F(RemoteConfigClientTest, AFetchedDocumentBecomesActiveOnlyOnActivation) {
    server.SetDocument(
        R"({"AB_cats_v1_2_3": "test_win", "privacy": "hello\\nworld", "level": 3, "on": true})");
    auto client = Client(server.Url("/doc"));
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "default");
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").GetSource(), RemoteConfigValue::Source::Default);
    // A key with neither a remote value nor a default still yields a value, marked as Static.
    EXPECT_EQ(client->GetValue("nothing").GetSource(), RemoteConfigValue::Source::Static);

    std::optional<bool> fetched;
    // A cache age of zero accepts no earlier answer, so this goes to the server.
    client->Fetch(0s, [&](bool ok) { fetched = ok; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return fetched.has_value(); }));
    EXPECT_TRUE(*fetched);
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "default");  // fetched, not yet active

    std::optional<bool> activated;
    client->Activate([&](bool changed) { activated = changed; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return activated.has_value(); }));
    EXPECT_TRUE(*activated);
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "test_win");
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").GetSource(), RemoteConfigValue::Source::Remote);
    // The document's escaped backslash decodes to one backslash followed by the letter n, not to a
    // line break.
    EXPECT_EQ(client->GetValue("privacy").AsString(), "hello\\nworld");
    // A JSON number and a JSON boolean are accepted in a fetched document and read back through
    // the typed getters.
    EXPECT_EQ(client->GetValue("level").AsLong(), 3);
    EXPECT_TRUE(client->GetValue("on").AsBool());
    // Activation also writes the set to the store, which is where the next client gets its
    // starting values.
    EXPECT_TRUE(store.HasKey("RemoteConfig.ActiveValues"));

    // Nothing new fetched: activation reports no change and keeps the values.
    activated.reset();
    client->Activate([&](bool changed) { activated = changed; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return activated.has_value(); }));
    EXPECT_FALSE(*activated);
    EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "test_win");
}

TEST_F(RemoteConfigClientTest, AnUnusableAnswerLeavesTheActiveValuesAndStillCompletes) {
    for (const auto* path : {"/garbage", "/500", "/huge", "/hang"}) {
        server.SetDocument("{}");
        auto client = Client(server.Url(path));
        Log::ClearRecent();
        const auto [fetched, activated] = FetchAndActivate(*client);
        EXPECT_FALSE(fetched) << path;
        // With nothing usable fetched, activation still answers and reports no change.
        EXPECT_FALSE(activated) << path;
        EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "default") << path;
        EXPECT_TRUE(Log::LastContaining("remote config: fetch")) << path;
        // A failed fetch must clear the running state, or later fetches would join one that has
        // ended.
        EXPECT_FALSE(client->FetchInProgress());
    }
    // Only a JSON object is usable: an empty or blank body, an array, a bare string and a
    // truncated object all count as failed fetches.
    for (const auto* body : {"", "   ", "[1, 2]", "\"text\"", "{\"a\": "}) {
        server.SetDocument(body);
        auto client = Client(server.Url("/doc"));
        const auto [fetched, activated] = FetchAndActivate(*client);
        EXPECT_FALSE(fetched) << body;
        EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "default") << body;
    }
}

TEST_F(RemoteConfigClientTest, ALaterStartWithoutNetworkAnswersWithTheLastActivatedValues) {
    server.SetDocument(R"({"AB_cats_v1_2_3": "control", "privacy": "kept"})");
    {
        auto online = Client(server.Url("/doc"));
        EXPECT_EQ(FetchAndActivate(*online), std::make_pair(true, true));
    }
    auto offline = Client(LoopbackServer::ClosedUrl());
    // Nothing has been pumped yet, so this value can only come from the store the first client
    // wrote.
    EXPECT_EQ(offline->GetValue("AB_cats_v1_2_3").AsString(), "control");  // before any fetch
    EXPECT_EQ(FetchAndActivate(*offline), std::make_pair(false, false));
    EXPECT_EQ(offline->GetValue("AB_cats_v1_2_3").AsString(), "control");
    EXPECT_EQ(offline->GetValue("privacy").AsString(), "kept");
    EXPECT_EQ(offline->GetValue("privacy").GetSource(), RemoteConfigValue::Source::Remote);

    // A fetch that works replaces the whole kept set.
    server.SetDocument(R"({"AB_cats_v1_2_3": "test2"})");
    auto again = Client(server.Url("/doc"));
    EXPECT_EQ(FetchAndActivate(*again), std::make_pair(true, true));
    EXPECT_EQ(again->GetValue("AB_cats_v1_2_3").AsString(), "test2");
    // The new document has no "privacy", so the key falls back to its default "base". Merging the
    // documents would have left "kept".
    EXPECT_EQ(again->GetValue("privacy").AsString(), "base");
}

TEST_F(RemoteConfigClientTest, UnreadableKeptValuesAreIgnoredWithOneLogLine) {
    // The third text is a valid object, but its value is a number. The kept set must hold strings,
    // so it is refused and "a" reads as empty.
    for (const auto* kept : {"not json", "[1]", R"({"a": 1})"}) {
        store.SetString("RemoteConfig.ActiveValues", kept);
        Log::ClearRecent();
        auto client = Client(LoopbackServer::ClosedUrl());
        EXPECT_EQ(client->GetValue("AB_cats_v1_2_3").AsString(), "default") << kept;
        EXPECT_EQ(client->GetValue("a").AsString(), "") << kept;
        EXPECT_EQ(Log::Recent().size(), 1u) << kept;
    }
}

TEST_F(RemoteConfigClientTest, ASecondFetchWhileOneRunsSharesItsAnswer) {
    server.SetDocument(R"({"AB_cats_v1_2_3": "test"})");
    auto client = Client(server.Url("/doc"));
    std::vector<bool> answers;
    client->Fetch(0s, [&](bool ok) { answers.push_back(ok); });
    client->Fetch(0s, [&](bool ok) { answers.push_back(ok); });
    ASSERT_TRUE(PumpUntil(*client, [&] { return answers.size() == 2; }));
    EXPECT_EQ(answers, (std::vector<bool>{true, true}));
    // Two callbacks but one request: the second call joined the fetch already under way.
    EXPECT_EQ(server.Requests(), 1);

    // A fresh enough fetch is not repeated when the caller allows a cache age.
    std::optional<bool> cached;
    // The last answer is far younger than an hour, so it is reused and the request count stays at
    // one.
    client->Fetch(3600s, [&](bool ok) { cached = ok; });
    ASSERT_TRUE(PumpUntil(*client, [&] { return cached.has_value(); }));
    EXPECT_TRUE(*cached);
    EXPECT_EQ(server.Requests(), 1);
}

TEST_F(RemoteConfigClientTest, AnAddressOfAnotherSchemeIsNeverFetched) {
    for (const auto* address : {"ftp://127.0.0.1/doc", "/etc/passwd", "", "gopher://x"}) {
        auto client = Client(address);
        std::optional<bool> fetched;
        client->Fetch(0s, [&](bool ok) { fetched = ok; });
        // Checked before any pumping: the address is refused within Fetch itself, so no fetch is
        // left running.
        EXPECT_FALSE(client->FetchInProgress()) << address;
        // The refusal still reaches the callback, so a caller waiting for an answer does not wait
        // forever.
        ASSERT_TRUE(PumpUntil(*client, [&] { return fetched.has_value(); }));
        EXPECT_FALSE(*fetched) << address;
    }
}

TEST_F(RemoteConfigClientTest, ReadsAFileAddressIncludingAPercentEncodedBlank) {
    TempDir dir;
    dir.Write("plain.json", R"({"AB_cats_v1_2_3": "test2_win"})");
    dir.Write("with blank.json", R"({"AB_cats_v1_2_3": "control"})");
    auto plain = Client("file://" + (dir / "plain.json").string());
    EXPECT_EQ(FetchAndActivate(*plain), std::make_pair(true, true));
    EXPECT_EQ(plain->GetValue("AB_cats_v1_2_3").AsString(), "test2_win");

    // The %20 must be decoded to a blank before the file is opened, since the name on disk holds a
    // real one.
    auto blank = Client("file://" + dir.path().string() + "/with%20blank.json");
    EXPECT_EQ(FetchAndActivate(*blank), std::make_pair(true, true));
    EXPECT_EQ(blank->GetValue("AB_cats_v1_2_3").AsString(), "control");

    auto missing = Client("file://" + (dir / "missing.json").string());
    EXPECT_EQ(FetchAndActivate(*missing), std::make_pair(false, false));
}

// Scripted runs wait for a running fetch at the next frame, so it ends on a fixed frame: here
// the first pump waits out the time-out and the second delivers the answer.
TEST_F(RemoteConfigClientTest, WaitingForTheAnswerEndsAFetchOnAFixedFrame) {
    for (const bool wait : {false, true}) {
        // A server of its own, whose worker threads end with it, so the two hanging requests never
        // overlap inside the server's library.
        LoopbackServer hanging;
        RemoteConfigClient client(
            store, RemoteConfigClient::Options{
                       .address = hanging.Url("/hang"), .timeout = 300ms, .waitForAnswer = wait});
        std::optional<bool> fetched;
        client.Fetch(0s, [&](bool ok) { fetched = ok; });
        client.Pump();
        // Without waiting, both pumps are over long before the 300 ms time-out, so no answer may
        // have arrived.
        client.Pump();
        EXPECT_EQ(fetched.has_value(), wait) << (wait ? "waiting" : "not waiting");
        if (wait) {
            EXPECT_FALSE(*fetched);
        }
    }
}

TEST_F(RemoteConfigClientTest, DestroyingTheClientDuringAHangingFetchReturns) {
    auto client = Client(server.Url("/hang"));
    bool called = false;
    client->Fetch(0s, [&](bool) { called = true; });
    // Lets the request get under way, yet ends well before the 300 ms time-out, so the client is
    // destroyed in the middle of the fetch.
    std::this_thread::sleep_for(50ms);
    client.reset();
    // The pending callback is dropped, not called, because what it refers to may already be gone
    // when a client is destroyed.
    EXPECT_FALSE(called);
}

}  // namespace
}  // namespace purrlens::test
