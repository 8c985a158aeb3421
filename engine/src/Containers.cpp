/*
 * Reference-counted value objects, an array and a dictionary built on the engine's retain/release
 * scheme. The create functions return autoreleased objects, so a caller that wants to keep one
 * must retain it. Containers retain what they are given and release it on removal, while lookups
 * return borrowed pointers. A release may destroy an object and run its destructor, so removals
 * first bring the container into its final state and release afterwards.
 */
#include "engine/Containers.h"

#include "engine/Log.h"

#include <algorithm>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <strings.h>

namespace engine {

String* String::create(const std::string& s) {
    auto* o = new String(s);
    o->autorelease();
    return o;
}

String* String::createWithFormat(const char* format, ...) {
    va_list args;
    va_start(args, format);
    // formatText consumes the argument list, so it has to run between va_start and va_end.
    std::string text = formatText(format, args);
    va_end(args);
    return create(text);
}

// Texts come from files and the server: out-of-range numbers clamp instead of overflowing.
int String::intValue() const {
    // Text without a leading number gives 0, and trailing text is ignored: "12abc" is 12, while
    // "99999999999" becomes 2147483647.
    long long v = std::strtoll(m_string.c_str(), nullptr, 10);
    return static_cast<int>(std::clamp<long long>(v, INT_MIN, INT_MAX));
}
unsigned int String::uintValue() const {
    unsigned long long v = std::strtoull(m_string.c_str(), nullptr, 10);
    return static_cast<unsigned int>(std::min<unsigned long long>(v, UINT_MAX));
}
float String::floatValue() const {
    double v = doubleValue();
    if (std::isnan(v))
        return 0;
    // The clamp is done in double because converting a value beyond the float range is undefined:
    // "1e300" yields FLT_MAX.
    return static_cast<float>(std::clamp(v, -static_cast<double>(FLT_MAX), static_cast<double>(FLT_MAX)));
}
double String::doubleValue() const {
    double v = std::strtod(m_string.c_str(), nullptr);
    return std::isnan(v) ? 0 : v;
}

bool String::boolValue() const {
    const char* s = m_string.c_str();
    if (strcasecmp(s, "true") == 0 || strcasecmp(s, "yes") == 0)
        return true;
    // Other text counts as a number: "1" and "0.5" are true, while "0", "no" and the empty string
    // read as 0 and are false.
    return std::atof(s) != 0;
}

Integer* Integer::create(int v) {
    auto* o = new Integer(v);
    o->autorelease();
    return o;
}
Float* Float::create(float v) {
    auto* o = new Float(v);
    o->autorelease();
    return o;
}
Double* Double::create(double v) {
    auto* o = new Double(v);
    o->autorelease();
    return o;
}
Bool* Bool::create(bool v) {
    auto* o = new Bool(v);
    o->autorelease();
    return o;
}
Data* Data::create(std::vector<unsigned char> bytes) {
    auto* o = new Data(std::move(bytes));
    o->autorelease();
    return o;
}

// ---- Array ----

Array::~Array() {
    removeAllObjects();
}

Array* Array::create() {
    auto* a = new Array();
    a->autorelease();
    return a;
}

Array* Array::createWithCapacity(unsigned int capacity) {
    Array* a = create();
    // Only reserves memory; the array still starts with no items.
    a->m_items.reserve(capacity);
    return a;
}

Object* Array::objectAtIndex(unsigned int index) const {
    if (index >= m_items.size()) {
        log("engine: Array::objectAtIndex(%u) out of range (count %zu); hint: check count() first", index,
            m_items.size());
        return nullptr;
    }
    return m_items[index];
}

bool Array::containsObject(const Object* o) const {
    return indexOfObject(o) != UINT32_MAX;
}

// Compares pointers, not contents: two String objects with equal text are different entries.
// UINT32_MAX means not found, and for duplicates the first position is returned.
unsigned int Array::indexOfObject(const Object* o) const {
    auto it = std::find(m_items.begin(), m_items.end(), o);
    return it == m_items.end() ? UINT32_MAX : static_cast<unsigned int>(it - m_items.begin());
}

void Array::addObject(Object* o) {
    if (!o) {
        log("engine: Array::addObject(null) ignored");
        return;
    }
    o->retain();
    m_items.push_back(o);
}

void Array::insertObject(Object* o, unsigned int index) {
    if (!o) {
        log("engine: Array::insertObject(null) ignored");
        return;
    }
    o->retain();
    // An index past the end appends: index 9 in an array of 3 inserts at 3.
    m_items.insert(m_items.begin() + std::min<std::size_t>(index, m_items.size()), o);
}

// Removes only the first occurrence. An object added twice stays in the array with its second
// reference.
void Array::removeObject(Object* o) {
    unsigned int i = indexOfObject(o);
    if (i != UINT32_MAX)
        removeObjectAtIndex(i);
}

void Array::removeObjectAtIndex(unsigned int index) {
    if (index >= m_items.size())
        return;
    Object* o = m_items[index];
    // The slot goes before the release, so a destructor that looks at this array does not find the
    // dying object.
    m_items.erase(m_items.begin() + index);
    o->release();
}

void Array::removeLastObject() {
    if (!m_items.empty())
        removeObjectAtIndex(static_cast<unsigned int>(m_items.size() - 1));
}

void Array::removeAllObjects() {
    std::vector<Object*> items;
    // The swap empties the array first. Destructors run by the loop may then add to or remove from
    // m_items without disturbing the iteration.
    items.swap(m_items);
    for (Object* o : items)
        o->release();
}

void Array::exchangeObjectAtIndex(unsigned int a, unsigned int b) {
    if (a < m_items.size() && b < m_items.size())
        std::swap(m_items[a], m_items[b]);
}

// ---- Dictionary ----

Dictionary::~Dictionary() {
    removeAllObjects();
}

Dictionary* Dictionary::create() {
    auto* d = new Dictionary();
    d->autorelease();
    return d;
}

// String and integer keys live in separate maps, so "1" and 1 are different entries. The result is
// borrowed, and null means the key is absent.
Object* Dictionary::objectForKey(const std::string& key) const {
    auto it = m_strings.find(key);
    return it == m_strings.end() ? nullptr : it->second;
}

Object* Dictionary::objectForKey(int key) const {
    auto it = m_ints.find(key);
    return it == m_ints.end() ? nullptr : it->second;
}

const String* Dictionary::asString(Object* o) const {
    // One shared empty String, never released, stands in for a missing key or a value of another
    // type, so valueForKey() results can be read without a null check.
    static String* empty = new String();
    auto* s = dynamic_cast<String*>(o);
    return s ? s : empty;
}

const String* Dictionary::valueForKey(const std::string& key) const {
    return asString(objectForKey(key));
}
const String* Dictionary::valueForKey(int key) const {
    return asString(objectForKey(key));
}

void Dictionary::setObject(Object* o, const std::string& key) {
    // Null does not remove the key: an existing entry stays as it was.
    if (!o) {
        log("engine: Dictionary::setObject(null, \"%s\") ignored", key.c_str());
        return;
    }
    // Retained before the old value is released, so storing the object already held under this key
    // does not destroy it.
    o->retain();
    auto [it, inserted] = m_strings.emplace(key, o);
    // emplace leaves an existing entry untouched, so the value is exchanged here. The old object
    // goes last, once the map already holds the new one.
    if (!inserted) {
        Object* old = it->second;
        it->second = o;
        old->release();
    }
}

void Dictionary::setObject(Object* o, int key) {
    if (!o) {
        log("engine: Dictionary::setObject(null, %d) ignored", key);
        return;
    }
    o->retain();
    auto [it, inserted] = m_ints.emplace(key, o);
    if (!inserted) {
        Object* old = it->second;
        it->second = o;
        old->release();
    }
}

void Dictionary::removeObjectForKey(const std::string& key) {
    auto it = m_strings.find(key);
    if (it == m_strings.end())
        return;
    // The pointer is saved because erasing invalidates the iterator.
    Object* o = it->second;
    m_strings.erase(it);
    o->release();
}

void Dictionary::removeObjectForKey(int key) {
    auto it = m_ints.find(key);
    if (it == m_ints.end())
        return;
    Object* o = it->second;
    m_ints.erase(it);
    o->release();
}

void Dictionary::removeAllObjects() {
    auto strings = std::move(m_strings);
    auto ints = std::move(m_ints);
    // A moved-from map is only guaranteed to be in some valid state, so it is cleared explicitly
    // before the releases can call back into it.
    m_strings.clear();
    m_ints.clear();
    for (auto& [k, o] : strings)
        o->release();
    for (auto& [k, o] : ints)
        o->release();
}

// Builds a new array of key objects, integer keys first. Later changes to the dictionary do not
// affect it.
Array* Dictionary::allKeys() const {
    Array* keys = Array::createWithCapacity(count());
    // The array adds its own reference to each autoreleased key.
    for (const auto& [k, o] : m_ints)
        keys->addObject(Integer::create(k));
    for (const auto& [k, o] : m_strings)
        keys->addObject(String::create(k));
    return keys;
}

} // namespace engine
