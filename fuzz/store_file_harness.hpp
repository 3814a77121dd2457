#pragma once

// A settings database and its write-ahead log as another program or a damaged disk may leave
// them. The input is the main file, then the bytes "@@LOG@@", then the log. Opening must never
// crash, a change the store reports saved must read back through a fresh store, as at the next
// start, whatever it set aside, and closing the store must give back all that SQLite took.
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string_view>

#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "fuzz_asset_dir.hpp"
#include "sqlite_plain_malloc.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens::fuzz {

inline void StartStoreFuzzing() {
    // One thread uses SQLite (the store writes inline): its mutexes would only be locked and freed.
    if (sqlite3_config(SQLITE_CONFIG_SINGLETHREAD) != SQLITE_OK) std::abort();
    UsePlainMallocForSqlite();
    // Its own start-up allocations are made here, before the first input's memory is counted.
    if (sqlite3_initialize() != SQLITE_OK) std::abort();
    Log::SetStderrLevel(LogLevel::Error);
}

struct StoreFileInput {
    std::string_view main;
    std::optional<std::string_view> log;
};

inline StoreFileInput SplitStoreFileInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "@@LOG@@";
    const auto split = input.find(kSeparator);
    if (split == std::string_view::npos) return {input, std::nullopt};
    return {input.substr(0, split), input.substr(split + kSeparator.size())};
}

// Opens the store `files` hold at `path`, reads and changes it, and checks what it says it saved.
inline void CheckStoreFile(const std::filesystem::path& path, const StoreFiles& files) {
    // Dates the names of files set aside: one fixed name, and no time zone file read for each input.
    static const ManualWallClock clock(*ToTicks({2026, 3, 1, 10, 0, 0}));
    const ClearLogAtEnd clearLog;
    const SqliteMemoryCheck sqliteMemory;
    const SqliteSettingsStore::Options inline_{
        .mode = SqliteSettingsStore::Mode::NoThreads, .clock = &clock, .files = &files};
    bool saved = false;
    {
        SqliteSettingsStore store(path, inline_);
        (void)store.GetInt("money", 0);
        (void)store.GetString("name_cat0", "");
        store.SetInt("fuzz_probe", 12345);
        store.Flush();
        saved = store.IsPersistent() && store.Saving();
    }
    if (saved && SqliteSettingsStore(path, inline_).GetInt("fuzz_probe", 0) != 12345) std::abort();
}

}  // namespace purrlens::fuzz
