#pragma once
// The twelve limits the server sends (bag capacities, badge numbers). Entries 0 to 2 start at 50, the rest
// at 0. Reading an entry outside 0 to 11 gives 0 and writing one changes nothing.

#include <array>
#include <cstdint>

class Variable_Const {
public:
    static constexpr int kEntries = 12;
    static constexpr int kCardCapacity = 0;
    static constexpr int kMaterialsCapacity = 1;
    static constexpr int kEquipmentCapacity = 2;

    Variable_Const();

    std::int16_t get(int entry) const;
    void set(int entry, std::int16_t value);
    // The entry a limit push of this kind writes; -1 for a kind the server does not use.
    static int entryForKind(int kind);

    const std::array<std::int16_t, kEntries>& values() const { return m_values; }

private:
    std::array<std::int16_t, kEntries> m_values{};
};
