// The store file target on files in memory (memory_store_files.hpp): the same store code as on a
// disk, without the system calls that were half of an input's time. store_file_disk runs the
// same inputs on real files.
#include <cstdint>

#include "memory_store_files.hpp"
#include "store_file_harness.hpp"

namespace {

purrlens::fuzz::MemoryStoreFiles& Files() {
    static purrlens::fuzz::MemoryStoreFiles files("purrlens-fuzz-memory");
    return files;
}

// Empty when an input ends, so no file counts as memory the input kept.
struct ClearFilesAtEnd final {
    ~ClearFilesAtEnd() { Files().Clear(); }
};

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    purrlens::fuzz::StartStoreFuzzing();
    (void)Files();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens::fuzz;
    const ClearFilesAtEnd clear;
    const std::filesystem::path path = "/purrlens-fuzz/settings.db";
    const auto [main, log] = SplitStoreFileInput(data, size);
    Files().Write(path, main);
    if (log) Files().Write(path.string() + "-wal", *log);
    CheckStoreFile(path, Files());
    return 0;
}
