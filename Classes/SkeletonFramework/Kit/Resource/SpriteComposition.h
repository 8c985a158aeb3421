#pragma once
// Pictures composed through render textures: an outline around a label, a picture cut to a mask's
// shape, and a head portrait (picture, mask and frame) that redraws itself every frame. Each gives
// null, drawing nothing, when what it is built from is missing or has no size.

#include "engine/Geometry.h"

namespace engine {
class LabelTTF;
class RenderTexture;
class Sprite;
} // namespace engine
class RenderTextureSprite;

// A render texture of the label's size plus `radius` on every side, placed at the label's position,
// holding the label's text drawn twelve times (every 30 degrees, `radius` from its centre) in
// `colour` and added blending. The label itself is left as it was. A negative radius gives null.
engine::RenderTexture* createStroke(engine::LabelTTF* label, float radius, const engine::Color3B& colour);

// The picture where the mask is opaque: a render texture as large in points as the mask texture is
// in pixels, the mask copied in and the picture multiplied by its alpha, both centred. The sprite
// shows the result upright (our render textures keep their top row first, so nothing is flipped).
engine::Sprite* createMaskSprite(engine::Sprite* mask, engine::Sprite* picture);

// A `size` render texture drawing the picture (when given), then the mask, then the frame, each
// centred with its own blending, again every frame while the sprite is on stage. Null without a
// frame or a mask.
RenderTextureSprite* createHeadSprite(const engine::Size& size, engine::Sprite* frame, engine::Sprite* mask,
                                      engine::Sprite* picture);
