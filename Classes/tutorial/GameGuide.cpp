/*
 * Builds a full-window tutorial overlay from one Guidance record and passes taps on to that
 * record's callbacks. It rests on two window-size layers made in init: the mask layer below, with
 * the cut-out mask or the plain speech, and the pointer layer above, with arrow, hand, skip
 * button, frame and further speech. gameInit needs both layers, so it comes after create; it
 * stores the record, empties the layers and builds the form for its kind. The mask only draws:
 * ccTouchBegan tests touches against the target rect, and the buttons sit one priority step ahead
 * of it. The continue and skip handlers hold the overlay alive while the record's callback runs.
 */
#include "tutorial/GameGuide.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"

#include "engine/ClippingNode.h"
#include "engine/DrawNode.h"
#include "engine/Log.h"
#include "engine/SpriteFrameCache.h"
#include "engine/TextureCache.h"

#include <array>

using namespace engine;

namespace {

constexpr const char* kAtlas = "forGui/guide";
constexpr float kTextSize = 14;
constexpr float kEffectFrameSeconds = 0.1f;
const Color3B kWhite{255, 255, 255};
// Red with zero alpha, so a mask in this colour puts nothing visible on screen.
const Color4B kClearMask{255, 0, 0, 0};

Size window() {
    return Director::getInstance()->getWinSize();
}

LayerColor* windowLayer(const Color4B& colour) {
    const Size size = window();
    return LayerColor::create(colour, size.width, size.height);
}

// A window-size layer anchored at its centre and centred in the window.
void centreInWindow(Node* node) {
    const Size size = window();
    // Layers ignore their anchor when positioned unless told otherwise. Without this call a layer
    // in a 960 by 640 window would start at (480, 320) instead of covering the window from (0, 0).
    node->ignoreAnchorPointForPosition(false);
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->setPosition(Point(size.width / 2, size.height / 2));
}

} // namespace

// Returns an autoreleased overlay, or null when init fails. The caller has to add it to a parent
// or retain it, or it goes away with the autorelease pool.
GameGuide* GameGuide::create() {
    auto* guide = new GameGuide();
    if (!guide->init()) {
        delete guide;
        return nullptr;
    }
    guide->autorelease();
    return guide;
}

GameGuide::~GameGuide() {
    // The order matters: children go first so that their sprites let go of their frames, then
    // unused frames are dropped, and textures come last because a frame still in the cache keeps
    // its texture in use.
    removeAllChildrenWithCleanup(true);
    GameEffectCache::purgeInstance();
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    TextureCache::getInstance()->removeUnusedTextures();
    log("~GameGuide");
}

bool GameGuide::init() {
    if (!Layer::init())
        return false;
    setContentSize(window());
    // Touches arrive once the overlay is on stage, through registerWithTouchDispatcher below.
    setTouchEnabled(true);
    // Each tag doubles as the z order, here and for the tagged children further down, so
    // renumbering a tag also changes what covers what. The pointer layer (1) lies over the mask
    // layer (0).
    addChild(windowLayer(Color4B{0, 0, 0, 0}), kPointerLayerTag, kPointerLayerTag);
    LayerColor* mask = windowLayer(Color4B{255, 0, 0, 0});
    centreInWindow(mask);
    addChild(mask, kMaskLayerTag, kMaskLayerTag);
    return true;
}

Node* GameGuide::pointerLayer() const {
    return getChildByTag(kPointerLayerTag);
}

Node* GameGuide::maskLayer() const {
    return getChildByTag(kMaskLayerTag);
}

// The angle is compared exactly, so 360 or -90 gives the fallback. For a box at (100, 200) of 80
// by 40, angle 90 gives (212, 220), 32 past the right edge, and angle 0 gives (140, 276), 56 above
// the centre.
Point GameGuide::pointerPositionFor(const Rect& box, float angle, const Point& fallback) {
    const float x = box.origin.x;
    const float y = box.origin.y;
    const float w = box.size.width;
    const float h = box.size.height;
    if (angle == 270)
        return Point(x + w - 56, y + h / 2);
    if (angle == 90)
        return Point(x + w + 32, y + h / 2);
    if (angle == 0)
        return Point(x + w / 2, y + h / 2 + 56);
    if (angle == 180)
        return Point(x + w / 2, y + h / 2 - 56);
    return fallback;
}

void GameGuide::gameInit(const Guidance& record) {
    // The record is copied, so the position worked out below changes this overlay's copy and not
    // the caller's.
    setGuidanceCur(record);
    const signed char kind = m_guidanceCur.type;
    // For these kinds the arrow position follows from the target box, and the record's own
    // position serves only as the fallback for an angle that names no side.
    if (kind >= Guidance::kPointer && kind <= Guidance::kFramed)
        m_guidanceCur.pointerPosition =
            pointerPositionFor(m_guidanceCur.targetRect, m_guidanceCur.angle, m_guidanceCur.pointerPosition);
    if (kind < Guidance::kSpeech || kind > Guidance::kFramed) {
        log("GameGuide: overlay kind %d unknown; hint: Guidance::kSpeech to kFramed", kind);
        return;
    }
    screen_kit::loadAtlas(kAtlas);
    // Both layers are emptied so that a second gameInit on the same overlay does not stack a new
    // form on the old one under the same tags.
    pointerLayer()->removeAllChildrenWithCleanup(true);
    maskLayer()->removeAllChildrenWithCleanup(true);
    switch (kind) {
    case Guidance::kSpeech:
        return makeSpeechForm();
    case Guidance::kArrow:
        return makeArrowForm();
    case Guidance::kPointer:
        return makePointerForm();
    case Guidance::kPointerSpeech:
        makePointerForm();
        return addSpeechLayer();
    // The range check above has already turned unknown kinds away, so this branch serves kFramed.
    default:
        return makeFramedForm();
    }
}

void GameGuide::makeSpeechContent(Node* host, bool continueMark) {
    // The default applies only when both coordinates are zero or less: (0, 0) is replaced, while
    // (0, 120) is kept as it stands.
    const Point at = m_guidanceCur.textPosition.x <= 0 && m_guidanceCur.textPosition.y <= 0
                         ? Guidance::defaultTextPosition()
                         : m_guidanceCur.textPosition;
    Node* box = screen_kit::frame("guideCase.png", kAtlas);
    box->setPosition(at);
    host->addChild(box, kBoxTag, kBoxTag);
    const Size boxSize = box->getContentSize();

    // This holder has the box's size and centre, so its children are placed in box coordinates.
    // Its tag is lower than the box's, which puts the portrait behind the box.
    Node* portraitHolder = Layer::create();
    portraitHolder->setContentSize(boxSize);
    portraitHolder->ignoreAnchorPointForPosition(false);
    portraitHolder->setAnchorPoint(Point(0.5f, 0.5f));
    portraitHolder->setPosition(at);
    host->addChild(portraitHolder, kPortraitHolderTag, kPortraitHolderTag);
    if (m_guidanceCur.portraitId > 0) {
        const std::string name = strFormat("dialogue/%d", m_guidanceCur.portraitId);
        Node* portrait = screen_kit::picture(name.c_str());
        const Size s = portrait->getContentSize();
        // Right-aligned, with the lowest 16 units hidden behind the box. With a box 100 high and a
        // picture 200 high the centre is at y 184, so the picture starts at 84.
        portrait->setPosition(Point(boxSize.width - s.width / 2, s.height / 2 + boxSize.height - 16));
        portraitHolder->addChild(portrait);
    } else {
        // Without a portrait id the guide's own figure is used, standing 12 above the bottom of
        // the box instead of on its top edge.
        Node* portrait = screen_kit::frame("guideCharacter.png", kAtlas);
        const Size s = portrait->getContentSize();
        portrait->setPosition(Point(boxSize.width - s.width / 2, s.height / 2 + 12));
        portraitHolder->addChild(portrait);
    }

    Node* textHolder = Layer::create();
    textHolder->setContentSize(boxSize);
    textHolder->ignoreAnchorPointForPosition(false);
    textHolder->setAnchorPoint(Point(0.5f, 0.5f));
    textHolder->setPosition(at);
    host->addChild(textHolder, kTextHolderTag, kTextHolderTag);
    Node* sign = screen_kit::frame("guideSign.png", kAtlas);
    const Size signSize = sign->getContentSize();
    sign->setPosition(Point(boxSize.width - signSize.width / 2 - 8, boxSize.height + 8));
    textHolder->addChild(sign, kSignTag, kSignTag);
    if (LabelTTF* name = screen_kit::label(m_guidanceCur.signText, kTextSize, kWhite)) {
        name->setPosition(Point(signSize.width / 2, signSize.height / 2));
        sign->addChild(name);
    }
    LabelExtHTML* speech = LabelExtHTML::create(m_guidanceCur.speechText, Size(boxSize.width - 32, 0), 0, kUiFont,
                                                kTextSize, kWhite, kButtonPriority, false, 1);
    if (speech != nullptr) {
        speech->setAnchorPoint(Point(0, 0));
        // The anchor is the lower left corner, so the y is derived from the label's height to keep
        // the top 24 below the box's top. In a box 120 high, a text 40 high is placed at y 56 and
        // ends at 96.
        speech->setPosition(Point(16, boxSize.height - speech->getContentSize().height - 24));
        textHolder->addChild(speech, kSpeechTextTag, kSpeechTextTag);
    }
    if (continueMark)
        GameEffectCache::getInstance()->playCartoon_UnRecycle(textHolder, kContinueEffect, kContinueMarkTag,
                                                              kEffectFrameSeconds, Point(boxSize.width - 16, 16), false,
                                                              1);
}

void GameGuide::makeSpeechForm() {
    addSkipButton();
    LayerColor* host = windowLayer(Color4B{0, 0, 0, 0});
    maskLayer()->addChild(host, kSpeechHostTag, kSpeechHostTag);
    makeSpeechContent(host, true);
    // Covers the window: a tap anywhere continues.
    Button* next = Button::buttonWithFiles(this, menu_selector(GameGuide::onGoonDialogue), nullptr, nullptr, nullptr,
                                           kButtonPriority);
    // Without the button a tap continues only inside the target rect, through ccTouchBegan.
    if (next == nullptr)
        return;
    next->setImageForState(windowLayer(Color4B{0, 0, 0, 0}), Button::kStateNormal);
    const Size size = window();
    next->setPosition(Point(size.width / 2, size.height / 2));
    host->addChild(next);
}

void GameGuide::addSkipButton() {
    Button* skip = Button::buttonWithFiles(this, menu_selector(GameGuide::onSkipCallback), nullptr, nullptr, nullptr,
                                           kButtonPriority);
    if (skip == nullptr)
        return;
    skip->setImageForState(screen_kit::picture("forGui/f143"), Button::kStateNormal);
    skip->setPosition(m_guidanceCur.skipPosition);
    // A record that hides the skip button still gets it, invisible, so it can be found under
    // kSkipTag.
    skip->setVisible(m_guidanceCur.showSkip);
    pointerLayer()->addChild(skip, kSkipTag, kSkipTag);
}

void GameGuide::addArrow(Node* layer, int z) {
    Node* arrow = screen_kit::frame("guideArrow.png", kAtlas);
    arrow->setRotation(m_guidanceCur.angle);
    arrow->setPosition(m_guidanceCur.pointerPosition);
    layer->addChild(arrow, z, z);
    // An action object runs on one node at a time, so the arrow gets a clone and the record's
    // action stays free for another overlay.
    if (m_guidanceCur.pointerAction)
        arrow->runAction(m_guidanceCur.pointerAction->clone());
}

void GameGuide::addHand() {
    if (!m_guidanceCur.showHand)
        return;
    const Rect& box = m_guidanceCur.targetRect;
    GameEffectCache::getInstance()->playCartoon_UnRecycle(
        pointerLayer(), m_guidanceCur.handEffectId, kHandTag, kEffectFrameSeconds,
        Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2), false, m_guidanceCur.handScale);
}

// Fills the window with the colour except over the target box. The box is drawn into a stencil and
// the clip is inverted, so the colour shows only outside it; the border is part of the stencil too
// and so of the hole.
void GameGuide::addMask(const Color4B& colour, float borderWidth) {
    const Rect& box = m_guidanceCur.targetRect;
    DrawNode* stencil = DrawNode::create();
    const std::array<Point, 4> corners = {Point(box.origin.x, box.origin.y),
                                          Point(box.origin.x + box.size.width, box.origin.y),
                                          Point(box.origin.x + box.size.width, box.origin.y + box.size.height),
                                          Point(box.origin.x, box.origin.y + box.size.height)};
    const Color4F solid{0, 0, 0, 1.0f};
    stencil->drawPolygon(corners.data(), static_cast<unsigned>(corners.size()), solid, borderWidth, solid);
    ClippingNode* clip = ClippingNode::create(stencil);
    if (clip == nullptr)
        return;
    clip->setInverted(true);
    clip->setContentSize(window());
    // The clip covers the window exactly, which lets the stencil use the target rect's window
    // coordinates unchanged.
    centreInWindow(clip);
    clip->addChild(windowLayer(colour));
    maskLayer()->addChild(clip, kClipTag, kClipTag);
}

void GameGuide::makeArrowForm() {
    // This form has no hand effect: showHand decides whether the arrow appears, and the arrow
    // takes the hand's tag and z order.
    if (m_guidanceCur.showHand)
        addArrow(pointerLayer(), kHandTag);
    addMask(kClearMask, 10);
}

void GameGuide::makePointerForm() {
    addHand();
    addArrow(pointerLayer(), kArrowTag);
    addSkipButton();
    addMask(kClearMask, 6);
}

void GameGuide::addSpeechLayer() {
    LayerColor* layer = windowLayer(Color4B{0, 0, 0, 0});
    pointerLayer()->addChild(layer, kSpeechLayerTag, kSpeechLayerTag);
    makeSpeechContent(layer, false);
}

void GameGuide::makeFramedForm() {
    addSkipButton();
    addSpeechLayer();
    const Rect& box = m_guidanceCur.targetRect;
    Node* frame = screen_kit::scale9Box("forGui/squared11", box.size);
    frame->ignoreAnchorPointForPosition(false);
    frame->setAnchorPoint(Point(0, 0));
    frame->setPosition(box.origin);
    pointerLayer()->addChild(frame, kFrameTag, kFrameTag);
    addMask(Color4B{0, 0, 0, kFramedDim}, 6);
}

void GameGuide::callNext() {
    // A record without a target or next callback makes a tap do nothing, and the overlay stays.
    if (m_guidanceCur.target == nullptr || m_guidanceCur.nextCallback == nullptr)
        return;
    // The next step removes this overlay: keep it alive until the call returns.
    RefPtr<GameGuide> keep(this);
    // The target is held as well, since the step may release it while its own member function is
    // still running.
    RefPtr<Object> target(m_guidanceCur.target);
    (m_guidanceCur.target->*m_guidanceCur.nextCallback)(this);
}

void GameGuide::onGoonDialogue(Object*) {
    log("-------onGoonDialogue--------------");
    callNext();
}

void GameGuide::onGoonDialogue_3(Object*) {
    log("-------onGoonDialogue--------------");
    callNext();
}

void GameGuide::onSkipCallback(Object*) {
    // The callback may already take the overlay off its parent, so it is held until the removal
    // below is done. Without a callback, skipping just closes the overlay.
    RefPtr<GameGuide> keep(this);
    if (m_guidanceCur.target != nullptr && m_guidanceCur.skipCallback != nullptr)
        (m_guidanceCur.target->*m_guidanceCur.skipCallback)(this);
    removeFromParentAndCleanup(true);
}

void GameGuide::registerWithTouchDispatcher() {
    // Registered as swallowing: a touch that ccTouchBegan answers with true goes no further, and
    // one answered with false travels on to later priorities.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameGuide::ccTouchBegan(Touch* touch, Event*) {
    const Point local = convertTouchToNodeSpace(touch);
    const Size size = getContentSize();
    const bool inBox = local.x >= 0 && local.y >= 0 && local.x <= size.width && local.y <= size.height;
    if (!inBox || !m_guidanceCur.targetRect.containsPoint(touch->getLocation()))
        return true;
    const signed char kind = m_guidanceCur.type;
    if (kind < Guidance::kSpeech || kind > Guidance::kFramed)
        return true;
    // Read before the step runs, because the step may release this overlay or load another record
    // into it.
    const bool swallow = m_guidanceCur.swallow;
    if (kind == Guidance::kSpeech)
        onGoonDialogue(this);
    else
        onGoonDialogue_3(this);
    return swallow;
}
