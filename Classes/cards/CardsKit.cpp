#include "cards/CardsKit.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "app/TextUtils.h"
#include "hub/GameWorld.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/TeamMember.h"

#include "engine/Director.h"
#include "engine/LabelAtlas.h"
#include "engine/LabelTTF.h"
#include "engine/Node.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

#include <algorithm>

using namespace engine;

namespace cards_kit {

namespace {

Node* emptyOf(const Size& fallback) {
    Node* node = Node::create();
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setContentSize(fallback);
    return node;
}

} // namespace

Node* picture(const char* name, const char* ext, const Size& fallback) {
    if (Sprite* sprite = getSprite(FIT_STR(name, ext, true)))
        return sprite;
    return emptyOf(fallback);
}

Node* frame(const std::string& frameName, const char* atlas, const Size& fallback) {
    const std::string plist = FIT_STR(atlas, "plist", true);
    if (Sprite* sprite = getSprite(frameName, plist.c_str()))
        return sprite;
    return emptyOf(fallback);
}

Button* faceButton(Object* target, SEL_MenuHandler handler, Node* face, int touchPriority) {
    Button* button = Button::buttonWithFiles(target, handler, nullptr, nullptr, nullptr, touchPriority);
    if (button != nullptr)
        button->setImageForState(face, Button::kStateNormal);
    return button;
}

LabelTTF* label(const std::string& text, float size, const Color3B& colour) {
    LabelTTF* made = LabelTTF::create(text, kUiFont, size);
    if (made != nullptr)
        made->setColor(colour);
    return made;
}

Node* child(Node* node, int tag) {
    return node != nullptr ? node->getChildByTag(tag) : nullptr;
}

std::string signText(int value, int bonus) {
    return strFormat("<html><t>%d<t/><c>255,255,0<c/><html/><html><t>+(%d)<t/><c>0,250,0<c/><html/>", value, bonus);
}

Node* addBaseLayers(Node* screen, float heightCut, float lift, const Color4B& colour, int contentTag) {
    const Size window = Director::getInstance()->getWinSize();
    screen->addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 0, 0);
    LayerColor* content = LayerColor::create(colour, window.width, window.height - heightCut);
    content->ignoreAnchorPointForPosition(false);
    content->setAnchorPoint(Point(0.5f, 0.5f));
    content->setPosition(window.width / 2, window.height / 2 + lift);
    screen->addChild(content, contentTag, contentTag);
    return content;
}

void setHubBars(bool horn, bool headline, bool operation) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->setHornFormVisible(horn);
    world->setHeadLineFormVisible(headline);
    world->setOperationFormVisible(operation);
}

Node* halfPicture(const char* name, bool right) {
    Texture2D* texture = addTexture2DCache(FIT_STR(name, "png", true));
    if (texture == nullptr)
        return nullptr;
    const Size whole = texture->getContentSize();
    return Sprite::createWithTexture(texture, Rect(right ? whole.width / 2 : 0, 0, whole.width / 2, whole.height));
}

std::string escapeRichText(const std::string& text) {
    std::string safe = text;
    // The markup has no escape: a full-width bracket looks the same and opens no tag.
    Replace_all_distinct(safe, "<", "\xEF\xBC\x9C");
    return safe;
}

std::string richBlock(const std::string& text, const Color3B& colour) {
    return strFormat("<html><t>%s<t/><c>%d,%d,%d<c/><html/>", escapeRichText(text).c_str(), colour.r, colour.g,
                     colour.b);
}

int clampIndex(int value, int low, int high) {
    return std::clamp(value, low, high);
}

Color3B starColour(int star) {
    const int last = static_cast<int>(colours.size()) - 1;
    return colours[static_cast<std::size_t>(clampIndex(10 + star, 0, last))];
}

Color3B qualityColour(int quality) {
    const int last = static_cast<int>(colours.size()) - 1;
    return colours[static_cast<std::size_t>(clampIndex(17 + quality, 0, last))];
}

Color3B activeColour(bool active) {
    return active ? Color3B{0, 255, 0} : Color3B{166, 166, 166};
}

Node* atlasDigits(const std::string& text, const char* atlas, float fallbackSize) {
    constexpr float kGlyphs = 11;
    const std::string file = FIT_STR(atlas, "png", true);
    Node* made = nullptr;
    if (Texture2D* texture = addTexture2DCache(file)) {
        const Size size = texture->getContentSize();
        made = LabelAtlas::create(text, file, static_cast<unsigned int>(size.width / kGlyphs),
                                  static_cast<unsigned int>(size.height), '0');
    }
    if (made == nullptr)
        made = LabelTTF::create(text, kUiFont, fallbackSize);
    if (made != nullptr) {
        made->setAnchorPoint(Point(0.5f, 0.5f));
        made->ignoreAnchorPointForPosition(false);
    }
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

void rebuildEquipmentAttributes(TeamMember& member) {
    Card_Details* card = member.card;
    if (card == nullptr)
        return;
    card->attributeExtVec.clear();
    for (int i = 0; i < TeamMember::kSlotsPerSuit; ++i) {
        const TeamMemberDresseing* slot = member.dressingAt(member.suitCur * TeamMember::kSlotsPerSuit + i);
        const Item_Details* item =
            slot != nullptr && slot->isWorn() ? GameData::getInstance()->getOneGoods(slot->eID) : nullptr;
        if (item == nullptr)
            continue;
        card->attributeExtVec.insert(card->attributeExtVec.end(), item->attHideVec.begin(), item->attHideVec.end());
        for (const IntroduceStruct& entry : item->attributeVec) {
            if (entry.type != 0)
                card->attributeExtVec.push_back(entry);
        }
    }
}

} // namespace cards_kit
