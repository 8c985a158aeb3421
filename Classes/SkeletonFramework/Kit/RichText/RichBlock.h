#pragma once
// One run of rich text in one colour, "<html><t>text<t/><c>r,g,b<c/><html/>", with the text escaped so
// outside text cannot open markup of its own. Nothing here fails.

#include "engine/Geometry.h"

#include <string>

std::string richBlock(const std::string& text, const engine::Color3B& colour);
// The same run outlined in (0,0,2), as item and card names are shown.
std::string richBlockOutlined(const std::string& text, const engine::Color3B& colour);
