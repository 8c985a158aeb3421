/*
 * Builds the number as a LabelAtlas cut from the picture, and falls through to a LabelTTF when the
 * picture, the cell width or the atlas is not to be had.
 */
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "model/CommonHeader.h"

#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Texture2D.h"

using namespace engine;

namespace screen_kit {

Node* digitStrip(const std::string& text, const char* image, int glyphs, float fallbackSize) {
    const std::string file = FIT_STR2X(image, "png");
    Texture2D* texture = glyphs > 0 ? addTexture2DCache(file) : nullptr;
    if (texture != nullptr) {
        const Size size = texture->getContentSize();
        // Cut to whole pixels: a 205-wide picture with 10 glyphs gives 20, and one narrower than
        // its glyph count gives 0, which takes the fallback.
        const auto cell = static_cast<unsigned int>(size.width / static_cast<float>(glyphs));
        if (cell > 0) {
            if (LabelAtlas* atlas = LabelAtlas::create(text, file, cell, static_cast<unsigned int>(size.height), '0'))
                return atlas;
        }
    }
    return LabelTTF::create(text, kUiFont, fallbackSize);
}

} // namespace screen_kit
