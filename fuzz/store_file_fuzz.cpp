// A settings database and its write-ahead log as another program or a damaged disk may leave
// them. The input is the main file, then the bytes "@@LOG@@", then the log. Opening must never
// crash, a change the store reports saved must read back, whatever it set aside, and closing the
// store must give back all that SQLite took.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/log.hpp"
#include "engine/ticks.hpp"
#include "engine/wall_clock.hpp"
#include "fuzz_asset_dir.hpp"
#include "sqlite_plain_malloc.hpp"
#include "store/sqlite_settings_store.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const purrlens::fuzz::ScratchDir scratch("purrlens-store-fuzz");
    static const bool quiet = [] {
        purrlens::Log::SetStderrLevel(purrlens::LogLevel::Error);
        return true;
    }();
    (void)quiet;
    return scratch.path();
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Dates the names of files set aside: one fixed name, and no time zone file read for each input.
const purrlens::WallClock& Clock() {
    static const purrlens::ManualWallClock clock(*purrlens::ToTicks({2026, 3, 1, 10, 0, 0}));
    return clock;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    purrlens::fuzz::UsePlainMallocForSqlite();
    // Its own start-up allocations are made here, before the first input's memory is counted.
    if (sqlite3_initialize() != SQLITE_OK) std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens;
    const fuzz::ClearLogAtEnd clearLog;
    const fuzz::SqliteMemoryCheck sqliteMemory;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    constexpr std::string_view kSeparator = "@@LOG@@";
    const auto split = input.find(kSeparator);
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path path = folder / "settings.db";
    Write(path, input.substr(0, split));
    if (split != std::string_view::npos)
        Write(folder / "settings.db-wal", input.substr(split + kSeparator.size()));

    const SqliteSettingsStore::Options inline_{.mode = SqliteSettingsStore::Mode::NoThreads,
                                               .clock = &Clock()};
    bool saved = false;
    {
        SqliteSettingsStore store(path, inline_);
        (void)store.GetInt("money", 0);
        (void)store.GetString("name_cat0", "");
        store.SetInt("fuzz_probe", 12345);
        store.Flush();
        saved = store.IsPersistent() && store.Saving();
    }
    // A save reported as done must be there.
    if (saved && SqliteSettingsStore(path, inline_).GetInt("fuzz_probe", 0) != 12345) std::abort();
    return 0;
}
