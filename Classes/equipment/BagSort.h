#pragma once
// The bag's order of cards and items: star, then step, then level, highest first. A record whose key
// equals others goes before them, so equal keys end in the reverse of the order they came in (the forge
// lists the same way). Nothing here fails.

#include <cstdint>
#include <vector>

struct Card_Details;
struct Item_Details;

namespace bag_sort {

struct Entry {
    std::int64_t key = 0;
    std::int32_t id = 0;
};

// star x 10000 + step x 1000 + level.
std::int64_t keyOf(int star, int step, std::int32_t level);
Entry entryOf(const Item_Details& item);
Entry entryOf(const Card_Details& card);
// Binary insertion into descending key order; an equal key goes in front of the equal ones.
void sort(std::vector<Entry>& entries);
std::vector<std::int32_t> ids(const std::vector<Entry>& entries);

// The model's equipment (types 0 and 4): `all` the worn pieces, then the unappraised, then the appraised,
// each part sorted; `free` the same without the worn part. Pieces in other states are in neither.
struct EquipmentLists {
    std::vector<std::int32_t> all;
    std::vector<std::int32_t> free;
};
EquipmentLists equipmentLists();

} // namespace bag_sort
