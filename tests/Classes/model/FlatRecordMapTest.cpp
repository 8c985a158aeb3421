/*
 * Exercises a map of move-only values that keeps its entries in key order and one entry per key.
 * The tests fill it in bulk or key by key, then flatten it to copyable pairs so that a whole state
 * compares in one line.
 */
#include "model/FlatRecordMap.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using Map = FlatRecordMap<int, std::unique_ptr<std::string>>;

std::vector<std::pair<int, std::string>> contents(const Map& map) {
    std::vector<std::pair<int, std::string>> out;
    for (const auto& [key, value] : map)
        out.emplace_back(key, *value);
    return out;
}

// Builds the entries one by one, since an initializer list copies its elements and a unique_ptr
// cannot be copied.
Map::Entries entries(const std::vector<std::pair<int, std::string>>& items) {
    Map::Entries out;
    for (const auto& [key, text] : items)
        out.emplace_back(key, std::make_unique<std::string>(text));
    return out;
}

using Contents = std::vector<std::pair<int, std::string>>;

TEST(FlatRecordMap, EntriesInAnyOrderAreSortedAndTheFirstOfEachKeyIsKept) {
    Map::Entries duplicates;
    const Map map =
        Map::fromEntries(entries({{5, "a"}, {2, "b"}, {5, "c"}, {9, "d"}, {2, "e"}, {5, "f"}}), &duplicates);

    EXPECT_EQ(contents(map), (Contents{{2, "b"}, {5, "a"}, {9, "d"}}));
    // Rejected entries come out in key order and, within a key, in input order: "e" for key 2,
    // then "c" and "f" for key 5.
    ASSERT_EQ(duplicates.size(), 3u);
    EXPECT_EQ(*duplicates[0].second, "e");
    EXPECT_EQ(*duplicates[1].second, "c");
    EXPECT_EQ(*duplicates[2].second, "f");
}

TEST(FlatRecordMap, InsertsAndErasesKeepKeyOrderAndAHeldKeyIsNotReplaced) {
    Map map;
    for (int key : {4, 8, 1, 6})
        EXPECT_TRUE(map.try_emplace(key, std::make_unique<std::string>(std::to_string(key))).second);
    // Key 6 is held, so the returned position leads to the old value "6" and not to "again".
    const auto [at, made] = map.try_emplace(6, std::make_unique<std::string>("again"));
    EXPECT_FALSE(made);
    EXPECT_EQ(*at->second, "6");
    map[3] = std::make_unique<std::string>("3");
    EXPECT_EQ(contents(map), (Contents{{1, "1"}, {3, "3"}, {4, "4"}, {6, "6"}, {8, "8"}}));

    EXPECT_EQ(map.erase(4), 1u);
    EXPECT_EQ(map.erase(5), 0u);
    map.erase(map.find(1));
    EXPECT_EQ(contents(map), (Contents{{3, "3"}, {6, "6"}, {8, "8"}}));
    EXPECT_EQ(map.find(4), map.end());
    EXPECT_TRUE(map.contains(8));
    EXPECT_EQ(map.count(1), 0u);
}

} // namespace
