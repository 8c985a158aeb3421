// Strings files (packaged or downloaded) into the text table.
#include "SkeletonFramework/Kit/Localization/StringsFile.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    StringsTable table;
    parseStringsFile(bytes, table);
    return 0;
}
