#pragma once
// The battle screens' star: one half of the two-state picture "forGui/pair06", the right half lit and the
// left half unlit, wherever a battle screen draws stars.

namespace engine {
class Node;
class Sprite;
} // namespace engine

// Null when the picture is missing.
engine::Sprite* makePairStar(bool lit);
// The same, or an empty node of a star's size without the picture.
engine::Node* pairStar(bool lit);
