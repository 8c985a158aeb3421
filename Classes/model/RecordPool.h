#pragma once
// Equal-sized blocks for the records a bag holds by the thousand (items, cards): taken from and given back
// to a free list, so loading and dropping a long bag costs one allocation per slab of blocks instead of one
// per record. Blocks go back to the list, never to the system, so the pool keeps the most it ever held.
// Sanitizer builds hand every block to the global allocator instead, so their checks see each record.
// Safe from any thread.

#include <cstddef>
#include <memory>
#include <mutex>
#include <vector>

class RecordPool {
public:
    explicit RecordPool(std::size_t blockSize);
    RecordPool(const RecordPool&) = delete;
    RecordPool& operator=(const RecordPool&) = delete;

    // A block of size bytes: from the list when size is the pool's, else from the global allocator. Throws
    // std::bad_alloc as operator new does.
    void* take(std::size_t size);
    // A block that take(size) gave out, with the same size.
    void give(void* block, std::size_t size) noexcept;
    // False in sanitizer builds, where every block is the global allocator's.
    static bool pools();

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    void addSlab();

    std::mutex m_lock;
    std::size_t m_blockSize;
    FreeBlock* m_free = nullptr;
    std::vector<std::unique_ptr<std::byte[]>> m_slabs;
};
