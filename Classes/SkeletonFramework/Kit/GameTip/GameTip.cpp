/*
 * Builds a timed text note from nested nodes: the layer holds a transparent backdrop and a
 * window-sized holder, the holder holds the box, and the box holds the label. init adds the two
 * fixed layers and enables touches; build then refills the holder and restarts the countdown, so
 * init must come first. The box and label are found by tag through this nesting, with no pointers
 * stored.
 */
#include "SkeletonFramework/Kit/GameTip/GameTip.h"

#include "engine/Log.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/Scale9Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

// Shares the value 0 with the box and label tags without a clash, because the three have different
// parents and each lookup searches one parent's children.
constexpr int kBackdropTag = 0;
constexpr float kTextSize = 12;
constexpr float kTextMargin = 16;

// The frame stretched to the box; a plain node of that size when the art is missing.
Node* makeBox(const Size& size) {
    Scale9Sprite* frame = Scale9Sprite::create(getFile(FIT_STR("forGui/squared0", "png", true)));
    Node* box = frame ? static_cast<Node*>(frame) : Node::create();
    box->setContentSize(size);
    // A centre anchor that counts for positioning lets build centre the box by passing the
    // holder's midpoint.
    box->setAnchorPoint(Point(0.5f, 0.5f));
    box->ignoreAnchorPointForPosition(false);
    return box;
}

} // namespace

GameTip* GameTip::create() {
    return createAutoreleased<GameTip>();
}

GameTip::~GameTip() {
    GameEffectCache::purgeInstance();
    // Children go before the texture sweep, so that textures held only by them already count as
    // unused when it runs.
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeUnusedTextures();
    engine::log("~GameTip");
}

bool GameTip::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 0, kBackdropTag);
    LayerColor* holder = LayerColor::create(Color4B{255, 0, 0, 0}, window.width, window.height);
    holder->ignoreAnchorPointForPosition(false);
    holder->setAnchorPoint(Point(0.5f, 0.5f));
    holder->setPosition(window.width / 2, window.height / 2);
    addChild(holder, 1, kHolderTag);
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameTip::gameInit(const std::string& text, float seconds) {
    build(text, seconds, 1);
}

void GameTip::gameInit_Left(const std::string& text, float seconds) {
    build(text, seconds, 0);
}

void GameTip::build(const std::string& text, float seconds, int alignment) {
    Node* holder = getChildByTag(kHolderTag);
    // Clearing the holder drops the previous box together with its label, so a repeated call does
    // not stack two notes.
    holder->removeAllChildrenWithCleanup(true);

    LabelExtHTML* label = LabelExtHTML::create(text, Size(kTextWidth, 0), alignment, kUiFont, kTextSize, Color3White,
                                               kTouchPriority, false, 1);
    const Size textSize = label->getContentSize();
    Size boxSize(kBoxWidth, kBoxHeight);
    // Only tall text grows the box: a height of 100 gives 116 and a label offset of 8, while a
    // height of 70 keeps 80 and gives 5.
    if (textSize.height > kBoxHeight)
        boxSize.height = textSize.height + kTextMargin;

    Node* box = makeBox(boxSize);
    const Size holderSize = holder->getContentSize();
    box->setPosition(holderSize.width / 2, holderSize.height / 2);
    holder->addChild(box, 0, kBoxTag);
    label->setPosition((boxSize.width - textSize.width) / 2, (boxSize.height - textSize.height) / 2);
    box->addChild(label, 0, kLabelTag);

    // The countdown runs from the latest call.
    unschedule(schedule_selector(GameTip::onCountDown));
    scheduleOnce(schedule_selector(GameTip::onCountDown), seconds);
}

void GameTip::onCountDown(float) {
    // Detaching can release the last reference to the tip, so nothing may touch its members after
    // this call.
    removeFromParentAndCleanup(true);
}

Node* GameTip::getBox() const {
    Node* holder = getChildByTag(kHolderTag);
    return holder ? holder->getChildByTag(kBoxTag) : nullptr;
}

LabelExtHTML* GameTip::getText() const {
    Node* box = getBox();
    return box ? dynamic_cast<LabelExtHTML*>(box->getChildByTag(kLabelTag)) : nullptr;
}

void GameTip::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameTip::ccTouchBegan(Touch*, Event*) {
    engine::log("GameTip---->ccTouchBegan");
    // Accepting the touch is what lets the swallow flag given at registration take effect; the
    // empty handlers below then ignore the rest of it.
    return true;
}

void GameTip::ccTouchMoved(Touch*, Event*) {}

void GameTip::ccTouchEnded(Touch*, Event*) {}

void GameTip::ccTouchCancelled(Touch*, Event*) {}
