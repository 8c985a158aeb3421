#pragma once
// A block of data tables packed by the tools: a 7-byte header that is skipped, a 16-bit table count,
// then per table a name (8-bit length and bytes), a 16-bit row count, an 8-bit column count, one kind
// byte per column (0 a whole number, 1 hundredths) and the rows of 16-bit values; all little-endian.
// load() is all or nothing: a block that does not hold what it announces leaves the tables as they were.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class ByteArray;

class BinData {
public:
    static constexpr std::size_t kHeaderBytes = 7;

    struct Table {
        std::string name;
        unsigned rows = 0;
        unsigned columns = 0;
        // Row after row; a whole-number column as its value, a hundredths column divided by 100.
        std::vector<float> values;

        // 0 outside the table.
        float value(unsigned row, unsigned column) const;
    };

    BinData();
    ~BinData();
    BinData(const BinData&) = delete;
    BinData& operator=(const BinData&) = delete;

    bool load(const unsigned char* bytes, std::size_t n);

    std::size_t tableCount() const { return m_tables.size(); }
    // Null for a name that no table has.
    const Table* table(std::string_view name) const;

    // Little-endian values through the bounded reader: 1, 2 and 4 bytes; a read past the end yields 0
    // and fails the reader.
    template <class T> static T Read(ByteArray& in);

private:
    static bool readTable(ByteArray& in, Table& table);

    std::vector<Table> m_tables;
};

template <> char BinData::Read<char>(ByteArray& in);
template <> short BinData::Read<short>(ByteArray& in);
template <> int BinData::Read<int>(ByteArray& in);
