#pragma once

// SQLite's allocations in a fuzz process, taken from the C library's own allocator instead of the
// sanitizer's. The system SQLite is built without its small-allocation cache, so parsing one
// statement is dozens of mallocs, and through the sanitizer's allocator they were a third of an
// input's time. SQLite is not instrumented, so the sanitizer checks none of its own accesses
// either way; what this loses is the leak check on SQLite's memory, which SqliteMemoryCheck gives
// back: everything SQLite holds must be returned once the store's connections are closed.
#include <sqlite3.h>

#include <cstddef>
#include <cstdlib>

// The C library's allocator under its own names, which the sanitizer leaves alone.
extern "C" void* __libc_malloc(std::size_t);          // NOLINT(bugprone-reserved-identifier)
extern "C" void* __libc_realloc(void*, std::size_t);  // NOLINT(bugprone-reserved-identifier)
extern "C" void __libc_free(void*);                   // NOLINT(bugprone-reserved-identifier)

namespace purrlens::fuzz {

namespace plain_malloc {

// Harness code, not code under test: no coverage for the fuzzer to steer by.
#define PURRLENS_NO_COVERAGE __attribute__((no_sanitize("coverage")))

// Each block starts with its size, for xSize; 16 bytes keep the block's alignment.
constexpr std::size_t kHeader = 16;

PURRLENS_NO_COVERAGE inline void* Sized(void* block, int size) {
    if (!block) return nullptr;
    *static_cast<std::size_t*>(block) = static_cast<std::size_t>(size);
    return static_cast<char*>(block) + kHeader;
}
PURRLENS_NO_COVERAGE inline void* Block(void* p) {
    return static_cast<char*>(p) - kHeader;
}
PURRLENS_NO_COVERAGE inline void* Malloc(int size) {
    return Sized(__libc_malloc(static_cast<std::size_t>(size) + kHeader), size);
}
PURRLENS_NO_COVERAGE inline void Free(void* p) {
    if (p) __libc_free(Block(p));
}
PURRLENS_NO_COVERAGE inline void* Realloc(void* p, int size) {
    return Sized(__libc_realloc(Block(p), static_cast<std::size_t>(size) + kHeader), size);
}
PURRLENS_NO_COVERAGE inline int Size(void* p) {
    return p ? static_cast<int>(*static_cast<std::size_t*>(Block(p))) : 0;
}
PURRLENS_NO_COVERAGE inline int Roundup(int size) {
    return (size + 7) & ~7;
}
PURRLENS_NO_COVERAGE inline int Init(void*) {
    return SQLITE_OK;
}
PURRLENS_NO_COVERAGE inline void Shutdown(void*) {}

#undef PURRLENS_NO_COVERAGE

}  // namespace plain_malloc

// Call before SQLite is first used.
inline void UsePlainMallocForSqlite() {
    static const sqlite3_mem_methods methods{
        plain_malloc::Malloc,  plain_malloc::Free, plain_malloc::Realloc,  plain_malloc::Size,
        plain_malloc::Roundup, plain_malloc::Init, plain_malloc::Shutdown, nullptr};
    if (sqlite3_config(SQLITE_CONFIG_MALLOC, &methods) != SQLITE_OK) std::abort();
}

// Aborts when an input leaves SQLite holding more memory than before it: a connection or statement
// the store forgot to close.
struct SqliteMemoryCheck final {
    const sqlite3_int64 before = sqlite3_memory_used();
    ~SqliteMemoryCheck() {
        if (sqlite3_memory_used() > before) std::abort();
    }
};

}  // namespace purrlens::fuzz
