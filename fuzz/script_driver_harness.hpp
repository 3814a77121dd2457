#pragma once

// The script driver's command lines on a real game that keeps running between inputs: whatever a
// line holds, the driver answers it with exactly one line or refuses it with its own error.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/headless_host.hpp"
#include "app/script_driver.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "fuzz_asset_dir.hpp"
#include "platform/headless/headless_platform.hpp"

namespace purrlens::fuzz {

// One game for the whole fuzz process: starting one per input would leave no time to fuzz.
struct DriverHarness final {
    DriverHarness()
        : data(std::filesystem::path(AssetDir()).concat("-data")),
          platform(data, "English", "en-US"),
          host(platform),
          clock(*ToTicks({2026, 3, 1, 10, 0, 0})) {
        GameOptions options;
        options.assetsDir = PURRLENS_ASSETS_DIR;
        options.dataDir = data;
        options.seed = 1;
        driver = std::make_unique<ScriptDriver>(host, clock, options);
        Log::SetStderrLevel(LogLevel::Error);
    }
    ~DriverHarness() {
        driver.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(AssetDir(), ec);
    }

    std::filesystem::path data;
    HeadlessPlatform platform;
    HeadlessHost host;
    ManualWallClock clock;
    std::unique_ptr<ScriptDriver> driver;
};

// Which commands an input may give besides the quick ones.
enum class Restarts {
    Skipped,  // "restart" and "quit" build a whole new game: the teardown target runs them
    Run,
};

// Commands that run frames are kept short: a long wait is a valid command, just not a finding.
inline bool Quick(const std::string& line, Restarts restarts) {
    std::istringstream in(line);
    std::string command, first, second;
    in >> command >> first >> second;
    const auto atMost = [](const std::string& number, double limit) {
        char* end = nullptr;
        const double v = std::strtod(number.c_str(), &end);
        return end != number.c_str() && v <= limit;
    };
    if (command == "wait") return atMost(first, 3);
    if (command == "frames") return atMost(first, 200);
    if (command == "until-scene") return !second.empty() && atMost(second, 3);
    if (command == "restart" || command == "quit") return restarts == Restarts::Run;
    return true;
}

// Runs the input's first command lines on the harness's game.
inline void RunCommands(DriverHarness& harness, const std::uint8_t* data, std::size_t size,
                        Restarts restarts) {
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int commands = 0;
    for (std::string line; std::getline(lines, line) && commands < 8; ++commands) {
        if (!Quick(line, restarts)) continue;
        try {
            const std::string answer = harness.driver->Execute(line);
            // Another program reads one answer a command: a line break inside one breaks the protocol.
            if (answer.find('\n') != std::string::npos) std::abort();
        } catch (const DriverError&) {
            // A refused command: the driver prints it and exits 2.
        }
    }
}

// libFuzzer's check after each input reads a game that grows across inputs (a new stored key, a scene
// seen for the first time) as a leak and scans the whole heap for one, up to a thousand times: that
// took three quarters of the time. LeakSanitizer's check when the process ends still reports every leak
// and fails the run. Given first, so a -detect_leaks on the command line still wins.
inline void NoLeakCheckPerInput(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char noLeakCheckPerInput[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, noLeakCheckPerInput);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
}

}  // namespace purrlens::fuzz
