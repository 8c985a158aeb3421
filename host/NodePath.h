#pragma once
// Finding a node of the running scene by its path of child tags ("0/3/7": the scene's child tagged
// 0, its child tagged 3, that one's child tagged 7), as input scripts name what they tap. Header
// only, so the host's tests use the very same lookup. A path that breaks gives null and says where.

#include "SkeletonFramework/Kit/Button/Button.h"

#include "engine/Director.h"
#include "engine/Node.h"
#include "engine/Scene.h"

#include <algorithm>
#include <string>
#include <vector>

namespace host {

// The first `count` tags as "0/3/7".
inline std::string tagPathText(const std::vector<int>& tags, std::size_t count) {
    std::string text;
    for (std::size_t i = 0; i < count && i < tags.size(); ++i)
        text += (i == 0 ? "" : "/") + std::to_string(tags[i]);
    return text;
}

// The node at the path, or null with `problem` naming the step that has no such child.
inline engine::Node* nodeAtTags(engine::Scene* scene, const std::vector<int>& tags, std::string& problem) {
    if (scene == nullptr) {
        problem = "no scene is running";
        return nullptr;
    }
    engine::Node* node = scene;
    for (std::size_t i = 0; i < tags.size(); ++i) {
        engine::Node* child = node->getChildByTag(tags[i]);
        if (child == nullptr) {
            problem = (i == 0 ? std::string("the running scene") : tagPathText(tags, i)) + " has no child tagged " +
                      std::to_string(tags[i]);
            return nullptr;
        }
        node = child;
    }
    return node;
}

// The first step of the path that is hidden (which hides all below it); empty when all show.
inline std::string hiddenStep(engine::Scene* scene, const std::vector<int>& tags) {
    if (scene == nullptr || !scene->isVisible())
        return "the running scene";
    engine::Node* node = scene;
    for (std::size_t i = 0; i < tags.size() && node != nullptr; ++i) {
        node = node->getChildByTag(tags[i]);
        if (node != nullptr && !node->isVisible())
            return tagPathText(tags, i + 1);
    }
    return {};
}

// Where a tap on the node lands, in world (design) points: the centre of its box; for a button, whose
// pictures are centred on its origin whatever its anchor point, the middle of what shows of that area
// inside the window.
inline engine::Point tapPointOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    if (dynamic_cast<const Button*>(node) == nullptr)
        return node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    const engine::Point low = node->convertToWorldSpace(engine::Point(-size.width / 2, -size.height / 2));
    const engine::Point high = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const float left = std::max(low.x, 0.0f);
    const float bottom = std::max(low.y, 0.0f);
    return {(left + std::min(high.x, window.width)) / 2, (bottom + std::min(high.y, window.height)) / 2};
}

} // namespace host
