#pragma once
// Golden frames: a drawn frame compared with a stored PNG within a tolerance, rewritten instead when
// KESTREL_UPDATE_GOLDENS is set (look at it before keeping it); and the placeholder sizes the desktop host
// gives missing art, so a golden drawn with placeholders has the layout's real sizes.

#include "engine/FrameBuffer.h"
#include "engine/Object.h"
#include "engine/PlaceholderArt.h"
#include "engine/Renderer.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <tuple>

namespace test_support {

inline void useHostPlaceholderSizes() {
    engine::PlaceholderSizes sizes;
    std::string error;
    if (engine::loadPlaceholderSizes(std::string(KESTREL_SOURCE_DIR) + "/assets/placeholder-sizes.txt", sizes, error))
        engine::setPlaceholderSizes(std::move(sizes));
}

inline void expectMatchesGolden(const engine::FrameBuffer& frame, const std::string& path) {
    if (std::getenv("KESTREL_UPDATE_GOLDENS")) {
        ASSERT_TRUE(frame.writePng(path));
    }
    engine::RefPtr<engine::Texture2D> golden(new engine::Texture2D());
    golden->release();
    ASSERT_TRUE(golden->initWithImageFile(path)) << "missing golden " << path;
    ASSERT_EQ(golden->getPixelsWide(), frame.width());
    ASSERT_EQ(golden->getPixelsHigh(), frame.height());
    constexpr int kTolerance = 6;
    int mismatches = 0;
    std::set<std::tuple<int, int, int>> colours;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            engine::Color4B a = frame.pixel(x, y), b = golden->pixelAt(x, y);
            colours.insert({b.r, b.g, b.b});
            if (std::abs(a.r - b.r) > kTolerance || std::abs(a.g - b.g) > kTolerance ||
                std::abs(a.b - b.b) > kTolerance)
                ++mismatches;
        }
    // Glyph edges may shift by a pixel between FreeType builds; anything more is a layout change.
    EXPECT_LT(mismatches, frame.width() * frame.height() / 500);
    EXPECT_GE(colours.size(), 8u) << "the golden frame is nearly blank";
}

} // namespace test_support
