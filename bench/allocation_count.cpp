// The counting allocator of the benchmark binaries that report heap allocations. Weak, so a
// file with its own replacement wins without a link clash; allocationsAreCounted() then says
// the count means nothing.
#include "allocation_count.h"

#include <cstdlib>
#include <memory>
#include <new>

#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
std::atomic<long> bench::allocations{0};
__attribute__((weak)) void* operator new(std::size_t size) {
    ++bench::allocations;
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
__attribute__((weak)) void* operator new[](std::size_t size) { return ::operator new(size); }
__attribute__((weak)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((weak)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((weak)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

bool bench::allocationsAreCounted() {
    const long before = bench::allocations.load();
    // Through a volatile pointer, so the compiler cannot leave the allocation out.
    int* volatile probe = new int(1);
    delete probe;
    return bench::allocations.load() != before;
}
