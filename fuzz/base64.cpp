// Decodes the input as base64. A text that decodes holds only the alphabet and its padding, and the
// decoded bytes encode to a text that decodes back to them.
#include "net/Base64.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

namespace {

void check(bool ok) {
    if (!ok)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string decoded;
    if (!base64_decode(text, decoded)) {
        check(decoded.empty());
        return 0;
    }
    check(text.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/=~") ==
          std::string_view::npos);
    check(decoded.size() <= size / 4 * 3 + 2);
    const std::string encoded = base64_encode(decoded.data(), decoded.size());
    check(encoded.size() == (decoded.size() + 2) / 3 * 4);
    std::string again;
    check(base64_decode(encoded, again) && again == decoded);
    return 0;
}
