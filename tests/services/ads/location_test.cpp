/*
 * Checks how a language code found by a Location request reaches its caller, using a local HTTP
 * server and a real frame loop. A request puts an object named "Location Definer Mono" into the
 * world; frames then run until the callback or the log line shows the answer, and by then that
 * object must be gone.
 */
#include "services/ads/location.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <thread>
#include <vector>

#include "ads_world.hpp"
#include "engine/log.hpp"
#include "loopback_server.hpp"

namespace {

using OrvaneAds::Scripts::Additional::Location;
using OrvaneAds::Scripts::Additional::LocationOptions;

class LocationTest : public ::testing::Test {
protected:
    // Gives up after ten seconds, so a lost answer fails the checks that follow instead of hanging
    // the run. The extra frame after the loop leaves time for a removal begun while answering.
    void RunUntil(const std::function<bool()>& done) {
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < giveUp) {
            world.engine.RunFrame(1.0f / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        world.engine.RunFrame(1.0f / 60);
    }
    int Definers() const {
        int count = 0;
        world.engine.Walk([&](purrlens::GameObject& o) {
            if (o.name() == "Location Definer Mono" && !o.IsDestroyed()) ++count;
        });
        return count;
    }

    purrlens::test::AdsWorld world;
    purrlens::test::LoopbackServer server;
};

TEST_F(LocationTest, CallsBackOnceThenLogsAndRemovesTheDefiner) {
    Location location;
    std::vector<std::string> answers;
    // The callback asserts that no such line exists yet, so one left by an earlier test would fail
    // it.
    purrlens::Log::ClearRecent();
    location.RequestForCode(
        world.engine,
        [&](const std::string& answer) {
            answers.push_back(answer);
            EXPECT_FALSE(
                purrlens::Log::LastContaining("[Location] ").has_value());  // the log follows the callback
        },
        LocationOptions{server.Url("/ru"), std::chrono::milliseconds(3000)});
    EXPECT_EQ(Definers(), 1);
    RunUntil([&] { return !answers.empty(); });
    EXPECT_EQ(answers, (std::vector<std::string>{"ru"}));
    EXPECT_EQ(purrlens::Log::LastContaining("[Location] "), "info: [Location] ru");
    EXPECT_EQ(Definers(), 0);
}

TEST_F(LocationTest, TheAnswerMayOutliveTheLocationAndNeedsNoCallback) {
    auto location = std::make_unique<Location>();
    location->RequestForCode(world.engine, {},
                             LocationOptions{server.Url("/pt"), std::chrono::milliseconds(3000)});
    // The request is still pending here, as no frame has run, so it must not depend on the
    // Location. With an empty callback, the log line is the only sign of completion.
    location.reset();
    purrlens::Log::ClearRecent();
    RunUntil([&] { return purrlens::Log::LastContaining("[Location] ").has_value(); });
    EXPECT_EQ(purrlens::Log::LastContaining("[Location] "), "info: [Location] pt-BR");
    EXPECT_EQ(Definers(), 0);
}

}  // namespace
