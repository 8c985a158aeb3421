#pragma once
// The star cut from "forGui/pair06", the one rule for which half is lit wherever a battle screen draws
// it: the right half lit, the left half unlit. Null when the picture is missing.

namespace engine {
class Sprite;
}

engine::Sprite* makePairStar(bool lit);
