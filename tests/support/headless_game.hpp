#pragma once

#include <chrono>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>

#include "app/game.hpp"
#include "engine/engine.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "services/ads/main_thread_queue.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens::test {

// The game as the script driver runs it, on the headless back end with the real scenes, services
// and SQLite store: adverts close themselves, network callbacks land on fixed frames. For the
// whole-game tests and the benchmarks.
class HeadlessGame final {
public:
    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    explicit HeadlessGame(const std::filesystem::path& data,
                          SqliteSettingsStore::Mode mode = SqliteSettingsStore::Mode::OwnThread)
        : _platform(data), _clock(*ToTicks(DateTime{2026, 3, 1, 10, 0, 0})) {
        GameOptions options;
        options.dataDir = data;
        options.seed = 7;
        options.scripted = true;
        options.store.mode = mode;
        _game = std::make_unique<Game>(_platform, _clock, options);
    }
    ~HeadlessGame() {
        _game.reset();
        OrvaneAds::Scripts::Common::MainThreadQueue::Clear();
    }
    HeadlessGame(const HeadlessGame&) = delete;
    HeadlessGame& operator=(const HeadlessGame&) = delete;

    Engine& engine() { return _game->engine(); }
    SettingsStore& store() { return _game->store(); }
    const ManualWallClock& clock() const { return _clock; }

    void Frame() {
        _game->Frame(kFrameSeconds);
        _clock.AdvanceSeconds(kFrameSeconds);
    }
    void UntilScene(const std::string& scene) {
        for (int i = 0; engine().CurrentScene() != scene; ++i) {
            if (i > 60 * 60 || engine().FatalError()) throw std::runtime_error("never reached " + scene);
            Frame();
            // The start-up chain waits on worker threads in real time: on a busy machine frames run
            // as fast as they can would pass the limit before those threads answer.
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    void Tap(const std::string& name) {
        engine().input().QueueTapOn(name);
        Frame();
    }
    // From a start to the main menu, the gallery or the roulette, as a player taps there; then the
    // screen's opening animations and first-frame work settle.
    void GoTo(const std::string& scene) {
        UntilScene("main");
        if (scene != "main") {
            Tap("Start");
            UntilScene("selected");
            Tap(scene == "gallery" ? "Go_gallery" : "Go_rullet");
            UntilScene(scene);
        }
        for (int i = 0; i < 120; ++i) Frame();
    }

private:
    HeadlessPlatform _platform;
    ManualWallClock _clock;
    std::unique_ptr<Game> _game;
};

}  // namespace purrlens::test
