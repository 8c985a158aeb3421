/*
 * Builds the jar's wheel as tagged children of a node the caller owns, and finds those children
 * again by tag, so no state is kept here. build lays out the dial, wedges, pointer, buttons and
 * label; fillWedges and setFrequency replace their own part and serve both the first build and a
 * refill. A draw goes from sendKick to the reply, whose won id scan turns into a wedge index, and
 * spin turns that index into a rotation. The wedge index, the wedge's tag and its angle all rest
 * on the order of the entries.
 */
#include "hub/JarWheel.h"

#include "hub/ExplainArt.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "SkeletonFramework/Kit/Screen/FaceButton.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLabel.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "app/TextUtils.h"
#include "model/CommonHeader.h"
#include "net/GameApp.h"

#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

#include <algorithm>

using namespace engine;

namespace jar_wheel {

namespace {

// The ids of the replies awaited; the wait overlay is raised under them.
constexpr int kKickReply = 10142;
constexpr int kRefreshReply = 10143;
const Size kDialFallback{260, 260};
const Size kWedgeFallback{44, 120};
const Size kGroupFallback{90, 90};
const Size kButtonFallback{70, 30};
const Color3B kWhite{255, 255, 255};
constexpr float kThumbnailScale = 0.6f;

// Stands in an empty node of the fallback size when the frame is missing, so callers can measure
// and place the result without a check.
Node* frameOr(const char* frame, const Size& fallback) {
    if (Sprite* sprite = screen_kit::frameSprite(frame, kAtlas))
        return sprite;
    Node* empty = Node::create();
    empty->setContentSize(fallback);
    return empty;
}

Node* frameButton(const Handlers& handlers, SEL_MenuHandler handler, const char* frame) {
    return screen_kit::faceButton(handlers.target, handler, screen_kit::frame(frame, kAtlas, kButtonFallback),
                                  handlers.priority);
}

// Limits both the drawing and the search to the same entries: 12 entries give 8, 5 give 5. If the
// two differed, scan could return an index that has no wedge.
std::size_t shownCount(const std::vector<IntroduceStruct>& entries) {
    return std::min(entries.size(), static_cast<std::size_t>(kWedges));
}

Node* group(Node* wheel) {
    return wheel ? wheel->getChildByTag(kButtonsTag) : nullptr;
}

} // namespace

std::int32_t entryId(const IntroduceStruct& entry) {
    return entry.values[5];
}

void scan(const std::vector<IntroduceStruct>& entries, std::int32_t wonId, int& location,
          std::vector<IntroduceStruct>& won) {
    // Cleared first, so an empty `won` tells the caller that nothing matched; `location` alone
    // cannot, since it keeps its old value.
    won.clear();
    for (std::size_t i = 0; i < shownCount(entries); ++i) {
        if (entryId(entries[i]) != wonId)
            continue;
        // Later matches overwrite earlier ones: with ids 7, 9, 7 and a won id of 7, `location`
        // ends as 2 and `won` holds two entries.
        location = static_cast<int>(i);
        won.push_back(entries[i]);
        log("nums = %d", location);
    }
}

Node* makeItem(const char* frameName, const IntroduceStruct& entry) {
    Node* frame = frameOr(frameName, kWedgeFallback);
    const Size size = frame->getContentSize();
    Node* node = Node::create();
    node->setContentSize(size);
    screen_kit::centre(frame, Point(size.width / 2, size.height / 2));
    // The frame is hidden but still sets the size of the item, from which the thumbnail and the
    // labels are placed.
    frame->setVisible(false);
    node->addChild(frame, kWedgeFrameTag, kWedgeFrameTag);
    if (Sprite* thumbnail = screen_kit::sprite(stringFormat("cThumbnails/cThumbnails_%d", entry.values[1]).c_str())) {
        thumbnail->setScale(kThumbnailScale);
        // The content size ignores the scale, so the drawn height is worked out here. A thumbnail
        // 100 high is drawn 60 high, and its centre goes 38 below the top: half of 60 plus the gap
        // of 8.
        const float height = thumbnail->getContentSize().height * kThumbnailScale;
        screen_kit::centre(thumbnail, Point(size.width / 2, size.height - height / 2 - 8));
        node->addChild(thumbnail, kWedgeThumbnailTag, kWedgeThumbnailTag);
    }
    Node* name = screen_kit::label(entry.headline, 10, kWhite);
    screen_kit::centre(name, Point(size.width / 2, size.height / 2));
    node->addChild(name, kWedgeNameTag, kWedgeNameTag);
    const int count = entry.values[2];
    // A count of 1 or less gets no label.
    if (count > 1) {
        Node* times = screen_kit::label(stringFormat("X%d", count), 10, kWhite);
        screen_kit::centre(times, Point(size.width / 2, size.height / 2 - name->getContentSize().height / 2 - 4));
        node->addChild(times, kWedgeCountTag, kWedgeCountTag);
    }
    return node;
}

Node* makeButtons(const Handlers& handlers, const char* background, const char* againImage, const char* refreshImage) {
    Node* back = frameOr(background, kGroupFallback);
    const Size size = back->getContentSize();
    Node* node = Node::create();
    node->setContentSize(size);
    screen_kit::centre(back, Point(size.width / 2, size.height / 2));
    node->addChild(back, kButtonBackgroundTag, kButtonBackgroundTag);
    // The draw-again button has to be added before the refresh button. Both carry the same tag and
    // z, and againButton and refreshButton tell them apart by their order alone.
    if (Node* again = frameButton(handlers, handlers.again, againImage)) {
        screen_kit::centre(again, Point(size.width / 2, size.height / 2 + again->getContentSize().height / 2 + 2));
        node->addChild(again, kButtonTag, kButtonTag);
    }
    if (Node* refresh = frameButton(handlers, handlers.refresh, refreshImage)) {
        screen_kit::centre(refresh, Point(size.width / 2, size.height / 2 - refresh->getContentSize().height / 2 - 2));
        node->addChild(refresh, kButtonTag, kButtonTag);
    }
    return node;
}

void build(Node* wheel, const Handlers& handlers, const std::vector<IntroduceStruct>& entries, int kicks) {
    // Loaded before anything is built, because the frames below are looked up by name in this
    // atlas.
    addSpriteFrameCache(FIT_STR(kAtlas, "png", true), FIT_STR(kAtlas, "plist", true));
    Node* dial = frameOr("Jar00.png", kDialFallback);
    const Size size = dial->getContentSize();
    const Point centre(size.width / 2, size.height / 2);
    wheel->setContentSize(size);
    screen_kit::centre(dial, centre);
    // Half of a 45° wedge, which shifts the dial's art against the wedges, whose middles stand at
    // multiples of 45°.
    dial->setRotation(22.5f);
    wheel->addChild(dial, kDialTag, kDialTag);

    LayerColor* wedges = LayerColor::create(Color4B{125, 0, 0, 0}, size.width, size.height);
    // Needed for the layer to be placed by its anchor point, as centring it on the dial expects.
    wedges->ignoreAnchorPointForPosition(false);
    screen_kit::centre(wedges, centre);
    wheel->addChild(wedges, kWedgeLayerTag, kWedgeLayerTag);
    fillWedges(wheel, entries);

    Node* hand = frameOr("Jar02.png", kWedgeFallback);
    // The anchor at the middle of the bottom edge sits on the dial's centre, so the pointer turns
    // about that centre and not about its own middle.
    hand->setAnchorPoint(Point(0.5f, 0));
    hand->setPosition(centre);
    wheel->addChild(hand, kPointerTag, kPointerTag);

    Node* buttons = makeButtons(handlers, "Jar01.png", "Jar03.png", "Jar04.png");
    screen_kit::centre(buttons, centre);
    wheel->addChild(buttons, kButtonsTag, kButtonsTag);

    if (Node* close = explain_art::button(handlers.target, handlers.close, "popup/announcementColse", nullptr,
                                          handlers.priority, explain_art::kCloseFallback)) {
        const Size own = close->getContentSize();
        // Leaves the button's right edge 16 inside the dial's right edge and its top edge 18 below
        // the dial's top.
        screen_kit::centre(close, Point(size.width - own.width / 2 - 16, size.height - own.height / 2 - 20 + 2));
        wheel->addChild(close, kCloseTag, kCloseTag);
    }
    setFrequency(wheel, kicks);
}

void fillWedges(Node* wheel, const std::vector<IntroduceStruct>& entries) {
    Node* layer = wheel ? wheel->getChildByTag(kWedgeLayerTag) : nullptr;
    if (layer == nullptr)
        return;
    // The old wedges must go first, since the new ones take the same tags from 0 up.
    layer->removeAllChildrenWithCleanup(true);
    const Size size = layer->getContentSize();
    for (std::size_t i = 0; i < shownCount(entries); ++i) {
        Node* wedge = makeItem("Jar02.png", entries[i]);
        wedge->setAnchorPoint(Point(0.5f, 0));
        wedge->setPosition(Point(size.width / 2, size.height / 2));
        // Entry 0 stands at 0° and entry 3 at 135°. spin uses the same factor, so the pointer
        // stops on the wedge whose index it is given.
        wedge->setRotation(static_cast<float>(i) * kWedgeDegrees);
        const int tag = static_cast<int>(i);
        layer->addChild(wedge, tag, tag);
    }
}

void setFrequency(Node* wheel, int kicks) {
    if (wheel == nullptr)
        return;
    // Removed before the new label is added, so that slot 5 never holds two labels on top of each
    // other.
    wheel->removeChildByTag(kFrequencyTag, true);
    Node* label = screen_kit::outlined(explain_art::fill("Jar_Frequency_Str", {kicks}), 14, Color3B{0, 255, 0});
    screen_kit::centre(label, Point(wheel->getContentSize().width / 2, label->getContentSize().height / 2));
    wheel->addChild(label, kFrequencyTag, kFrequencyTag);
}

Node* refill(Node* wheel, const std::vector<IntroduceStruct>& entries, int kicks) {
    fillWedges(wheel, entries);
    setFrequency(wheel, kicks);
    Node* hand = pointer(wheel);
    if (hand != nullptr) {
        // A spin still running would add its turns to the next one.
        hand->stopAllActions();
        // spin turns by relative angles, so the pointer has to start from 0° to land on the right
        // wedge. Stopping the actions above also drops the `done` step of a spin that was cut
        // short.
        hand->setRotation(0);
    }
    return hand;
}

// The first turn is 2880°, eight full circles, and leaves the pointer where it began; the second
// adds the wedge's angle. From 0°, location 3 ends at 135°. Location 0 adds no angle, yet its
// second step still takes 3 s before `done` runs. The caller must bring the pointer back to 0°
// before the next spin.
FiniteTimeAction* spin(int location, FiniteTimeAction* done) {
    return Sequence::create(EaseSineInOut::create(RotateBy::create(kTurnSeconds, kTurnDegrees)),
                            EaseSineOut::create(RotateBy::create(kSettleSeconds, location * kWedgeDegrees)), done,
                            nullptr);
}

bool sendKick() {
    // A second tap before the reply would draw twice.
    if (GameGc::isShow())
        return false;
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return false;
    // Raised only after the bag check, so a refused draw leaves no overlay waiting for a reply,
    // and before the send, so the test at the top stops the next tap.
    GameGc::show(kKickReply);
    GameApp::send_Data_Jar_Kick();
    return true;
}

bool sendRefresh() {
    if (GameGc::isShow())
        return false;
    GameGc::show(kRefreshReply);
    GameApp::send_Data_Jar_Refresh();
    return true;
}

Node* pointer(Node* wheel) {
    return wheel ? wheel->getChildByTag(kPointerTag) : nullptr;
}

// Relies on the lookup by tag giving the first child that has it, which is the draw-again button.
Node* againButton(Node* wheel) {
    Node* buttons = group(wheel);
    return buttons ? buttons->getChildByTag(kButtonTag) : nullptr;
}

Node* refreshButton(Node* wheel) {
    Node* buttons = group(wheel);
    if (buttons == nullptr)
        return nullptr;
    int seen = 0;
    for (Node* child : buttons->getChildren())
        if (child->getTag() == kButtonTag && ++seen == 2)
            return child;
    return nullptr;
}

Node* closeButton(Node* wheel) {
    return wheel ? wheel->getChildByTag(kCloseTag) : nullptr;
}

} // namespace jar_wheel
