/*
 * Packs inputs with the LZARI coder and unpacks them again, then feeds the decoder damaged or
 * random streams. The in-memory tests go through two helpers that use a new coder per call and
 * return copies of its output, so no state carries over between calls. The decoding helper also
 * checks the coder's output contract, which adds hidden assertions to the tests that call it. The
 * last test works on files instead and reuses one coder for its calls.
 */
#include "net/LZARI.h"

#include "engine/Log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;

Bytes compress(const Bytes& in) {
    LZARI coder;
    const unsigned char* out = nullptr;
    std::size_t n = 0;
    EXPECT_TRUE(coder.Compress(in.data(), in.size(), out, n));
    return Bytes(out, out + n);
}

// Replaces whatever result held. On success the coder must leave one readable byte past the n
// decoded ones; on failure it must hand back null and 0, which makes result empty.
bool uncompress(const Bytes& in, Bytes& result) {
    LZARI coder;
    const unsigned char* out = nullptr;
    std::size_t n = 0;
    const bool ok = coder.UnCompress(in.data(), in.size(), out, n);
    result.assign(out, out + n);
    if (ok)
        EXPECT_EQ(out[n], 0) << "the decoded block is followed by a zero byte";
    else
        EXPECT_TRUE(out == nullptr && n == 0);
    return ok;
}

// The standard fixes the mt19937 sequence, so a seed gives the same bytes on each run and a
// failing case can be repeated. Each draw keeps its low 8 bits.
Bytes randomBytes(std::size_t n, unsigned seed) {
    std::mt19937 random(seed);
    Bytes bytes(n);
    for (auto& b : bytes)
        b = static_cast<unsigned char>(random());
    return bytes;
}

Bytes textOf(const std::string& s) {
    return Bytes(s.begin(), s.end());
}

// The counter makes neighbouring lines similar but not identical. In UTF-8 a line takes 64 bytes
// plus its digits, so 40 repeats give 2630 bytes.
Bytes chineseText(std::size_t repeats) {
    std::string text;
    for (std::size_t i = 0; i < repeats; ++i)
        text += "第" + std::to_string(i) + "章：勇者踏上征程，卡牌与装备都在背包里。\n";
    return textOf(text);
}

class LZARITest : public ::testing::Test {
protected:
    LZARITest() { engine::setLogEcho(false); }
    ~LZARITest() override { engine::setLogEcho(true); }
};

TEST_F(LZARITest, RoundTripsTextRandomAndEdgeInputs) {
    const std::vector<std::pair<const char*, Bytes>> cases = {
        {"one byte", textOf("x")},
        {"shorter than a match", textOf("ab")},
        {"spaces the ring starts with", Bytes(5000, ' ')},
        {"one byte repeated past the ring", Bytes(20000, 'a')},
        {"Chinese text", chineseText(300)},
        {"random", randomBytes(10000, 7)},
        {"random, longer than the ring", randomBytes(70000, 8)},
        {"every byte value",
         [] {
             Bytes b;
             // Round 0 already yields all 256 values in order; later rounds step by round + 1 and
             // wrap, so in round 1 the value 128 becomes 256 and is stored as 0. The total is
             // 10240 bytes.
             for (int round = 0; round < 40; ++round)
                 for (int v = 0; v < 256; ++v)
                     b.push_back(static_cast<unsigned char>(v * (round + 1)));
             return b;
         }()},
    };
    for (const auto& [name, input] : cases) {
        SCOPED_TRACE(name);
        const Bytes packed = compress(input);
        // Four length bytes plus at least one coded byte. This has to be an ASSERT, since the next
        // line indexes the first four.
        ASSERT_GE(packed.size(), 5u);
        // The length is stored low byte first: 70000 is 0x11170, so the stream starts 0x70, 0x11,
        // 0x01, 0x00.
        EXPECT_EQ(packed[0] | packed[1] << 8 | packed[2] << 16 | packed[3] << 24, static_cast<int>(input.size()));
        Bytes back;
        ASSERT_TRUE(uncompress(packed, back));
        EXPECT_EQ(back, input);
    }
}

TEST_F(LZARITest, EmptyInputIsTheLengthAlone) {
    EXPECT_EQ(compress({}), (Bytes{0, 0, 0, 0}));
    // Starts non-empty so the check below proves that decoding cleared it.
    Bytes back{1};
    EXPECT_TRUE(uncompress({0, 0, 0, 0}, back));
    EXPECT_TRUE(back.empty());
    EXPECT_FALSE(uncompress({0, 0, 0, 0, 9}, back)) << "nothing may follow a length of 0";
}

TEST_F(LZARITest, RepetitiveTextShrinks) {
    const Bytes input = chineseText(300);
    EXPECT_LT(compress(input).size() * 4, input.size());
}

TEST_F(LZARITest, EveryTruncationFails) {
    for (const Bytes& input : {chineseText(40), randomBytes(3000, 11), textOf("abc")}) {
        const Bytes packed = compress(input);
        // Starts at 0 and stops one short of the full size, so cuts inside the length field and
        // the loss of just the last byte are both covered.
        for (std::size_t n = 0; n < packed.size(); ++n) {
            SCOPED_TRACE(n);
            Bytes back;
            EXPECT_FALSE(uncompress(Bytes(packed.begin(), packed.begin() + static_cast<long>(n)), back));
        }
    }
}

TEST_F(LZARITest, LyingLengthOrTrailingBytesFail) {
    const Bytes input = chineseText(40);
    Bytes packed = compress(input);
    Bytes back;

    Bytes longer = packed;
    longer[0] = static_cast<unsigned char>(longer[0] + 200);
    EXPECT_FALSE(uncompress(longer, back)) << "a length beyond the coded bits";

    Bytes huge = packed;
    // Sets the top length byte but leaves the sign bit clear, so the length is huge yet still
    // positive as a signed 32-bit value.
    huge[3] = 0x7F;
    EXPECT_FALSE(uncompress(huge, back)) << "a length above the limit";

    Bytes shorter = packed;
    // Takes 256 off the stated length, here 2630 down to 2374, while the coded data stays whole.
    shorter[1] = static_cast<unsigned char>(shorter[1] - 1);
    EXPECT_FALSE(uncompress(shorter, back)) << "bits left after the stated length";

    Bytes trailing = packed;
    trailing.push_back(0);
    EXPECT_FALSE(uncompress(trailing, back));

    EXPECT_FALSE(uncompress({}, back));
    EXPECT_FALSE(uncompress({5, 0, 0}, back));
}

TEST_F(LZARITest, ArbitraryBytesNeverOverrunTheirLength) {
    for (unsigned seed = 0; seed < 200; ++seed) {
        // Sizes run from 4 to 203; the minimum of 4 keeps the writes to noise[2] and noise[3] in
        // range.
        Bytes noise = randomBytes(4 + seed % 300, seed);
        noise[2] = noise[3] = 0; // lengths up to 64 KiB
        Bytes back;
        // Noise may happen to decode, so either outcome passes as long as the size matches the
        // header or the result is empty.
        if (uncompress(noise, back))
            EXPECT_EQ(back.size(), static_cast<std::size_t>(noise[0] | noise[1] << 8));
        else
            EXPECT_TRUE(back.empty());
    }
}

TEST_F(LZARITest, FilesRoundTripAndMissingInputWritesNothing) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "kestrel_lzari_test";
    // Clears leftovers of an earlier run, which would upset the checks below that out does not
    // exist.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    const Bytes input = chineseText(50);
    {
        // The inner scope closes the stream, so the data is flushed before Compress opens the
        // file.
        std::ofstream file(dir / "plain.txt", std::ios::binary);
        file.write(reinterpret_cast<const char*>(input.data()), static_cast<std::streamsize>(input.size()));
    }
    LZARI coder;
    ASSERT_TRUE(coder.Compress((dir / "plain.txt").string(), (dir / "packed.bin").string()));
    ASSERT_TRUE(coder.UnCompress((dir / "packed.bin").string(), (dir / "back.txt").string()));
    std::ifstream back(dir / "back.txt", std::ios::binary);
    EXPECT_EQ(Bytes(std::istreambuf_iterator<char>(back), {}), input);

    EXPECT_FALSE(coder.Compress((dir / "missing").string(), (dir / "out").string()));
    // Read as a header, the text's first four bytes, E7 AC AC 30, state a length of about 816
    // million for a file of 3290 bytes.
    EXPECT_FALSE(coder.UnCompress((dir / "plain.txt").string(), (dir / "out").string())) << "not a stream";
    EXPECT_FALSE(std::filesystem::exists(dir / "out"));
    EXPECT_FALSE(std::filesystem::exists(dir / "out.tmp"));
    std::filesystem::remove_all(dir);
}

} // namespace
