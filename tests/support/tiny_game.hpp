#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/wall_clock.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"
#include "temp_dir.hpp"

namespace purrlens::test {

// A tiny game for behaviour tests: a folder with data/ (the platform's data folder) and assets/,
// the headless platform, an in-memory store that outlives restarts, a manual wall clock and an
// engine on them. A fixture fills assets/, says in Boot what the engine registers and binds, and
// calls Boot from its constructor.
class TinyGame : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    TinyGame() : platform(data / "data") {
        std::filesystem::create_directories(data / "data");
        std::filesystem::create_directories(data / "assets" / "scenes");
    }
    ~TinyGame() override { engine.reset(); }

    // Makes the engine; a fixture's Boot starts with it.
    virtual void Boot() { engine = std::make_unique<Engine>(platform, store, clock, data / "assets"); }
    // A closed and reopened app: the store keeps what was written, everything else starts over.
    void Restart() {
        engine.reset();
        Boot();
    }

    void Tap(const std::string& path) {
        ASSERT_NE(engine->Find(path), nullptr) << "no active object " << path;
        engine->input().QueueTapOn(path);
        engine->RunFrame(kFrame);
    }
    std::string Text(const std::string& path) {
        GameObject* o = engine->Find(path);
        return o && o->text ? o->text->text : "<no label " + path + ">";
    }

    TempDir data;
    HeadlessPlatform platform;
    MemorySettingsStore store;
    ManualWallClock clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace purrlens::test
