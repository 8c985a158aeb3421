#pragma once
// The MD5 message digest (RFC 1321), fed in pieces; and the signature of the GET transport's
// parameter text, the digest of the text followed by the salt shared with the server.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

class MD5 {
public:
    MD5();
    // Digests text at once; finalize() has been called.
    explicit MD5(std::string_view text);

    // Ignored once finalized.
    void update(const void* bytes, std::size_t n);
    MD5& finalize();
    // 32 lower-case hexadecimal digits; empty before finalize().
    std::string hexdigest() const;
    const std::array<std::uint8_t, 16>& digest() const { return m_digest; }

private:
    void transform(const std::uint8_t block[64]);

    std::array<std::uint32_t, 4> m_state;
    std::uint64_t m_bitCount = 0;
    std::array<std::uint8_t, 64> m_buffer{};
    std::array<std::uint8_t, 16> m_digest{};
    bool m_finalized = false;
};

// The hexadecimal digest of text.
std::string md5(std::string_view text);
// md5(text followed by the salt); the salt is a setting of the build (KESTREL_MD5_SALT).
std::string md5_string(std::string_view text);
// The same with a given salt (tests, a server that uses another).
std::string md5_string(std::string_view text, std::string_view salt);
