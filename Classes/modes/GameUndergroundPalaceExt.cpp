/*
 * Builds a small panel in the middle of the window with a floor line, a clock and two buttons, and
 * keeps the clock running. The one-second timer starts in init, but the panel comes only with
 * sweepLayer, which also stores the seconds the timer counts down. After that, setSweepLayer
 * changes the name and the time in place. The first tick takes 1 from whatever is stored, so the
 * seconds have to be set within a second of init; with the initial 0 that tick would close the
 * popup.
 */
#include "modes/GameUndergroundPalaceExt.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/DigitStrip.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/LabelProtocol.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"

using namespace engine;
using screen_kit::child;
using screen_kit::label;
using screen_kit::picture;

namespace {

const Color3B kGold{230, 182, 15};
const Color3B kGreen{0, 255, 0};

// Lays the caption picture on the middle of a shared face and makes one button of both. Callers
// test the result for null before placing it.
Button* captionButton(Object* target, SEL_MenuHandler handler, const char* caption, int priority) {
    Node* face = picture("forGui/b6", "png", Size(90, 34));
    Node* text = picture(caption, "png", Size(40, 16));
    text->setPosition(face->getContentSize().width / 2, face->getContentSize().height / 2);
    face->addChild(text, 0, 0);
    return screen_kit::faceButton(target, handler, face, priority);
}

std::string floorLine(const std::string& name) {
    // The strings file's "%s" takes the floor's name; nothing else of it is filled.
    std::string text = LocalizedString("UndergroundPalace_FloorCur_Str");
    // The name goes in as plain text, not through a format call, so a percent sign in it is not
    // read as a format.
    return Replace_all_distinct(text, "%s", name);
}

} // namespace

GameUndergroundPalaceExt* GameUndergroundPalaceExt::create() {
    return createAutoreleased<GameUndergroundPalaceExt>();
}

GameUndergroundPalaceExt::GameUndergroundPalaceExt() : HubPanel("GameUndergroundPalaceExt", Textures::kKeep) {}

GameUndergroundPalaceExt::~GameUndergroundPalaceExt() {
    unschedule(schedule_selector(GameUndergroundPalaceExt::onCommonCountDown));
}

bool GameUndergroundPalaceExt::init() {
    // A transparent full-window layer and the content layer over all of it.
    if (!initWithBaseLayers(0, 0, Color4B{0, 0, 0, 0}, kContentTag))
        return false;
    schedule(schedule_selector(GameUndergroundPalaceExt::onCommonCountDown), 1.0f);
    return true;
}

void GameUndergroundPalaceExt::onExit() {
    unschedule(schedule_selector(GameUndergroundPalaceExt::onCommonCountDown));
    Layer::onExit();
}

bool GameUndergroundPalaceExt::ccTouchBegan(Touch*, Event*) {
    log("GameUndergroundPalaceExt---->ccTouchBegan");
    return true;
}

// Builds the panel from scratch. An earlier panel is removed first, so a second call replaces it
// and does not stack another on top.
void GameUndergroundPalaceExt::sweepLayer(std::string& name, int seconds) {
    setSecondsCommon(seconds);
    removeChildByTag(kSweepTag, true);
    Node* back = picture("forGui/upExt", "png", Size(280, 160));
    const Size s = back->getContentSize();
    LayerColor* layer = LayerColor::create(Color4B{0, 0, 0, 0}, s.width, s.height);
    // A colour layer ignores its anchor by default; without this line the panel's lower left
    // corner, not its middle, would sit at the window's centre.
    layer->ignoreAnchorPointForPosition(false);
    layer->setAnchorPoint(Point(0.5f, 0.5f));
    const Size window = Director::getInstance()->getWinSize();
    layer->setPosition(window.width / 2, window.height / 2);
    back->setPosition(s.width / 2, s.height / 2);
    layer->addChild(back, kBackTag, kBackTag);
    const int prio = controlPriority();
    // On a back of 280 by 160 the two buttons stand at (90, 30) and (190, 30).
    if (Button* cancel =
            captionButton(this, menu_selector(GameUndergroundPalaceExt::onCancelCallback), "forGui/f155", prio)) {
        cancel->setPosition(s.width / 2 - 50, s.height / 2 - 50);
        layer->addChild(cancel, kCancelTag, kCancelTag);
    }
    if (Button* returns =
            captionButton(this, menu_selector(GameUndergroundPalaceExt::onReturnscallback), "forGui/f154", prio)) {
        returns->setPosition(s.width / 2 + 50, s.height / 2 - 50);
        layer->addChild(returns, kReturnTag, kReturnTag);
    }
    Node* countdown = Node::create();
    LabelTTF* text = label(LocalizedString("UndergroundPalace_Count_Down_Str"), 14, kGold);
    Node* digits = screen_kit::digitStrip(clockText(seconds), "forGui/no07", 11, 12);
    // A missing label counts as width 0, so the digits then start at x 4. With a label 60 wide
    // they start at 64.
    const float textWidth = text != nullptr ? text->getContentSize().width : 0;
    if (text != nullptr) {
        text->setAnchorPoint(Point(0, 0.5f));
        countdown->addChild(text, kCountDownTextTag, kCountDownTextTag);
    }
    digits->ignoreAnchorPointForPosition(false);
    digits->setAnchorPoint(Point(0, 0.5f));
    digits->setPosition(textWidth + 4, 0);
    countdown->addChild(digits, kCountDownDigitsTag, kCountDownDigitsTag);
    // The height is 0 because both children are anchored at half their height and so centre on the
    // node's own line.
    countdown->setContentSize(Size(textWidth + digits->getContentSize().width + 4, 0));
    countdown->setPosition(s.width / 2 - 30, s.height / 2 - 20);
    layer->addChild(countdown, kCountDownTag, kCountDownTag);
    if (LabelTTF* line = label(floorLine(name), 14, kGold)) {
        line->setPosition(s.width / 2, s.height / 2 + 8);
        layer->addChild(line, kFloorLineTag, kFloorLineTag);
    }
    if (LabelTTF* sweeping = label(LocalizedString("UndergroundPalace_Wipe_Out_Ing_Str"), 14, kGreen)) {
        sweeping->setPosition(s.width / 2 + 8, s.height / 2 + 30);
        layer->addChild(sweeping, kSweepingTag, kSweepingTag);
    }
    addChild(layer, kSweepTag, kSweepTag);
}

// The new time is stored even when no panel has been built; only the drawing is skipped then.
void GameUndergroundPalaceExt::setSweepLayer(std::string& name, int seconds) {
    setSecondsCommon(seconds);
    Node* layer = sweep();
    if (layer == nullptr)
        return;
    if (auto* digits = dynamic_cast<LabelProtocol*>(child(child(layer, kCountDownTag), kCountDownDigitsTag)))
        digits->setString(clockText(seconds));
    if (auto* line = dynamic_cast<LabelTTF*>(child(layer, kFloorLineTag))) {
        line->setString(floorLine(name));
        const Size s = layer->getContentSize();
        line->setPosition(s.width / 2, s.height / 2 + 8);
    }
}

// Takes a second off first and tests afterwards: a start of 3 shows 2, then 1, and the third tick
// removes the popup.
void GameUndergroundPalaceExt::onCommonCountDown(float) {
    setSecondsCommon(m_secondsCommon - 1);
    if (m_secondsCommon < 1) {
        log("倒计时结束");
        unschedule(schedule_selector(GameUndergroundPalaceExt::onCommonCountDown));
        // Leaving the parent can drop the last reference, so this one holds the object until the
        // method has returned.
        RefPtr<GameUndergroundPalaceExt> keep(this);
        removeFromParentAndCleanup(true);
        return;
    }
    if (auto* digits = dynamic_cast<LabelProtocol*>(child(child(sweep(), kCountDownTag), kCountDownDigitsTag)))
        digits->setString(clockText(m_secondsCommon));
}

// Only sends the request; the popup stays up and its clock goes on counting.
void GameUndergroundPalaceExt::onCancelCallback(Object*) {
    GameGc::show(10743);
    GameApp::send_UndergroundPalace_Wipe_Out(0);
}

void GameUndergroundPalaceExt::onReturnscallback(Object*) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    // Holds the popup until the handler returns, even if going to the home page drops every other
    // reference to it.
    RefPtr<GameUndergroundPalaceExt> keep(this);
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
