// The data folder as the real game leaves it: one game at a time owns it, and what the game
// writes there is readable by the user alone.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.hpp"
#include "game_process.hpp"
#include "store_file.hpp"
#if PURRLENS_HAVE_SDL
#include "x_windows.hpp"
#endif

namespace purrlens::test {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

std::vector<std::string> ScriptArgs(const fs::path& data, const std::string& script) {
    return {"--headless", "--script",           script, "--data", data.string(), "--seed", "3",
            "--clock",    "2026-03-01T10:00:00"};
}

std::size_t Count(const std::string& text, const std::string& needle) {
    std::size_t n = 0;
    for (auto at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1)) ++n;
    return n;
}

unsigned Mode(const fs::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? info.st_mode & 0777 : 0;
}

// An ordinary umask would make 0755 folders and 0644 files; the children inherit this one.
class DataFolder : public ::testing::Test {
protected:
    void SetUp() override { _umask = ::umask(022); }
    void TearDown() override { ::umask(_umask); }

    TempDir root;

private:
    mode_t _umask = 0;
};

TEST_F(DataFolder, ASecondGameIsRefusedWhileTheFirstKeepsPlayingAndLosesNothing) {
    const fs::path data = root / "data";
    GameProcess first(PURRLENS_GAME_BINARY, ScriptArgs(data, "-"), {"ASAN_OPTIONS=detect_leaks=1"},
                      root / "first.txt");
    // The store is under test, not the player's path: taps go straight to the buttons.
    for (const char* command :
         {"until-scene main 30", "tap-direct Start", "until-scene selected 10", "tap-direct Go_scan",
          "until-scene game 10", "tap-direct btn_scan", "wait 0.6"})
        ASSERT_EQ(first.Ask(command), "ok") << command << "\n" << first.Stderr();
    ASSERT_EQ(first.Ask("get scan_count"), "1");

    // A scripted second game: it would overwrite the count if it got as far as the store.
    const fs::path script = root / "second.script";
    std::ofstream(script) << "put scan_count int 99\nstore scan_count\n";
    GameProcess second(PURRLENS_GAME_BINARY, ScriptArgs(data, script.string()), {}, root / "second.txt");
    second.CloseInput();
    EXPECT_TRUE(second.ReadAll(60s).empty());
    const auto secondExit = second.Wait(30s);
    EXPECT_TRUE(secondExit.exited && secondExit.code == 2) << second.Stderr();
    const std::string refusal = "Purrlens is already running with the data folder " + data.string();
    EXPECT_NE(second.Stderr().find("purrlens: " + refusal), std::string::npos) << second.Stderr();

#if PURRLENS_HAVE_SDL
    // A windowed second game, on a virtual display of its own, says it once on standard error and
    // in a box, and ends with a failure status once the player has answered the box.
    // -noreset, as on a desktop, whose other clients keep the server up: a bare Xvfb resets when
    // the game closes its window, its last client, and may turn away the box connecting just then.
    GameProcess display("/usr/bin/Xvfb",
                        {"-displayfd", "1", "-screen", "0", "640x480x24", "-nolisten", "tcp", "-noreset"}, {},
                        root / "xvfb.txt");
    const auto displayNumber = display.ReadLine(30s);
    ASSERT_TRUE(displayNumber) << "Xvfb did not start";
    GameProcess windowed(
        PURRLENS_GAME_BINARY, {"--data", data.string()},
        {"DISPLAY=:" + *displayNumber, "SDL_VIDEODRIVER=x11", "SDL_AUDIODRIVER=dummy", "WAYLAND_DISPLAY="},
        root / "windowed.txt");
    windowed.CloseInput();
    int boxesAnswered = 0;
    for (const auto deadline = std::chrono::steady_clock::now() + 60s;
         windowed.Running() && std::chrono::steady_clock::now() < deadline;
         std::this_thread::sleep_for(100ms))
        if (windowed.Stderr().find(refusal) != std::string::npos)
            boxesAnswered += AnswerMessageBoxes(":" + *displayNumber, "Purrlens Prank");
    const auto windowedExit = windowed.Wait(1s);
    EXPECT_TRUE(windowedExit.exited && windowedExit.code != 0) << windowed.Stderr();
    // SDL draws its box with the X server's core fonts (xfonts-base); without them it shows none.
    EXPECT_GE(boxesAnswered, 1) << "no message box was shown\n" << windowed.Stderr();
    EXPECT_EQ(Count(windowed.Stderr(), refusal), 1u) << windowed.Stderr();
#endif

    // The first game plays on as if nothing had happened, and keeps everything it played.
    ASSERT_EQ(first.Ask("until-scene end 10"), "ok");
    ASSERT_EQ(first.Ask("wait 1"), "ok");
    const auto money = first.Ask("get money");
    ASSERT_TRUE(money);
    EXPECT_EQ(first.Ask("get scan_count"), "1");
    first.CloseInput();
    const auto firstExit = first.Wait(60s);
    ASSERT_TRUE(firstExit.exited && firstExit.code == 0) << first.Stderr();
    EXPECT_FALSE(HasSanitizerReport(first.Stderr())) << first.Stderr();

    const auto disk = ReadStoreFile(data / "settings.db");
    ASSERT_TRUE(disk);
    EXPECT_EQ(disk->Int("scan_count"), 1);
    EXPECT_EQ(disk->Int("money"), std::stoll(*money));

    // Once the first has gone, the folder (lock file and all) is free for the next start.
    GameProcess third(PURRLENS_GAME_BINARY, ScriptArgs(data, "-"), {}, root / "third.txt");
    EXPECT_EQ(third.Ask("until-scene main 30"), "ok") << third.Stderr();
    EXPECT_EQ(third.Ask("get scan_count"), "1");
    third.CloseInput();
    EXPECT_EQ(third.Wait(60s).code, 0) << third.Stderr();
}

TEST_F(DataFolder, EverythingTheGameWritesThereIsTheUsersAlone) {
    const fs::path data = root / "new/data";
    const auto filesOf = [&] {
        std::vector<fs::path> files;
        for (const auto& entry : fs::recursive_directory_iterator(data))
            if (entry.is_regular_file()) files.push_back(entry.path());
        return files;
    };
    const std::vector<std::string> expected{"settings.db",  "settings.db-wal", "settings.db-shm",
                                            "purrlens.log", "purrlens.lock",   "analytics/firebase.jsonl"};
    {
        GameProcess game(PURRLENS_GAME_BINARY, ScriptArgs(data, "-"), {}, root / "game.txt");
        ASSERT_EQ(game.Ask("until-scene main 30"), "ok") << game.Stderr();
        ASSERT_EQ(game.Ask("wait 2"), "ok");
        // While the game runs, with the store's log files open.
        for (const auto& name : expected) EXPECT_TRUE(fs::exists(data / name)) << name;
        for (const auto& file : filesOf()) EXPECT_EQ(Mode(file), 0600u) << file;
        EXPECT_EQ(Mode(data), 0700u);
        EXPECT_EQ(Mode(data.parent_path()), 0700u) << "a folder made on the way";
        game.CloseInput();
        ASSERT_EQ(game.Wait(60s).code, 0) << game.Stderr();
    }

    // Files an older build left readable to others are narrowed on the next start.
    for (const auto& file : filesOf()) fs::permissions(file, fs::perms(0644));
    GameProcess game(PURRLENS_GAME_BINARY, ScriptArgs(data, "-"), {}, root / "again.txt");
    ASSERT_EQ(game.Ask("until-scene main 30"), "ok") << game.Stderr();
    for (const auto& name : expected) EXPECT_EQ(Mode(data / name), 0600u) << name;
    game.CloseInput();
    EXPECT_EQ(game.Wait(60s).code, 0) << game.Stderr();
}

}  // namespace
}  // namespace purrlens::test
