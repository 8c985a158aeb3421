/*
 * Replaces the global operator new and operator delete with versions built on malloc,
 * aligned_alloc and free, and adds one to a per-thread counter for each request that reaches them.
 * The throwing forms go through two shared helpers, while the nothrow forms count for themselves.
 * Where a sanitizer is detected, no operator is replaced and the query functions report counting
 * as unavailable.
 */
#include "AllocationCounter.h"

#include <cstdlib>
#include <new>

// Sanitizers bring their own operator new; replacing it would blind them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTREL_COUNT_ALLOCATIONS 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// This check is nested because a preprocessor without __has_feature could not parse the call, even
// behind defined() on the same line.
#define KESTREL_COUNT_ALLOCATIONS 0
#endif
#endif
#ifndef KESTREL_COUNT_ALLOCATIONS
#define KESTREL_COUNT_ALLOCATIONS 1
#endif

#if KESTREL_COUNT_ALLOCATIONS

namespace {
// One counter per thread needs no locking, and its constant initial value makes it usable by
// allocations that run before main.
thread_local std::uint64_t t_allocations = 0;

void* allocate(std::size_t size) {
    ++t_allocations;
    // malloc(0) may return null, which would look like a failure here, so an empty request asks
    // for one byte.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void* allocateAligned(std::size_t size, std::align_val_t align) {
    ++t_allocations;
    std::size_t a = static_cast<std::size_t>(align);
    // Rounds the size up to a multiple of the alignment, as aligned_alloc expects: 40 bytes at
    // alignment 32 become 71 / 32 * 32 = 64. Size 0 stays 0 and is replaced by one full alignment
    // unit below.
    std::size_t rounded = (size + a - 1) / a * a;
    if (void* p = std::aligned_alloc(a, rounded ? rounded : a))
        return p;
    throw std::bad_alloc();
}
} // namespace

namespace test_support {
bool allocationCountingAvailable() {
    return true;
}
std::uint64_t allocationsOnThisThread() {
    return t_allocations;
}
} // namespace test_support

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    // Does not use allocate(), whose bad_alloc would end the program when thrown out of a noexcept
    // function. A failed request returns null and is still counted.
    ++t_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    ++t_allocations;
    return std::malloc(size ? size : 1);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocateAligned(size, align);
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
// Memory from aligned_alloc is released with plain free, so the alignment argument is not needed.
void operator delete(void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    std::free(p);
}

#else

namespace test_support {
bool allocationCountingAvailable() {
    return false;
}
std::uint64_t allocationsOnThisThread() {
    return 0;
}
} // namespace test_support

#endif
