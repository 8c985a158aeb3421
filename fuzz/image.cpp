// PNG or JPEG bytes from a downloaded or packaged file into a texture.
#include "InputScope.h"
#include "engine/Texture2D.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    auto* texture = new engine::Texture2D();
    texture->initWithImageData(data, size);
    texture->release();
    return 0;
}
