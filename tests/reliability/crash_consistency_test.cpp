// The game killed at random moments of a long session must always leave a store that opens, is
// sound, and holds exactly what some frame committed: the keys one frame writes together agree,
// and nothing the game had already reported is lost.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <thread>

#include "../support/temp_dir.hpp"
#include "engine/ticks.hpp"
#include "game_process.hpp"
#include "store_file.hpp"

namespace purrlens::test {
namespace {

constexpr int kKills = 50;
constexpr int kBreeds = 48;
constexpr int kTraitKeys = 4 * kBreeds;
// The driver moves the wall clock by (int64)((double)(1.0f / 60) * 10^7) ticks a frame.
constexpr std::int64_t kTicksPerFrame = 166666;

// A run starts on the first whole second at or after the stamp the last one left: the clock never
// goes back, and less than a minute away adds no offline energy, so the energy totals stay exact.
std::int64_t NextRunStart(const std::optional<StoreFile>& disk, std::int64_t previousStart) {
    const auto stamp = disk ? disk->Text("minite_for_energy") : std::nullopt;
    if (!stamp) return previousStart + 600 * kTicksPerSecond;
    return (std::stoll(*stamp) + kTicksPerSecond - 1) / kTicksPerSecond * kTicksPerSecond;
}

// The child is gone (killed, or it stopped by itself).
struct Gone {};

// Coins a result pays for the breed's new level.
long long Pay(long long level) {
    return level <= 4 ? 10 : level <= 9 ? 50 : level <= 14 ? 100 : 250;
}

// Every coin the collection's levels have paid, level by level.
long long PaidForLevels(long long level) {
    long long sum = 0;
    for (long long l = 1; l <= level; ++l) sum += Pay(l);
    return sum;
}

std::string ClockText(std::int64_t ticks) {
    const DateTime t = FromTicks(ticks);
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour,
                  t.minute, t.second);
    return text;
}

// What the test knows of one run: the frames whose answers came back, and what was read after them.
struct Progress {
    std::int64_t runStart = 0;
    long long answeredFrames = 0;
    bool frameInFlight = false;
    std::optional<std::int64_t> lastStamp;      // the energy stamp read after the last answered frame
    bool lastStampExact = false;                // ...and it is that frame's (its screen runs the clocks)
    std::map<std::string, long long> answered;  // counters as last reported by the game
};

// Drives one run of the game until it is killed.
class Session final {
public:
    Session(GameProcess& game, Progress& progress, std::mt19937& random)
        : _game(game), _p(progress), _random(random) {}

    std::string Ask(const std::string& command) {
        auto answer = _game.Ask(command);
        if (!answer) throw Gone{};
        return *answer;
    }

    // One command that runs exactly one frame, then the stamp that frame left.
    void Frame(const std::string& command = "frames 1") {
        _p.frameInFlight = true;
        const std::string answer = Ask(command);
        _p.frameInFlight = false;
        if (answer != "ok") {
            ADD_FAILURE() << command << " answered " << answer;
            throw Gone{};
        }
        ++_p.answeredFrames;
        // Until the stamp's answer comes back this frame's stamp is unknown: a kill now must not
        // measure it against the one the frame before left.
        _p.lastStampExact = false;
        // A screen writes its clock stamps now and then; pausing writes the last frame's at once.
        Ask("pause");
        const std::string stamp = Ask("store minite_for_energy");
        if (stamp == "<absent>") return;
        _p.lastStamp = std::stoll(stamp);
        _p.lastStampExact = *_p.lastStamp == _p.runStart + (_p.answeredFrames - 1) * kTicksPerFrame;
    }

    void Frames(int low, int high) {
        const int n = std::uniform_int_distribution<int>(low, high)(_random);
        for (int i = 0; i < n; ++i) Frame();
    }

    void UntilScene(const std::string& scene, int maxFrames = 40 * 60) {
        for (int i = 0; i < maxFrames; ++i) {
            if (Ask("scene") == scene) return;
            Frame();
        }
        ADD_FAILURE() << "the game never reached \"" << scene << "\"";
        throw Gone{};
    }

    long long Counter(const std::string& key) {
        const std::string answer = Ask("store " + key);
        return answer == "<absent>" ? 0 : std::stoll(answer);
    }

    // The keys a restart must have read back exactly as the killed run left them on disk.
    void ExpectLoaded(const StoreFile& disk) {
        for (const char* key : {"scan_count", "total_energy", "money", "total_money", "cat_in_collection",
                                "cat_lvls0", "cat_lvls47", "first_start", "minite_for_energy"}) {
            const std::string expected = disk.Int(key)    ? std::to_string(*disk.Int(key))
                                         : disk.Text(key) ? *disk.Text(key)
                                                          : "<absent>";
            EXPECT_EQ(Ask(std::string("store ") + key), expected) << key;
        }
    }

    // The store is under test, not the player's path: taps go straight to the buttons, past the
    // consent window, tutorials and offers.
    void Play() {
        UntilScene("main");
        Frames(5, 60);
        for (;;) {
            Frame("tap-direct Start");
            UntilScene("selected");
            Frames(5, 30);
            Frame("tap-direct Go_scan");
            UntilScene("game");
            const int scans = std::uniform_int_distribution<int>(1, 4)(_random);
            for (int scan = 1; scan <= scans; ++scan) {
                Frames(5, 30);
                Frame("tap-direct btn_scan");
                UntilScene("end");
                // The result is written on the screen's first frame; the offer comes 3 s later.
                Frames(200, 300);
                for (const char* key : {"scan_count", "total_energy", "total_money"})
                    _p.answered[key] = Counter(key);
                if (scan < scans) {
                    Frame("tap-direct Go_Game");
                    UntilScene("game");
                }
            }
            Frame("tap-direct Back");
            UntilScene("selected");
            Frames(5, 30);
            Frame("tap-direct Back");
            UntilScene("main");
            Frames(5, 30);
        }
    }

private:
    GameProcess& _game;
    Progress& _p;
    std::mt19937& _random;
};

struct FrameStats {
    int inFlightLost = 0;      // killed during a frame that had not committed
    int inFlightKept = 0;      // the frame in flight had committed; only its answer was lost
    int idle = 0;              // killed between frames
    int notMeasurable = 0;     // the last answered frame wrote no stamp (splash, scene change)
    int beforeFirstFrame = 0;  // killed before any frame of the run was answered
    int fromRecord = 0;        // the stamps came from the record beside the database
};

class CrashConsistency : public ::testing::Test {
protected:
    std::vector<std::string> Args(std::int64_t clock) const {
        return {"--headless", "--script", "-",       "--data",        _data.path().string(),
                "--seed",     "7",        "--clock", ClockText(clock)};
    }

    // The committed state must be one a frame of this session could have left.
    void CheckCommitted(const StoreFile& disk, const Progress& p, int kills, FrameStats& stats) {
        SCOPED_TRACE("after kill " + std::to_string(kills));
        EXPECT_EQ(disk.integrity, "ok");

        // The traits are drawn and written on the state's first frame, all in that frame.
        int traits = 0;
        for (const char* prefix : {"cat_sleeper", "cat_anger", "cat_eat", "cat_love"})
            for (int i = 0; i < kBreeds; ++i) traits += disk.Has(prefix + std::to_string(i)) ? 1 : 0;
        EXPECT_TRUE(traits == 0 || traits == kTraitKeys) << traits << " of the trait keys";

        // The session never finishes the first tutorial, so every scan is free: the scan's frame
        // writes its count and the 25 energy it adds to the total, and energy stays full.
        ASSERT_NE(disk.Text("first_start").value_or("True"), "False");
        const long long scans = disk.Int("scan_count").value_or(0);
        EXPECT_EQ(disk.Int("total_energy").value_or(0), 25 * scans);
        EXPECT_EQ(disk.Int("energy").value_or(100), 100);

        // A result's frame writes the level of every breed, the collection count and the coins.
        long long results = 0, unlocked = 0, paid = 0;
        for (int i = 0; i < kBreeds; ++i) {
            const std::string n = std::to_string(i);
            const long long level = disk.Int("cat_lvls" + n).value_or(0);
            const long long isUnlocked = disk.Int("cat_unlocked" + n).value_or(0);
            results += level;
            paid += PaidForLevels(level);
            unlocked += isUnlocked;
            EXPECT_EQ(isUnlocked, level > 0 ? 1 : 0) << "breed " << i;
            EXPECT_EQ(disk.Int("cat_new_gallery" + n).value_or(0), isUnlocked) << "breed " << i;
        }
        EXPECT_EQ(disk.Int("cat_in_collection").value_or(0), unlocked);
        EXPECT_EQ(disk.Int("money").value_or(0), paid);
        EXPECT_EQ(disk.Int("total_money").value_or(0), paid);
        // Every result follows a scan; a kill between the two leaves at most one scan unanswered.
        EXPECT_LE(results, scans);
        EXPECT_LE(scans - results, kills);

        // Nothing the game had reported may be missing.
        for (const auto& [key, value] : p.answered) EXPECT_GE(disk.Int(key).value_or(0), value) << key;

        const auto stamp = disk.Text("minite_for_energy");
        if (p.lastStamp) {
            ASSERT_TRUE(stamp);
            EXPECT_GE(std::stoll(*stamp), *p.lastStamp) << "an answered frame was lost";
        }
        if (p.answeredFrames == 0) {
            ++stats.beforeFirstFrame;
        } else if (!p.lastStampExact || !stamp || std::stoll(*stamp) < p.runStart) {
            ++stats.notMeasurable;
        } else {
            const std::int64_t since = std::stoll(*stamp) - p.runStart;
            EXPECT_EQ(since % kTicksPerFrame, 0);
            const long long committedFrame = since / kTicksPerFrame;
            const long long lastAnswered = p.answeredFrames - 1;
            // The one frame that can be lost is the one being run when the kill came.
            EXPECT_GE(committedFrame, lastAnswered) << "an answered frame was lost";
            EXPECT_LE(committedFrame, lastAnswered + (p.frameInFlight ? 1 : 0));
            if (!p.frameInFlight)
                ++stats.idle;
            else if (committedFrame == lastAnswered)
                ++stats.inFlightLost;
            else
                ++stats.inFlightKept;
        }
    }

    void ExpectNothingSetAside() {
        for (const auto& entry : std::filesystem::directory_iterator(_data.path()))
            EXPECT_EQ(entry.path().filename().string().find(".corrupt-"), std::string::npos)
                << "the store was set aside: " << entry.path();
    }

    TempDir _data;
    TempDir _logs;
};

TEST_F(CrashConsistency, EveryKillLeavesAStoreThatSomeFrameCommitted) {
    std::mt19937 random(20260301);
    const std::int64_t base = *ToTicks(DateTime{2026, 3, 1, 10, 0, 0});
    const auto store = _data / "settings.db";
    FrameStats stats;
    std::optional<StoreFile> disk;
    Progress last;

    for (int run = 0; run <= kKills; ++run) {
        const bool final = run == kKills;
        SCOPED_TRACE("run " + std::to_string(run));
        Progress progress;
        progress.runStart = run == 0 ? base : NextRunStart(disk, last.runStart);
        progress.answered = last.answered;
        progress.lastStamp = last.lastStamp;
        GameProcess game(PURRLENS_GAME_BINARY, Args(progress.runStart),
                         {final ? "ASAN_OPTIONS=detect_leaks=1" : "ASAN_OPTIONS=detect_leaks=0"},
                         _logs / ("run" + std::to_string(run) + ".stderr"));
        // Seeded moments from the very start of the process (store open, splash) to well into play.
        const auto delay = std::chrono::milliseconds(std::uniform_int_distribution<int>(0, 1500)(random));
        std::thread killer;
        if (!final)
            killer = std::thread([&game, delay] {
                std::this_thread::sleep_for(delay);
                game.Kill();
            });

        Session session(game, progress, random);
        try {
            if (disk) session.ExpectLoaded(*disk);
            if (!final) session.Play();
            // After every kill the game still plays: one more scan counts and pays.
            if (final) {
                const long long before = session.Counter("scan_count");
                session.UntilScene("main");
                session.Frame("tap-direct Start");
                session.UntilScene("selected");
                session.Frame("tap-direct Go_scan");
                session.UntilScene("game");
                session.Frame("tap-direct btn_scan");
                session.UntilScene("end");
                session.Frames(200, 200);
                EXPECT_EQ(session.Counter("scan_count"), before + 1);
            }
        } catch (const Gone&) {
        }
        if (killer.joinable()) killer.join();
        if (final) game.CloseInput();
        const ChildExit exit = game.Wait(std::chrono::seconds(30));
        const std::string errors = game.Stderr();
        if (final) {
            EXPECT_TRUE(exit.exited && exit.code == 0) << errors;
        } else {
            EXPECT_EQ(exit.signal, SIGKILL) << "the game stopped by itself:\n" << errors;
        }
        EXPECT_FALSE(HasSanitizerReport(errors)) << errors;
        if (HasFatalFailure()) return;

        ExpectNothingSetAside();
        std::string error;
        disk = std::filesystem::exists(store) ? ReadStoreFile(store, &error)
                                              : std::optional(StoreFile{"ok", {}});
        ASSERT_TRUE(disk) << "the store cannot be read: " << error;
        CheckCommitted(*disk, progress, run + 1, stats);
        stats.fromRecord += disk->fromRecord ? 1 : 0;
        if (HasFatalFailure()) return;
        last = progress;
    }

    const int measured = stats.inFlightLost + stats.inFlightKept + stats.idle;
    std::printf(
        "[ crash    ] %d kills: %d measured (%d lost the frame in flight, %d had committed it, %d "
        "between frames), %d before the first frame, %d not measurable; %d with the stamps from the "
        "record beside the database; answered frames lost: 0; scans on disk: %lld\n",
        kKills, measured, stats.inFlightLost, stats.inFlightKept, stats.idle, stats.beforeFirstFrame,
        stats.notMeasurable, stats.fromRecord, disk->Int("scan_count").value_or(0));
    // The stamp commits between frames go beside the database: kills must have met them there.
    EXPECT_GT(stats.fromRecord, 0);
}

}  // namespace
}  // namespace purrlens::test
