#include "app/game.hpp"

#include "engine/log.hpp"
#include "engine/sqlite_settings_store.hpp"

namespace purrlens {

Game::Game(Platform& platform, WallClock& clock, const GameOptions& options) {
    std::filesystem::create_directories(options.dataDir);
    Log::SetFile(options.dataDir / "purrlens.log");
    _store = std::make_unique<SqliteSettingsStore>(options.dataDir / "settings.db", options.store);
    _engine = std::make_unique<Engine>(platform, *_store, clock, options.assetsDir);
    if (options.seed) _engine->random().Seed(*options.seed);
    RegisterAllBehaviours(_engine->registry());
    InstallServices(*_engine, options);
    _engine->LoadSceneNow(kFirstScene);
}

Game::~Game() {
    _engine.reset();  // behaviours and services first, then the store they write to
    _store->Commit();
    _store.reset();
    Log::SetFile({});
}

}  // namespace purrlens
