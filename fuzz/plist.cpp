// Feeds arbitrary bytes to the plist reader: it must refuse or read them without a fault.
#include "engine/Plist.h"
#include "InputScope.h"
#include "engine/Log.h"
#include "engine/Object.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    std::string text(reinterpret_cast<const char*>(data), size);
    engine::dictionaryFromPlistText(text);
    engine::arrayFromPlistText(text);
    engine::PoolManager::drain();
    return 0;
}
