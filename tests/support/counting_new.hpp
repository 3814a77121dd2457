#pragma once
// Counts the calling thread's heap allocations through operator new, so a test or benchmark can
// say how many a piece of work makes. It replaces the global operator new and delete: include it
// in exactly one file of a program.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace purrlens::test {

inline thread_local std::size_t allocationCount = 0;

// Allocations made by this thread while `work` runs.
template <typename Work>
std::size_t AllocationsDuring(Work&& work) {
    const std::size_t before = allocationCount;
    work();
    return allocationCount - before;
}

}  // namespace purrlens::test

void* operator new(std::size_t size) {
    ++purrlens::test::allocationCount;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    return ::operator new(size);
}
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete[](void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    std::free(p);
}
// The nothrow forms too (std::stable_sort's buffer uses them), so every form pairs with these deletes.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++purrlens::test::allocationCount;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept {
    return ::operator new(size, tag);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
