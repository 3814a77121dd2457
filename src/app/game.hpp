#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "engine/engine.hpp"
#include "engine/platform.hpp"
#include "engine/settings_store.hpp"
#include "engine/wall_clock.hpp"
#include "platform/camera/camera_feed.hpp"
#include "store/data_folder_lock.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {

struct GameOptions {
    std::filesystem::path assetsDir = PURRLENS_ASSETS_DIR;
    std::filesystem::path dataDir;      // holds the store, the log, analytics files, pictures
    std::optional<std::uint32_t> seed;  // fixes the random draws (traits, prizes) for scripted runs
    bool scripted = false;              // driven by the script driver: adverts close themselves
    std::string country = "default";    // what the country probe answers in scripted runs
    bool browser = false;               // the browser build: no country probe across origins
    // How the store writes: on its own thread by default; a build without threads writes inline
    // and may mirror the file after each commit.
    SqliteSettingsStore::Options store;
    std::optional<CameraFeed::Options>
        camera;  // --camera: a device or a file instead of the first /dev/video*
};

// Another running game owns the data folder; this one has not touched it.
class DataFolderBusy final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The composition root: takes the data folder (or throws DataFolderBusy), opens the store in it,
// builds the engine with every behaviour type registered and the services bound, and loads the
// first scene.
class Game final {
public:
    static constexpr const char* kFirstScene = "splash";

    Game(Platform& platform, WallClock& clock, const GameOptions& options);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    Engine& engine() { return *_engine; }
    SettingsStore& store() { return *_store; }
    void Frame(float deltaSeconds) { _engine->RunFrame(deltaSeconds); }
    // The game pauses, hides, loses focus or quits: the clock stamps the status strip holds back
    // go into the store now (the caller commits).
    void SaveClocks();

private:
    std::unique_ptr<DataFolderLock> _lock;  // first in, last out: held while anything writes there
    std::unique_ptr<SettingsStore> _store;
    std::unique_ptr<Engine> _engine;
    bool _wasSaving = true;
    HookHandle _savingWatch;
};

// Registers every behaviour type of every layer by the name scene files use.
void RegisterAllBehaviours(BehaviourRegistry& registry);
// Binds the services in the container before the first scene is set up.
void InstallServices(Engine& engine, const GameOptions& options);

}  // namespace purrlens
