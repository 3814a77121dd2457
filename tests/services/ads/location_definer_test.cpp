#include "services/ads/location_definer.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "ads_world.hpp"
#include "loopback_server.hpp"

namespace {

using OrvaneAds::Scripts::Additional::LocationDefiner;
using OrvaneAds::Scripts::Additional::LocationOptions;

TEST(LocationDefinerExtract, TheExpressionAndItsCleanUp) {
    const struct {
        std::string body;
        const char* code;
    } cases[] = {
        {"google.kHL='ru'", "ru"},
        {"<script>google.kHL='pt-BR';</script>", "pt-BR"},
        {"google.kHL='zh-'", "zh-"},
        {"google.kHL='be';google.kHL='en';", "be"},
        {"no assignment at all", ""},
        {"", ""},
        {"google.kHL=''", ""},
        {"google.kHL='ru", ""},
        // The dot stands for any character, and only the literal prefix is cleaned away.
        {"googleXkHL='uk'", "googleXkHL=uk"},
        // A candidate that does not match gives way to a later one.
        {"google.kHL='1';google.kHL='uk'", "uk"},
        {"google.kHL='a-b-c';google.kHL='de-AT'", "de-AT"},
        {"google\nkHL='ru'", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(LocationDefiner::ExtractCode(c.body), c.code) << c.body;
}

TEST(LocationDefinerExtract, LongPagesAreSafe) {
    // Megabytes of page before the code, and a candidate with endless letters: no deep recursion,
    // and the first match is the answer, however long.
    std::string body(2'000'000, 'x');
    body += "google.kHL='" + std::string(500'000, 'a') + ";";
    body += "google.kHL='ru';";
    EXPECT_EQ(LocationDefiner::ExtractCode(body), "ru");
    EXPECT_EQ(LocationDefiner::ExtractCode("google.kHL='" + std::string(500'000, 'a') + "'"),
              std::string(500'000, 'a'));
    // A long but bounded code is still read exactly as the expression reads it.
    EXPECT_EQ(LocationDefiner::ExtractCode("google.kHL='" + std::string(1500, 'q') + "-Z'"),
              std::string(1500, 'q') + "-Z");
    EXPECT_EQ(LocationDefiner::ExtractCode(std::string(1'000'000, 'g') + "google.kHL='" +
                                           std::string(1'000'000, 'b')),
              "");
}

// Pages of near-matches, which make a backtracking matcher take time quadratic in the page: the
// answer is still the expression's.
TEST(LocationDefinerExtract, APageOfNearMatchesIsReadInOnePass) {
    using purrlens::test::LoopbackServer;
    EXPECT_EQ(LocationDefiner::ExtractCode(LoopbackServer::QuadraticPage("")), "");
    EXPECT_EQ(LocationDefiner::ExtractCode(LoopbackServer::QuadraticPage("google.kHL='ru'")), "ru");
    EXPECT_EQ(LocationDefiner::ExtractCode(LoopbackServer::QuadraticPage("google.kHL='pt-BR'")), "pt-BR");
}

class LocationDefinerTest : public ::testing::Test {
protected:
    struct Outcome {
        std::optional<std::string> answer;
        int calls = 0;
        int framesBefore = 0;
        double seconds = 0;
    };

    // Runs frames (sleeping a little between them, as a real loop would) until the answer comes.
    Outcome Ask(const std::string& url, std::chrono::milliseconds timeout) {
        Outcome outcome;
        auto& object = world.engine.CreateObject("Location Definer Mono");
        auto& definer = world.engine.AddBehaviour<LocationDefiner>(object);
        const auto start = std::chrono::steady_clock::now();
        definer.Launch(
            [&](const std::string& answer) {
                outcome.answer = answer;
                ++outcome.calls;
            },
            LocationOptions{url, timeout});
        const auto giveUp = start + std::chrono::seconds(20);
        while (!outcome.answer && std::chrono::steady_clock::now() < giveUp) {
            world.engine.RunFrame(1.0f / 60);
            if (!outcome.answer) ++outcome.framesBefore;
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        for (int i = 0; i < 3; ++i) world.engine.RunFrame(1.0f / 60);
        return outcome;
    }

    purrlens::test::AdsWorld world;
    purrlens::test::LoopbackServer server;
};

TEST_F(LocationDefinerTest, AnswersFromThePageOnTheFrameLoop) {
    const struct {
        const char* path;
        const char* answer;
    } cases[] = {{"/pt", "pt-BR"},      {"/two", "be"}, {"/none", ""},
                 {"/error", "default"}, {"/ru", "ru"},  {"/quadratic", "uk"}};
    for (const auto& c : cases) {
        const auto outcome = Ask(server.Url(c.path), std::chrono::milliseconds(3000));
        ASSERT_TRUE(outcome.answer.has_value()) << c.path;
        EXPECT_EQ(*outcome.answer, c.answer) << c.path;
        EXPECT_EQ(outcome.calls, 1) << c.path;
    }
}

TEST_F(LocationDefinerTest, NoServerOrNoAddressAnswersDefault) {
    EXPECT_EQ(Ask(purrlens::test::LoopbackServer::Closed(), std::chrono::milliseconds(3000)).answer,
              "default");
    EXPECT_EQ(Ask("", std::chrono::milliseconds(3000)).answer, "default");
}

TEST_F(LocationDefinerTest, AShortTimeOutFromTheSettingsEndsASilentServerEarly) {
    const auto outcome = Ask(server.Url("/hang"), std::chrono::milliseconds(300));
    EXPECT_EQ(outcome.answer, "default");
    EXPECT_LT(outcome.seconds, 5.0);
}

TEST_F(LocationDefinerTest, ASilentServerGivesDefaultAfterFiveSecondsWhileFramesKeepRunning) {
    const auto outcome = Ask(server.Url("/hang"), std::chrono::seconds(LocationDefiner::WebRequestTimeout));
    EXPECT_EQ(outcome.answer, "default");
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_GE(outcome.seconds, 4.9);
    // The frame loop went on all the while: hundreds of frames ran before the answer.
    EXPECT_GT(outcome.framesBefore, 100);
}

}  // namespace
