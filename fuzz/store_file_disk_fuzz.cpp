// The store file target on real files (on /dev/shm where there is one), through SQLite's own unix
// file system and the store's POSIX calls: slower than store_file, and what a player's disk runs.
#include <cstdint>
#include <fstream>

#include "store_file_harness.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path& Folder() {
    static const purrlens::fuzz::ScratchDir scratch("purrlens-store-fuzz");
    return scratch.path();
}

void Write(const fs::path& path, std::string_view bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    purrlens::fuzz::StartStoreFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens::fuzz;
    const fs::path& folder = Folder();
    for (const auto& entry : fs::directory_iterator(folder)) fs::remove_all(entry.path());
    const fs::path path = folder / "settings.db";
    const auto [main, log] = SplitStoreFileInput(data, size);
    Write(path, main);
    if (log) Write(folder / "settings.db-wal", *log);
    CheckStoreFile(path, purrlens::PosixStoreFiles());
    return 0;
}
