// Parses arbitrary bytes as the placeholder size table. A good table holds no more rows than lines,
// every size within 1 to 2048 points, and each of its names looks up to its own size; a refused
// one leaves the caller's table as it was.
#include "engine/Log.h"
#include "engine/PlaceholderArt.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto check = [](bool ok) {
        if (!ok)
            std::abort();
    };
    engine::setLogEcho(false);
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::PlaceholderSizes sizes = {{"kept.png", engine::Size(1, 1)}};
    std::string error;
    if (!engine::parsePlaceholderSizes(text, sizes, error)) {
        check(!error.empty() && sizes.size() == 1 && sizes.count("kept.png") == 1);
        return 0;
    }
    const std::size_t lines = static_cast<std::size_t>(std::count(text.begin(), text.end(), '\n')) + 1;
    check(sizes.size() <= lines);
    for (const auto& [name, points] : sizes) {
        check(!name.empty());
        check(points.width >= 1 && points.width <= 2048 && points.height >= 1 && points.height <= 2048);
    }
    engine::setPlaceholderSizes(sizes);
    for (const auto& [name, points] : sizes)
        check(engine::placeholderSizeFor(name) == points);
    engine::setPlaceholderSizes({});
    return 0;
}
