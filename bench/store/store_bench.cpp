// The settings store's per-frame commit and first-start write, each against the simple ways of
// saving the same changes. Files go under TMPDIR (or the system temp folder): point it at the disk
// the game would use, since fsync on a RAM disk costs nothing and hides the difference.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "../../tests/support/temp_dir.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {
namespace {

namespace fs = std::filesystem;

constexpr int kStoredKeys = 300;  // about what the game keeps
constexpr int kFirstStartKeys = 200;
const char* const kFrameKeys[] = {"Time_for_Energy", "Updated.Session_Timer", "Retention.TargetDateTime"};

std::string Key(int i) {
    return "cat_lvls" + std::to_string(i);
}
std::string Stamp(long long frame) {
    return std::to_string(638'000'000'000'000'000LL + frame * 166'667);
}

void RemoveDatabase(const fs::path& path) {
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) fs::remove(path.string() + suffix);
}

// The alternative: every write is its own autocommit transaction, synced in full.
class AutocommitDb final {
public:
    // The store's own journal mode by default, so only batching and sync level differ.
    explicit AutocommitDb(const fs::path& path, const char* journalMode = "PRAGMA journal_mode=WAL") {
        sqlite3_open(path.c_str(), &_db);
        Exec(journalMode);
        Exec("PRAGMA synchronous=FULL");
        Exec(
            "CREATE TABLE IF NOT EXISTS settings (key TEXT PRIMARY KEY NOT NULL, type TEXT NOT NULL, value) "
            "WITHOUT ROWID");
        sqlite3_prepare_v2(_db,
                           "INSERT INTO settings (key, type, value) VALUES (?1, 'text', ?2) "
                           "ON CONFLICT (key) DO UPDATE SET value = excluded.value",
                           -1, &_upsert, nullptr);
    }
    ~AutocommitDb() {
        sqlite3_finalize(_upsert);
        sqlite3_close(_db);
    }
    AutocommitDb(const AutocommitDb&) = delete;
    AutocommitDb& operator=(const AutocommitDb&) = delete;

    void Exec(const char* sql) { sqlite3_exec(_db, sql, nullptr, nullptr, nullptr); }
    void Write(const std::string& key, const std::string& value) {
        sqlite3_bind_text(_upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        sqlite3_bind_text(_upsert, 2, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
        if (sqlite3_step(_upsert) != SQLITE_DONE)
            std::fprintf(stderr, "write failed: %s\n", sqlite3_errmsg(_db));
        sqlite3_reset(_upsert);
    }

private:
    sqlite3* _db = nullptr;
    sqlite3_stmt* _upsert = nullptr;
};

void FrameCommit_Store(benchmark::State& state) {
    test::TempDir dir;
    SqliteSettingsStore store(dir / "settings.db");
    for (int i = 0; i < kStoredKeys; ++i) store.SetString(Key(i), Stamp(i));
    store.Commit();
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const char* key : kFrameKeys) store.SetString(key, Stamp(frame));
        store.Commit();
    }
}

void FrameCommit_AutocommitFull(benchmark::State& state) {
    test::TempDir dir;
    AutocommitDb db(dir / "settings.db");
    db.Exec("BEGIN");
    for (int i = 0; i < kStoredKeys; ++i) db.Write(Key(i), Stamp(i));
    db.Exec("COMMIT");
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const char* key : kFrameKeys) db.Write(key, Stamp(frame));
    }
}

// SQLite's default rollback journal: a journal file written, synced and deleted per write.
void FrameCommit_AutocommitFullRollbackJournal(benchmark::State& state) {
    test::TempDir dir;
    AutocommitDb db(dir / "settings.db", "PRAGMA journal_mode=DELETE");
    db.Exec("BEGIN");
    for (int i = 0; i < kStoredKeys; ++i) db.Write(Key(i), Stamp(i));
    db.Exec("COMMIT");
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const char* key : kFrameKeys) db.Write(key, Stamp(frame));
    }
}

void FrameCommit_JsonRewrite(benchmark::State& state) {
    test::TempDir dir;
    const fs::path path = dir / "settings.json";
    nlohmann::json doc = nlohmann::json::object();
    for (int i = 0; i < kStoredKeys; ++i) doc[Key(i)] = Stamp(i);
    long long frame = 0;
    for (auto _ : state) {
        ++frame;
        for (const char* key : kFrameKeys) {
            doc[key] = Stamp(frame);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << doc.dump();
        }
    }
}

// The same commits paced at 60 frames a second, as in the game, where the store's threads do their
// work between frames instead of racing a writer that never stops. Only the commit is timed.
constexpr auto kFramePeriod = std::chrono::microseconds(16'667);
constexpr int kPacedFrames = 600;

template <typename Write>
void Paced(benchmark::State& state, Write&& writeFrame) {
    long long frame = 0;
    std::vector<double> micros;
    auto next = std::chrono::steady_clock::now();
    for (auto _ : state) {
        std::this_thread::sleep_until(next);
        next += kFramePeriod;
        ++frame;
        const auto start = std::chrono::steady_clock::now();
        writeFrame(frame);
        const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
        state.SetIterationTime(took.count());
        micros.push_back(took.count() * 1e6);
    }
    // The mean hides how a usual frame fares: the median and the slow tail, in microseconds.
    std::sort(micros.begin(), micros.end());
    state.counters["p50_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
}

void PacedFrameCommit(benchmark::State& state, SqliteSettingsStore::Mode mode) {
    test::TempDir dir;
    SqliteSettingsStore store(dir / "settings.db", {.mode = mode});
    for (int i = 0; i < kStoredKeys; ++i) store.SetString(Key(i), Stamp(i));
    store.Commit();
    Paced(state, [&](long long frame) {
        for (const char* key : kFrameKeys) store.SetString(key, Stamp(frame));
        store.Commit();
    });
}

// The frame's commit handed to the store's thread.
void PacedFrameCommit_Store(benchmark::State& state) {
    PacedFrameCommit(state, SqliteSettingsStore::Mode::OwnThread);
}

// The store written on the frame's own thread: one transaction per frame, checkpoints elsewhere.
void PacedFrameCommit_SynchronousStore(benchmark::State& state) {
    PacedFrameCommit(state, SqliteSettingsStore::Mode::Inline);
}

void PacedFrameCommit_AutocommitFull(benchmark::State& state) {
    test::TempDir dir;
    AutocommitDb db(dir / "settings.db");
    db.Exec("BEGIN");
    for (int i = 0; i < kStoredKeys; ++i) db.Write(Key(i), Stamp(i));
    db.Exec("COMMIT");
    Paced(state, [&](long long frame) {
        for (const char* key : kFrameKeys) db.Write(key, Stamp(frame));
    });
}

void FirstStart_Store(benchmark::State& state) {
    test::TempDir dir;
    const fs::path path = dir / "settings.db";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveDatabase(path);
        auto store = std::make_unique<SqliteSettingsStore>(path);
        state.ResumeTiming();
        for (int i = 0; i < kFirstStartKeys; ++i) store->SetString(Key(i), Stamp(i));
        store->Commit();
        state.PauseTiming();
        store.reset();
        state.ResumeTiming();
    }
}

void FirstStart_AutocommitFull(benchmark::State& state) {
    test::TempDir dir;
    const fs::path path = dir / "settings.db";
    for (auto _ : state) {
        state.PauseTiming();
        RemoveDatabase(path);
        auto db = std::make_unique<AutocommitDb>(path);
        state.ResumeTiming();
        for (int i = 0; i < kFirstStartKeys; ++i) db->Write(Key(i), Stamp(i));
        state.PauseTiming();
        db.reset();
        state.ResumeTiming();
    }
}

BENCHMARK(FrameCommit_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameCommit_AutocommitFull)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameCommit_AutocommitFullRollbackJournal)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameCommit_JsonRewrite)->Unit(benchmark::kMicrosecond);
BENCHMARK(PacedFrameCommit_Store)->UseManualTime()->Iterations(kPacedFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(PacedFrameCommit_SynchronousStore)
    ->UseManualTime()
    ->Iterations(kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(PacedFrameCommit_AutocommitFull)
    ->UseManualTime()
    ->Iterations(kPacedFrames)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstStart_Store)->Unit(benchmark::kMicrosecond);
BENCHMARK(FirstStart_AutocommitFull)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace purrlens

BENCHMARK_MAIN();
