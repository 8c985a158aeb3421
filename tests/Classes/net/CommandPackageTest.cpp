/*
 * Exercises a binary message format and the package that carries several messages in one buffer.
 * Values are written to a message, sealed with a checksum, pushed into a package, copied out as
 * raw bytes and popped again in the same order. Failures are held as an error state that reads -1
 * until Reset, so the tests check it after the values. Some tests alter single header bytes to
 * show which of Duplicate, CheckIntegrity and PopNext notices a wrong total, count or length.
 */
#include "net/CommandPackage.h"
#include "net/CommandMessage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// Assembles the word byte by byte, so the result does not depend on the host's byte order or on
// alignment. Widening before the shift keeps a top byte of 0x80 or more from overflowing a signed
// int. The caller must provide four readable bytes from the offset.
std::uint32_t wordAt(const unsigned char* p, std::size_t at) {
    return std::uint32_t{p[at]} | std::uint32_t{p[at + 1]} << 8 | std::uint32_t{p[at + 2]} << 16 |
           std::uint32_t{p[at + 3]} << 24;
}

CommandMessage sample(std::uint16_t id, const std::string& text) {
    CommandMessage message(id);
    message.WriteInt(-2);
    message.WriteString(text);
    // Must follow the writes: a later write leaves the stored checksum out of date.
    message.AddCheckSum();
    return message;
}

TEST(CommandMessageTest, ValuesRoundTripLittleEndian) {
    CommandMessage message(10100);
    message.WriteByte(-5);
    message.WriteUByte(250);
    message.WriteShort(-300);
    message.WriteUShort(60000);
    message.WriteInt(-70000);
    message.WriteUInt(0xDEADBEEF);
    message.WriteFloat(1.5f);
    message.WriteBinary("\x01\x02", 2);
    message.WriteString("勇者");
    message.WriteWString(U"卡\U0001F600");
    const unsigned char* data = message.Data();
    // The two single-byte values come first, so the short starts at body offset 2; -300 is 0xFED4,
    // stored as D4 FE.
    EXPECT_EQ(data[CommandMessage::kHeaderSize + 2], 0xD4) << "-300 little-endian";
    EXPECT_EQ(data[CommandMessage::kHeaderSize + 3], 0xFE);
    EXPECT_EQ(message.GetID(), 10100);

    // Reading has its own position, so it starts at the first value without a rewind and must
    // follow the order of the writes.
    EXPECT_EQ(message.ReadByte(), -5);
    EXPECT_EQ(message.ReadUByte(), 250);
    EXPECT_EQ(message.ReadShort(), -300);
    EXPECT_EQ(message.ReadUShort(), 60000);
    EXPECT_EQ(message.ReadInt(), -70000);
    EXPECT_EQ(message.ReadUInt(), 0xDEADBEEF);
    EXPECT_EQ(message.ReadFloat(), 1.5f);
    EXPECT_EQ(message.ReadBinary(), std::string("\x01\x02", 2));
    EXPECT_EQ(message.ReadString(), "勇者");
    EXPECT_EQ(message.ReadWString(), U"卡\U0001F600");
    EXPECT_EQ(message.CheckError(), 0);
    // The body is used up here. Since -1 is also a legal value, CheckError is what tells a failed
    // read from a real one.
    EXPECT_EQ(message.ReadByte(), -1);
    EXPECT_EQ(message.CheckError(), -1);
    EXPECT_EQ(message.ReadUInt(), 0xFFFFFFFFu) << "every later read fails too";
}

TEST(CommandMessageTest, ReadsPastTheWrittenBytesFail) {
    CommandMessage message;
    message.WriteUShort(500); // a block length with nothing behind it
    EXPECT_EQ(message.ReadBinary(), "");
    EXPECT_EQ(message.CheckError(), -1);
    message.Reset();
    EXPECT_EQ(message.CheckError(), 0);
    message.WriteByte(1);
    EXPECT_EQ(message.ReadInt(), -1);
    EXPECT_EQ(message.ReadFloat(), -1.0f);
    message.Reset();
    // The block length is a 16-bit value, at most 65535, so 70000 bytes are refused before
    // anything is added to the body.
    message.WriteBinary(std::string(70000, 'x').data(), 70000);
    EXPECT_EQ(message.CheckError(), -1);
    EXPECT_EQ(message.GetBodyLength(), 0u);
}

TEST(CommandMessageTest, BufferGrowsForLargeBodies) {
    CommandMessage message;
    const std::string big(3000, 'z');
    message.WriteBinary(big.data(), big.size());
    message.WriteInt(7);
    EXPECT_EQ(message.ReadBinary(), big);
    EXPECT_EQ(message.ReadInt(), 7);
    EXPECT_EQ(message.CheckError(), 0);
}

TEST(CommandMessageTest, ChecksumFoldsTheByteSum) {
    const unsigned char body[] = {0xFF, 0xFF, 0x01};
    // s = 511: (s >> 16) + (s & 0xFFFF) * 65537
    EXPECT_EQ(CommandMessage::CalCheckSum(body, 3), 511u * 65537u);
    std::vector<unsigned char> many(70000, 0xFF); // s = 17,850,000, above 16 bits
    // Here s >> 16 is 272 and the low half is 24208, so both terms of the formula contribute,
    // unlike in the short case above.
    const std::uint32_t s = 70000u * 255u;
    EXPECT_EQ(CommandMessage::CalCheckSum(many.data(), many.size()), (s >> 16) + (s & 0xFFFF) * 65537u);

    CommandMessage message = sample(3, "abc");
    EXPECT_TRUE(message.CheckSum());
    message.WriteByte(1);
    EXPECT_FALSE(message.CheckSum());
}

TEST(CommandMessageTest, CopiesShareBytesAndTheLastReleaseFreesThem) {
    // Allocated on the heap so that the original can be destroyed while its copy is still in use.
    auto* first = new CommandMessage(9);
    first->WriteInt(42);
    CommandMessage second(*first);
    EXPECT_EQ(second.Data(), first->Data()) << "a copy shares the bytes";
    // The first word of the shared bytes is the reference count: 2 after the copy, 1 after the
    // delete, and 0 after ReleaseRef, which returns what remains.
    EXPECT_EQ(wordAt(second.Data(), 0), 2u);
    delete first;
    EXPECT_EQ(second.ReadInt(), 42) << "still alive with one reference left";
    EXPECT_EQ(second.ReleaseRef(), 0);
    EXPECT_EQ(second.Data(), nullptr) << "freed at zero";
    EXPECT_EQ(second.ReadInt(), -1);
    second.WriteInt(1);
    EXPECT_EQ(second.CheckError(), -1);

    CommandMessage assigned;
    CommandMessage source = sample(4, "xy");
    assigned = source;
    EXPECT_NE(assigned.Data(), source.Data()) << "assignment copies the bytes";
    EXPECT_EQ(assigned.GetID(), 4);
    // A count of 1 shows that assignment made an independent block, whereas the copy constructor
    // raises the count of the existing one.
    EXPECT_EQ(wordAt(assigned.Data(), 0), 1u);
    CommandMessage duplicate;
    duplicate.Duplicate(source);
    EXPECT_EQ(duplicate.ReadInt(), -2);
    EXPECT_EQ(duplicate.ReadString(), "xy");
}

TEST(CommandMessageTest, CopyRefusesAStatedBodyBeyondTheBytes) {
    CommandMessage source = sample(5, "hello");
    source.StoreBodyLength();
    // The packed form leaves out the first four bytes, the reference count, which has meaning only
    // in memory.
    const Bytes packed(source.Data() + 4, source.Data() + source.Size());
    CommandMessage target;
    ASSERT_TRUE(target.Copy(packed.data(), packed.size()));
    EXPECT_EQ(target.GetID(), 5);
    EXPECT_TRUE(target.CheckSum());
    EXPECT_EQ(target.ReadInt(), -2);
    EXPECT_EQ(target.ReadString(), "hello");
    EXPECT_FALSE(target.Copy(packed.data(), packed.size() - 1));
    EXPECT_EQ(target.CheckError(), -1);
    EXPECT_FALSE(target.Copy(packed.data(), 10));
}

TEST(CommandPackageTest, PushedMessagesPopBackInOrder) {
    CommandPackage package;
    CommandMessage a = sample(1, "first");
    CommandMessage b = sample(2, std::string(9000, 'b')); // beyond the first buffer: it grows
    CommandMessage c(3);
    package.Push(a);
    package.Push(b);
    package.Push(c);
    EXPECT_EQ(package.Error(), 0);
    EXPECT_EQ(package.CommandCount(), 3u);
    const unsigned char* bytes = package.DataBytes();
    EXPECT_EQ(wordAt(bytes, 0), package.DataSize());
    // The package header takes 8 bytes, and a message adds its size without the reference count;
    // an empty one adds its bare 24-byte header.
    EXPECT_EQ(package.DataSize(), 8u + (a.Size() - 4) + (b.Size() - 4) + 24u);
    EXPECT_TRUE(package.CheckIntegrity());

    CommandPackage copy;
    ASSERT_TRUE(copy.Duplicate(bytes, package.DataSize()));
    std::vector<std::uint16_t> ids;
    CommandMessage out;
    while (copy.PopNext(out)) {
        ids.push_back(out.GetID());
        // The third message never had AddCheckSum called and must still pass: an empty body sums
        // to 0, which folds to 0.
        EXPECT_TRUE(out.CheckSum());
    }
    EXPECT_EQ(ids, (std::vector<std::uint16_t>{1, 2, 3}));
}

TEST(CommandPackageTest, ForeignBufferNeverGrows) {
    unsigned char buffer[64] = {};
    CommandPackage package(buffer, sizeof buffer);
    CommandMessage small = sample(1, "ok");
    package.Push(small);
    EXPECT_EQ(package.Error(), 0);
    const std::size_t before = package.DataSize();
    CommandMessage big = sample(2, std::string(100, 'x'));
    package.Push(big);
    EXPECT_EQ(package.Error(), -1);
    // A refused Push must leave the total and the count as they were, both in the object and in
    // the caller's buffer.
    EXPECT_EQ(package.DataSize(), before);
    EXPECT_EQ(package.CommandCount(), 1u);
    EXPECT_EQ(wordAt(buffer, 0), before);

    CommandPackage other;
    other.Push(big);
    EXPECT_FALSE(package.Duplicate(other.DataBytes(), other.DataSize())) << "too large for the buffer";
}

TEST(CommandPackageTest, LyingTotalsAndLengthsAreCaught) {
    CommandPackage package;
    CommandMessage a = sample(1, "first");
    CommandMessage b = sample(2, "second");
    package.Push(a);
    package.Push(b);
    const Bytes good(package.DataBytes(), package.DataBytes() + package.DataSize());

    CommandPackage reader;
    EXPECT_FALSE(reader.Duplicate(good.data(), good.size() - 1)) << "fewer bytes than the total";
    EXPECT_FALSE(reader.Duplicate(good.data(), 4));

    Bytes moreMessages = good;
    // Byte 4 starts the message count. Duplicate accepts the false 3, CheckIntegrity rejects it,
    // and PopNext stops after the two messages that exist.
    moreMessages[4] = 3;
    ASSERT_TRUE(reader.Duplicate(moreMessages.data(), moreMessages.size()));
    EXPECT_FALSE(reader.CheckIntegrity());
    int popped = 0;
    CommandMessage out;
    while (reader.PopNext(out))
        ++popped;
    EXPECT_EQ(popped, 2);

    Bytes fewerMessages = good;
    fewerMessages[4] = 1;
    ASSERT_TRUE(reader.Duplicate(fewerMessages.data(), fewerMessages.size()));
    EXPECT_TRUE(reader.CheckIntegrity());
    EXPECT_TRUE(reader.PopNext(out));
    EXPECT_FALSE(reader.PopNext(out)) << "no more messages than the count, whatever follows in the total";

    Bytes longBody = good;
    // The first message starts at 8 and its body length sits 20 bytes further on. A length of 255
    // runs past the total, which Duplicate does not notice but the two later calls do.
    longBody[8 + 20] = 0xFF; // the first message's body length
    ASSERT_TRUE(reader.Duplicate(longBody.data(), longBody.size()));
    EXPECT_FALSE(reader.CheckIntegrity());
    EXPECT_FALSE(reader.PopNext(out));

    Bytes shortTotal = good;
    // The total is below 256, so changing its low byte makes it 4, less than the 8-byte header.
    shortTotal[0] = 4;
    EXPECT_FALSE(reader.Duplicate(shortTotal.data(), shortTotal.size()));
}

TEST(CommandPackageTest, ResetAndWritePosition) {
    CommandPackage package(16); // not above 32: the default size
    CommandMessage a = sample(1, std::string(8000, 'a'));
    package.Push(a);
    EXPECT_EQ(package.Error(), 0);
    // Position 4 would fall inside the package header; 8 is the first valid one and leaves an
    // empty package.
    EXPECT_FALSE(package.SetWPos(4));
    EXPECT_TRUE(package.SetWPos(8));
    EXPECT_EQ(package.DataSize(), 8u);
    package.Reset();
    EXPECT_EQ(package.CommandCount(), 0u);
    EXPECT_TRUE(package.CheckIntegrity());
    package.Release();
    package.Push(a);
    // A released package has no buffer to push into, so the error is set; the Reset that follows
    // makes it usable again.
    EXPECT_EQ(package.Error(), -1);
    package.Reset();
    package.Push(a);
    EXPECT_EQ(package.Error(), 0);
    EXPECT_EQ(package.CommandCount(), 1u);
}

} // namespace
