// Decodes the input as base64. A text that decodes holds only the alphabet and its padding, and the
// decoded bytes encode to a text that decodes back to them.
#include "net/Base64.h"

#include "FuzzCheck.h"

#include <cstdint>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string decoded;
    if (!base64_decode(text, decoded)) {
        fuzzCheck(decoded.empty());
        return 0;
    }
    fuzzCheck(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=~") ==
              std::string_view::npos);
    fuzzCheck(decoded.size() <= size / 4 * 3 + 2);
    const std::string encoded = base64_encode(decoded.data(), decoded.size());
    fuzzCheck(encoded.size() == (decoded.size() + 2) / 3 * 4);
    std::string again;
    fuzzCheck(base64_decode(encoded, again) && again == decoded);
    return 0;
}
