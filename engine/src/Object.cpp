#include "engine/Object.h"

#include "engine/Log.h"

#include <atomic>

namespace engine {

namespace {
std::atomic<std::uint64_t> g_nextId{1};
// Main-thread only: the pool is drained by the director at the end of every frame.
std::vector<Object*>& pool() {
    static std::vector<Object*> objects;
    return objects;
}
} // namespace

Object::Object() : m_id(g_nextId++) {}

Object::~Object() = default;

void Object::retain() {
    if (m_refCount.load() == 0) {
        log("engine: retain of a released object; hint: keep a reference while you use it");
        return;
    }
    m_refCount.fetch_add(1);
}

void Object::release() {
    if (m_refCount.load() == 0) {
        log("engine: release of a released object; hint: a release without a matching retain");
        return;
    }
    if (m_refCount.fetch_sub(1) == 1)
        delete this;
}

Object* Object::autorelease() {
    PoolManager::addObject(this);
    return this;
}

void PoolManager::addObject(Object* object) {
    pool().push_back(object);
}

void PoolManager::drain() {
    // Releasing may free objects whose destructors autorelease more; keep going until empty.
    while (!pool().empty()) {
        std::vector<Object*> batch;
        batch.swap(pool());
        for (Object* o : batch)
            o->release();
    }
}

std::size_t PoolManager::pendingCount() {
    return pool().size();
}

} // namespace engine
