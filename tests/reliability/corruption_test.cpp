// Damaged files on disk: a store file that is not a database, and every settings asset, scene and
// template cut short or holding values of the wrong types. The game must start and keep going, or
// stop with a message that names the file; it never crashes, hangs or loses the player's data.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.hpp"
#include "game_process.hpp"
#include "store_file.hpp"

namespace purrlens::test {
namespace {

namespace fs = std::filesystem;

const fs::path kAssets = PURRLENS_SOURCE_ASSETS;
// The asset folders a damaged copy needs of its own; the rest are linked.
const char* const kCopiedFolders[] = {"scenes", "templates", "settings", "remote"};

// Every screen the scripted player can reach, through every template the screens create (loading
// screen, double offer, flame, prizes of the shop, privacy window): a damaged file anywhere on
// this route is read.
const char* const kTour[] = {
    "until-scene main 30",
    // The consent window of a first start.
    "wait 0.1",
    "tap ApplyButton",
    // The settings panel and the privacy policy window.
    "tap option",
    "wait 1",
    "tap PrivacyButton",
    "wait 2",
    "tap CloseButton",
    "wait 1",
    "tap option_close",
    "wait 1",
    "tap Rate",
    "until-scene rating_window 30",
    "tap btn_close",
    "until-scene main 30",
    "tap Start",
    "until-scene selected 30",
    "tap Go_gallery",
    "until-scene gallery 30",
    "tap Back",
    "until-scene selected 30",
    "tap Go_achivment",
    "until-scene achivment 30",
    "tap Back",
    "until-scene selected 30",
    // A spin, its prize and the double offer.
    "tap Go_rullet",
    "until-scene rullet 30",
    "tap Tutorial_rullet",
    "wait 1",
    "tap Go_Role",
    "wait 10",
    "tap no",
    "wait 1",
    "tap Go_shop",
    "until-scene shop 30",
    "tap Tutorial_shop",
    "wait 1",
    "tap 1lvl_energy",
    "until-scene ads_window 30",
    "tap close",
    "until-scene shop 30",
    "tap Back",
    "until-scene selected 30",
    "tap Go_scan",
    "until-scene game 30",
    "tap btn_scan",
    "until-scene end 30",
    "wait 5",
    "tap no",
    "wait 1",
    "tap Go_Game",
    "until-scene game 30",
    "tap Back",
    "until-scene selected 30",
};
constexpr std::size_t kTourLength = std::size(kTour);

// The player's progress before the damaged run; none of it may be gone afterwards.
const char* const kSeedCommands[] = {
    "put reliability.marker text keep-me",
    "put money int 4321",
    // Tutorials done, so the double offer and the flame are created on the result screen.
    "put first_start text False",
    "put second_start text False",
};

std::string ReadText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void WriteText(const fs::path& file, const std::string& text) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << text;
}

// Every value replaced by one of another type, at every depth; lists and objects keep their shape.
nlohmann::json WrongTypes(const nlohmann::json& value) {
    using nlohmann::json;
    if (value.is_object()) {
        json out = json::object();
        for (const auto& [key, member] : value.items()) out[key] = WrongTypes(member);
        return out;
    }
    if (value.is_array()) {
        json out = json::array();
        for (const auto& element : value) out.push_back(WrongTypes(element));
        return out;
    }
    if (value.is_string()) return 12345;
    if (value.is_boolean()) return "yes";
    if (value.is_number()) return "7";
    return json::array();
}

struct Damage {
    std::string name;
    std::string (*apply)(const std::string& text);
};

const Damage kFileDamages[] = {
    {"truncated", [](const std::string& text) { return text.substr(0, text.size() / 2); }},
    {"with wrong types",
     [](const std::string& text) {
         const auto parsed = nlohmann::json::parse(text, nullptr, false);
         return parsed.is_discarded() ? std::string("[]") : WrongTypes(parsed).dump(1);
     }},
};

// Bounds of the log of a damaged run: reads of one file, and lines of a tour with nothing damaged.
constexpr std::size_t kMaxReads = 40;
constexpr std::size_t kQuietTourLines = 3000;

// Values in a JSON document, each of which may log one line when it is read.
std::size_t CountValues(const nlohmann::json& value) {
    std::size_t n = 1;
    if (value.is_structured())
        for (const auto& element : value) n += CountValues(element);
    return n;
}

struct Outcome {
    std::string label;
    std::size_t values = 0;  // in the damaged file before its damage
    std::string fileName;    // what a message about the damage must name
    std::string assetName;
    ChildExit exit;
    std::vector<std::string> answers;
    std::string errors;
    std::string log;
    std::optional<StoreFile> disk;
    std::vector<fs::path> setAside;
};

class Corruption : public ::testing::Test {
protected:
    static std::vector<std::string> Args(const fs::path& data, const fs::path& script,
                                         const fs::path& assets) {
        return {"--headless",  "--script", script.string(),      "--data",
                data.string(), "--assets", assets.string(),      "--seed",
                "3",           "--clock",  "2026-03-01T10:00:00"};
    }

    // Runs a script to its end; every child gets two minutes before it counts as hung.
    static Outcome Run(const fs::path& data, const fs::path& assets, const std::vector<std::string>& commands,
                       const fs::path& workDir) {
        const fs::path script = workDir / "commands.script";
        std::string text;
        for (const auto& c : commands) text += c + "\n";
        WriteText(script, text);
        Outcome outcome;
        GameProcess game(PURRLENS_GAME_BINARY, Args(data, script, assets), {"ASAN_OPTIONS=detect_leaks=1"},
                         workDir / "stderr.txt");
        game.CloseInput();
        outcome.answers = game.ReadAll(std::chrono::minutes(2));
        outcome.exit = game.Wait(std::chrono::seconds(10));
        outcome.errors = game.Stderr();
        outcome.log = ReadText(data / "purrlens.log");
        if (fs::exists(data / "settings.db")) outcome.disk = ReadStoreFile(data / "settings.db");
        // The store's own file set aside; its -wal and -shm companions go with it.
        for (const auto& entry : fs::directory_iterator(data)) {
            const auto name = entry.path().filename().string();
            const bool companion =
                name.ends_with("-wal") || name.ends_with("-shm") || name.ends_with("-journal");
            if (name.find(".corrupt-") != std::string::npos && !companion)
                outcome.setAside.push_back(entry.path());
        }
        return outcome;
    }

    // A folder of assets of its own, with the small folders copied so one file can be damaged.
    static fs::path CopyAssets(const fs::path& dir) {
        const fs::path assets = dir / "assets";
        fs::create_directories(assets);
        for (const auto& entry : fs::directory_iterator(kAssets)) {
            const auto name = entry.path().filename().string();
            const bool copied = std::find(std::begin(kCopiedFolders), std::end(kCopiedFolders), name) !=
                                std::end(kCopiedFolders);
            if (copied)
                fs::copy(entry.path(), assets / name, fs::copy_options::recursive);
            else
                fs::create_directory_symlink(entry.path(), assets / name);
        }
        return assets;
    }

    // A store holding the seed progress, made by the game itself from pristine assets.
    void SetUp() override {
        const fs::path data = _root / "seed-data";
        fs::create_directories(data);
        const auto seeded =
            Run(data, kAssets, {std::begin(kSeedCommands), std::end(kSeedCommands)}, _root.path());
        ASSERT_TRUE(seeded.exit.exited && seeded.exit.code == 0) << seeded.errors;
        ASSERT_TRUE(seeded.disk && seeded.disk->Text("reliability.marker") == "keep-me");
        _seedStore = data / "settings.db";
    }

    // Runs the tour once per job, as many at a time as there are processors.
    std::vector<Outcome> RunTours(const std::vector<std::pair<fs::path, Damage>>& jobs) {
        std::vector<Outcome> outcomes(jobs.size());
        std::atomic<std::size_t> next{0};
        const unsigned workers = std::clamp(std::thread::hardware_concurrency(), 2u, 8u);
        std::vector<std::thread> pool;
        for (unsigned w = 0; w < workers; ++w)
            pool.emplace_back([&] {
                for (std::size_t i; (i = next++) < jobs.size();) {
                    const auto& [file, damage] = jobs[i];
                    const fs::path dir = _root / ("job" + std::to_string(i));
                    const fs::path assets = CopyAssets(dir);
                    const fs::path relative = fs::relative(file, kAssets);
                    WriteText(assets / relative, damage.apply(ReadText(file)));
                    const fs::path data = dir / "data";
                    fs::create_directories(data);
                    fs::copy_file(_seedStore, data / "settings.db");
                    outcomes[i] = Run(data, assets, {std::begin(kTour), std::end(kTour)}, dir);
                    outcomes[i].label = relative.string() + " " + damage.name;
                    outcomes[i].fileName = file.filename().string();
                    outcomes[i].assetName = file.stem().string();
                    outcomes[i].values = CountValues(nlohmann::json::parse(ReadText(file), nullptr, false));
                }
            });
        for (auto& t : pool) t.join();
        return outcomes;
    }

    static void ExpectSurvived(const Outcome& o, bool settingsAsset) {
        SCOPED_TRACE(o.label);
        EXPECT_FALSE(o.exit.timedOut) << "the game hung";
        EXPECT_EQ(o.exit.signal, 0) << o.errors;
        EXPECT_TRUE(o.exit.exited && (o.exit.code == 0 || o.exit.code == 2)) << o.errors;
        EXPECT_FALSE(HasSanitizerReport(o.errors)) << o.errors;
        if (o.exit.exited && o.exit.code == 2) {
            // Settings assets are named by their asset name, scene files by their file.
            auto names = [&](const std::string& text) {
                return text.find(o.fileName) != std::string::npos ||
                       (settingsAsset && text.find(o.assetName) != std::string::npos);
            };
            const bool reachedMain = !o.answers.empty();
            // A settings asset only feeds a service, which falls back to its defaults: the menu
            // must come whatever the damage.
            if (settingsAsset) {
                EXPECT_TRUE(reachedMain) << "never reached the menu:\n" << o.errors;
            }
            // Before the menu only the driver's message counts; later the game may have gone on
            // with defaults and logged the file, and the tour then found a screen changed by them.
            EXPECT_TRUE(names(o.errors) || (reachedMain && names(o.log)))
                << "stopped without naming " << o.fileName << ":\n"
                << o.errors;
        }
        // A bad value is logged once each time its file is read, not on every frame: the tour reads
        // no file more than a few dozen times, so far more lines than that means something keeps
        // rereading (or recreating) what it read.
        const auto lines = static_cast<std::size_t>(std::count(o.log.begin(), o.log.end(), '\n'));
        EXPECT_LE(lines, kMaxReads * o.values + kQuietTourLines) << "the log ran on: " << lines << " lines";
        EXPECT_TRUE(o.setAside.empty()) << "the store was set aside";
        ASSERT_TRUE(o.disk) << "the store is unreadable";
        EXPECT_EQ(o.disk->integrity, "ok");
        EXPECT_EQ(o.disk->Text("reliability.marker"), "keep-me");
        EXPECT_GE(o.disk->Int("money").value_or(0), 4321);
    }

    void CheckFolder(const std::string& folder) {
        std::vector<std::pair<fs::path, Damage>> jobs;
        for (const auto& entry : fs::directory_iterator(kAssets / folder))
            if (entry.path().extension() == ".json")
                for (const auto& damage : kFileDamages) jobs.emplace_back(entry.path(), damage);
        ASSERT_FALSE(jobs.empty());
        int stopped = 0;
        for (const auto& o : RunTours(jobs)) {
            ExpectSurvived(o, folder == "settings");
            stopped += o.exit.code == 2 ? 1 : 0;
            const auto lastError = o.errors.substr(o.errors.rfind('\n', o.errors.size() - 2) + 1);
            std::printf("[ damage   ]   %s: %s\n", o.label.c_str(),
                        o.exit.code == 0 ? "toured every screen" : ("stopped: " + lastError).c_str());
        }
        std::printf("[ damage   ] %s: %zu damaged files, %d stopped with a message, %zu went on\n",
                    folder.c_str(), jobs.size(), stopped, jobs.size() - stopped);
    }

    TempDir _root;
    fs::path _seedStore;
};

TEST_F(Corruption, PristineAssetsTakeTheTourThroughEveryScreen) {
    const fs::path data = _root / "data";
    fs::create_directories(data);
    fs::copy_file(_seedStore, data / "settings.db");
    const auto o = Run(data, kAssets, {std::begin(kTour), std::end(kTour)}, _root.path());
    ASSERT_TRUE(o.exit.exited && o.exit.code == 0) << o.errors;
    EXPECT_LE(static_cast<std::size_t>(std::count(o.log.begin(), o.log.end(), '\n')), kQuietTourLines);
    EXPECT_EQ(o.answers, std::vector<std::string>(kTourLength, "ok"));
    EXPECT_FALSE(HasSanitizerReport(o.errors)) << o.errors;
}

TEST_F(Corruption, DamagedSettingsAssetsNeverCrashTheGame) {
    CheckFolder("settings");
}
TEST_F(Corruption, DamagedScenesNeverCrashTheGame) {
    CheckFolder("scenes");
}
TEST_F(Corruption, DamagedTemplatesNeverCrashTheGame) {
    CheckFolder("templates");
}

// A store file that is no database is moved aside with every byte it had, and the game starts on
// a fresh store.
TEST_F(Corruption, DamagedStoreIsSetAsideWithItsBytesAndTheGameStartsFresh) {
    const std::string good = ReadText(_seedStore);
    ASSERT_GT(good.size(), 1024u);
    std::mt19937 random(99);
    auto garbage = [&](std::size_t n) {
        std::string bytes(n, '\0');
        for (auto& b : bytes) b = static_cast<char>(random());
        return bytes;
    };
    const std::vector<std::pair<std::string, std::string>> damages = {
        {"truncated to its first page's half", good.substr(0, 512)},
        {"zero-filled", std::string(good.size(), '\0')},
        {"garbage", garbage(good.size())},
        {"its header kept, every page after it garbage", good.substr(0, 100) + garbage(good.size() - 100)},
    };
    for (const auto& [name, bytes] : damages) {
        SCOPED_TRACE(name);
        const fs::path dir = _root / ("store-" + std::to_string(&name - &damages[0].first));
        const fs::path data = dir / "data";
        fs::create_directories(data);
        WriteText(data / "settings.db", bytes);
        const auto o =
            Run(data, kAssets, {"until-scene main 30", "get first_start", "store reliability.marker"}, dir);
        EXPECT_TRUE(o.exit.exited && o.exit.code == 0) << o.errors;
        EXPECT_FALSE(HasSanitizerReport(o.errors)) << o.errors;
        EXPECT_EQ(o.answers, (std::vector<std::string>{"ok", "true", "<absent>"}));
        ASSERT_EQ(o.setAside.size(), 1u);
        EXPECT_EQ(ReadText(o.setAside[0]), bytes) << "the set-aside file lost bytes";
        ASSERT_TRUE(o.disk);
        EXPECT_EQ(o.disk->integrity, "ok");
        EXPECT_FALSE(o.disk->Has("reliability.marker"));
    }
}

}  // namespace
}  // namespace purrlens::test
