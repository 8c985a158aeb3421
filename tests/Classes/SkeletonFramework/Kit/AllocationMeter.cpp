/*
 * Keeps the bytes now held and their high mark in two atomics, fed by sanitizer hooks or by
 * replaced operator new and delete. Making a meter takes the current total as its base and pulls
 * the shared high mark down to it. peak() then gives the rise of that mark above the base.
 */
#include "Classes/SkeletonFramework/Kit/AllocationMeter.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <malloc.h>
#include <new>

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define KIT_TEST_SANITIZER_HOOKS 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define KIT_TEST_SANITIZER_HOOKS 1
#endif
#endif

namespace {

std::atomic<long long> s_held{0};
std::atomic<long long> s_peak{0};

void allocated(long long bytes) {
    // fetch_add returns the total before the addition, so the bytes are added again to get the new
    // one.
    const long long now = s_held.fetch_add(bytes, std::memory_order_relaxed) + bytes;
    long long peak = s_peak.load(std::memory_order_relaxed);
    // A failed exchange reloads `peak`. With now at 300 and another thread having stored 350, the
    // loop ends and the higher mark stays.
    while (now > peak && !s_peak.compare_exchange_weak(peak, now, std::memory_order_relaxed)) {
    }
}

void released(long long bytes) {
    s_held.fetch_sub(bytes, std::memory_order_relaxed);
}

} // namespace

#ifdef KIT_TEST_SANITIZER_HOOKS

extern "C" {
int __sanitizer_install_malloc_and_free_hooks(void (*mallocHook)(const volatile void*, std::size_t),
                                              void (*freeHook)(const volatile void*));
std::size_t __sanitizer_get_allocated_size(const volatile void* p);
}

namespace {

void onMalloc(const volatile void*, std::size_t size) {
    allocated(static_cast<long long>(size));
}

// Runs before the chunk is given back, so its size is still known.
void onFree(const volatile void* p) {
    released(static_cast<long long>(__sanitizer_get_allocated_size(p)));
}

// Installed during static initialisation. Blocks made earlier were not added but are subtracted
// when freed, so the total is signed and may fall below zero.
const bool s_hooked = __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;

} // namespace

bool kit_test::AllocationMeter::available() {
    return s_hooked;
}

#else

namespace {

void* counted(void* p) {
    if (!p)
        throw std::bad_alloc();
    // The usable size is counted, not the requested one, because it can be read again from the
    // pointer alone when the block is freed.
    allocated(static_cast<long long>(malloc_usable_size(p)));
    return p;
}

void uncounted(void* p) {
    if (!p)
        return;
    // The size has to be read before free, after which the pointer may not be used.
    released(static_cast<long long>(malloc_usable_size(p)));
    std::free(p);
}

} // namespace

// The array, nothrow and sized forms reach these through their standard default definitions.
void* operator new(std::size_t size) {
    // malloc(0) may return null, which counted() would take for a failed allocation.
    return counted(std::malloc(size ? size : 1));
}

void* operator new(std::size_t size, std::align_val_t align) {
    const auto a = static_cast<std::size_t>(align);
    // Rounds up to a multiple of the alignment, as aligned_alloc expects: 20 bytes at alignment 16
    // become (20 + 15) / 16 * 16 = 32, and 0 bytes become 16.
    return counted(std::aligned_alloc(a, (std::max<std::size_t>(size, 1) + a - 1) / a * a));
}

void operator delete(void* p) noexcept {
    uncounted(p);
}

void operator delete(void* p, std::size_t) noexcept {
    uncounted(p);
}

void operator delete(void* p, std::align_val_t) noexcept {
    uncounted(p);
}

void operator delete(void* p, std::size_t, std::align_val_t) noexcept {
    uncounted(p);
}

bool kit_test::AllocationMeter::available() {
    return true;
}

#endif

kit_test::AllocationMeter::AllocationMeter() : m_start(s_held.load()) {
    s_peak.store(m_start);
}

std::size_t kit_test::AllocationMeter::peak() const {
    const long long peak = s_peak.load() - m_start;
    return peak > 0 ? static_cast<std::size_t>(peak) : 0;
}
