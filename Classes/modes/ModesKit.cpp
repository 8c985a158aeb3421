#include "modes/ModesKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "app/TextUtils.h"
#include "cards/CardsKit.h"
#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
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

void loadAtlas(const char* atlas) {
    addSpriteFrameCache(FIT_STR(atlas, "png", true), FIT_STR(atlas, "plist", true));
}

Node* scale9Box(const char* picture, const Size& size) {
    Size box = size;
    if (Texture2D* texture = addTexture2DCache(FIT_STR(picture, "png", true))) {
        const Size t = texture->getContentSize();
        if (Node* tile = getScale9Tile(texture, Size(t.width / 3, t.height / 3), box)) {
            tile->ignoreAnchorPointForPosition(false);
            tile->setAnchorPoint(Point(0.5f, 0.5f));
            return tile;
        }
    }
    Node* empty = Node::create();
    empty->setContentSize(size);
    empty->ignoreAnchorPointForPosition(false);
    empty->setAnchorPoint(Point(0.5f, 0.5f));
    return empty;
}

void showExplainPanel(const char* keyFormat, int count, const char* titleKey, const char* titlePicture) {
    GameWorld* world = GameWorld::running();
    Node* panelLayer = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = panelLayer != nullptr ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kPopupTouchPriority);
    panel->setfullScreen(false, false, true);
    panel->setOriginal(false, false, true);
    for (int i = 0; i < count; ++i)
        panel->setBundledVariate(LocalizedString(fillNumbers(keyFormat, {i}).c_str()));
    panel->gameInit(LocalizedString(titleKey), titlePicture, 0.5f);
    panel->ignoreAnchorPointForPosition(false);
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    const Size window = Director::getInstance()->getWinSize();
    panel->setPosition(window.width / 2, window.height / 2);
    panelLayer->addChild(panel);
}

Node* makeTitleForm(Object* target, SEL_MenuHandler close, const char* frameName, const char* atlas,
                    const char* caption, float captionLift, int captionTag, int closeTag, int frameTag) {
    Node* back = cards_kit::frame(frameName, atlas, Size(320, 40));
    const Size t = back->getContentSize();
    Node* title = Node::create();
    title->setContentSize(t);
    title->ignoreAnchorPointForPosition(false);
    title->setAnchorPoint(Point(0.5f, 0.0f));
    back->setPosition(t.width / 2, t.height / 2);
    title->addChild(back, frameTag, frameTag);
    Node* text = cards_kit::picture(caption, "png", Size(80, 20));
    text->setPosition(t.width / 2, t.height / 2 + captionLift);
    title->addChild(text, captionTag, captionTag);
    if (Button* button =
            cards_kit::faceButton(target, close, cards_kit::picture("forGui/commonality01", "png", Size(36, 36)),
                                  cards_kit::kControlTouchPriority)) {
        button->setPosition(t.width - button->getContentSize().width / 2, t.height / 2);
        title->addChild(button, closeTag, closeTag);
    }
    return title;
}

} // namespace modes_kit
