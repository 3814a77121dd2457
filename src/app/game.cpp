#include "app/game.hpp"

#include "engine/log.hpp"
#include "game/state/game_keys.hpp"
#include "game/state/initializer.hpp"
#include "io/private_files.hpp"
#include "localisation/localizator.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {
namespace {

// A file set aside is dated by the game's own wall clock, so a scripted run names it exactly. The
// idle game's clock stamps may go beside the database instead of into its log.
SqliteSettingsStore::Options StoreOptions(const GameOptions& options, const WallClock& clock) {
    SqliteSettingsStore::Options store = options.store;
    if (!store.clock) store.clock = &clock;
    if (store.lightKeys.empty())
        for (const std::string_view key : GameKeys::kClockKeys) store.lightKeys.emplace_back(key);
    return store;
}

}  // namespace

Game::Game(Platform& platform, WallClock& clock, const GameOptions& options) {
    if (const auto ec = CreatePrivateFolder(options.dataDir))
        throw std::runtime_error("cannot create the data folder " + options.dataDir.string() + ": " +
                                 ec.message());
    _lock = std::make_unique<DataFolderLock>(options.dataDir);
    if (_lock->state() == DataFolderLock::State::Busy) {
        const auto holder = _lock->holder();
        throw DataFolderBusy("Purrlens is already running with the data folder " + options.dataDir.string() +
                             (holder ? " (process " + std::to_string(*holder) + ")" : std::string()));
    }
    Log::SetFile(options.dataDir / "purrlens.log");
    Log::Info("assets from " + options.assetsDir.string());
    // A folder the player chose and opened to others is theirs to decide; the files stay private.
    if (const auto mode = FolderModeOpenToOthers(options.dataDir))
        Log::Warning("the data folder " + options.dataDir.string() + " can be read by other users (mode " +
                     *mode + "); it is left as it is, and the game's files in it stay private");
    if (_lock->state() == DataFolderLock::State::Unlocked)
        Log::Warning("the data folder cannot be locked (" + _lock->problem() +
                     "): a second game on it would not be noticed");
    const auto storeFile = options.dataDir / "settings.db";
    _store = std::make_unique<SqliteSettingsStore>(storeFile, StoreOptions(options, clock));
    // The log files SQLite makes later take the database's mode, so narrowing them once holds.
    for (const char* suffix : {"", "-wal", "-shm"}) NarrowToPrivate(storeFile.string() + suffix);
    _engine = std::make_unique<Engine>(platform, *_store, clock, options.assetsDir);
    if (options.seed) _engine->random().Seed(*options.seed);
    RegisterAllBehaviours(_engine->registry());
    InstallServices(*_engine, options);
    // A store that cannot save (read-only or full disk) says so in a toast each time it stops
    // saving, and again when it saves once more; the log lines with the reason are the store's own.
    _savingWatch = _engine->AddFrameHook([this, &platform] {
        const bool saving = _store->Saving();
        if (saving != _wasSaving)
            platform.ShowToast(Localizator::GetTextValue(saving ? "saved_again" : "not_saved"));
        _wasSaving = saving;
    });
    _engine->LoadSceneNow(kFirstScene);
}

void Game::SaveClocks() {
    if (Initializer* state = Initializer::Instance) state->SaveClocks();
}

Game::~Game() {
    _engine.reset();  // behaviours and services first, then the store they write to
    _store->Commit();
    _store.reset();
    Log::SetFile({});
}

}  // namespace purrlens
