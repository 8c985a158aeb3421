/*
 * Folds a message in 64-byte blocks into four 32-bit words and gives the result as 16 bytes or as
 * hexadecimal text. update() gathers bytes in a buffer and hands each full block to transform();
 * finalize() pads through update() as well, then copies the words to the digest, which hexdigest()
 * formats. The order is any number of update() calls, then finalize(), then hexdigest().
 */
#include "net/MD5.h"

#include <cstdio>

#ifndef KESTREL_MD5_SALT
#error "KESTREL_MD5_SALT is a setting of the build (Classes/CMakeLists.txt)"
#endif

namespace {

constexpr std::uint32_t kSine[64] = {
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391,
};

// The row is the round, the column the step modulo 4: step 21 is in round 1, column 1, and rotates
// by 9.
constexpr int kShift[4][4] = {{7, 12, 17, 22}, {5, 9, 14, 20}, {4, 11, 16, 23}, {6, 10, 15, 21}};

// n must be from 1 to 31, as kShift's entries are: with 0 the right shift would be by 32, which is
// undefined for a 32-bit value.
std::uint32_t rotateLeft(std::uint32_t x, int n) {
    return (x << n) | (x >> (32 - n));
}

} // namespace

MD5::MD5() : m_state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476} {}

MD5::MD5(std::string_view text) : MD5() {
    update(text.data(), text.size());
    finalize();
}

void MD5::transform(const std::uint8_t block[64]) {
    std::uint32_t x[16];
    // Built with shifts, so the words are the same on any host byte order: bytes 01 02 03 04 give
    // 0x04030201.
    for (int i = 0; i < 16; ++i)
        x[i] = std::uint32_t{block[4 * i]} | std::uint32_t{block[4 * i + 1]} << 8 |
               std::uint32_t{block[4 * i + 2]} << 16 | std::uint32_t{block[4 * i + 3]} << 24;
    std::uint32_t a = m_state[0], b = m_state[1], c = m_state[2], d = m_state[3];
    for (int i = 0; i < 64; ++i) {
        const int round = i / 16;
        std::uint32_t f = 0;
        int k = 0;
        switch (round) {
        case 0:
            f = (b & c) | (~b & d);
            k = i;
            break;
        case 1:
            f = (b & d) | (c & ~d);
            // The factors 5, 3 and 7 are odd, so a round still uses each of the 16 words once, in
            // another order: step 17 takes word 86 % 16 = 6.
            k = (5 * i + 1) % 16;
            break;
        case 2:
            f = b ^ c ^ d;
            k = (3 * i + 5) % 16;
            break;
        default:
            f = c ^ (b | ~d);
            k = (7 * i) % 16;
            break;
        }
        // Computed before the four variables move along, because it needs the old a and b.
        const std::uint32_t rotated = rotateLeft(a + f + kSine[i] + x[k], kShift[round][i % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Added to the old state, not stored over it: this chains each block to those before it.
    m_state[0] += a;
    m_state[1] += b;
    m_state[2] += c;
    m_state[3] += d;
}

void MD5::update(const void* bytes, std::size_t n) {
    if (m_finalized || bytes == nullptr)
        return;
    const auto* in = static_cast<const std::uint8_t*>(bytes);
    // The fill level isn't stored but derived from the bit count, so it must be read before the
    // count grows: after 70 bytes it is 70 % 64 = 6.
    std::size_t used = static_cast<std::size_t>((m_bitCount / 8) % 64);
    m_bitCount += std::uint64_t{n} * 8;
    for (std::size_t i = 0; i < n; ++i) {
        m_buffer[used++] = in[i];
        if (used == 64) {
            transform(m_buffer.data());
            used = 0;
        }
    }
}

MD5& MD5::finalize() {
    if (m_finalized)
        return *this;
    // Saved first, since the padding below also goes through update() and raises m_bitCount.
    const std::uint64_t bits = m_bitCount;
    std::uint8_t length[8];
    for (int i = 0; i < 8; ++i)
        length[i] = static_cast<std::uint8_t>(bits >> (8 * i));
    const std::uint8_t one = 0x80;
    const std::uint8_t zero = 0;
    update(&one, 1);
    // Stops 8 bytes short of a full block, leaving room for the length. A 3-byte text gets 0x80
    // and 52 zeros; a 60-byte one spills into a second block with 59 zeros.
    while ((m_bitCount / 8) % 64 != 56)
        update(&zero, 1);
    update(length, 8);
    for (int i = 0; i < 16; ++i)
        m_digest[i] = static_cast<std::uint8_t>(m_state[i / 4] >> (8 * (i % 4)));
    // Set only now, because update() ignores its input once this is true and the padding would be
    // lost.
    m_finalized = true;
    return *this;
}

std::string MD5::hexdigest() const {
    if (!m_finalized)
        return {};
    std::string hex;
    char pair[3];
    for (std::uint8_t byte : m_digest) {
        std::snprintf(pair, sizeof pair, "%02x", byte);
        hex += pair;
    }
    return hex;
}

std::string md5(std::string_view text) {
    return MD5(text).hexdigest();
}

std::string md5_string(std::string_view text) {
    return md5_string(text, KESTREL_MD5_SALT);
}

// Two updates give the digest of text and salt joined, without building the joined string.
std::string md5_string(std::string_view text, std::string_view salt) {
    MD5 digest;
    digest.update(text.data(), text.size());
    digest.update(salt.data(), salt.size());
    return digest.finalize().hexdigest();
}
