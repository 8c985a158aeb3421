#pragma once
// Reference-counted base of every engine object. Objects start with one reference;
// autorelease() hands that reference to the pool, which drops it at the end of the frame.

#include <atomic>
#include <cstdint>
#include <vector>

namespace engine {

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    void retain();
    void release();
    Object* autorelease();
    unsigned int retainCount() const { return m_refCount.load(); }
    // Unique per object for its lifetime; used to keep insertion order stable.
    std::uint64_t objectId() const { return m_id; }

private:
    // Atomic: the HTTP client and the resource update retain objects on their own threads.
    std::atomic<unsigned int> m_refCount{1};
    std::uint64_t m_id;
};

// The autorelease pool: a list of pending releases, drained once per frame.
class PoolManager {
public:
    static void addObject(Object* object);
    static void drain();
    static std::size_t pendingCount();
};

// Creates T, calls init() and autoreleases it; null when init() fails.
template <class T, class... Args> T* createAutoreleased(Args&&... args) {
    T* object = new T();
    if (!object->init(static_cast<Args&&>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

// Owning handle that keeps one reference to an engine object.
template <class T> class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : m_ptr(p) {
        if (m_ptr)
            m_ptr->retain();
    }
    RefPtr(const RefPtr& o) : RefPtr(o.m_ptr) {}
    RefPtr(RefPtr&& o) noexcept : m_ptr(o.m_ptr) { o.m_ptr = nullptr; }
    ~RefPtr() { reset(); }
    RefPtr& operator=(const RefPtr& o) {
        RefPtr tmp(o);
        std::swap(m_ptr, tmp.m_ptr);
        return *this;
    }
    RefPtr& operator=(RefPtr&& o) noexcept {
        std::swap(m_ptr, o.m_ptr);
        return *this;
    }
    void reset(T* p = nullptr) {
        if (p)
            p->retain();
        T* old = m_ptr;
        m_ptr = p;
        if (old)
            old->release();
    }
    T* get() const { return m_ptr; }
    T* operator->() const { return m_ptr; }
    T& operator*() const { return *m_ptr; }
    explicit operator bool() const { return m_ptr != nullptr; }

private:
    T* m_ptr = nullptr;
};

} // namespace engine
