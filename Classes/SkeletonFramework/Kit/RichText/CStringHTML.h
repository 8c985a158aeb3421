#pragma once
// One run of the rich-text markup: a character of text (or a picture name) with its style. A plain
// value copied freely; the defaults are what a run gets when the markup says nothing.

#include "engine/Geometry.h"

#include <cstdint>
#include <string>

// The game's own font; the engine falls back to its CJK font when the file is not packaged.
inline constexpr const char* kRichTextDefaultFont = "fonts/FZLBJW--GB1-0.ttf";
// An outline of this colour means "no outline".
inline constexpr engine::Color3B kRichTextNoOutline{255, 255, 254};

struct CStringHTML {
    std::string text;
    engine::Color3B color{255, 255, 255};
    std::string font = kRichTextDefaultFont;
    bool underline = false;
    // Points; 0 means the label's own size.
    std::int32_t size = 0;
    std::int32_t id = 0;
    std::string value;
    bool picture = false;
    // Points; 0 means no shadow.
    std::int32_t shadow = 0;
    engine::Color3B outlineColor = kRichTextNoOutline;
    std::uint16_t segment = 0;

    bool hasOutline() const { return !(outlineColor == kRichTextNoOutline); }
};
