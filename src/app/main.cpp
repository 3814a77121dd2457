/*
 * Turns the command line into one of three runs: a window, a script drawn offscreen, or a script
 * on the headless platform. The assets and the camera are settled first, for all three; the clock
 * and the script file matter to scripted runs alone. A refusal goes to stderr and returns 2, which
 * leaves stdout to the script's answers.
 */
#include <CLI/CLI.hpp>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <random>

#include "app/assets_folder.hpp"
#include "app/headless_host.hpp"
#include "app/script_driver.hpp"
#include "app/windowed.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "io/private_files.hpp"

namespace {

std::filesystem::path FreshTempDir() {
    std::random_device rd;
    // Two random draws make up the name, so runs started together get separate folders and do not
    // meet at the data folder's lock.
    auto dir =
        std::filesystem::temp_directory_path() / ("purrlens-" + std::to_string(rd()) + std::to_string(rd()));
    purrlens::CreatePrivateFolder(dir);  // a failure shows when the game opens the folder
    return dir;
}

int RunGame(int argc, char** argv) {
    using namespace purrlens;
    CLI::App app{"Purrlens Prank: which cat breed are you?"};
    bool headless = false, offscreen = false;
    std::string script, dataDir, lang = "", clock, assets;
    // Optional, so that --seed 0 is a real seed and differs from giving none, which leaves the
    // engine's random draws unseeded.
    std::optional<std::uint32_t> seed;
    app.add_flag("--headless", headless, "run without a window (needs --script)");
    app.add_flag("--offscreen", offscreen, "draw without a window (needs --script); screenshots work");
    app.add_option("--script", script, "commands to run, one a line; - for standard input");
    app.add_option("--data", dataDir, "data folder (default: a fresh temporary one for scripts)");
    app.add_option("--seed", seed, "seed of the random draws");
    app.add_option("--lang", lang, "device language")->check(CLI::IsMember({"en", "ru"}));
    app.add_option("--clock", clock, "local wall clock at start, YYYY-MM-DDTHH:MM:SS");
    app.add_option("--assets", assets,
                   "assets folder (default: ../share/purrlens beside the binary, else the source tree)");
    app.set_version_flag("--version", "purrlens " PURRLENS_VERSION, "print the version and exit");
    std::string country = "default";
    app.add_option("--country", country,
                   "country code the probe answers in scripted runs (ru: the Yandex network)");
    std::string renderer;
    app.add_option("--renderer", renderer, "window renderer (default: accelerated on a GPU, else software)")
        ->check(CLI::IsMember({"software", "accelerated"}));
    std::optional<std::string> camera;
    app.add_option("--camera", camera,
                   "camera device (/dev/videoN), or a PNG/JPEG picture or Y4M video to play as the camera");
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        // --help and --version also arrive here as exceptions: exit prints their text and returns
        // 0. CLI11's various error codes all become 2, the code used for every other refusal here.
        return app.exit(e) == 0 ? 0 : 2;
    }

    const AssetsSearch assetsSearch = FindAssets(assets, ExecutableDir(), PURRLENS_ASSETS_DIR);
    if (!assetsSearch.found) {
        std::cerr << "purrlens: " << assetsSearch.Problem() << "\n";
        return 2;
    }
    GameOptions options;
    options.assetsDir = *assetsSearch.found;
    options.seed = seed;
    options.country = country;
    if (camera) {
        std::string error;
        options.camera = CameraFeed::FromOption(*camera, error);
        if (!options.camera) {
            std::cerr << "purrlens: " << error << "\n";
            return 2;
        }
    }

    // Neither flag means a window. The renderer choice is passed on in this branch alone, and
    // --clock is not looked at.
    if (!headless && !offscreen) {
        if (!script.empty()) {
            std::cerr << "purrlens: --script needs --headless or --offscreen\n";
            return 2;
        }
        return RunWindowed(options, dataDir, lang, renderer);
    }
    if (script.empty()) {
        std::cerr << "purrlens: --headless and --offscreen need --script FILE (or - for standard input)\n";
        return 2;
    }

    // Read once: a scripted run starts at this moment unless --clock replaces it, and from then on
    // uses a manual clock instead of the system's.
    std::int64_t startTicks = SystemWallClock().NowTicks();
    if (!clock.empty()) {
        auto dt = ParseIsoDateTime(clock);
        if (!dt) {
            std::cerr << "purrlens: --clock " << Log::Quote(clock) << " is not YYYY-MM-DDTHH:MM:SS\n";
            return 2;
        }
        // The game stores timers ahead of the clock (a day at most), and its dates end with 9999.
        if (dt->year >= 9999) {
            std::cerr << "purrlens: --clock " << Log::Quote(clock)
                      << " is too late: the game stores dates ahead of the clock and they end with the year "
                         "9999, so the clock must be before 9999-01-01T00:00:00\n";
            return 2;
        }
        startTicks = *ToTicks(*dt);
    }
    // Without --data each scripted run begins in a new folder, so no settings from an earlier run
    // can change its answers; naming a folder lets one script carry on from another.
    options.dataDir = dataDir.empty() ? FreshTempDir() : std::filesystem::path(dataDir);
    // Scripts read answers from stdout; the log stays in its file and on stderr for warnings up.
    Log::SetStderrLevel(LogLevel::Warning);

    // Declared out here because the pointer below may refer to it until the script has run to its
    // end.
    std::ifstream file;
    std::istream* in = &std::cin;
    if (script != "-") {
        file.open(script);
        if (!file) {
            std::cerr << "purrlens: cannot read script " << Log::Quote(script) << "\n";
            return 2;
        }
        in = &file;
    }

    // Outside the try block and ahead of the platform, host and driver, so it outlives everything
    // that holds a reference to it.
    ManualWallClock wallClock(startTicks);
    try {
        // Tested first, so offscreen wins when both flags are given.
        if (offscreen) return RunOffscreenScript(options, lang, wallClock, *in);
        // Only ru selects Russian; en and a missing --lang both give English with en-US.
        HeadlessPlatform platform(options.dataDir, lang == "ru" ? "Russian" : "English",
                                  lang == "ru" ? "ru-RU" : "en-US");
        if (options.camera) platform.UseCamera(*options.camera);
        HeadlessHost host(platform);
        // The order of these locals matters: the driver uses the host and the host uses the
        // platform, and they are destroyed in reverse, so neither reference dangles while the game
        // shuts down.
        ScriptDriver driver(host, wallClock, options);
        return driver.Run(*in, std::cout, std::cerr);
    } catch (const std::exception& e) {
        std::cerr << "purrlens: " << Log::Printable(e.what()) << "\n";
        return 2;
    }
}

}  // namespace

// What escapes the game's own handling ends the program with its reason, not an abort.
int main(int argc, char** argv) {
    // Catches what is thrown outside the inner try block, such as a failure to find the system's
    // temporary folder or an exception out of the windowed run.
    try {
        return RunGame(argc, argv);
    } catch (const std::exception& e) {
        std::cerr << "purrlens: " << purrlens::Log::Printable(e.what()) << "\n";
    } catch (...) {
        std::cerr << "purrlens: stopped by an unknown error\n";
    }
    // Reached only after one of the handlers above has printed its line.
    return 2;
}
