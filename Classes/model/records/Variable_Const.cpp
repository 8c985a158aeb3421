/*
 * Holds the limits in a fixed array behind range-checked access and maps a push's kind to the
 * entry it writes.
 */
#include "model/records/Variable_Const.h"

namespace {

constexpr std::int16_t kDefaultCapacity = 50;
// Kinds 0 to 4 of a limit push, by the entry each writes.
constexpr std::array<int, 5> kEntryOfKind = {0, 2, 1, 11, 10};

} // namespace

// The array is zeroed by its member initialiser first, so the entries not named here stay 0.
Variable_Const::Variable_Const() {
    m_values[kCardCapacity] = kDefaultCapacity;
    m_values[kMaterialsCapacity] = kDefaultCapacity;
    m_values[kEquipmentCapacity] = kDefaultCapacity;
}

std::int16_t Variable_Const::get(int entry) const {
    if (entry < 0 || entry >= kEntries)
        return 0;
    return m_values[static_cast<std::size_t>(entry)];
}

void Variable_Const::set(int entry, std::int16_t value) {
    if (entry < 0 || entry >= kEntries)
        return;
    m_values[static_cast<std::size_t>(entry)] = value;
}

// Kind and entry differ from kind 1 on: kind 1 writes entry 2 (equipment) and kind 2 entry 1
// (materials). The -1 may go straight to set, which ignores it.
int Variable_Const::entryForKind(int kind) {
    if (kind < 0 || kind >= static_cast<int>(kEntryOfKind.size()))
        return -1;
    return kEntryOfKind[static_cast<std::size_t>(kind)];
}
