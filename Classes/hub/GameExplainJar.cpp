// The information panel's jar page: the home page's wheel, built by the same helpers, on the panel.
#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"
#include "hub/JarWheel.h"

#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "engine/InstantActions.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {

// GameExplainReward.cpp has its own constant with this value, and both files fill m_cardEntry by
// it, so the two must change together.
constexpr int kCardKind = 5;

} // namespace

// Finds the wheel by tag on each call instead of keeping a pointer, so the answer is null when the
// panel has no content or shows another page.
Node* GameExplain::jarWheel() const {
    Node* content = contentLayer();
    return content ? content->getChildByTag(kJarWheelTag) : nullptr;
}

// Builds the wheel, starts its spin at once, and then queues the card or item view for what was
// won.
void GameExplain::gameInit_JarInfo(std::vector<IntroduceStruct> entries, std::int32_t wonId, int kickCount) {
    Node* content = freshContent();
    if (content == nullptr)
        return;
    const Size area = content->getContentSize();
    LayerColor* grey = LayerColor::create(Color4B{125, 125, 125, 0}, area.width, area.height);
    screen_kit::centre(grey, Point(area.width / 2, area.height / 2));
    content->addChild(grey, kJarGreyTag, kJarGreyTag);

    std::vector<IntroduceStruct> won;
    // scan is given both m_location and `won`. The spin and the entry loop read their input after
    // it, so it has to come first.
    jar_wheel::scan(entries, wonId, m_location, won);
    Layer* wheel = Layer::create();
    jar_wheel::build(wheel,
                     {this, menu_selector(GameExplain::onAgainJarCallback),
                      menu_selector(GameExplain::onModJarCallback),
                      menu_selector(GameExplain::onCloseCallback_No_Operation), viewPriority()},
                     entries, kickCount);
    screen_kit::centre(wheel, Point(area.width / 2, area.height / 2));
    content->addChild(wheel, kJarWheelTag, kJarWheelTag);
    playJarAction(jar_wheel::pointer(wheel), getLocation());

    // Kind 5 goes to m_cardEntry and any other kind to m_itemEntry; with several of one sort, the
    // last one stays.
    for (const IntroduceStruct& entry : won)
        (entry.type == kCardKind ? m_cardEntry : m_itemEntry) = entry;
    // values[1] is the picture id, and 0 there means there is nothing to show.
    const bool card = m_cardEntry.values[1] != 0;
    const bool item = m_itemEntry.values[1] != 0;
    // A view is queued when exactly one of the two is present; with both or neither, the page
    // stays on the wheel.
    if (card != item)
        scheduleOnce(card ? schedule_selector(GameExplain::playCardInfo) : schedule_selector(GameExplain::playItemInfo),
                     kJarEntryDelay);
}

// Updates a wheel that is already on the panel, and does nothing if there is none. `won` is
// gathered because scan asks for it; no card or item view is queued from here.
void GameExplain::setJarInfo(std::vector<IntroduceStruct> entries, std::int32_t wonId, int kickCount) {
    Node* wheel = jarWheel();
    if (wheel == nullptr)
        return;
    std::vector<IntroduceStruct> won;
    jar_wheel::scan(entries, wonId, m_location, won);
    Node* hand = jar_wheel::refill(wheel, entries, kickCount);
    // Lowered before the test so that new contents without a win (wonId 0) leave both buttons
    // usable. With a win, playJarAction raises the flag again.
    setPlaying(false);
    if (wonId != 0)
        playJarAction(hand, getLocation());
}

Node* GameExplain::makeJarItemFrom(const char* frameName, const IntroduceStruct& entry) {
    return jar_wheel::makeItem(frameName, entry);
}

// Passes null as the third handler, where gameInit_JarInfo passes the close handler.
Node* GameExplain::makeBtnFrom(const char* background, const char* againImage, const char* refreshImage) {
    return jar_wheel::makeButtons({this, menu_selector(GameExplain::onAgainJarCallback),
                                   menu_selector(GameExplain::onModJarCallback), nullptr, viewPriority()},
                                  background, againImage, refreshImage);
}

// Raises the playing flag for the length of the spin; onRotateCallback, run by the spin action,
// lowers it. Without a pointer the flag stays as it was, since no callback would come to lower it.
void GameExplain::playJarAction(Node* pointer, int location) {
    if (pointer == nullptr)
        return;
    setPlaying(true);
    pointer->runAction(
        jar_wheel::spin(location, CallFunc::create(this, callfunc_selector(GameExplain::onRotateCallback))));
}

void GameExplain::onRotateCallback() {
    log("播放结束");
    setPlaying(false);
    log("getPlaying = %d", getPlaying() ? 1 : 0);
}

void GameExplain::onAgainJarCallback(Object*) {
    log("再来一次");
    log("getPlaying = %d", getPlaying() ? 1 : 0);
    // A tap during a spin is dropped, not queued; the refresh button follows the same rule.
    if (!getPlaying())
        jar_wheel::sendKick();
}

void GameExplain::onModJarCallback(Object*) {
    log("刷新物品");
    log("getPlaying = %d", getPlaying() ? 1 : 0);
    if (!getPlaying())
        jar_wheel::sendRefresh();
}

// Scheduled step that turns the pointer one degree per call. With location 10 and 3 steps it shows
// 10, 11 and 12 and leaves location at 13; the fourth call finds no steps left and unschedules
// itself.
void GameExplain::onRoateUp(float) {
    if (getSteps() < 1) {
        unschedule(schedule_selector(GameExplain::onRoateUp));
        setSteps(0);
        return;
    }
    if (Node* hand = jar_wheel::pointer(jarWheel()))
        hand->setRotation(static_cast<float>(getLocation()));
    setLocation(getLocation() + 1);
    setSteps(getSteps() - 1);
    log("getLocation  = %d", getLocation());
    log("getSteps = %d", getSteps());
    log("调用");
}
