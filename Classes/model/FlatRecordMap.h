#pragma once
// An ordered map over one sorted vector, for the model's big indexes: one block for all entries instead
// of one per entry, and iteration in ascending key order as std::map gives it. Inserting and erasing move
// the entries behind, so an iterator or a reference to an entry lasts only until the map next changes;
// what the entries point at stays put. Keys must not be changed through an iterator.

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <tuple>
#include <utility>
#include <vector>

template <class Key, class Mapped> class FlatRecordMap {
public:
    using key_type = Key;
    using mapped_type = Mapped;
    using value_type = std::pair<Key, Mapped>;
    using Entries = std::vector<value_type>;
    using iterator = typename Entries::iterator;
    using const_iterator = typename Entries::const_iterator;

    FlatRecordMap() = default;

    // Takes entries in any order; of entries with one key the first is kept, as inserting them one by
    // one with try_emplace would. The others go to `duplicates` when given, else they are dropped.
    static FlatRecordMap fromEntries(Entries entries, Entries* duplicates = nullptr) {
        const auto byKey = [](const value_type& a, const value_type& b) { return a.first < b.first; };
        if (!std::is_sorted(entries.begin(), entries.end(), byKey))
            std::stable_sort(entries.begin(), entries.end(), byKey);
        auto kept = entries.begin();
        for (auto it = entries.begin(); it != entries.end(); ++it) {
            if (kept != entries.begin() && std::prev(kept)->first == it->first) {
                if (duplicates != nullptr)
                    duplicates->push_back(std::move(*it));
                continue;
            }
            if (kept != it)
                *kept = std::move(*it);
            ++kept;
        }
        entries.erase(kept, entries.end());
        FlatRecordMap map;
        map.m_entries = std::move(entries);
        return map;
    }

    iterator begin() { return m_entries.begin(); }
    iterator end() { return m_entries.end(); }
    const_iterator begin() const { return m_entries.begin(); }
    const_iterator end() const { return m_entries.end(); }
    std::size_t size() const { return m_entries.size(); }
    bool empty() const { return m_entries.empty(); }
    void clear() { m_entries.clear(); }

    iterator find(const Key& key) { return m_entries.begin() + (std::as_const(*this).find(key) - m_entries.cbegin()); }
    const_iterator find(const Key& key) const {
        auto it = lowerBound(key);
        return it != m_entries.end() && it->first == key ? it : m_entries.end();
    }
    bool contains(const Key& key) const { return find(key) != end(); }
    std::size_t count(const Key& key) const { return contains(key) ? 1 : 0; }

    // The entry under key, made with args when there is none; second tells whether it was made.
    template <class... Args> std::pair<iterator, bool> try_emplace(const Key& key, Args&&... args) {
        // Keys arriving in ascending order append without a search.
        if (m_entries.empty() || m_entries.back().first < key) {
            m_entries.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                                   std::forward_as_tuple(std::forward<Args>(args)...));
            return {std::prev(m_entries.end()), true};
        }
        const auto at = m_entries.begin() + (lowerBound(key) - m_entries.cbegin());
        if (at->first == key)
            return {at, false};
        auto made = m_entries.emplace(at, std::piecewise_construct, std::forward_as_tuple(key),
                                      std::forward_as_tuple(std::forward<Args>(args)...));
        return {made, true};
    }
    template <class Value> std::pair<iterator, bool> emplace(const Key& key, Value&& value) {
        return try_emplace(key, std::forward<Value>(value));
    }
    Mapped& operator[](const Key& key) { return try_emplace(key).first->second; }

    iterator erase(const_iterator at) { return m_entries.erase(at); }
    std::size_t erase(const Key& key) {
        const auto at = find(key);
        if (at == m_entries.cend())
            return 0;
        m_entries.erase(at);
        return 1;
    }

private:
    const_iterator lowerBound(const Key& key) const {
        return std::lower_bound(m_entries.cbegin(), m_entries.cend(), key,
                                [](const value_type& entry, const Key& k) { return entry.first < k; });
    }

    Entries m_entries;
};
