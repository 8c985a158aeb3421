#pragma once
// Tints for sprites that react to a press or stand for something unavailable: additive highlight,
// additive darkening, and the reset to the normal look. A null sprite is ignored.

namespace engine {
class Sprite;
}

void highLightSprite(engine::Sprite* sprite);
void darkenSprite(engine::Sprite* sprite);
void resetSprite(engine::Sprite* sprite);
