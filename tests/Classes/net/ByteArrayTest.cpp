/*
 * Exercises ByteArray, a byte buffer with separate read and write positions, mostly through tables
 * of cases whose functions write or read one buffer. Writers append and grow the storage; readers
 * advance and stop at the end of the storage, or at the written bytes once limitReadsToWritten()
 * has been called. A read that does not fit gives zero or nothing, moves the read position to that
 * end and sets a failed state that lasts until reset(). Other tests cover growth, counts checked
 * against the bytes left, wide strings, logging and loading from files.
 */
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

// A buffer whose storage is exactly these bytes, so any read beyond them is out of bounds.
std::unique_ptr<ByteArray> bufferOf(const Bytes& bytes) {
    // The capacity equals the number of bytes, and copy() fills it without growing. The read
    // position stays at the start.
    auto buffer = std::make_unique<ByteArray>(static_cast<unsigned int>(bytes.size()));
    buffer->copy(bytes.data(), static_cast<int>(bytes.size()));
    return buffer;
}

Bytes written(const ByteArray& buffer) {
    return Bytes(buffer.base(), buffer.wr_ptr());
}
long readOffset(const ByteArray& buffer) {
    return buffer.rd_ptr() - buffer.base();
}

// Turns results into text so that readers of different types fit one case table. to_string() has
// no overload for 8-bit types, which become int: a read_char() of 0x80 shows as -128 and not as a
// character.
template <typename T> std::string str(T value) {
    return std::to_string(value);
}
// A non-template overload wins over the template, which would give 1 and 0 for a bool.
std::string str(bool value) {
    return value ? "true" : "false";
}
std::string str(float value) {
    return std::to_string(value);
}

struct WriteCase {
    const char* name;
    std::function<void(ByteArray&)> write;
    Bytes expected;
};

// Integers go out with the high byte first, floats and doubles with the low byte first. A string
// is its byte count in two bytes followed by the bytes. A wide string counts bytes too and holds
// UTF-16 with the low byte first: "aé中" is three units, so its count is 6, and 中 (4E2D) is written
// as 2D 4E.
TEST(ByteArrayTest, WritersProduceTheWireLayout) {
    const std::vector<WriteCase> cases = {
        {"write_int(1)", [](ByteArray& b) { b.write_int(1); }, {0x00, 0x00, 0x00, 0x01}},
        {"write_short(-2)", [](ByteArray& b) { b.write_short(-2); }, {0xFF, 0xFE}},
        {"write_ushort(65534)", [](ByteArray& b) { b.write_ushort(65534); }, {0xFF, 0xFE}},
        {"write_uint16 ignores its flag", [](ByteArray& b) { b.write_uint16(0x1234, false); }, {0x12, 0x34}},
        {"write_uint", [](ByteArray& b) { b.write_uint(0xDEADBEEF); }, {0xDE, 0xAD, 0xBE, 0xEF}},
        {"write_int64",
         [](ByteArray& b) { b.write_int64(0x0102030405060708); },
         {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08}},
        {"write_int64(-2)", [](ByteArray& b) { b.write_int64(-2); }, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}},
        {"write_byte(-1)", [](ByteArray& b) { b.write_byte(-1); }, {0xFF}},
        {"write_bool",
         [](ByteArray& b) {
             b.write_bool(true);
             b.write_bool(false);
         },
         {0x01, 0x00}},
        {"write_float(1.0f) is little-endian", [](ByteArray& b) { b.write_float(1.0f); }, {0x00, 0x00, 0x80, 0x3F}},
        {"write_double(1.0) is little-endian",
         [](ByteArray& b) { b.write_double(1.0); },
         {0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F}},
        {"write_string abc", [](ByteArray& b) { b.write_string(std::string("abc")); }, {0x00, 0x03, 'a', 'b', 'c'}},
        {"write_string empty", [](ByteArray& b) { b.write_string(std::string()); }, {0x00, 0x00}},
        {"write_string counts utf-8 bytes", [](ByteArray& b) { b.write_string("中"); }, {0x00, 0x03, 0xE4, 0xB8, 0xAD}},
        {"write_string null", [](ByteArray& b) { b.write_string(static_cast<const char*>(nullptr)); }, {0x00, 0x00}},
        {"write_stream has no length", [](ByteArray& b) { b.write_stream("xyz", 3); }, {'x', 'y', 'z'}},
        {"write_wstring",
         [](ByteArray& b) { b.write_wstring("aé中"); },
         {0x00, 0x06, 'a', 0x00, 0xE9, 0x00, 0x2D, 0x4E}},
        {"write_wstring stops at a cut-off sequence",
         [](ByteArray& b) { b.write_wstring("a\xE4\xB8"); },
         {0x00, 0x02, 'a', 0x00}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray buffer(512);
        c.write(buffer);
        EXPECT_EQ(written(buffer), c.expected);
        EXPECT_FALSE(buffer.failed());
    }
}

struct ReadCase {
    const char* name;
    Bytes bytes;
    std::function<std::string(ByteArray&)> read;
    std::string expected;
    long advance;
};

// read_string() consumes the full counted length, but its text ends at a zero byte: with a count
// of 4 and 'a', 0, 'b', 'c' the result is "a" and the position moves 2 + 4 = 6. The surrogate pair
// D83D DE00 joins into one character, U+1F600, which is four bytes in UTF-8.
TEST(ByteArrayTest, ReadersDecodeTheWireLayout) {
    const std::vector<ReadCase> cases = {
        {"read_short", {0xFF, 0xFE}, [](ByteArray& b) { return str(b.read_short()); }, "-2", 2},
        {"read_ushort", {0xFF, 0xFE}, [](ByteArray& b) { return str(b.read_ushort()); }, "65534", 2},
        {"read_uint16", {0xFF, 0xFE}, [](ByteArray& b) { return str(b.read_uint16(false)); }, "65534", 2},
        {"read_char", {0x80}, [](ByteArray& b) { return str(b.read_char()); }, "-128", 1},
        {"read_uchar", {0x80}, [](ByteArray& b) { return str(b.read_uchar()); }, "128", 1},
        {"read_bool on 02", {0x02}, [](ByteArray& b) { return str(b.read_bool()); }, "true", 1},
        {"read_bool on 00", {0x00}, [](ByteArray& b) { return str(b.read_bool()); }, "false", 1},
        {"read_int", {0xFF, 0xFF, 0xFF, 0xFE}, [](ByteArray& b) { return str(b.read_int()); }, "-2", 4},
        {"read_ulong", {0xFF, 0xFF, 0xFF, 0xFE}, [](ByteArray& b) { return str(b.read_ulong()); }, "4294967294", 4},
        {"read_int64",
         {0x80, 0, 0, 0, 0, 0, 0, 0x01},
         [](ByteArray& b) { return str(b.read_int64()); },
         "-9223372036854775807",
         8},
        {"read_uint64",
         {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
         [](ByteArray& b) { return str(b.read_uint64()); },
         "18446744073709551615",
         8},
        {"read_float", {0x00, 0x00, 0x80, 0x3F}, [](ByteArray& b) { return str(b.read_float()); }, str(1.0f), 4},
        {"read_double",
         {0, 0, 0, 0, 0, 0, 0xF0, 0xBF},
         [](ByteArray& b) { return str(b.read_double()); },
         str(-1.0),
         8},
        {"read_string ends at a zero byte",
         {0x00, 0x04, 'a', 0x00, 'b', 'c'},
         [](ByteArray& b) { return b.read_string(); },
         "a",
         6},
        {"read_string empty", {0x00, 0x00}, [](ByteArray& b) { return b.read_string(); }, "", 2},
        {"read_string length is unsigned",
         [] {
             // 80 00 is 32768 as an unsigned count; taken as a signed short it would be -32768.
             Bytes bytes = {0x80, 0x00};
             bytes.resize(2 + 0x8000, 'x');
             return bytes;
         }(),
         [](ByteArray& b) { return str(b.read_string().size()); }, "32768", 2 + 0x8000},
        {"read_wstring",
         {0x00, 0x06, 'a', 0x00, 0xE9, 0x00, 0x2D, 0x4E},
         [](ByteArray& b) { return b.read_wstring(); },
         "aé中",
         8},
        {"read_wstring surrogate pair",
         {0x00, 0x04, 0x3D, 0xD8, 0x00, 0xDE},
         [](ByteArray& b) { return b.read_wstring(); },
         "\xF0\x9F\x98\x80",
         6},
        {"read_string into a buffer copies raw bytes",
         {'a', 0x00, 'b'},
         [](ByteArray& b) {
             char dst[3] = {1, 1, 1};
             b.read_string(dst, 3);
             return std::string(dst, 3);
         },
         std::string("a\0b", 3),
         3},
        {"read_stream",
         {'x', 'y', 'z'},
         [](ByteArray& b) {
             int n = 2;
             const char* p = b.read_stream(n);
             return std::string(p, static_cast<std::size_t>(n));
         },
         "xy",
         2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(c.read(*buffer), c.expected);
        EXPECT_EQ(readOffset(*buffer), c.advance);
        EXPECT_FALSE(buffer->failed());
    }
}

// The stream carries no type marks, so the reads must follow the writes in the same order and
// width. Starting from no storage, the first write already has to grow. The extreme values show up
// sign and width errors, and the last int comes out wrong if the wide string before it used more
// or fewer bytes than its own.
TEST(ByteArrayTest, EveryWriterReadsBackThroughItsReader) {
    ByteArray buffer(0);
    buffer.write_char(INT8_MIN);
    buffer.write_uchar(UINT8_MAX);
    buffer.write_bool(true);
    buffer.write_short(INT16_MIN);
    buffer.write_ushort(UINT16_MAX);
    buffer.write_int(INT32_MIN);
    buffer.write_uint(UINT32_MAX);
    buffer.write_int64(INT64_MIN);
    buffer.write_uint64(UINT64_MAX);
    buffer.write_float(-0.15625f);
    buffer.write_double(1e300);
    buffer.write_string(std::string("名字"));
    buffer.write_wstring("名字 x");
    buffer.write_int(42);

    EXPECT_EQ(buffer.read_char(), INT8_MIN);
    EXPECT_EQ(buffer.read_uchar(), UINT8_MAX);
    EXPECT_TRUE(buffer.read_bool());
    EXPECT_EQ(buffer.read_short(), INT16_MIN);
    EXPECT_EQ(buffer.read_ushort(), UINT16_MAX);
    EXPECT_EQ(buffer.read_int(), INT32_MIN);
    EXPECT_EQ(buffer.read_uint(), UINT32_MAX);
    EXPECT_EQ(buffer.read_int64(), INT64_MIN);
    EXPECT_EQ(buffer.read_uint64(), UINT64_MAX);
    EXPECT_EQ(buffer.read_float(), -0.15625f);
    EXPECT_EQ(buffer.read_double(), 1e300);
    EXPECT_EQ(buffer.read_string(), "名字");
    EXPECT_EQ(buffer.read_wstring(), "名字 x");
    EXPECT_EQ(buffer.read_int(), 42);
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_FALSE(buffer.failed());
}

struct GrowthCase {
    const char* name;
    unsigned int initial;
    std::function<void(ByteArray&)> write;
    unsigned int expectedCapacity;
    int expectedLength;
};

// Storage grows from its present size by the smallest number of whole 32768-byte steps that makes
// room: 512 becomes 33280 for 600 bytes, and 0 becomes 98304, three steps, for 70000.
TEST(ByteArrayTest, StorageGrowsInWholeSteps) {
    // With its two-byte count this string takes 40002 bytes, more than one step, so 0 grows to
    // 65536.
    const std::string big(40000, 's');
    const Bytes block(70000, 0x5A);
    // write_stream() asks for four bytes more than it writes: 8 + 4 = 12 does not fit into 10, so
    // it grows although the data would fit. A fixed-width write uses the last byte: one int fills
    // a storage of 4, and the second int grows it to 32772.
    const std::vector<GrowthCase> cases = {
        {"600 single bytes into 512", 512,
         [](ByteArray& b) {
             for (int i = 0; i < 600; ++i)
                 b.write_uchar(static_cast<std::uint8_t>(i));
         },
         33280, 600},
        {"write_stream of 600 into 512", 512, [&](ByteArray& b) { b.write_stream(block.data(), 600); }, 33280, 600},
        {"copy of 70000 into nothing", 0, [&](ByteArray& b) { b.copy(block.data(), 70000); }, 98304, 70000},
        {"write_string longer than one step", 0, [&](ByteArray& b) { b.write_string(big); }, 65536, 40002},
        {"write_stream wants four spare bytes", 10, [&](ByteArray& b) { b.write_stream(block.data(), 8); }, 32778, 8},
        {"fixed-width write at full storage", 4,
         [](ByteArray& b) {
             b.write_int(1);
             b.write_int(2);
         },
         32772, 8},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ByteArray buffer(c.initial);
        c.write(buffer);
        EXPECT_EQ(buffer.capacity(), c.expectedCapacity);
        EXPECT_EQ(buffer.length(), c.expectedLength);
        EXPECT_FALSE(buffer.failed());
    }

    // The table checks sizes; this repeats the single-byte case for its contents. The values wrap
    // after 255, so byte 256 is 0 again.
    ByteArray buffer(512);
    for (int i = 0; i < 600; ++i)
        buffer.write_uchar(static_cast<std::uint8_t>(i));
    for (int i = 0; i < 600; ++i)
        ASSERT_EQ(buffer.read_uchar(), static_cast<std::uint8_t>(i)) << "byte " << i;
}

TEST(ByteArrayTest, GrowthKeepsUnreadBytesAndReadsReachTheWholeStorage) {
    ByteArray buffer(8);
    buffer.write_int(1);
    buffer.write_int(2);
    EXPECT_EQ(buffer.read_int(), 1);
    buffer.write_int(3); // no space left: grows with the read position at 4
    // Growth moves the bytes and keeps both positions as offsets, so the int at 4 is still the
    // next one read.
    EXPECT_EQ(buffer.capacity(), 8u + ByteArray::kGrowthStep);
    EXPECT_EQ(buffer.read_int(), 2);
    EXPECT_EQ(buffer.read_int(), 3);
    EXPECT_EQ(buffer.length(), 0);

    // Beyond the write position the zero-filled storage is still readable.
    EXPECT_EQ(buffer.read_int64(), 0);
    EXPECT_FALSE(buffer.failed());
    // The reads so far end at 12 + 8 = 20. Skipping to one byte before the end of the storage is
    // still allowed, but the short after it needs two bytes and fails.
    buffer.rd_skip(static_cast<int>(buffer.end() - buffer.rd_ptr()) - 1);
    EXPECT_FALSE(buffer.failed());
    EXPECT_EQ(buffer.read_short(), 0);
    EXPECT_TRUE(buffer.failed());
}

TEST(ByteArrayTest, CopyFromItsOwnStorageSurvivesGrowth) {
    ByteArray buffer(6);
    buffer.write_string(std::string("abcd"));
    buffer.copy(buffer.base(), buffer.length()); // no room: the source block is freed by growth
    // Room is plentiful after the growth, so this copies the first string inside one block. The
    // buffer then holds it three times.
    buffer.write_stream(buffer.base(), 6);
    EXPECT_EQ(buffer.read_string(), "abcd");
    EXPECT_EQ(buffer.read_string(), "abcd");
    EXPECT_EQ(buffer.read_string(), "abcd");
    EXPECT_EQ(buffer.length(), 0);
}

TEST(ByteArrayTest, TakenOverBytesAreReadInPlaceAndGrowthLetsThemGo) {
    std::vector<char> bytes = {0, 3, 'a', 'b', 'c', 0x12};
    const char* storage = bytes.data();
    // The vector's storage is adopted, not copied, and its bytes count as written: length() is 6
    // without any write.
    ByteArray buffer(std::move(bytes));
    EXPECT_EQ(buffer.base(), storage);
    EXPECT_EQ(buffer.capacity(), 6u);
    EXPECT_EQ(buffer.length(), 6);
    EXPECT_EQ(buffer.read_string(), "abc");
    EXPECT_EQ(buffer.read_short(), 0); // one byte left
    EXPECT_TRUE(buffer.failed());

    buffer.reset();
    // reset() took the write position back to 0. wr_ptr(6) moves it forward over the bytes that
    // are still there, so that the next write finds the storage full.
    buffer.wr_ptr(6);
    buffer.write_char(7); // full: moves into storage of its own
    EXPECT_NE(buffer.base(), storage);
    EXPECT_EQ(buffer.read_string(), "abc");
    EXPECT_EQ(buffer.read_char(), 0x12);
    EXPECT_EQ(buffer.read_char(), 7);

    ByteArray empty(std::vector<char>{});
    EXPECT_EQ(empty.capacity(), 0u);
    EXPECT_EQ(empty.read_char(), 0);
    EXPECT_TRUE(empty.failed());
}

struct ShortReadCase {
    const char* name;
    Bytes bytes;
    std::function<std::string(ByteArray&)> read;
    std::string expected;
};

// A read that does not fit gives nothing partial: the result is zero or empty, the failed state is
// set, and the read position goes to the end, so that later reads find nothing either.
TEST(ByteArrayTest, ReadsThatDoNotFitYieldZeroAndFail) {
    const std::vector<ShortReadCase> cases = {
        {"read_int of 3 bytes", {1, 2, 3}, [](ByteArray& b) { return str(b.read_int()); }, "0"},
        {"read_short of 1 byte", {0x7F}, [](ByteArray& b) { return str(b.read_short()); }, "0"},
        {"read_int64 of 7 bytes", {1, 1, 1, 1, 1, 1, 1}, [](ByteArray& b) { return str(b.read_int64()); }, "0"},
        {"read_float of 3 bytes", {1, 1, 1}, [](ByteArray& b) { return str(b.read_float()); }, str(0.0f)},
        {"read_double of 7 bytes", {1, 1, 1, 1, 1, 1, 1}, [](ByteArray& b) { return str(b.read_double()); }, str(0.0)},
        {"read_bool of nothing", {}, [](ByteArray& b) { return str(b.read_bool()); }, "false"},
        {"read_string whose length lies", {0x00, 0x05, 'a', 'b'}, [](ByteArray& b) { return b.read_string(); }, ""},
        {"read_string of half a length", {0x00}, [](ByteArray& b) { return b.read_string(); }, ""},
        {"read_string of the largest length", {0xFF, 0xFF, 'a'}, [](ByteArray& b) { return b.read_string(); }, ""},
        {"read_wstring whose length lies", {0x00, 0x04, 'a', 0x00}, [](ByteArray& b) { return b.read_wstring(); }, ""},
        {"read_string into a buffer, too long",
         {'a', 'b'},
         [](ByteArray& b) {
             // Filled with 1 to show that a failed read clears the whole destination, including
             // the two bytes it could have supplied.
             char dst[4] = {1, 1, 1, 1};
             b.read_string(dst, 4);
             return std::string(dst, 4);
         },
         std::string(4, '\0')},
        {"read_stream too long",
         {'a', 'b'},
         [](ByteArray& b) {
             // Both the pointer and the length report the failure: null and 0, for too long a
             // request as for a negative one.
             int n = 3;
             const char* p = b.read_stream(n);
             return std::string(p == nullptr ? "null" : "data") + " n=" + str(n);
         },
         "null n=0"},
        {"read_stream negative",
         {'a', 'b'},
         [](ByteArray& b) {
             int n = -1;
             const char* p = b.read_stream(n);
             return std::string(p == nullptr ? "null" : "data") + " n=" + str(n);
         },
         "null n=0"},
        {"rd_skip past the end",
         {'a', 'b'},
         [](ByteArray& b) {
             b.rd_skip(3);
             return std::string();
         },
         ""},
        {"rd_ptr backwards",
         {'a', 'b'},
         [](ByteArray& b) {
             // Moving backwards this way is a failure; rewindTo() is the call that goes back.
             b.rd_ptr(-1);
             return std::string();
         },
         ""},
        {"rd_skip of INT_MAX after one byte",
         {'a', 'b'},
         [](ByteArray& b) {
             // With the position at 1, adding INT_MAX would overflow an int, so the skip has to be
             // compared with the bytes left.
             b.read_char();
             b.rd_skip(INT_MAX);
             return std::string();
         },
         ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(c.read(*buffer), c.expected);
        EXPECT_TRUE(buffer->failed());
        EXPECT_EQ(buffer->rd_ptr(), buffer->end());
    }
}

// One count read and its outcome: the count returned, the failed state and the bytes left. A
// failed case ends with a count of 0 and nothing left.
struct CountCase {
    const char* name;
    Bytes bytes;
    // Storage beyond the bytes, out of reach behind the read limit.
    unsigned int spare;
    std::function<void(ByteArray&)> before;
    std::function<std::size_t(ByteArray&)> read;
    std::size_t count;
    bool failed;
    std::size_t remainingAfter;
};

// The argument is the least number of bytes one element takes, and a count is refused when the
// rest cannot hold that many elements. A count of 2 at 2 bytes each passes with 4 bytes left and
// fails with 3. This stops a loop or allocation sized by a count the message cannot back.
TEST(ByteArrayTest, CountsAreCheckedAgainstWhatRemains) {
    const auto nothing = [](ByteArray&) {};
    const auto count8 = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) { return b.readCount8(minBytes); };
    };
    const auto count16 = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) { return b.readCount16(minBytes); };
    };
    const auto count32 = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) { return b.readCount32(minBytes); };
    };
    // A negative signed count is an empty list and no failure: 0x80 is -128, gives 0 and leaves
    // the byte behind it unread.
    const auto signed8 = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) { return b.readSignedCount8(minBytes); };
    };
    const auto signed16 = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) { return b.readSignedCount16(minBytes); };
    };
    // The count byte, then one byte of another field, then the check.
    const auto earlier = [](std::size_t minBytes) {
        return [minBytes](ByteArray& b) {
            const std::int8_t count = b.read_char();
            b.read_char();
            // {2, 9, 1, 2} passes: after the field 9 there are two bytes for two elements. With a
            // count of 3 and the same bytes behind it, it fails.
            return b.checkedSignedCount(count, minBytes);
        };
    };
    // A minimum of 0 switches the bound off, so 0xFF with nothing behind it gives 255; a count
    // that is itself cut short still fails.
    const std::vector<CountCase> cases = {
        {"exact fit", {0x02, 1, 2, 3, 4}, 0, nothing, count8(2), 2, false, 4},
        {"one short", {0x02, 1, 2, 3}, 0, nothing, count8(2), 0, true, 0},
        {"zero min size counts without a bound", {0xFF}, 0, nothing, count8(0), 255, false, 0},
        {"16-bit exact fit", {0x00, 0x03, 1, 2, 3}, 0, nothing, count16(1), 3, false, 3},
        {"16-bit one short", {0x00, 0x03, 1, 2}, 0, nothing, count16(1), 0, true, 0},
        {"count cut short", {0x00}, 0, nothing, count16(0), 0, true, 0},
        // 2^30 × 2^34 wraps to 0 in 64 bits: a multiplied check would let it through.
        {"count times size overflows",
         {0x40, 0x00, 0x00, 0x00, 1},
         0,
         nothing,
         count32(std::size_t{1} << 34),
         0,
         true,
         0},
        {"largest count and size", {0xFF, 0xFF, 1}, 0, nothing, count16(SIZE_MAX), 0, true, 0},
        {"negative 32-bit count counts nothing", {0xFF, 0xFF, 0xFF, 0xFE, 1}, 0, nothing, count32(1), 0, false, 1},
        {"32-bit exact fit", {0x00, 0x00, 0x00, 0x02, 1, 2}, 0, nothing, count32(1), 2, false, 2},
        {"signed 8-bit largest count", {0x7F, 1}, 0, nothing, signed8(0), 127, false, 1},
        {"signed 8-bit one short", {0x02, 1, 2, 3}, 0, nothing, signed8(2), 0, true, 0},
        {"signed 8-bit high byte counts nothing", {0x80, 1}, 0, nothing, signed8(1), 0, false, 1},
        {"signed 16-bit cut short", {0x00}, 0, nothing, signed16(0), 0, true, 0},
        {"signed 16-bit exact fit", {0x00, 0x02, 1, 2}, 0, nothing, signed16(1), 2, false, 2},
        {"signed 16-bit negative counts nothing", {0xFF, 0xFF, 1}, 0, nothing, signed16(1), 0, false, 1},
        {"signed 16-bit one short", {0x7F, 0xFF, 1}, 0, nothing, signed16(1), 0, true, 0},
        {"signed after a failed read", {0x01}, 0, [](ByteArray& b) { b.read_int(); }, signed8(0), 0, true, 0},
        // A count read before another field is checked against what is left after that field.
        {"earlier count: exact fit", {0x02, 0x09, 1, 2}, 0, nothing, earlier(1), 2, false, 2},
        {"earlier count: the field between does not count", {0x03, 0x09, 1, 2}, 0, nothing, earlier(1), 0, true, 0},
        {"earlier count: negative counts nothing", {0xFE, 0x09, 1}, 0, nothing, earlier(1), 0, false, 1},
        {"after a failed read", {0x01, 0x00}, 0, [](ByteArray& b) { b.read_int(); }, count8(0), 0, true, 0},
        {"after fail()", {0x01, 0x00}, 0, [](ByteArray& b) { b.fail(); }, count8(0), 0, true, 0},
        {"read limit below the storage: fits the message", {0x02, 1, 2, 3, 4}, 64, nothing, count8(2), 2, false, 4},
        {"read limit below the storage: the storage is no bound",
         {0x02, 1, 2, 3, 4},
         64,
         nothing,
         count8(3),
         0,
         true,
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // spare makes the storage larger than the message, and the read limit then has to be the
        // bound. With 5 bytes and 64 spare, a count of 2 at 3 bytes each is refused, as 4 bytes of
        // the message are left, although the storage has 68.
        ByteArray buffer(static_cast<unsigned int>(c.bytes.size()) + c.spare);
        buffer.copy(c.bytes.data(), static_cast<int>(c.bytes.size()));
        if (c.spare > 0)
            buffer.limitReadsToWritten();
        c.before(buffer);
        EXPECT_EQ(c.read(buffer), c.count);
        EXPECT_EQ(buffer.failed(), c.failed);
        EXPECT_EQ(buffer.remaining(), c.remainingAfter);
    }
}

TEST(ByteArrayTest, RemainingStopsAtTheReadLimitAndFailEndsTheReads) {
    ByteArray buffer(64);
    buffer.write_int(7);
    // Without a limit, the whole storage counts as readable, not the 4 bytes written.
    EXPECT_EQ(buffer.remaining(), 64u);
    buffer.limitReadsToWritten();
    EXPECT_EQ(buffer.remaining(), 4u);
    buffer.read_short();
    EXPECT_EQ(buffer.remaining(), 2u);

    buffer.fail();
    EXPECT_TRUE(buffer.failed());
    EXPECT_EQ(buffer.remaining(), 0u);
    // fail() goes to the read limit at 4 and not to the end of the storage at 64.
    EXPECT_EQ(buffer.rd_ptr(), buffer.base() + 4);
    EXPECT_EQ(buffer.read_char(), 0);

    buffer.reset();
    EXPECT_FALSE(buffer.failed());
    // reset() lifts the limit as well as the failed state.
    EXPECT_EQ(buffer.remaining(), 64u);
}

TEST(ByteArrayTest, FailureStaysUntilResetWhichKeepsTheStorage) {
    auto buffer = bufferOf({0x00, 0x07});
    // The failed read moves to the end of the 2-byte storage, so the int written next starts where
    // the read position stands.
    EXPECT_EQ(buffer->read_int(), 0);
    ASSERT_TRUE(buffer->failed());

    // A later read that fits does not clear it.
    buffer->write_int(0x01020304); // grows; the read position stays at the old end
    EXPECT_EQ(buffer->read_int(), 0x01020304);
    EXPECT_TRUE(buffer->failed());

    const unsigned int grown = buffer->capacity();
    buffer->reset();
    EXPECT_FALSE(buffer->failed());
    EXPECT_EQ(buffer->capacity(), grown);
    EXPECT_EQ(buffer->length(), 0);
    EXPECT_EQ(buffer->space(), static_cast<int>(grown));
    // reset() puts both positions back without clearing bytes, so 00 07 is still there to be read
    // even though length() is 0.
    EXPECT_EQ(buffer->read_short(), 7);
}

TEST(ByteArrayTest, ARewindReturnsToAnEarlierMarkButNeverRevivesAFailedBuffer) {
    auto buffer = bufferOf({0x00, 0x07, 0x00, 0x09});
    const int mark = buffer->readMark();
    EXPECT_EQ(buffer->read_short(), 7);
    buffer->rewindTo(buffer->readMark() + 1); // forward is no rewind
    EXPECT_EQ(buffer->rd_ptr(), buffer->base() + 2);
    buffer->rewindTo(mark);
    EXPECT_EQ(buffer->read_int(), 0x00070009);

    buffer->rewindTo(mark);
    // Eight bytes are wanted and four are there. After this failure, the rewind is ignored and the
    // position stays at the end.
    EXPECT_EQ(buffer->read_int64(), 0);
    ASSERT_TRUE(buffer->failed());
    buffer->rewindTo(mark);
    EXPECT_EQ(buffer->read_short(), 0);
    EXPECT_EQ(buffer->remaining(), 0u);
}

// wr_ptr(n) moves forward by n. 3 + 2 = 5 is more than 4, so the position stops at the end and the
// buffer fails.
TEST(ByteArrayTest, WritePositionCannotPassTheStorage) {
    ByteArray buffer(4);
    buffer.wr_ptr(3);
    EXPECT_EQ(buffer.space(), 1);
    buffer.wr_ptr(2);
    EXPECT_TRUE(buffer.failed());
    EXPECT_EQ(buffer.wr_ptr(), buffer.end());
}

// A bad wide string is a matter of content, not of length: it is logged and dropped, and a buffer
// being read does not fail, so that the fields after it can still be read.
TEST(ByteArrayTest, FailedWideConversionsAreLoggedAndSkipped) {
    struct Case {
        const char* name;
        Bytes bytes;
        const char* log;
    };
    const std::vector<Case> reads = {
        {"odd byte count",
         {0x00, 0x03, 'a', 0x00, 'b', 0x00, 0x01},
         "ByteArray::read_wstring error read string length =3 failed "},
        {"lone high surrogate", {0x00, 0x02, 0x00, 0xD8, 0x00, 0x01}, "read string length =2 failed"},
        {"lone low surrogate", {0x00, 0x04, 0x00, 0xDC, 'a', 0x00, 0x00, 0x01}, "read string length =4 failed"},
    };
    for (const auto& c : reads) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        auto buffer = bufferOf(c.bytes);
        EXPECT_EQ(buffer->read_wstring(), "");
        EXPECT_TRUE(engine::logContains(c.log));
        // The bytes are consumed: the next field is read from where it lies.
        EXPECT_EQ(buffer->read_short(), 1);
        EXPECT_FALSE(buffer->failed());
    }

    // In turn: a character beyond 16 bits, a stray continuation byte, a missing one, an overlong
    // form, a surrogate, and 32768 letters, which take 65536 bytes and exceed the two-byte count.
    // Nothing is written, not even the count.
    const std::vector<std::string> writes = {"\xF0\x9F\x98\x80", "a\x80",        "\xC3(",
                                             "\xE0\x80\x80",     "\xED\xA0\x80", std::string(32768, 'w')};
    for (const auto& text : writes) {
        SCOPED_TRACE(text.substr(0, 8));
        engine::clearLogRecord();
        ByteArray buffer(16);
        buffer.write_wstring(text);
        EXPECT_EQ(buffer.length(), 0);
        EXPECT_TRUE(engine::logContains("ByteArray::write_wstring error "));
    }
}

// print() logs the short at offset 2 as the processor lays it out: 34 12 is 0x1234 = 4660 with the
// low byte first.
TEST(ByteArrayTest, PrintShowsTheShortTwoBytesOnInDeviceOrder) {
    engine::clearLogRecord();
    bufferOf({0x00, 0x00, 0x34, 0x12})->print();
    EXPECT_TRUE(engine::logContains("ByteArray:4660"));
    engine::clearLogRecord();
    bufferOf({0x00, 0x00, 0x34})->print(); // too short: nothing beyond the storage is looked at
    EXPECT_TRUE(engine::logContains("ByteArray:0"));
}

// Gives each test a directory named after it, emptied before and removed after, so that no file is
// left from another run.
class ByteArrayFileTest : public testing::Test {
protected:
    void SetUp() override {
        m_dir = std::filesystem::path(testing::TempDir()) /
                ("bytearray_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(m_dir);
        std::filesystem::create_directories(m_dir);
    }
    void TearDown() override { std::filesystem::remove_all(m_dir); }

    std::string file(const std::string& name, const Bytes& bytes) {
        const auto path = (m_dir / name).string();
        // The stream is a temporary: it is closed at the end of this statement, before the path is
        // handed out.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return path;
    }
    std::string missing() const { return (m_dir / "missing.bin").string(); }

    std::filesystem::path m_dir;
};

TEST_F(ByteArrayFileTest, LoadedFileIsReadFromOffsetZeroUpToItsSize) {
    const auto path = file("troop.bin", {0x00, 0x00, 0x00, 0x02, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x09});
    ByteArray buffer(path.c_str(), "rb");
    EXPECT_EQ(buffer.capacity(), 10u);
    // Loading does not move the write position, so length() is 0 while the reads still reach all
    // 10 bytes.
    EXPECT_EQ(buffer.length(), 0);
    EXPECT_EQ(buffer.tag, -1);
    EXPECT_EQ(buffer.read_int(), 2);
    EXPECT_EQ(buffer.read_int(), -1);
    EXPECT_EQ(buffer.read_short(), 9);
    EXPECT_FALSE(buffer.failed());
    EXPECT_EQ(buffer.read_int(), 0);
    EXPECT_TRUE(buffer.failed());
}

TEST_F(ByteArrayFileTest, UnreadableFilesGiveEmptyStorage) {
    // A path that does not exist, an empty file and a directory all end the same way, as does the
    // null path below.
    const std::vector<std::string> paths = {missing(), file("empty.bin", {}), m_dir.string()};
    for (const auto& path : paths) {
        SCOPED_TRACE(path);
        ByteArray buffer(path.c_str(), "rb");
        EXPECT_EQ(buffer.capacity(), 0u);
        EXPECT_EQ(buffer.read_char(), 0);
        EXPECT_TRUE(buffer.failed());
    }
    ByteArray nothing(nullptr, "rb");
    EXPECT_EQ(nothing.capacity(), 0u);
}

TEST_F(ByteArrayFileTest, CFileFunctionsComeFirstUnlessTheEngineIsAsked) {
    // The two files hold 1 and 2, so the value read tells which one was used.
    const auto own = file("own.bin", {0x00, 0x01});
    const auto engineCopy = file("engine.bin", {0x00, 0x02});
    struct Case {
        const char* name;
        std::string path;
        bool useEngine;
        std::int16_t value;
        std::string logged;
        bool loggedData;
    };
    const std::vector<Case> cases = {
        {"own file read directly", own, false, 1, "pBuffer:===============", true},
        {"falls back to the engine", missing(), false, 2, "Get data from file(" + missing() + ") failed!", false},
        {"engine only", own, true, 2, "", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        ByteArray buffer(engineCopy.c_str(), c.path.c_str(), "rb", c.useEngine);
        EXPECT_EQ(buffer.capacity(), 2u);
        EXPECT_EQ(buffer.read_short(), c.value);
        if (!c.logged.empty()) {
            EXPECT_TRUE(engine::logContains(c.logged));
        }
        EXPECT_EQ(engine::logContains("pBuffer:"), c.loggedData);
    }
}

TEST_F(ByteArrayFileTest, GetFileDataReportsWhatItRead) {
    const auto path = file("version.bin", {'v', '1', 0x00, 0x7F});
    // 99 is a value that neither result can leave behind: success must set 4 and failure 0.
    std::size_t size = 99;
    auto data = ByteArray::getFileData(path.c_str(), "rb", size);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(Bytes(data.get(), data.get() + size), (Bytes{'v', '1', 0x00, 0x7F}));

    engine::clearLogRecord();
    size = 99;
    EXPECT_EQ(ByteArray::getFileData(missing().c_str(), "rb", size), nullptr);
    EXPECT_EQ(size, 0u);
    EXPECT_TRUE(engine::logContains("Get data from file(" + missing() + ") failed!"));
}

} // namespace

TEST(ByteArrayReadLimit, AQueuedMessageStopsAtItsOwnBytesNotAtTheStorage) {
    ByteArray buffer(512);
    buffer.write_int(0x01020304);
    buffer.write_string("stale");
    // The older message takes 4 + 2 + 5 = 11 bytes, which reset() leaves in the storage. The short
    // then covers the first two, so 03 04 comes right behind it. With no limit, read_string()
    // would take those two bytes as its count.
    buffer.reset();
    buffer.write_short(7);
    buffer.limitReadsToWritten();
    EXPECT_EQ(buffer.read_short(), 7);
    // The older message's bytes are still in the storage but out of reach.
    EXPECT_EQ(buffer.read_string(), "");
    EXPECT_TRUE(buffer.failed());
    buffer.reset();
    buffer.write_short(1);
    EXPECT_EQ(buffer.read_short(), 1);
    EXPECT_EQ(buffer.read_short(), 0x0304); // no limit after reset: the storage reads on
    EXPECT_FALSE(buffer.failed());
}
