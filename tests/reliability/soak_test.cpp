// A long headless session that changes screens every few seconds: the game's memory must stay
// flat once it has warmed up, and LeakSanitizer must find nothing when it closes. The short form
// runs three simulated minutes; PURRLENS_SOAK_SECONDS sets another length (`make soak`: an hour).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "../support/temp_dir.hpp"
#include "engine/ticks.hpp"
#include "game_process.hpp"

namespace purrlens::test {
namespace {

constexpr double kShortSoakSeconds = 180;
// Two rounds of every screen before the first sample, so caches and pools are full.
constexpr int kWarmUpRounds = 2;
// What a steady game may still grow by. Without sanitizers an hour of play grows by under 1 MB
// (the log's ring of recent lines, the store's page cache); the sanitizer's allocator itself
// creeps by about 4% of the total in an hour and slows as it goes, where a leak keeps its pace.
constexpr long kAllowedGrowthKb = 2 * 1024;
constexpr double kAllowedGrowthShare = 0.05;

double SoakSeconds() {
    if (const char* text = std::getenv("PURRLENS_SOAK_SECONDS")) {
        char* end = nullptr;
        const double seconds = std::strtod(text, &end);
        if (end != text && *end == '\0' && seconds > 0) return seconds;
        ADD_FAILURE() << "PURRLENS_SOAK_SECONDS=\"" << text << "\" is not a number of seconds";
    }
    return kShortSoakSeconds;
}

class Soak : public ::testing::Test {
protected:
    std::string Ask(GameProcess& game, const std::string& command) {
        auto answer = game.Ask(command);
        if (!answer) {
            ADD_FAILURE() << "the game stopped at \"" << command << "\":\n" << game.Stderr();
            throw std::runtime_error("the game stopped");
        }
        return *answer;
    }
    void Expect(GameProcess& game, const std::string& command) {
        const std::string answer = Ask(game, command);
        if (answer != "ok") {
            ADD_FAILURE() << command << " answered " << answer;
            throw std::runtime_error("unexpected answer");
        }
    }

    // One round through the menu, mode select, two scans with their results, the gallery and
    // the roulette, back to the menu: a scene change every few seconds. Memory is under test, not
    // the player's path: taps go straight to the buttons, past consent window and tutorials.
    void Round(GameProcess& game) {
        for (const char* command : {
                 "tap-direct Start",
                 "until-scene selected 30",
                 "wait 2",
                 "tap-direct Go_scan",
                 "until-scene game 30",
                 "wait 1",
                 "tap-direct btn_scan",
                 "until-scene end 30",
                 "wait 4",
                 "tap-direct Go_Game",
                 "until-scene game 30",
                 "wait 1",
                 "tap-direct btn_scan",
                 "until-scene end 30",
                 "wait 4",
                 "tap-direct Back",
                 "until-scene selected 30",
                 "wait 1",
                 "tap-direct Go_gallery",
                 "until-scene gallery 30",
                 "wait 3",
                 "tap-direct Back",
                 "until-scene selected 30",
                 "tap-direct Go_rullet",
                 "until-scene rullet 30",
                 "wait 3",
                 "tap-direct Back",
                 "until-scene selected 30",
                 "tap-direct Back",
                 "until-scene main 30",
                 "wait 2",
             })
            Expect(game, command);
    }

    // Game seconds so far, from the stamp the status strip writes on every frame.
    double Played(GameProcess& game) {
        const std::string stamp = Ask(game, "store minite_for_energy");
        return stamp == "<absent>" ? 0 : static_cast<double>(std::stoll(stamp) - _start) / kTicksPerSecond;
    }

    TempDir _data;
    TempDir _logs;
    const std::int64_t _start = *ToTicks(DateTime{2026, 3, 1, 10, 0, 0});
};

TEST_F(Soak, MemoryStaysFlatAndNothingLeaks) {
    const double seconds = SoakSeconds();
    // A small quarantine fills while warming up; one of 16 MB was still filling during the soak
    // (+12 MB), and the default one would keep growing for minutes.
    GameProcess game(PURRLENS_GAME_BINARY,
                     {"--headless", "--script", "-", "--data", _data.path().string(), "--seed", "11",
                      "--clock", "2026-03-01T10:00:00"},
                     {"ASAN_OPTIONS=detect_leaks=1:quarantine_size_mb=4"}, _logs / "stderr.txt");
    long startKb = 0, endKb = 0;
    int rounds = 0;
    double played = 0;
    try {
        Expect(game, "until-scene main 30");
        for (; rounds < kWarmUpRounds; ++rounds) Round(game);
        startKb = ResidentKilobytes(game.pid()).value_or(0);
        const double warmUp = Played(game);
        while ((played = Played(game)) < warmUp + seconds) {
            Round(game);
            ++rounds;
        }
        endKb = ResidentKilobytes(game.pid()).value_or(0);
    } catch (const std::runtime_error&) {
    }
    game.CloseInput();
    const ChildExit exit = game.Wait(std::chrono::seconds(60));
    const std::string errors = game.Stderr();
    EXPECT_TRUE(exit.exited && exit.code == 0) << errors;
    EXPECT_FALSE(HasSanitizerReport(errors)) << errors;
    ASSERT_GT(startKb, 0);
    ASSERT_GT(endKb, 0);
    const long allowedKb =
        kAllowedGrowthKb + static_cast<long>(kAllowedGrowthShare * static_cast<double>(startKb));
    EXPECT_LE(endKb - startKb, allowedKb)
        << "resident memory grew from " << startKb << " kB to " << endKb << " kB";
    std::printf(
        "[ soak     ] %.0f s of play in %d rounds (%.0f frames): resident %ld kB after warming up, %ld kB "
        "at the end (%+ld kB, %ld kB allowed)\n",
        played, rounds, played * 60, startKb, endKb, endKb - startKb, allowedKb);
}

}  // namespace
}  // namespace purrlens::test
