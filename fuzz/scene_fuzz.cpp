// Scene and template files are outside input: any bytes must load, or be refused with a message.
#include <cstdint>
#include <fstream>
#include <string>

#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/scene_fields.hpp"
#include "engine/wall_clock.hpp"
#include "fuzz_asset_dir.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace {

const std::filesystem::path& Dir() {
    static const purrlens::fuzz::ScratchDir dir("purrlens-fuzz-scene");
    // Runs once per process, after dir is built, so later inputs reuse the same folders.
    static const bool ready = [] {
        std::filesystem::create_directories(dir.path() / "scenes");
        std::filesystem::create_directories(dir.path() / "templates");
        purrlens::Log::SetStderrLevel(purrlens::LogLevel::Error);
        return true;
    }();
    (void)ready;
    return dir.path();
}

// Asks for one field of each of five kinds and drops the values, so an input that names this
// behaviour drives those conversions with its own data.
class Probe final : public purrlens::Behaviour {
public:
    void Configure(const purrlens::SceneFields& f) override {
        (void)f.Int("i");
        (void)f.Float("f");
        (void)f.Strings("s");
        (void)f.Objects("o");
        (void)f.Audio("a");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const fuzz::ClearLogAtEnd clearLog;
    // The temporary stream closes at the end of the statement, so the bytes are in the file before
    // LoadScene runs.
    std::ofstream(Dir() / "scenes" / "fuzz.json", std::ios::binary | std::ios::trunc) << text;
    std::ofstream(Dir() / "templates" / "fuzz.json", std::ios::binary | std::ios::trunc) << text;
    HeadlessPlatform platform(Dir());
    MemorySettingsStore store;
    ManualWallClock clock;
    // Declared after the platform, store and clock it is given, so it is destroyed before them.
    Engine engine(platform, store, clock, Dir());
    // Must come before LoadScene, so that the name is known when the input asks for it.
    engine.registry().Register<Probe>("Probe");
    engine.LoadScene("fuzz");
    engine.RunFrame(1.0f / 60);
    engine.RunFrame(1.0f / 60);
    engine.Instantiate("fuzz", nullptr);
    engine.RunFrame(1.0f / 60);
    return 0;
}
