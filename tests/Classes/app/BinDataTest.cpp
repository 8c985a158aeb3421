/*
 * Builds small binary tables byte by byte and checks that BinData reads them, refuses damaged ones
 * and keeps its earlier tables when a later load fails. Block does the writing, twoTables()
 * supplies the sound sample, and the last test checks the basic readers on a bare ByteArray.
 */
#include "app/BinData.h"

#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Writes what load() reads: the header, a 16-bit table count, then for each table a length byte
// and name, a 16-bit row count, a column count byte, one kind byte per column and the cells row by
// row. Sixteen-bit values go low byte first.
struct Block {
    Bytes bytes = Bytes(BinData::kHeaderBytes, 0xAB);
    void u8(unsigned v) { bytes.push_back(static_cast<unsigned char>(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void table(const std::string& name, unsigned columns, const std::vector<unsigned>& kinds,
               const std::vector<int>& cells) {
        u8(static_cast<unsigned>(name.size()));
        bytes.insert(bytes.end(), name.begin(), name.end());
        u16(static_cast<unsigned>(cells.size() / columns));
        u8(columns);
        for (unsigned kind : kinds)
            u8(kind);
        // The mask keeps the low 16 bits of a negative cell: -3 becomes 0xFFFD and is written as
        // FD FF.
        for (int cell : cells)
            u16(static_cast<unsigned>(cell) & 0xFFFF);
    }
};

Block twoTables() {
    Block block;
    block.u16(2);
    // Four cells over two columns make two rows. Kind 0 reads back unchanged, kind 1 as
    // hundredths: 150 gives 1.5 and -25 gives -0.25.
    block.table("card", 2, {0, 1}, {7, 150, -3, -25});
    block.table("", 1, {0}, {});
    return block;
}

TEST(BinDataTest, ReadsTablesAfterTheHeader) {
    const Block block = twoTables();
    BinData data;
    ASSERT_TRUE(data.load(block.bytes.data(), block.bytes.size()));
    EXPECT_EQ(data.tableCount(), 2u);
    const BinData::Table* card = data.table("card");
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->rows, 2u);
    EXPECT_EQ(card->value(0, 0), 7.0f);
    EXPECT_FLOAT_EQ(card->value(0, 1), 1.5f);
    EXPECT_EQ(card->value(1, 0), -3.0f);
    EXPECT_FLOAT_EQ(card->value(1, 1), -0.25f);
    EXPECT_EQ(card->value(2, 0), 0.0f) << "outside the table";
    EXPECT_EQ(data.table("missing"), nullptr);
}

TEST(BinDataTest, EveryTruncationFailsAndKeepsTheTablesLoaded) {
    const Block block = twoTables();
    BinData data;
    ASSERT_TRUE(data.load(block.bytes.data(), block.bytes.size()));
    // Covers each length from zero to one byte short, always on the same object, so a failed load
    // that cleared the tables would show at once.
    for (std::size_t n = 0; n < block.bytes.size(); ++n) {
        SCOPED_TRACE(n);
        EXPECT_FALSE(data.load(block.bytes.data(), n));
        EXPECT_EQ(data.tableCount(), 2u);
    }
}

TEST(BinDataTest, LyingCountsAndUnknownKindsFail) {
    // Promises 65535 × 255 = 16711425 cells and supplies none, so the counts must be checked
    // against the bytes that are left.
    Block huge;
    huge.u16(1);
    huge.u8(1);
    huge.u8('t');
    huge.u16(0xFFFF); // rows
    huge.u8(0xFF);    // columns
    for (int i = 0; i < 255; ++i)
        huge.u8(0);
    Block kind;
    kind.u16(1);
    kind.table("t", 1, {2}, {5});
    Block tables;
    // Announces three tables, but only one follows.
    tables.u16(3);
    tables.table("only", 1, {0}, {1});
    for (const Block* block : {&huge, &kind, &tables}) {
        BinData data;
        EXPECT_FALSE(data.load(block->bytes.data(), block->bytes.size()));
        EXPECT_EQ(data.tableCount(), 0u);
    }
}

TEST(BinDataTest, ReadersAreLittleEndianAndBounded) {
    ByteArray in(8);
    const unsigned char bytes[] = {0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 0xFE};
    // Seven bytes are written into room for eight, and 2 + 4 + 1 uses them up. The next read must
    // stop at the written end, give 0 and mark the array as failed.
    in.copy(bytes, sizeof bytes);
    EXPECT_EQ(BinData::Read<short>(in), 0x1234);
    EXPECT_EQ(BinData::Read<int>(in), 0x12345678);
    EXPECT_EQ(BinData::Read<char>(in), static_cast<char>(0xFE));
    EXPECT_FALSE(in.failed());
    EXPECT_EQ(BinData::Read<short>(in), 0);
    EXPECT_TRUE(in.failed());
}

} // namespace
