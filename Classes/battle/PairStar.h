#pragma once
// The battle Parts' star: one half of the two-state picture "forGui/pair06", the right half lit and the
// left half unlit, wherever a battle screen draws stars. Missing art gives an empty node of a star's size.

namespace engine {
class Node;
}

engine::Node* pairStar(bool lit);
