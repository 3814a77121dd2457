/*
 * Lets a test run the app, close it and start it again over the same saved data, then look at what
 * was loaded and which keys were written. NewRun replaces the engine alone, Boot adds the
 * Initializer and runs one frame, and Restart does both. The store passes everything on to a
 * memory store and notes the keys given to its setters. Forget empties that note, so a test can
 * watch the writes of a single step.
 */
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "../../support/temp_dir.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "game/state/initializer.hpp"
#include "platform/headless/headless_platform.hpp"
#include "store/memory_settings_store.hpp"

namespace purrlens::state_test {

// A memory store that remembers which keys were written.
class RecordingStore final : public SettingsStore {
public:
    int GetInt(std::string_view key, int d = 0) const override { return _inner.GetInt(key, d); }
    float GetFloat(std::string_view key, float d = 0) const override { return _inner.GetFloat(key, d); }
    std::string GetString(std::string_view key, std::string_view d = {}) const override {
        return _inner.GetString(key, d);
    }
    void SetInt(std::string_view key, int v) override {
        Wrote(key);
        _inner.SetInt(key, v);
    }
    void SetFloat(std::string_view key, float v) override {
        Wrote(key);
        _inner.SetFloat(key, v);
    }
    void SetString(std::string_view key, std::string_view v) override {
        Wrote(key);
        _inner.SetString(key, v);
    }
    bool HasKey(std::string_view key) const override { return _inner.HasKey(key); }
    void DeleteKey(std::string_view key) override { _inner.DeleteKey(key); }
    void Commit() override { _inner.Commit(); }
    bool HasUncommittedChanges() const override { return _inner.HasUncommittedChanges(); }

    // Stays true after DeleteKey, which touches only the inner store.
    bool WasWritten(std::string_view key) const { return written.contains(std::string(key)); }
    std::set<std::string> written;
    int writes = 0;

private:
    // Setting one key twice leaves one entry in written but adds two to writes, even if the value
    // did not change.
    void Wrote(std::string_view key) {
        written.insert(std::string(key));
        ++writes;
    }
    MemorySettingsStore _inner;
};

// The parts must form a date that ToTicks can convert, as its result is dereferenced at once.
inline std::int64_t At(int year, int month, int day, int hour, int minute, int second, int ms = 0) {
    return *ToTicks(DateTime{year, month, day, hour, minute, second, ms});
}

// The cast drops any part of a tick; Seconds(0.5) is half of kTicksPerSecond.
inline std::int64_t Seconds(double s) {
    return static_cast<std::int64_t>(s * kTicksPerSecond);
}
inline std::int64_t Minutes(double m) {
    return static_cast<std::int64_t>(m * kTicksPerMinute);
}
inline std::int64_t Hours(double h) {
    return static_cast<std::int64_t>(h * kTicksPerHour);
}

// One installation: a store and a wall clock that outlive app runs, and an engine per run.
class StateTest : public ::testing::Test {
protected:
    StateTest() : platform(dir.path()), clock(At(2024, 3, 10, 12, 0, 30)) {
        Log::ClearRecent();
        NewRun();
    }

    // Closes the app (nothing saved beyond the store) and starts it again.
    void NewRun() {
        // Without this the new engine would be built while the old one was still alive on the same
        // store, clock and platform.
        engine.reset();
        engine = std::make_unique<Engine>(platform, store, clock, dir.path());
        // The same seed for each run makes the random draws repeatable.
        engine->random().Seed(7);
    }

    // A run's first frame: the state's registration and loaders.
    Initializer& Boot() {
        // Do not use the returned reference after NewRun or Restart, which destroy the engine it
        // was added to.
        auto& state = engine->AddBehaviour<Initializer>(engine->CreateObject("Initializer"));
        engine->RunFrame(1.0f / 60);
        return state;
    }

    Initializer& Restart() {
        NewRun();
        return Boot();
    }

    // This goes through the recording store, so the key counts as written until Forget is called.
    void StoreStamp(std::string_view key, std::int64_t ticks) { store.SetString(key, std::to_string(ticks)); }
    void Forget() {
        store.written.clear();
        store.writes = 0;
    }

    // The order matters: the platform is built from the folder's path, and members are destroyed
    // in reverse, so the engine goes while all it was given still exists.
    test::TempDir dir;
    HeadlessPlatform platform;
    RecordingStore store;
    ManualWallClock clock;
    std::unique_ptr<Engine> engine;
};

}  // namespace purrlens::state_test
