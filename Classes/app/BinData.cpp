#include "app/BinData.h"

#include "net/ByteArray.h"

namespace {

enum ColumnKind : std::uint8_t { kWhole = 0, kHundredths = 1 };

template <class T> T readLittleEndian(ByteArray& in) {
    using Unsigned = std::make_unsigned_t<T>;
    Unsigned value = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i)
        value = static_cast<Unsigned>(value | static_cast<Unsigned>(Unsigned{in.read_uchar()} << (8 * i)));
    return static_cast<T>(value);
}

} // namespace

template <> char BinData::Read<char>(ByteArray& in) {
    return readLittleEndian<char>(in);
}
template <> short BinData::Read<short>(ByteArray& in) {
    return readLittleEndian<short>(in);
}
template <> int BinData::Read<int>(ByteArray& in) {
    return readLittleEndian<int>(in);
}

float BinData::Table::value(unsigned row, unsigned column) const {
    if (row >= rows || column >= columns)
        return 0;
    return values[std::size_t{row} * columns + column];
}

BinData::BinData() = default;
BinData::~BinData() = default;

bool BinData::readTable(ByteArray& in, Table& table) {
    const auto nameLength = static_cast<std::uint8_t>(Read<char>(in));
    int available = nameLength;
    const char* name = in.read_stream(available);
    if (name == nullptr && nameLength > 0)
        return false;
    table.name.assign(name != nullptr ? name : "", static_cast<std::size_t>(available));
    table.rows = static_cast<std::uint16_t>(Read<short>(in));
    table.columns = static_cast<std::uint8_t>(Read<char>(in));
    std::vector<std::uint8_t> kinds;
    for (unsigned c = 0; c < table.columns && !in.failed(); ++c)
        kinds.push_back(static_cast<std::uint8_t>(Read<char>(in)));
    // The counts come from the block: they must fit in what is left of it before anything is allocated.
    const std::size_t cells = std::size_t{table.rows} * table.columns;
    if (in.failed() || in.length() < 0 || static_cast<std::size_t>(in.length()) < cells * 2)
        return false;
    table.values.reserve(cells);
    for (std::size_t i = 0; i < cells; ++i) {
        const short raw = Read<short>(in);
        const std::uint8_t kind = kinds[i % table.columns];
        if (kind != kWhole && kind != kHundredths)
            return false;
        table.values.push_back(kind == kHundredths ? static_cast<float>(raw) / 100.0f : static_cast<float>(raw));
    }
    return !in.failed();
}

bool BinData::load(const unsigned char* bytes, std::size_t n) {
    if (bytes == nullptr || n < kHeaderBytes || n > 0x7FFFFFFF)
        return false;
    ByteArray in(static_cast<unsigned int>(n));
    in.copy(bytes, static_cast<int>(n));
    in.rd_skip(static_cast<int>(kHeaderBytes));
    const auto count = static_cast<std::uint16_t>(Read<short>(in));
    std::vector<Table> tables;
    for (unsigned t = 0; t < count; ++t) {
        Table table;
        if (!readTable(in, table))
            return false;
        tables.push_back(std::move(table));
    }
    if (in.failed())
        return false;
    m_tables = std::move(tables);
    return true;
}

const BinData::Table* BinData::table(std::string_view name) const {
    for (const Table& t : m_tables)
        if (t.name == name)
            return &t;
    return nullptr;
}
