/*
 * Measures heap use by one of two routes chosen at compile time: hooks into a sanitizer's
 * allocator, or replacements for the global operator new and delete. Both routes end in
 * allocated() and released(), which keep a count per thread and process-wide totals of bytes held
 * and their peak. A meter remembers the total at its creation and pulls the shared peak down to
 * it, so creating a second meter restarts the peak of the first.
 */
#include "support/AllocationMeter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

// Sanitizers bring their own operator new; replacing it would blind them.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KESTREL_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
// The feature test needs its own nested #if: a preprocessor without __has_feature cannot parse the
// call, even behind defined() in the same condition.
#define KESTREL_SANITIZER_HOOKS 1
#endif
#endif

namespace {

// Signed, because a counted thread may free a block that was never added, which can take the total
// below zero.
std::atomic<long long> s_held{0};
std::atomic<long long> s_peak{0};
// Plain values, no constructors: the allocator reaches them from any thread at any time.
thread_local std::uint64_t t_allocations = 0;
thread_local bool t_counted = true;

// The thread's own count rises before the check, so a thread left out of the meters still has its
// allocations counted.
void allocated(std::size_t size) {
    ++t_allocations;
    if (!t_counted)
        return;
    const auto bytes = static_cast<long long>(size);
    // fetch_add returns the old total, so the size is added again: 100 held plus a block of 40
    // gives 140.
    const long long now = s_held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = s_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads peak. If this thread has 140 and another has just stored 150, the
    // condition turns false and the higher value stays.
    while (now > peak && !s_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void released(std::size_t size) {
    if (t_counted)
        s_held.fetch_sub(static_cast<long long>(size), std::memory_order_relaxed);
}

} // namespace

#ifdef KESTREL_SANITIZER_HOOKS

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void onMalloc(const volatile void*, std::size_t size) {
    allocated(size);
}

// Runs before the chunk is given back, so its size is still known.
void onFree(const volatile void* p) {
    released(__sanitizer_get_allocated_size(p));
}

// Allocations made before this initialiser runs are not seen. If installing fails, counting is
// reported as unavailable.
const bool s_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

} // namespace

bool test_support::allocationCountingAvailable() {
    return s_hooked;
}

#else

namespace {

// Adds the usable size rather than the requested one, because release() can ask for the same
// figure again and so subtract exactly what was added.
void* counted(void* p) {
    if (p)
        allocated(malloc_usable_size(p));
    return p;
}

// At least one byte is requested, as malloc(0) may return null and would look like a failure.
void* tryAllocate(std::size_t size) noexcept {
    return counted(std::malloc(std::max<std::size_t>(size, 1)));
}

// aligned_alloc is given a multiple of the alignment: 20 bytes at 16 become (20 + 15) / 16 * 16 =
// 32.
void* tryAllocate(std::size_t size, std::align_val_t align) noexcept {
    const auto a = static_cast<std::size_t>(align);
    return counted(std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a));
}

// The pack is empty or holds one alignment, so this serves all throwing forms; the nothrow forms
// call tryAllocate directly and return null.
template <typename... Alignment> void* allocate(std::size_t size, Alignment... align) {
    if (void* p = tryAllocate(size, align...))
        return p;
    throw std::bad_alloc();
}

void release(void* p) noexcept {
    if (!p)
        return;
    // The size has to be read before free, after which the block may no longer be examined.
    released(malloc_usable_size(p));
    std::free(p);
}

} // namespace

bool test_support::allocationCountingAvailable() {
    return true;
}

void* operator new(std::size_t size) {
    return allocate(size);
}
void* operator new[](std::size_t size) {
    return allocate(size);
}
void* operator new(std::size_t size, std::align_val_t align) {
    return allocate(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align) {
    return allocate(size, align);
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return tryAllocate(size);
}
void* operator new[](std::size_t size, const std::nothrow_t&) noexcept {
    return tryAllocate(size);
}
void* operator new(std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return tryAllocate(size, align);
}
void* operator new[](std::size_t size, std::align_val_t align, const std::nothrow_t&) noexcept {
    return tryAllocate(size, align);
}

// Every block came from malloc or aligned_alloc, so free takes each whatever form deletes it.
void operator delete(void* p) noexcept {
    release(p);
}
void operator delete[](void* p) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept {
    release(p);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept {
    release(p);
}

#endif

std::uint64_t test_support::allocationsOnThisThread() {
    return allocationCountingAvailable() ? t_allocations : 0;
}

void test_support::setThisThreadCounted(bool counted) {
    t_counted = counted;
}

test_support::AllocationMeter::AllocationMeter() : m_start(s_held.load()) {
    s_peak.store(m_start);
}

// With a start of 1000 and a peak of 1500 this gives 500. A later meter may have lowered the peak
// below this start; the result is then 0 instead of a wrapped unsigned number.
std::size_t test_support::AllocationMeter::peak() const {
    const long long peak = s_peak.load() - m_start;
    return peak > 0 ? static_cast<std::size_t>(peak) : 0;
}

long long test_support::AllocationMeter::held() const {
    return s_held.load() - m_start;
}
