#pragma once
// What a rich-text label tells about touches on its runs; every callback does nothing by default.

#include "SkeletonFramework/Kit/RichText/CStringHTML.h"

#include <string>

namespace engine {
class Node;
class Touch;
} // namespace engine

class LabelExtHTML;

class LabelExtHTMLDelegate {
public:
    virtual ~LabelExtHTMLDelegate() = default;
    virtual void labelRunTouched(LabelExtHTML*, engine::Node* /*run*/, const CStringHTML& /*record*/) {}
    virtual void labelRunMoved(LabelExtHTML*, engine::Node* /*run*/, const CStringHTML& /*record*/) {}
    virtual void labelRunCancelled(LabelExtHTML*, engine::Node* /*run*/, const CStringHTML& /*record*/) {}
    // The touch ended on the run it began on.
    virtual void labelRunReleased(LabelExtHTML*, engine::Node* /*touchedRun*/, const CStringHTML& /*record*/,
                                  engine::Node* /*run*/, engine::Touch*) {}
    // The picture to load for a markup picture name (glyph layout only).
    virtual std::string labelPictureName(const std::string& name) { return name; }
};
