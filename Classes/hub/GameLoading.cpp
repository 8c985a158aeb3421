/*
 * Builds a full-window layer of picture, logo, hidden bar and text, and moves its progress on by
 * one step each time advance() is called. init() adds the children under fixed tags, and later
 * updates find them again by tag instead of keeping pointers. advance() raises the count, then
 * passes it to setLoadingStr() as a percentage and to setLoadingLength() as a share of the bar's
 * width. Both return quietly when their child is absent, so a missing picture does not stop the
 * count.
 */
#include "hub/GameLoading.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "model/CommonHeader.h"

#include "app/TextUtils.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <climits>

using namespace engine;

namespace {

constexpr float kTextSize = 16;
constexpr const char* kFirstText = "loading....";
constexpr const char* kPercentPrefix = "游戏加载:";
constexpr int kFullPercent = 100;

// The stand, the bar and the text share this point, so they stay on top of one another; a 960 by
// 640 window gives (480, 160).
Point quarterUp(const Size& size) {
    return Point(size.width / 2, size.height / 4);
}

void addPicture(Node* parent, const char* name, const char* extension, const Point& at, int tag) {
    Sprite* picture = getSprite(FIT_STR(name, extension, true));
    if (picture == nullptr)
        return;
    picture->setPosition(at);
    // The tag doubles as the z-order, so changing a tag constant also changes what is drawn over
    // what.
    parent->addChild(picture, tag, tag);
}

} // namespace

GameLoading* GameLoading::create() {
    GameLoading* loading = createAutoreleased<GameLoading>();
    if (loading != nullptr && !loading->gameInit())
        return nullptr;
    return loading;
}

GameLoading::~GameLoading() {
    TextureCache::getInstance()->removeAllTextures();
    GameEffectCache::purgeInstance();
    removeAllChildrenWithCleanup(true);
    unscheduleAllSelectors();
    log("~GameLoading");
}

bool GameLoading::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    setContentSize(window);
    // Alpha is 0, so this red layer is fully transparent.
    addChild(LayerColor::create(Color4B{255, 0, 0, 0}, window.width, window.height), kBackTag, kBackTag);
    addPicture(this, "forGui/d0", "jpg", Point(window.width / 2, window.height / 2), kPictureTag);
    makeStandHankForm(m_maxlength, m_curlength);
    addPicture(this, "forGui/loadingStand", "png", quarterUp(window), kStandTag);
    LabelTTF* text = LabelTTF::create(kFirstText, kUiFont, kTextSize);
    text->setPosition(quarterUp(window));
    addChild(text, kTextTag, kTextTag);
    addPicture(this, "logo/gameLogo", "png", Point(window.width / 2, window.height * 3 / 4), kLogoTag);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameLoading::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameLoading::ccTouchBegan(Touch*, Event*) {
    log("ccTouchBegan----GameLoading");
    return true;
}

void GameLoading::makeStandHankForm(short max, short cur) {
    // An earlier bar goes first; otherwise two children would share the tag and lookups could
    // update the wrong one.
    removeChildByTag(kStandHankTag, true);
    Node* bar = Node::create();
    Sprite* back = getSprite(FIT_STR("forGui/standHand", "png", true));
    if (back != nullptr) {
        bar->setContentSize(back->getContentSize());
        back->setPosition(Point(bar->getContentSize().width / 2, bar->getContentSize().height / 2));
        bar->addChild(back, 0, kBarPictureTag);
    }
    if (Sprite* ratio = getSprite(FIT_STR("forGui/standHandRatio", "png", true))) {
        // The full width is kept here because setLoadingLength() overwrites the sprite's own
        // rectangle, which then no longer tells it.
        m_ratioWidth = ratio->getContentSize().width;
        // Anchored at its left edge, the picture keeps its left end in place and grows to the
        // right as its width changes.
        ratio->setAnchorPoint(Point(0, 0.5f));
        ratio->ignoreAnchorPointForPosition(false);
        ratio->setPosition(Point(16, bar->getContentSize().height / 2));
        bar->addChild(ratio, 1, kBarRatioTag);
    }
    const Size window = Director::getInstance()->getWinSize();
    bar->setAnchorPoint(Point(0.5f, 0.5f));
    bar->ignoreAnchorPointForPosition(false);
    bar->setPosition(quarterUp(window));
    // Built hidden and kept up to date all the same.
    bar->setVisible(false);
    addChild(bar, kStandHankTag, kStandHankTag);
    // This has to follow addChild(), since setLoadingLength() looks the bar up among the layer's
    // children.
    setLoadingLength(max, cur);
}

void GameLoading::setLoadingStr(const std::string& text) {
    auto* label = dynamic_cast<LabelTTF*>(getChildByTag(kTextTag));
    if (label == nullptr)
        return;
    label->setString(text);
    label->setPosition(quarterUp(Director::getInstance()->getWinSize()));
}

void GameLoading::setLoadingLength(short max, short cur) {
    Node* bar = getChildByTag(kStandHankTag);
    auto* ratio = bar ? dynamic_cast<Sprite*>(bar->getChildByTag(kBarRatioTag)) : nullptr;
    // A maximum of zero or less leaves the bar at its last length and avoids dividing by zero.
    if (ratio == nullptr || max <= 0)
        return;
    const float share = std::clamp(static_cast<float>(cur) * 100 / max / 100, 0.0f, 1.0f);
    const Rect rect = ratio->getTextureRect();
    ratio->setTextureRect(Rect(rect.origin.x, rect.origin.y, share * m_ratioWidth, rect.size.height));
}

// With the default 18 steps the first call shows 100 / 18 = 5%, the ninth 50% and the eighteenth
// 100%; a nineteenth would give 105 and is clamped to 100.
void GameLoading::advance() {
    // The count stops at the top of its 16 bits instead of wrapping to a negative percentage.
    const auto cur = static_cast<short>(std::min<int>(getCurlength() + 1, SHRT_MAX));
    setCurlength(cur);
    const int max = std::max<int>(getMaxlength(), 1);
    const int percent = std::clamp(cur * 100 / max, 0, kFullPercent);
    setLoadingStr(strFormat("%s%d%s", kPercentPrefix, percent, "%"));
    setLoadingLength(getMaxlength(), cur);
}
