/*
 * Checks the DES block cipher against published vectors and the text cipher built on it. Des_Go
 * works on raw bytes in both directions, while DES_String encrypts, encodes in base64 and escapes
 * three characters. Hex helpers turn the vectors into bytes and back, and undo() reverses
 * DES_String step by step so that the round trip can be compared. Input is zero-filled to blocks
 * of 8 bytes, so a decrypted text may be longer than the one that went in.
 */
#include "net/DES.h"

#include "net/Base64.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string fromHex(const std::string& hex) {
    std::string bytes;
    // Takes two digits at a time; a single digit left at the end is ignored.
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes += static_cast<char>(std::stoi(hex.substr(i, 2), nullptr, 16));
    return bytes;
}

std::string toHex(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    // Unsigned on purpose: a byte such as 0x95 in a signed char would be negative and index before
    // the digits.
    for (unsigned char c : bytes) {
        hex += digits[c >> 4];
        hex += digits[c & 15];
    }
    return hex;
}

struct VectorCase {
    const char* key;
    const char* plain;
    const char* cipher;
};

// FIPS 81 (ECB example), the NBS validation tables (SP 500-20) and the widely published worked example.
const std::vector<VectorCase> kVectors = {
    {"0123456789abcdef", "4e6f77206973207468652074696d6520666f7220616c6c20",
     "3fa40e8a984d48156a271787ab8883f9893d51ec4b563b53"},
    {"133457799bbcdff1", "0123456789abcdef", "85e813540f0ab405"},
    {"0101010101010101", "8000000000000000", "95f8a5e5dd31d900"},
    {"0101010101010101", "4000000000000000", "dd7f121ca5015619"},
    {"8001010101010101", "0000000000000000", "95a8d72813daa94d"},
    {"0e329232ea6d0d73", "8787878787878787", "0000000000000000"},
};

// The last argument of Des_Go selects decryption. Both calls write to the same string, so the
// second comparison also shows that the output is replaced, not appended to.
TEST(DESTest, BlocksMatchThePublishedVectorsBothWays) {
    for (const VectorCase& c : kVectors) {
        SCOPED_TRACE(c.plain);
        std::string out;
        ASSERT_TRUE(Des_Go(out, fromHex(c.plain), fromHex(c.key), false));
        EXPECT_EQ(toHex(out), c.cipher);
        ASSERT_TRUE(Des_Go(out, fromHex(c.cipher), fromHex(c.key), true));
        EXPECT_EQ(toHex(out), c.plain);
    }
}

TEST(DESTest, ShortInputIsZeroFilledToWholeBlocks) {
    const std::string key = "kestrel1";
    std::string shortText, padded;
    ASSERT_TRUE(Des_Go(shortText, "abc", key, false));
    ASSERT_TRUE(Des_Go(padded, std::string("abc\0\0\0\0\0", 8), key, false));
    EXPECT_EQ(shortText, padded);
    // Empty input succeeds with empty output, not a block of zeros, and clears what the earlier
    // call left in the string.
    ASSERT_TRUE(Des_Go(shortText, "", key, false));
    EXPECT_EQ(shortText, "");
}

TEST(DESTest, KeyOfAnotherLengthIsRefused) {
    for (const char* key : {"", "1234567", "123456789"}) {
        // Starts non-empty to show that a refused key also clears the output, so no caller can
        // take old bytes for a result.
        std::string out = "stale";
        EXPECT_FALSE(Des_Go(out, "text", key, false));
        EXPECT_EQ(out, "");
        EXPECT_EQ(DES_String("text", key), "");
    }
}

// Undoes DES_String: escapes, base64, then DES decryption (the text comes back zero-filled).
std::string undo(std::string text, const std::string& key) {
    for (const auto& [escaped, plain] :
         std::vector<std::pair<std::string, std::string>>{{"%2b", "+"}, {"%2f", "/"}, {"%7e", "~"}}) {
        // Each match shrinks to one character, so the search goes on right behind it. Base64 has
        // no percent sign, so an escape can't be confused with cipher text.
        for (std::size_t at = text.find(escaped); at != std::string::npos; at = text.find(escaped, at + 1))
            text.replace(at, escaped.size(), plain);
    }
    std::string cipher, plain;
    EXPECT_TRUE(base64_decode(text, cipher));
    EXPECT_TRUE(Des_Go(plain, cipher, key, true));
    return plain;
}

TEST(DESTest, TextCipherEscapesItsBase64) {
    const std::string key = fromHex("0123456789abcdef");
    // The FIPS 81 cipher text in base64 is P6QOiphNSBVqJxeHq4iD+Yk9UexLVjtT.
    EXPECT_EQ(DES_String("Now is the time for all ", key), "P6QOiphNSBVqJxeHq4iD%2bYk9UexLVjtT");
    // The cipher text above contains only a plus sign; this covers the slash, the tilde and
    // repeated characters.
    EXPECT_EQ(charReplace("a+b/c~d++"), "a%2bb%2fc%7ed%2b%2b");
    EXPECT_EQ(DES_String("", key), "");
}

TEST(DESTest, TextCipherRoundTripsTextsOfAnyLength) {
    const std::string key = "kestrel1";
    // Lengths on both sides of 8 and 128, where a block is just short, full or just begun. The
    // text holds only characters from '!' to 'z', so the zero fill can't be mistaken for it.
    for (std::size_t n : {1u, 7u, 8u, 9u, 127u, 128u, 129u, 1000u}) {
        SCOPED_TRACE(n);
        std::string text;
        for (std::size_t i = 0; i < n; ++i)
            text += static_cast<char>('!' + (i * 7) % 90);
        const std::string sealed = DES_String(text, key);
        EXPECT_EQ(sealed.find_first_of("+/~"), std::string::npos);
        std::string expected = text;
        // Rounds up to whole blocks: 9 gives 16 / 8 * 8 = 16, while 8 gives 15 / 8 * 8 = 8.
        expected.resize((n + 7) / 8 * 8, '\0');
        EXPECT_EQ(undo(sealed, key), expected);
    }
    // The build's key is 8 bytes: the one-argument form never fails.
    EXPECT_FALSE(DES_String("account").empty());
}

} // namespace
