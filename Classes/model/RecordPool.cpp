#include "model/RecordPool.h"

#include <algorithm>
#include <new>

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer) || __has_feature(memory_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

// A slab of this many blocks: a bag of a thousand records takes a few dozen allocations, and a slab
// holds little more than a screenful of records spare.
constexpr std::size_t kBlocksPerSlab = 64;

std::size_t roundedBlockSize(std::size_t size) {
    constexpr std::size_t kAlign = alignof(std::max_align_t);
    return (std::max(size, std::size_t{1}) + kAlign - 1) / kAlign * kAlign;
}

} // namespace

bool RecordPool::pools() {
    return kPooled;
}

RecordPool::RecordPool(std::size_t blockSize) : m_blockSize(roundedBlockSize(blockSize)) {}

void* RecordPool::take(std::size_t size) {
    if (!kPooled || roundedBlockSize(size) != m_blockSize)
        return ::operator new(size);
    std::lock_guard<std::mutex> guard(m_lock);
    if (m_free == nullptr)
        addSlab();
    FreeBlock* block = m_free;
    m_free = block->next;
    return block;
}

void RecordPool::give(void* block, std::size_t size) noexcept {
    if (block == nullptr)
        return;
    if (!kPooled || roundedBlockSize(size) != m_blockSize)
        return ::operator delete(block);
    std::lock_guard<std::mutex> guard(m_lock);
    auto* freed = static_cast<FreeBlock*>(block);
    freed->next = m_free;
    m_free = freed;
}

void RecordPool::addSlab() {
    // Held before any block is handed out, so a failed allocation leaves the list as it was.
    std::byte* slab =
        m_slabs.emplace_back(std::make_unique_for_overwrite<std::byte[]>(m_blockSize * kBlocksPerSlab)).get();
    // Threaded back to front, so blocks are handed out in address order.
    for (std::size_t i = kBlocksPerSlab; i-- > 0;) {
        auto* block = reinterpret_cast<FreeBlock*>(slab + i * m_blockSize);
        block->next = m_free;
        m_free = block;
    }
}
