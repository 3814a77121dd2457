// The real game binary on the drawn back end without a window: a script plays the consent window,
// the splash, the main menu, the scan screen and the result screen and takes a picture of each; the
// pictures must show a screen (not a blank or a flat fill) and differ clearly from one another.
#include <SDL.h>
#include <SDL_image.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/temp_dir.hpp"

extern char** environ;

namespace purrlens {
namespace {

struct RunResult {
    int status = -1;  // exit status; -1 when killed or timed out
    std::vector<std::string> answers;
    std::string errors;
};

std::string ReadFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Runs the binary with the script on its standard input, without a display or a sound card.
RunResult RunScript(const test::TempDir& dir, const std::string& script, std::chrono::seconds limit,
                    const std::vector<std::string>& extra = {}) {
    dir.Write("script.txt", script);
    std::vector<std::string> args{PURRLENS_GAME_BINARY,
                                  "--offscreen",
                                  "--script",
                                  "-",
                                  "--data",
                                  (dir / "data").string(),
                                  "--seed",
                                  "3",
                                  "--lang",
                                  "en",
                                  "--clock",
                                  "2026-03-01T10:00:00"};
    args.insert(args.end(), extra.begin(), extra.end());
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry(*e);
        if (entry.rfind("SDL_VIDEODRIVER=", 0) != 0 && entry.rfind("SDL_AUDIODRIVER=", 0) != 0 &&
            entry.rfind("DISPLAY=", 0) != 0 && entry.rfind("WAYLAND_DISPLAY=", 0) != 0)
            env.push_back(entry);
    }
    env.push_back("SDL_VIDEODRIVER=offscreen");
    env.push_back("SDL_AUDIODRIVER=dummy");
    // Saved and shared pictures stay in the test's folder.
    env.push_back("XDG_PICTURES_DIR=" + (dir / "Pictures").string());
    std::vector<char*> argv, envp;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    for (auto& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    const std::string in = (dir / "script.txt").string(), out = (dir / "answers.txt").string(),
                      err = (dir / "errors.txt").string();
    const pid_t pid = ::fork();
    if (pid < 0) return {};
    if (pid == 0) {
        const int i = ::open(in.c_str(), O_RDONLY),
                  o = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644),
                  e = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (i < 0 || o < 0 || e < 0) ::_exit(126);
        ::dup2(i, 0);
        ::dup2(o, 1);
        ::dup2(e, 2);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    RunResult result;
    const auto deadline = std::chrono::steady_clock::now() + limit;
    int status = 0;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            ::kill(pid, SIGKILL);
            ::waitpid(pid, &status, 0);
            result.errors = "timed out after " + std::to_string(limit.count()) + " s\n";
            status = -1;
            break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    if (status != -1 && WIFEXITED(status)) result.status = WEXITSTATUS(status);
    std::istringstream answers(ReadFile(out));
    for (std::string line; std::getline(answers, line);) result.answers.push_back(line);
    result.errors += ReadFile(err);
    return result;
}

struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Picture = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The picture as tightly packed RGB bytes, whatever format the file had.
Picture LoadRgb(const std::filesystem::path& file) {
    Picture loaded(IMG_Load(file.c_str()));
    if (!loaded) return nullptr;
    return Picture(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_RGB24, 0));
}

const Uint8* PixelAt(const SDL_Surface& s, int x, int y) {
    return static_cast<const Uint8*>(s.pixels) + y * s.pitch + x * 3;
}

struct Look {
    std::size_t colours = 0;  // distinct colours, 5 bits a channel
    double spread = 0;        // standard deviation of the brightness, 0..255
};

Look LookOf(const SDL_Surface& s) {
    std::set<int> colours;
    double sum = 0, squares = 0;
    for (int y = 0; y < s.h; ++y)
        for (int x = 0; x < s.w; ++x) {
            const Uint8* p = PixelAt(s, x, y);
            colours.insert((p[0] >> 3) << 10 | (p[1] >> 3) << 5 | (p[2] >> 3));
            const double v = 0.299 * p[0] + 0.587 * p[1] + 0.114 * p[2];
            sum += v;
            squares += v * v;
        }
    const double n = static_cast<double>(s.w) * s.h;
    return {colours.size(), std::sqrt(std::max(0.0, squares / n - (sum / n) * (sum / n)))};
}

// Share of pixels whose colour differs by more than a faint shade between two same-sized pictures.
double ChangedShare(const SDL_Surface& a, const SDL_Surface& b) {
    long changed = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const Uint8 *p = PixelAt(a, x, y), *q = PixelAt(b, x, y);
            if (std::abs(p[0] - q[0]) + std::abs(p[1] - q[1]) + std::abs(p[2] - q[2]) > 48) ++changed;
        }
    return static_cast<double>(changed) / (static_cast<double>(a.w) * a.h);
}

class OffscreenSmokeTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) << IMG_GetError(); }
    static void TearDownTestSuite() { IMG_Quit(); }
    test::TempDir dir;
};

TEST_F(OffscreenSmokeTest, MenuScanAndResultAreDrawnAndDifferFromEachOther) {
    const std::vector<std::string> screens{"consent", "splash", "main", "game", "end"};
    auto shot = [&](const std::string& name) {
        return "screenshot " + (dir / (name + ".png")).string() + "\n";
    };
    // Once the terms are accepted, a new start shows the splash itself. The start-up and the
    // adverts wait on worker threads in real time while the driver runs frames as fast as it can,
    // so the waits for a scene are long in game time; each ends as soon as the scene is there.
    const std::string script =
        "until-scene main 120\nwait 1\n" + shot("consent") + "tap ApplyButton\nwait 1\nrestart\nwait 1\n" +
        shot("splash") + "until-scene main 120\nwait 1\n" + shot("main") +
        "tap Start\nuntil-scene selected 60\ntap-at Go_scan\nuntil-scene game 60\nwait 1\n" + shot("game") +
        "tap tutorial_click\ntap tutorial_click\ntap tutorial_click\ntap-at btn_scan\n"
        "until-scene end 60\nwait 2\n" +
        shot("end") + "scene\n";
    const RunResult run = RunScript(dir, script, std::chrono::seconds(120));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_FALSE(run.answers.empty());
    EXPECT_EQ(run.answers.back(), "end");
    // The arrowed buttons are tapped through the tutorials' tap catchers, which answer the taps.
    std::istringstream commands(script);
    std::string command;
    for (std::size_t i = 0; i + 1 < run.answers.size() && std::getline(commands, command); ++i)
        EXPECT_EQ(run.answers[i], command.starts_with("tap-at ") ? "tutorial_click" : "ok") << command;

    std::vector<Picture> pictures;
    for (const auto& name : screens) {
        Picture p = LoadRgb(dir / (name + ".png"));
        ASSERT_TRUE(p) << name << ": " << IMG_GetError();
        EXPECT_EQ(p->w, 720) << name;
        EXPECT_EQ(p->h, 1280) << name;
        // A real screen has art and text in many colours, not a flat fill or a few rectangles.
        const Look look = LookOf(*p);
        EXPECT_GE(look.colours, 200u) << name;
        EXPECT_GT(look.spread, 20) << name;
        pictures.push_back(std::move(p));
    }
    for (std::size_t a = 0; a < pictures.size(); ++a)
        for (std::size_t b = a + 1; b < pictures.size(); ++b)
            EXPECT_GT(ChangedShare(*pictures[a], *pictures[b]), 0.3) << screens[a] << " and " << screens[b];

    // Every picture a screen asks for exists.
    const std::string log = ReadFile(dir / "data" / "purrlens.log");
    EXPECT_EQ(log.find("drawn as nothing"), std::string::npos) << log;
}

// Every frame is drawn offscreen, so the game's own captures are what a player would get: Save's
// picture is the scan screen as drawn, and Share's is its camera picture.
TEST_F(OffscreenSmokeTest, SavedAndSharedPicturesShowTheScreenAsDrawn) {
    const std::string script =
        "until-scene main 120\nwait 1\ntap ApplyButton\nput first_start text False\nrestart\n"
        "until-scene main 120\nwait 1\ntap Start\nuntil-scene selected 60\ntap Go_scan\n"
        "until-scene game 60\nwait 1\ntap Save\nwait 0.5\nsaved\nscreenshot " +
        (dir / "shown.png").string() + "\ntap Share\nwait 0.5\nscene\n";
    const RunResult run = RunScript(dir, script, std::chrono::seconds(120));
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_GE(run.answers.size(), 3u);
    EXPECT_EQ(run.answers.back(), "game");
    const std::string savedName = run.answers[run.answers.size() - 5];
    // The start-up waits on threads in real time, so the second of the save varies.
    EXPECT_TRUE(savedName.starts_with("I'm a kitty 2026-03-01 10.") && savedName.ends_with(".png"))
        << savedName;

    Picture saved = LoadRgb(dir / "Pictures" / savedName);
    Picture shown = LoadRgb(dir / "shown.png");
    ASSERT_TRUE(saved && shown) << IMG_GetError();
    EXPECT_EQ(saved->w, 720);
    EXPECT_EQ(saved->h, 1280);
    EXPECT_GE(LookOf(*saved).colours, 200u) << "a drawn screen, not a black or empty canvas";
    // The screenshot shows the same screen, with the toast saying where the picture went.
    EXPECT_LT(ChangedShare(*saved, *shown), 0.1);

    Picture shared = LoadRgb(dir / "Pictures" / "I'm a kitty.png");
    ASSERT_TRUE(shared) << IMG_GetError();
    EXPECT_EQ(shared->w, 560) << "the camera picture only";
    EXPECT_EQ(shared->h, 730);
    EXPECT_GE(LookOf(*shared).colours, 50u);
}

TEST_F(OffscreenSmokeTest, AScreenshotThatCannotBeWrittenStopsTheRunWithAReason) {
    dir.Write("blocker", "a file where the picture's folder should be");
    const RunResult run = RunScript(
        dir, "until-scene main 120\nscreenshot " + (dir / "blocker" / "x.png").string() + "\nscene\n",
        std::chrono::seconds(60));
    // Not reported as done: the driver stops at the failed command with status 2 and names it.
    EXPECT_EQ(run.status, 2) << run.errors;
    EXPECT_EQ(run.answers, std::vector<std::string>{"ok"});
    EXPECT_NE(run.errors.find("screenshot"), std::string::npos) << run.errors;
}

TEST_F(OffscreenSmokeTest, APhotoAsTheCameraShowsAFaceOnTheScanScreen) {
    const auto photo = std::filesystem::path(PURRLENS_TEST_PHOTOS) / "astronaut.png";
    if (!std::filesystem::exists(photo))
        GTEST_SKIP() << photo << " is missing: run scripts/fetch-test-photos";
    const RunResult run = RunScript(dir,
                                    "until-scene main 120\nwait 1\nface\ntap ApplyButton\nwait 1\ntap Start\n"
                                    "until-scene selected 60\ntap-at Go_scan\nuntil-scene game 60\nwait 0.5\n"
                                    "face\nshown Text_facefound\nscreenshot " +
                                        (dir / "scan.png").string() + "\n",
                                    std::chrono::seconds(120), {"--camera", photo.string()});
    ASSERT_EQ(run.status, 0) << run.errors;
    ASSERT_EQ(run.answers.size(), 13u) << run.errors;
    EXPECT_EQ(run.answers[2], "none") << "no preview on the menu";
    // x y w h in canvas pixels, inside the camera view (560 x 730 around the canvas middle).
    EXPECT_EQ(run.answers[7], "tutorial_click") << "the tutorial's catcher takes the tap on the scan button";
    std::istringstream face(run.answers[10]);
    int x = -1, y = -1, w = -1, h = -1;
    ASSERT_TRUE(face >> x >> y >> w >> h) << run.answers[10];
    EXPECT_GT(w, 40);
    EXPECT_GT(x, 80);
    EXPECT_LT(x + w, 640);
    EXPECT_GT(y, 180);
    EXPECT_LT(y + h, 640) << "the astronaut's face is in the upper half";
    EXPECT_EQ(run.answers[11], "true");
    Picture scan = LoadRgb(dir / "scan.png");
    ASSERT_TRUE(scan) << IMG_GetError();
    EXPECT_GT(LookOf(*scan).colours, 200u);
}

}  // namespace
}  // namespace purrlens
