// The story dialogue table: ";"-joined lists of unequal length and arbitrary text.
#include "InputScope.h"
#include "model/Play.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const InputScope scope;
    std::string text(reinterpret_cast<const char*>(data), size);
    // Four fields separated by '|' stand for the four columns of one row.
    std::string fields[4];
    int f = 0;
    for (char c : text) {
        if (c == '|' && f < 3) {
            ++f;
            continue;
        }
        fields[f] += c;
    }
    Play::makeLines(fields[0], fields[1], fields[2], fields[3]);
    return 0;
}
