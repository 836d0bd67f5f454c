/*
 * Replaces the global operator new and delete with versions built on malloc and free that count
 * each allocation made through them. The array forms forward to the single-object forms, so
 * nothing is counted twice. Freeing does not lower the count, so a test compares two readings.
 */
#include "support/allocation_counter.h"

#include <atomic>
#include <cstdlib>
#include <new>

// The replacement pairs are matched (malloc/free); g++ cannot see that through operator new.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

namespace {
std::atomic<long> gAllocations{0};
}

namespace rh::test {
long allocationCount() { return gAllocations.load(); }
}  // namespace rh::test

void* operator new(std::size_t size) {
    ++gAllocations;
    // malloc(0) may return null, which would look like a failure, so a zero size asks for one
    // byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) { return ::operator new(size); }
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    ++gAllocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t& t) noexcept { return ::operator new(size, t); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
