/*
 * Hashes a fixed table of texts by the one-shot function, by an object built from the text and by
 * piecewise updates, and expects the same hex from each route. The remaining tests pin down the
 * object's states, with no hex before finalize and a frozen digest after it, and the salted
 * signature built on the same hash.
 */
#include "net/MD5.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct DigestCase {
    std::string text;
    const char* hex;
};

// RFC 1321, appendix A.5, then lengths around the 56-byte padding boundary and several blocks.
const std::vector<DigestCase> kDigests = {
    {"", "d41d8cd98f00b204e9800998ecf8427e"},
    {"a", "0cc175b9c0f1b6a831c399e269772661"},
    {"abc", "900150983cd24fb0d6963f7d28e17f72"},
    {"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
    {"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
    {"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789", "d174ab98d277d9f5a5611c2c9f419d9f"},
    {"12345678901234567890123456789012345678901234567890123456789012345678901234567890",
     "57edf4a22be3c955ac49da2e2107b67a"},
    {std::string(55, 'a'), "ef1772b6dff9a122358552954ad0df65"},
    {std::string(56, 'a'), "3b0c8ac703f828b04c6c197006d17218"},
    {std::string(63, 'a'), "b06521f39153d618550606be297466d5"},
    {std::string(64, 'a'), "014842d480b571495a4a0363793f7367"},
    {std::string(65, 'a'), "c743a45e0d2e6a95cb859adae0248435"},
    {std::string(1000, 'a'), "cabe45dcc9ae5b66ba86600cca6b8ba8"},
    {"\xe4\xb8\xad\xe6\x96\x87", "a7bac2239fcdcb3a067903d8077c4a07"},
};

TEST(MD5Test, DigestsMatchTheReferenceVectors) {
    for (const DigestCase& c : kDigests) {
        SCOPED_TRACE(c.text.size());
        EXPECT_EQ(md5(c.text), c.hex);
        EXPECT_EQ(MD5(c.text).hexdigest(), c.hex);
    }
}

TEST(MD5Test, PiecewiseUpdatesGiveTheSameDigest) {
    for (const DigestCase& c : kDigests) {
        // Pieces of 1, 3 and 7 bytes leave partly filled 64-byte blocks between calls, while 64
        // hands over whole ones: the 65-byte text arrives as 64 and then 1. The empty text makes
        // no update call, so finalize has to work on a fresh object.
        for (std::size_t piece : {1u, 3u, 7u, 64u}) {
            SCOPED_TRACE(testing::Message() << c.text.size() << " bytes in pieces of " << piece);
            MD5 digest;
            for (std::size_t at = 0; at < c.text.size(); at += piece)
                digest.update(c.text.data() + at, std::min(piece, c.text.size() - at));
            EXPECT_EQ(digest.finalize().hexdigest(), c.hex);
        }
    }
}

TEST(MD5Test, FinalizedDigestIgnoresFurtherInputAndUnfinishedHasNoHex) {
    MD5 digest;
    digest.update("ab", 2);
    EXPECT_EQ(digest.hexdigest(), "");
    digest.update("c", 1);
    digest.finalize();
    // Input after finalize and a second finalize must both leave the digest of "abc" as it was;
    // padding the state again would change it.
    digest.update("more", 4);
    digest.finalize();
    EXPECT_EQ(digest.hexdigest(), "900150983cd24fb0d6963f7d28e17f72");
}

TEST(MD5Test, SignatureAppendsTheSalt) {
    // The explicit salt is joined straight on with no separator, so "b=2" is followed directly by
    // "0123".
    EXPECT_EQ(md5_string("ActionID=1&b=2", "0123456789abcdefg"), md5("ActionID=1&b=20123456789abcdefg"));
    // The build's salt is in effect: the signature is not the bare digest, and it is stable.
    EXPECT_NE(md5_string("ActionID=1"), md5("ActionID=1"));
    EXPECT_EQ(md5_string("ActionID=1"), md5_string("ActionID=1"));
    EXPECT_EQ(md5_string("ActionID=1").size(), 32u);
}

} // namespace
