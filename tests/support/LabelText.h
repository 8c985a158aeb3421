#pragma once
// What a screen's label shows, for the screen tests: the text of a plain, outlined or rich-text label, and
// the colour of a rich-text run.

#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"

#include "engine/LabelTTF.h"

#include <string>

namespace test_support {

// The label's text; "?" for a node that is no label.
inline std::string labelText(engine::Node* node) {
    if (auto* label = dynamic_cast<engine::LabelTTF*>(node))
        return label->getString();
    if (auto* label = dynamic_cast<LabelExtShadow*>(node))
        return label->getString();
    auto* label = dynamic_cast<LabelExtHTML*>(node);
    if (label == nullptr)
        return "?";
    std::string text;
    for (std::size_t i = 0; i < label->getJoinedRuns().size(); ++i)
        text += label->getJoinedRuns()[i].text;
    return text;
}

// The colour of the rich-text run that starts with `text`; (1, 2, 3) when there is none.
inline engine::Color3B runColour(engine::Node* node, const std::string& text) {
    auto* label = dynamic_cast<LabelExtHTML*>(node);
    for (std::size_t i = 0; label != nullptr && i < label->getJoinedRuns().size(); ++i) {
        const CStringHTML run = label->getJoinedRuns()[i];
        if (run.text.rfind(text, 0) == 0)
            return run.color;
    }
    return engine::Color3B{1, 2, 3};
}

} // namespace test_support
