// Text from the server and from font files: UTF-8 decoding, line wrapping and .fnt parsing.
#include "InputScope.h"
#include "engine/LabelBMFont.h"
#include "engine/TextUtils.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    std::string text(reinterpret_cast<const char*>(data), size);
    std::u32string chars = engine::utf8ToUtf32(text);
    float width = size > 0 ? static_cast<float>(data[0] % 64) : 0;
    engine::wrapText(chars, width, [](char32_t c) { return c < 128 ? 6.0f : 12.0f; });
    engine::BMFontData::parse(text);
    return 0;
}
