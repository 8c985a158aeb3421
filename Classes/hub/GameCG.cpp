#include "hub/GameCG.h"

#include "hub/EntryScene.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Sprite.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <string>

using namespace engine;

namespace {

constexpr float kTopInset = 80;
constexpr float kGap = 4;
constexpr float kRaise = 44;
constexpr float kCaptionSize = 12;
constexpr int kPageOneElements = 10;
constexpr int kPageTwoElements = 4;

std::string atlas() {
    return FIT_STR("forGui/cg", "plist", true);
}

Sprite* panel(int page, int number) {
    const std::string plist = atlas();
    return getSprite(strFormat("cg_%d_%d.png", page, number), plist.c_str());
}

// The caption sits on its panel's bottom edge, centred.
void addElement(Node* comic, Sprite* picture, const Point& at, int tag, int caption) {
    picture->setPosition(at);
    picture->setOpacity(0);
    comic->addChild(picture, tag, tag);
    LabelTTF* label =
        LabelTTF::create(LocalizedString(strFormat("Cartonn_Str_%d", caption).c_str()), kUiFont, kCaptionSize);
    if (label == nullptr)
        return;
    const Size size = picture->getContentSize();
    label->setPosition(at.x, at.y - size.height / 2 + label->getContentSize().height / 2);
    label->setOpacity(0);
    comic->addChild(label, tag + 1, tag + 1);
}

} // namespace

GameCG* GameCG::create() {
    return createAutoreleased<GameCG>();
}

GameCG::~GameCG() {
    GameEffectCache::purgeInstance();
    removeAllChildrenWithCleanup(true);
    TextureCache::getInstance()->removeUnusedTextures();
    log("~~GameCG");
}

bool GameCG::init() {
    if (!Layer::init())
        return false;
    setTouchEnabled(true);
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 255}, window.width, window.height), kBackTag, kBackTag);
    LayerColor* stage = LayerColor::create(Color4B{0, 0, 0, 255}, window.width, window.height);
    stage->setAnchorPoint(Point(0.5f, 0.5f));
    stage->ignoreAnchorPointForPosition(false);
    stage->setPosition(window.width / 2, window.height / 2);
    addChild(stage, kStageTag, kStageTag);
    return true;
}

Node* GameCG::comic() const {
    Node* stage = getChildByTag(kStageTag);
    return stage != nullptr ? stage->getChildByTag(kComicTag) : nullptr;
}

void GameCG::gameInit() {
    Node* stage = getChildByTag(kStageTag);
    stage->removeAllChildrenWithCleanup(true);
    const Size size = stage->getContentSize();
    const Size window = Director::getInstance()->getWinSize();
    const float extraWidth = window.width - 320;
    const float extraHeight = window.height - 480;
    Node* node = Node::create();
    node->setContentSize(Size(size.width - extraWidth, size.height));
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(size.width / 2, size.height / 2 + kRaise - extraHeight / 2);
    stage->addChild(node, kComicTag, kComicTag);

    m_playing = true;
    makeCartoonScene(nullptr, 0, 5);
    playCartoon();

    Button* skip = entry_scene::pictureButton(this, menu_selector(GameCG::onCloseCallback), "forGui/f143", nullptr,
                                              kSkipTouchPriority, Size(60, 30));
    if (skip == nullptr)
        return;
    const Size button = skip->getContentSize();
    skip->setPosition(size.width - button.width / 2 - extraWidth / 2, button.height - 12 + extraHeight / 8);
    stage->addChild(skip, kSkipTag, kSkipTag);
}

void GameCG::makeCartoonScene(const char*, int page, int count) {
    Node* node = comic();
    if (node == nullptr)
        return;
    node->removeAllChildrenWithCleanup(true);
    const Size size = node->getContentSize();
    float top = size.height - kTopInset;
    if (page == 1) {
        for (int i = 0; i < count; ++i) {
            Sprite* picture = panel(1, i);
            if (picture == nullptr)
                continue;
            const float half = picture->getContentSize().height / 2;
            addElement(node, picture, Point(size.width / 2, top - half), i * 2, 5 + i);
            top -= half * 2 + kGap;
        }
        return;
    }
    // Rows of page one: panels 0 and 1 side by side, 2 alone, 3 and 4 side by side.
    float rowY = top;
    for (int i = 0; i < count; ++i) {
        Sprite* picture = panel(0, i);
        if (picture == nullptr) {
            if (i == count - 1)
                return;
            continue;
        }
        const Size p = picture->getContentSize();
        const bool left = i == 0 || i == 3;
        const bool right = i == 1 || i == 4;
        if (!right)
            rowY = top - p.height / 2;
        const float x = left ? p.width / 2 + kGap : right ? size.width - p.width / 2 - kGap : size.width / 2;
        addElement(node, picture, Point(x, rowY), i * 2, i);
        if (!left)
            top = rowY - p.height / 2 - kGap;
    }
}

void GameCG::playPage(SEL_CallFunc done, int elements) {
    Node* node = comic();
    if (node == nullptr)
        return;
    const float fadeOutAt = kStepSeconds * static_cast<float>(elements);
    for (Node* element : node->getChildren()) {
        const float delay = kStepSeconds * static_cast<float>(element->getTag());
        element->runAction(Sequence::create(DelayTime::create(delay), FadeIn::create(kStepSeconds)));
        element->runAction(Sequence::create(DelayTime::create(fadeOutAt), FadeOut::create(kStepSeconds)));
    }
    // The page ends on its own clock, so missing panels cannot hold the comic up.
    runAction(Sequence::create(DelayTime::create(fadeOutAt + kStepSeconds), CallFunc::create(this, done)));
}

void GameCG::playCartoon() {
    playPage(callfunc_selector(GameCG::onStopCartoon), kPageOneElements);
}

void GameCG::playCartoonTwo() {
    playPage(callfunc_selector(GameCG::onExitCartoon), kPageTwoElements);
}

void GameCG::onStopCartoon() {
    m_stopCount = kPageOneElements;
    makeCartoonScene(nullptr, 1, 2);
    playCartoonTwo();
}

void GameCG::onExitCartoon() {
    m_exitCount = kPageTwoElements;
    m_playing = false;
    removeFromParentAndCleanup(true);
}

void GameCG::onCloseCallback(Object*) {
    m_playing = false;
    removeFromParentAndCleanup(true);
}

void GameCG::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameCG::ccTouchBegan(Touch*, Event*) {
    log("GameCG---->ccTouchBegan");
    return true;
}
