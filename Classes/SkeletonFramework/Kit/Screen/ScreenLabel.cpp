/*
 * Makes the screens' text in kUiFont; the outlined maker falls back to the plain one, so its
 * caller may hold either kind of node.
 */
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"

#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"

#include "engine/LabelTTF.h"

using namespace engine;

namespace screen_kit {

void setText(Node* node, const std::string& text) {
    if (auto* made = dynamic_cast<LabelTTF*>(node))
        made->setString(text);
}

LabelTTF* label(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* made = LabelTTF::create(text, kUiFont, size);
    // create may give null; the colour is then skipped and the null goes on to the caller, also
    // through outlined when its fallback ends here.
    if (made != nullptr)
        made->setColor(colour);
    return made;
}

Node* outlined(const std::string& text, float size, const Color3B& colour) {
    if (LabelExtShadow* made = LabelExtShadow::create(text, kUiFont, size, Color4B{0, 0, 0, 0})) {
        made->setTextColor(colour);
        made->setStrokeColor(Color3B{0, 0, 0});
        return made;
    }
    return label(text, size, colour);
}

} // namespace screen_kit
