#pragma once
// LZARI: LZSS over a 4,096-byte ring (look-ahead 60, matches from 3 bytes) with adaptive arithmetic coding,
// after Okumura's published method. A stream is the original length (4 bytes, little-endian) and the coded
// bits. The decoder never trusts the length: it stops with false on a stream that runs out before the
// length is reached, that leaves bytes unread, or whose length is above kMaxOriginalLength.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class LZARI {
public:
    static constexpr std::size_t kMaxOriginalLength = 64u << 20;

    LZARI();
    virtual ~LZARI();
    LZARI(const LZARI&) = delete;
    LZARI& operator=(const LZARI&) = delete;

    // Memory to memory. The result stays owned by this object until its next call, followed by a zero
    // byte; on false out is null and outLen 0.
    bool Compress(const unsigned char* bytes, std::size_t n, const unsigned char*& out, std::size_t& outLen);
    bool UnCompress(const unsigned char* bytes, std::size_t n, const unsigned char*& out, std::size_t& outLen);

    // File to file; false, and nothing written, when the input cannot be read or decoded or the output
    // cannot be written. The output is written under a temporary name and renamed.
    bool Compress(const std::string& inPath, const std::string& outPath);
    bool UnCompress(const std::string& inPath, const std::string& outPath);

private:
    struct Coder;

    bool finish(bool ok, const unsigned char*& out, std::size_t& outLen);
    bool convertFile(const std::string& inPath, const std::string& outPath, bool compress);

    std::vector<unsigned char> m_output;
};
