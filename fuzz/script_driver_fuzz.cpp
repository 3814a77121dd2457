// The script driver's command lines: whatever a line holds, the driver answers it with exactly one
// line or refuses it with its own error, on a real game that keeps running between inputs.
#include <unistd.h>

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

namespace {

using namespace purrlens;

// One game for the whole fuzz process: starting one per input would leave no time to fuzz.
struct Harness final {
    Harness()
        : data(std::filesystem::path(fuzz::AssetDir()).concat("-data")),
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
    ~Harness() {
        driver.reset();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
        std::filesystem::remove_all(fuzz::AssetDir(), ec);
    }

    std::filesystem::path data;
    HeadlessPlatform platform;
    HeadlessHost host;
    ManualWallClock clock;
    std::unique_ptr<ScriptDriver> driver;
};

// Commands that run frames are kept short: a long wait is a valid command, just not a finding.
bool Quick(const std::string& line) {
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
    return true;
}

}  // namespace

// libFuzzer's check after each input reads a game that grows across inputs (a new stored key, a scene
// seen for the first time) as a leak and scans the whole heap for one, up to a thousand times: that
// took three quarters of the time. LeakSanitizer's check when the process ends still reports every leak
// and fails the run. Given first, so a -detect_leaks on the command line still wins.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    static std::vector<char*> args;
    static char noLeakCheckPerInput[] = "-detect_leaks=0";
    args.assign(*argv, *argv + *argc);
    args.insert(args.begin() + 1, noLeakCheckPerInput);
    args.push_back(nullptr);
    *argc = static_cast<int>(args.size()) - 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    const fuzz::ClearLogAtEnd clearLog;
    std::istringstream lines(std::string(reinterpret_cast<const char*>(data), size));
    int commands = 0;
    for (std::string line; std::getline(lines, line) && commands < 8; ++commands) {
        if (!Quick(line)) continue;
        try {
            const std::string answer = harness.driver->Execute(line);
            // Another program reads one answer a command: a line break inside one breaks the protocol.
            if (answer.find('\n') != std::string::npos) std::abort();
        } catch (const DriverError&) {
            // A refused command: the driver prints it and exits 2.
        }
    }
    return 0;
}
