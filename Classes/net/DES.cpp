/*
 * Encrypts or decrypts bytes with DES and turns encrypted text into a form that fits in an
 * address. Des_Go expands the key into sixteen round keys once, then loads, ciphers and writes
 * each 8-byte block independently of the others. Within a block the bits pass an initial
 * permutation, sixteen rounds and a final permutation, all driven by the tables below. DES_String
 * chains encryption, base64 and charReplace, in that order. Apart from the build's key, which is
 * made once and kept, no state survives a call.
 */
#include "net/DES.h"

#include "net/Base64.h"

#include <array>
#include <cstdint>

#ifndef KESTREL_DES_KEY
#error "KESTREL_DES_KEY is a setting of the build (Classes/CMakeLists.txt)"
#endif

namespace {

constexpr std::size_t kBlock = 8;

// Bit positions count from 1 at the most significant bit, as the standard writes its tables.
constexpr std::uint8_t kInitialPermutation[64] = {58, 50, 42, 34, 26, 18, 10, 2, 60, 52, 44, 36, 28, 20, 12, 4,
                                                  62, 54, 46, 38, 30, 22, 14, 6, 64, 56, 48, 40, 32, 24, 16, 8,
                                                  57, 49, 41, 33, 25, 17, 9,  1, 59, 51, 43, 35, 27, 19, 11, 3,
                                                  61, 53, 45, 37, 29, 21, 13, 5, 63, 55, 47, 39, 31, 23, 15, 7};
// The inverse of the initial permutation: that one moves bit 58 to place 1, and this one moves bit
// 1 back to place 58.
constexpr std::uint8_t kFinalPermutation[64] = {40, 8, 48, 16, 56, 24, 64, 32, 39, 7, 47, 15, 55, 23, 63, 31,
                                                38, 6, 46, 14, 54, 22, 62, 30, 37, 5, 45, 13, 53, 21, 61, 29,
                                                36, 4, 44, 12, 52, 20, 60, 28, 35, 3, 43, 11, 51, 19, 59, 27,
                                                34, 2, 42, 10, 50, 18, 58, 26, 33, 1, 41, 9,  49, 17, 57, 25};
// Widens 32 bits to 48 by repeating some: each group of six holds four bits of its own and one
// neighbour from either side.
constexpr std::uint8_t kExpansion[48] = {32, 1,  2,  3,  4,  5,  4,  5,  6,  7,  8,  9,  8,  9,  10, 11,
                                         12, 13, 12, 13, 14, 15, 16, 17, 16, 17, 18, 19, 20, 21, 20, 21,
                                         22, 23, 24, 25, 24, 25, 26, 27, 28, 29, 28, 29, 30, 31, 32, 1};
constexpr std::uint8_t kRoundPermutation[32] = {16, 7, 20, 21, 29, 12, 28, 17, 1,  15, 23, 26, 5,  18, 31, 10,
                                                2,  8, 24, 14, 32, 27, 3,  9,  19, 13, 30, 6,  22, 11, 4,  25};
// Picks 56 of the 64 key bits. Multiples of 8 do not occur, so the lowest bit of each key byte has
// no effect on the result.
constexpr std::uint8_t kKeyChoice1[56] = {57, 49, 41, 33, 25, 17, 9,  1,  58, 50, 42, 34, 26, 18, 10, 2,  59, 51, 43,
                                          35, 27, 19, 11, 3,  60, 52, 44, 36, 63, 55, 47, 39, 31, 23, 15, 7,  62, 54,
                                          46, 38, 30, 22, 14, 6,  61, 53, 45, 37, 29, 21, 13, 5,  28, 20, 12, 4};
constexpr std::uint8_t kKeyChoice2[48] = {14, 17, 11, 24, 1,  5,  3,  28, 15, 6,  21, 10, 23, 19, 12, 4,
                                          26, 8,  16, 7,  27, 20, 13, 2,  41, 52, 31, 37, 47, 55, 30, 40,
                                          51, 45, 33, 48, 44, 49, 39, 56, 34, 53, 46, 42, 50, 36, 29, 32};
// The shifts add up to 28, one full turn of each key half over the sixteen rounds.
constexpr std::uint8_t kKeyShifts[16] = {1, 1, 2, 2, 2, 2, 2, 2, 1, 2, 2, 2, 2, 2, 2, 1};
// Each box is stored flat as four rows of sixteen, which feistel indexes as row * 16 + column.
constexpr std::uint8_t kSBoxes[8][64] = {
    {14, 4,  13, 1, 2,  15, 11, 8, 3, 10, 6, 12, 5,  9,  0,  7,  0,  15, 7,  4,  14, 2,
     13, 1,  10, 6, 12, 11, 9,  5, 3, 8,  4, 1,  14, 8,  13, 6,  2,  11, 15, 12, 9,  7,
     3,  10, 5,  0, 15, 12, 8,  2, 4, 9,  1, 7,  5,  11, 3,  14, 10, 0,  6,  13},
    {15, 1,  8, 14, 6,  11, 3,  4, 9, 7, 2,  13, 12, 0, 5, 10, 3,  13, 4,  7, 15, 2,  8, 14, 12, 0, 1, 10, 6, 9, 11, 5,
     0,  14, 7, 11, 10, 4,  13, 1, 5, 8, 12, 6,  9,  3, 2, 15, 13, 8,  10, 1, 3,  15, 4, 2,  11, 6, 7, 12, 0, 5, 14, 9},
    {10, 0,  9,  14, 6, 3,  15, 5,  1,  13, 12, 7, 11, 4,  2,  8,  13, 7, 0,  9, 3, 4,
     6,  10, 2,  8,  5, 14, 12, 11, 15, 1,  13, 6, 4,  9,  8,  15, 3,  0, 11, 1, 2, 12,
     5,  10, 14, 7,  1, 10, 13, 0,  6,  9,  8,  7, 4,  15, 14, 3,  11, 5, 2,  12},
    {7, 13, 14, 3, 0, 6,  9, 10, 1,  2, 8,  5, 11, 12, 4,  15, 13, 8,  11, 5, 6, 15,
     0, 3,  4,  7, 2, 12, 1, 10, 14, 9, 10, 6, 9,  0,  12, 11, 7,  13, 15, 1, 3, 14,
     5, 2,  8,  4, 3, 15, 0, 6,  10, 1, 13, 8, 9,  4,  5,  11, 12, 7,  2,  14},
    {2,  12, 4, 1,  7,  10, 11, 6, 8, 5,  3, 15, 13, 0,  14, 9,  14, 11, 2,  12, 4,  7,
     13, 1,  5, 0,  15, 10, 3,  9, 8, 6,  4, 2,  1,  11, 10, 13, 7,  8,  15, 9,  12, 5,
     6,  3,  0, 14, 11, 8,  12, 7, 1, 14, 2, 13, 6,  15, 0,  9,  10, 4,  5,  3},
    {12, 1,  10, 15, 9,  2,  6, 8,  0, 13, 3,  4,  14, 7,  5, 11, 10, 15, 4, 2, 7, 12,
     9,  5,  6,  1,  13, 14, 0, 11, 3, 8,  9,  14, 15, 5,  2, 8,  12, 3,  7, 0, 4, 10,
     1,  13, 11, 6,  4,  3,  2, 12, 9, 5,  15, 10, 11, 14, 1, 7,  6,  0,  8, 13},
    {4, 11, 2,  14, 15, 0, 8, 13, 3,  12, 9, 7, 5, 10, 6, 1, 13, 0,  11, 7, 4, 9, 1,  10, 14, 3, 5, 12, 2,  15, 8, 6,
     1, 4,  11, 13, 12, 3, 7, 14, 10, 15, 6, 8, 0, 5,  9, 2, 6,  11, 13, 8, 1, 4, 10, 7,  9,  5, 0, 15, 14, 2,  3, 12},
    {13, 2, 8, 4, 6,  15, 11, 1, 10, 9,  3,  14, 5, 0, 12, 7, 1, 15, 13, 8, 10, 3, 7,  4,  12, 5, 6, 11, 0, 14, 9, 2, 7,
     11, 4, 1, 9, 12, 14, 2,  0, 6,  10, 13, 15, 3, 5, 8,  2, 1, 14, 7,  4, 10, 8, 13, 15, 12, 9, 0, 3,  5, 6,  11}};

// The table length sets the output width, and inBits must be the true width of the input because
// positions count from its top. With 64 input bits, position 58 is read by shifting right 6
// places; the first table entry ends up as the highest output bit.
template <std::size_t N> std::uint64_t permute(std::uint64_t in, int inBits, const std::uint8_t (&table)[N]) {
    std::uint64_t out = 0;
    for (std::uint8_t position : table)
        out = (out << 1) | ((in >> (inBits - position)) & 1);
    return out;
}

std::uint32_t rotate28(std::uint32_t half, int n) {
    // The mask cuts off what the left shift pushes past bit 27, while the right shift brings those
    // bits in at the bottom: 0x8000001 turned by 1 becomes 0x0000003.
    return ((half << n) | (half >> (28 - n))) & 0x0FFFFFFF;
}

std::array<std::uint64_t, 16> roundKeys(std::uint64_t key) {
    const std::uint64_t chosen = permute(key, 64, kKeyChoice1);
    auto c = static_cast<std::uint32_t>(chosen >> 28) & 0x0FFFFFFF;
    auto d = static_cast<std::uint32_t>(chosen) & 0x0FFFFFFF;
    std::array<std::uint64_t, 16> keys{};
    for (int round = 0; round < 16; ++round) {
        // The halves are not reset between rounds, so each round key builds on the rotations of
        // all rounds before it.
        c = rotate28(c, kKeyShifts[round]);
        d = rotate28(d, kKeyShifts[round]);
        keys[round] = permute((std::uint64_t{c} << 28) | d, 56, kKeyChoice2);
    }
    return keys;
}

std::uint32_t feistel(std::uint32_t half, std::uint64_t roundKey) {
    const std::uint64_t mixed = permute(half, 32, kExpansion) ^ roundKey;
    std::uint32_t out = 0;
    for (int box = 0; box < 8; ++box) {
        // Box 0 takes the top six of the 48 bits, shifted by 42, and box 7 the lowest six, shifted
        // by 0.
        const auto six = static_cast<unsigned>((mixed >> (42 - 6 * box)) & 0x3F);
        // The outer two bits choose the row and the inner four the column. For 011011 the row is
        // 01, or 1, and the column 1101, or 13, so entry 29 of the box is used.
        const unsigned row = ((six >> 4) & 2) | (six & 1);
        const unsigned column = (six >> 1) & 0xF;
        out = (out << 4) | kSBoxes[box][row * 16 + column];
    }
    return static_cast<std::uint32_t>(permute(out, 32, kRoundPermutation));
}

std::uint64_t cryptBlock(std::uint64_t block, const std::array<std::uint64_t, 16>& keys, bool decrypt) {
    const std::uint64_t permuted = permute(block, 64, kInitialPermutation);
    auto left = static_cast<std::uint32_t>(permuted >> 32);
    auto right = static_cast<std::uint32_t>(permuted);
    for (int round = 0; round < 16; ++round) {
        // Decryption runs the same rounds with the keys in reverse order. The new half is computed
        // before left is overwritten, since it needs the old value.
        const std::uint32_t next = left ^ feistel(right, keys[decrypt ? 15 - round : round]);
        left = right;
        right = next;
    }
    // The halves are joined with right in front, which undoes the swap of the last round; this is
    // what lets the same function decrypt.
    return permute((std::uint64_t{right} << 32) | left, 64, kFinalPermutation);
}

std::uint64_t loadBlock(std::string_view bytes, std::size_t at) {
    std::uint64_t block = 0;
    for (std::size_t i = 0; i < kBlock; ++i) {
        const std::size_t k = at + i;
        // Past the end of the input the block is filled with zeros. The cast to unsigned char
        // keeps bytes of 0x80 and above from being sign-extended over the bytes already loaded.
        block = (block << 8) | (k < bytes.size() ? static_cast<unsigned char>(bytes[k]) : 0u);
    }
    return block;
}

int hexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return 0;
}

// The build checks that the setting is 16 hexadecimal digits.
std::string buildKey() {
    constexpr std::string_view kHex = KESTREL_DES_KEY;
    static_assert(kHex.size() == 2 * kBlock, "KESTREL_DES_KEY must be 16 hexadecimal digits");
    std::string key;
    // Two digits make one byte, high digit first: "1f" gives 1 * 16 + 15 = 31. Sixteen digits thus
    // give the 8 bytes Des_Go requires.
    for (std::size_t i = 0; i < kHex.size(); i += 2)
        key += static_cast<char>(hexValue(kHex[i]) * 16 + hexValue(kHex[i + 1]));
    return key;
}

} // namespace

bool Des_Go(std::string& out, std::string_view in, std::string_view key, bool decrypt) {
    // Emptied before the input is read, so in must not be a view of out's own characters.
    out.clear();
    // Tested up front because loadBlock would quietly zero-fill a short key and ignore the tail of
    // a long one.
    if (key.size() != kBlock)
        return false;
    const std::array<std::uint64_t, 16> keys = roundKeys(loadBlock(key, 0));
    // Rounds up to whole blocks: 10 bytes reserve 16, and 16 stay 16. The fill is not recorded, so
    // decrypting those 16 bytes returns the 10 followed by six zero bytes.
    out.reserve((in.size() + kBlock - 1) / kBlock * kBlock);
    for (std::size_t at = 0; at < in.size(); at += kBlock) {
        const std::uint64_t block = cryptBlock(loadBlock(in, at), keys, decrypt);
        // Writes the highest byte first, the order in which loadBlock reads them.
        for (int shift = 56; shift >= 0; shift -= 8)
            out += static_cast<char>((block >> shift) & 0xFF);
    }
    return true;
}

std::string DES_String(std::string_view text) {
    // Built on the first call and reused; C++ guarantees that the initialisation runs once even
    // when threads call together.
    static const std::string key = buildKey();
    return DES_String(text, key);
}

std::string DES_String(std::string_view text, std::string_view key) {
    std::string cipher;
    if (!Des_Go(cipher, text, key, false))
        return {};
    // Escaping comes last, since the characters it replaces appear only in the base64 text; a
    // receiver has to undo the steps in reverse.
    return charReplace(base64_encode(cipher.data(), cipher.size()));
}

std::string charReplace(std::string text) {
    // One pass: the three base64 characters an address cannot carry as they are.
    std::string out;
    // A lower bound only, as each escaped character takes three places: "a+b~" grows from 4
    // characters to 8, "a%2bb%7e".
    out.reserve(text.size());
    for (const char c : text) {
        if (c == '+')
            out += "%2b";
        else if (c == '/')
            out += "%2f";
        else if (c == '~')
            out += "%7e";
        else
            out += c;
    }
    return out;
}
