#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "app/TextUtils.h"
#include "cards/CardsKit.h"
#include "model/CommonHeader.h"

#include "engine/LabelAtlas.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;

namespace modes_kit {

namespace {

constexpr int kValueFormGlyphs = 11;
constexpr float kSmallIconScale = 0.6f;
constexpr float kSmallWidthDivisor = 1.8f;
constexpr float kDigitsGap = 4;

} // namespace

Node* digits(const std::string& text, const char* image, int glyphs) {
    const std::string file = FIT_STR(image, "png", true);
    if (Texture2D* texture = addTexture2DCache(file); texture != nullptr && glyphs > 0) {
        const Size size = texture->getContentSize();
        const auto width = static_cast<unsigned int>(size.width / static_cast<float>(glyphs));
        if (LabelAtlas* atlas =
                LabelAtlas::create(text, file, std::max(1u, width), static_cast<unsigned int>(size.height), '0'))
            return atlas;
    }
    return LabelTTF::create(text, kUiFont, 12);
}

Node* makeValueForm(const char* icon, const char* digitImage, int value, bool small) {
    Node* form = Node::create();
    form->ignoreAnchorPointForPosition(false);
    form->setAnchorPoint(Point(0.5f, 0.5f));
    Node* picture = cards_kit::picture(icon, "png", Size(24, 24));
    const Size iconSize = picture->getContentSize();
    picture->setScale(small ? kSmallIconScale : 1.0f);
    const float iconWidth = small ? iconSize.width / kSmallWidthDivisor : iconSize.width;
    Node* number = digits(std::to_string(value), digitImage, kValueFormGlyphs);
    const Size numberSize = number->getContentSize();
    const float height = std::max(iconSize.height, numberSize.height);
    form->setContentSize(Size(iconWidth + numberSize.width + kDigitsGap, height));
    picture->setPosition(iconWidth / 2, height / 2);
    form->addChild(picture, 0, 0);
    number->ignoreAnchorPointForPosition(false);
    number->setAnchorPoint(Point(1.0f, 0.5f));
    number->setPosition(form->getContentSize().width, height / 2);
    form->addChild(number, 1, 1);
    return form;
}

void setNorValueForm(Node* form, int value) {
    if (form == nullptr)
        return;
    if (auto* label = dynamic_cast<LabelProtocol*>(form->getChildByTag(1)))
        label->setString(std::to_string(value));
}

std::string clockText(int seconds) {
    if (seconds < 0)
        seconds = 0;
    return strFormat("%02d:%02d:%02d", seconds / 3600, seconds % 3600 / 60, seconds % 60);
}

} // namespace modes_kit
