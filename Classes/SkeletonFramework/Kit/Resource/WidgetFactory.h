#pragma once
// Factories for the label, the standard button and the tiled frame box that nearly every screen
// builds. They return autoreleased nodes, or null when what they are built from is missing (a
// bitmap font that does not load, a null texture, a cell size that is not positive).

#include "engine/Geometry.h"
#include "engine/LabelProtocol.h"
#include "engine/Selectors.h"

class Button;
class LabelExtShadow;
class ScrollButton;

namespace engine {
class Node;
class Texture2D;
} // namespace engine

inline constexpr const char* kUiFont = "fonts/FZLBJW--GB1-0.ttf";

// The children of getFullBackground's panel.
inline constexpr int kFullBackgroundBoxTag = 0;
inline constexpr int kFullBackgroundTitleTag = 1;
inline constexpr int kFullBackgroundTitleLabelTag = 2;
inline constexpr int kFullBackgroundCloseTag = 3;
inline constexpr float kFullBackgroundCloseSide = 40;

// The colour sets of the prefabricated outlined label.
enum LabelType {
    kLabelTypeTeal = 0,  // white outline, teal text
    kLabelTypeGold = 1,  // dark outline, gold text
    kLabelTypePlain = 2, // the label's own colours
    kLabelTypeRed = 3,
    kLabelTypeGreen = 4,
};

// With a bitmap-font file: a bitmap-font label, wrapped to the dimensions' width when that is not
// 0. Without: a TrueType label of the font and size, boxed by the dimensions unless they are zero.
engine::Node* getLabel(const char* text, const char* bitmapFontFile, const char* ttfFont, float size,
                       const engine::Size& dimensions, engine::TextHAlignment alignment);

// A Button of the three state images (null names: no image) at the touch priority; a non-null
// title becomes a size-13 label (the title font file, when given, is a bitmap font) tagged 1000003.
Button* getButton(engine::Object* target, engine::SEL_MenuHandler handler, const char* normalImage,
                  const char* pressedImage, const char* title, const char* titleFontFile, const char* disabledImage,
                  int touchPriority);

// A ScrollButton of the three state images with the same title as getButton's (tag 1000003, z 2).
ScrollButton* getScrollButton(engine::Object* target, engine::SEL_MenuHandler handler, const char* normalImage,
                              const char* pressedImage, const char* disabledImage, const char* title,
                              const char* titleFontFile);

// A panel of width x height (480 x 320 when both are 0) centred on the window: the "Panel_M.png"
// frame box over all of it; with a title, the "Title_Login.png" ribbon on its top edge and the
// title in a size-20 outlined label; with `closeButton`, a 40 x 40 "Btn_Cencel.png" button at
// priority -128 near the top-right corner calling the handler. Missing art leaves its part out.
engine::Node* getFullBackground(const char* title, bool closeButton, engine::Object* target,
                                engine::SEL_MenuHandler handler, float width, float height);

// The general-purpose button on the "Btn_General" backgrounds (the "1" set when `alternate`), each
// scaled by `scale`; the title is the normal state's.
Button* getGeneralButton(engine::Object* target, engine::SEL_MenuHandler handler, const char* title, bool alternate,
                         float scale, int touchPriority);

// A frame box of `boxSize` from a texture of 3 x 3 cells of `cellSize` (points). The box size is
// made even in place (151 x 99 becomes 152 x 100). A texture at least as large as the box is shown
// whole; otherwise cells are repeated, never stretched.
engine::Node* getScale9Tile(engine::Texture2D* texture, const engine::Size& cellSize, engine::Size& boxSize);

// An outlined label (no shadow colour) in the colours of `type`; null when no font renders it.
LabelExtShadow* getShadowLabel(const char* text, const char* font, float size, LabelType type);
