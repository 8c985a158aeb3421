#pragma once
// Lookups over the model's ordered maps, whether a map owns its records (std::unique_ptr) or points into
// another one. Every lookup returns null for a key or position the map does not hold.

#include <cstdint>
#include <iterator>
#include <memory>

namespace record_maps {

template <class T> T* rawPointer(const std::unique_ptr<T>& record) {
    return record.get();
}

template <class T> T* rawPointer(T* record) {
    return record;
}

template <class Map> using RecordPointer = decltype(rawPointer(std::declval<typename Map::mapped_type&>()));

template <class Map> RecordPointer<Map> find(const Map& map, typename Map::key_type key) {
    auto it = map.find(key);
    if (it == map.end())
        return nullptr;
    return rawPointer(it->second);
}

// The n-th record (from 0) in ascending key order.
template <class Map> RecordPointer<Map> nth(const Map& map, int n) {
    if (n < 0 || static_cast<std::size_t>(n) >= map.size())
        return nullptr;
    return rawPointer(std::next(map.begin(), n)->second);
}

// Removes the record under key; an owning map frees it. False when the key is not held.
template <class Map> bool erase(Map& map, typename Map::key_type key) {
    return map.erase(key) > 0;
}

} // namespace record_maps
