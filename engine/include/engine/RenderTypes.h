#pragma once
// What nodes hand the renderer: vertices with colour and texture coordinates, quads, and the
// blend functions as GL names them (see Renderer.h for how a SrcAlpha source reads).

#include "engine/Geometry.h"

namespace engine {

struct Tex2F {
    float u = 0, v = 0;
};

struct V2F_C4B_T2F {
    Point vertices;
    Color4B colors;
    Tex2F texCoords;
};

struct Quad {
    V2F_C4B_T2F bl, br, tl, tr;
};

enum class BlendFactor {
    Zero,
    One,
    SrcColor,
    OneMinusSrcColor,
    SrcAlpha,
    OneMinusSrcAlpha,
    DstAlpha,
    OneMinusDstAlpha,
    DstColor,
    OneMinusDstColor
};

struct BlendFunc {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::OneMinusSrcAlpha;
    constexpr bool operator==(const BlendFunc& o) const { return src == o.src && dst == o.dst; }
};

inline constexpr BlendFunc kBlendPremultiplied{BlendFactor::One, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendNonPremultiplied{BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha};
inline constexpr BlendFunc kBlendAdditive{BlendFactor::SrcAlpha, BlendFactor::One};

} // namespace engine
