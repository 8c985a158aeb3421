// Decodes the input as an LZARI stream. A stream that decodes gives exactly its stated length, and the
// decoded bytes compress to a stream that decodes back to them.
#include "net/LZARI.h"

#include "FuzzCheck.h"
#include "InputScope.h"

#include <cstdint>
#include <cstring>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    InputScope scope;
    LZARI decoder;
    const unsigned char* out = nullptr;
    std::size_t outLen = 0;
    if (!decoder.UnCompress(data, size, out, outLen)) {
        fuzzCheck(out == nullptr && outLen == 0);
        return 0;
    }
    fuzzCheck(size >= 4 && outLen == (std::size_t{data[0]} | std::size_t{data[1]} << 8 | std::size_t{data[2]} << 16 |
                                      std::size_t{data[3]} << 24));
    const std::vector<unsigned char> decoded(out, out + outLen);

    LZARI coder;
    const unsigned char* packed = nullptr;
    std::size_t packedLen = 0;
    fuzzCheck(coder.Compress(decoded.data(), decoded.size(), packed, packedLen));
    fuzzCheck(decoder.UnCompress(packed, packedLen, out, outLen));
    fuzzCheck(outLen == decoded.size() && (outLen == 0 || std::memcmp(out, decoded.data(), outLen) == 0));
    return 0;
}
