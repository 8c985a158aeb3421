// The home page's jar: the draw, the wheel that spins to the won wedge, again and refresh, and the drawn
// entries' panel.
#include "hub/GameHomePage.h"

#include "hub/ExplainArt.h"
#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/JarWheel.h"

#include "SkeletonFramework/Kit/GameCustom/GameCustom.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/HomePageData.h"
#include "net/ByteArray.h"

#include "engine/InstantActions.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// Carries a jar draw from the tap to the result panel. The jar or the wheel's again button sends a
// kick, the reply's won id is scanned against the record's entries, and the pointer spins to
// m_location; the spin's end shows m_jarResults. The first reply builds the wheel on a cover,
// while later replies refill the open one. The playing flag spans the spin and keeps again and
// refresh from sending in the meantime.
const HomePageData* jarRecord() {
    return GameData::getInstance()->homePageData.get();
}

} // namespace

void GameHomePage::onJarCallback(Object*) {
    // Folding the menu columns holds this flag for 0.4 seconds, and a jar tap in that time sends
    // nothing.
    if (getLanching())
        return;
    jar_wheel::sendKick();
}

void GameHomePage::onAgainJarCallback(Object*) {
    log("再来一次");
    log("getPlaying = %d", getPlaying() ? 1 : 0);
    // Again draws as the jar does, so a full bag stops it here too.
    if (!getPlaying())
        jar_wheel::sendKick();
}

void GameHomePage::onModJarCallback(Object*) {
    log("刷新物品");
    log("getPlaying = %d", getPlaying() ? 1 : 0);
    // The refresh reply refills the wheel and clears the playing flag, so a request is sent only
    // while the pointer rests.
    if (!getPlaying())
        jar_wheel::sendRefresh();
}

void GameHomePage::onCloseCallback_JarInfo(Object*) {
    // The pointer goes with its actions: nothing spins any more, and that draw shows no result.
    setPlaying(false);
    // The wheel is a child of the cover and goes with it. jarWheel() is null from then on, so the
    // next kick reply builds a new one.
    removeChildByTag(kJarCoverTag, true);
}

// Copies both values into the page, then updates the draws-left text and resets the seconds count
// to the new cool-down. Without a record all of them keep their old values.
void GameHomePage::setJarInfo() {
    const HomePageData* record = jarRecord();
    if (record == nullptr)
        return;
    m_jarCoolDown = record->jarCD;
    m_kickTime = record->kickTime;
    Node* townNode = town();
    showKickCount(townNode ? townNode->getChildByTag(kJarTag) : nullptr, m_kickTime);
    setSecondsCountDown(m_jarCoolDown);
}

Node* GameHomePage::jarWheel() const {
    Node* cover = getChildByTag(kJarCoverTag);
    return cover ? cover->getChildByTag(kJarWheelTag) : nullptr;
}

void GameHomePage::recv_Data_Jar_Kick(ByteArray* reply, ActionId actionId) {
    const HomePageData* record = jarRecord();
    if (reply != nullptr && record != nullptr) {
        const std::int32_t wonId = reply->read_int();
        if (!reply->failed()) {
            // An open wheel is refilled in place, so drawing again never stacks a second cover.
            if (Node* wheel = jarWheel()) {
                setJarInfoFrom(wheel, record->rewardVec, wonId, record->kickTime);
            } else {
                auto* cover = new GameCustom(Rect(), kJarCoverPriority, true);
                cover->autorelease();
                screen_kit::centreOnWindow(cover);
                // The cover joins the page before the wheel joins the cover. At equal priority the
                // later one is asked first, so this order lets the wheel's buttons get their taps.
                addChild(cover, kJarCoverTag, kJarCoverTag);
                Node* made = makeJarInfo(record->rewardVec, wonId, record->kickTime);
                const Size area = cover->getContentSize();
                made->setAnchorPoint(Point(0.5f, 0.5f));
                made->setPosition(Point(area.width / 2, area.height / 2));
                cover->addChild(made, 0, kJarWheelTag);
                // Called only once the wheel hangs in its final place, since the boxes are taken
                // from its buttons.
                jarTutorialTargets(made);
            }
        }
    }
    GameGc::disappear(actionId, false);
}

void GameHomePage::jarTutorialTargets(Node* wheel) {
    TutorialGuide& guide = tutorialGuide();
    guide.setGuideRect(GuideSlot::JarAgain, screen_kit::guideBox(jar_wheel::againButton(wheel)));
    guide.setGuideRect(GuideSlot::JarClose, screen_kit::guideBox(jar_wheel::closeButton(wheel)));
    // Both boxes are stored before the step is entered, so the new step finds them in place.
    if (guide.takesOverAt(GuideStep::Step11_2))
        guide.enter(GuideStep::Step11_3, nullptr);
}

void GameHomePage::refreshJarInfo() {
    const HomePageData* record = jarRecord();
    Node* wheel = jarWheel();
    if (record == nullptr || wheel == nullptr)
        return;
    // A won id of 0 stands for no draw: setJarInfoFrom then changes the entries and leaves the
    // pointer without a spin.
    setJarInfoFrom(wheel, record->rewardVec, 0, record->kickTime);
}

Node* GameHomePage::makeJarInfo(const std::vector<IntroduceStruct>& entries, std::int32_t wonId, int kickCount) {
    jar_wheel::scan(entries, wonId, m_location, m_jarResults);
    Node* wheel = Node::create();
    jar_wheel::build(wheel,
                     {this, menu_selector(GameHomePage::onAgainJarCallback),
                      menu_selector(GameHomePage::onModJarCallback),
                      menu_selector(GameHomePage::onCloseCallback_JarInfo), kJarButtonPriority},
                     entries, kickCount);
    // Unlike setJarInfoFrom, this asks for a spin without testing the won id, because it is
    // reached only from a kick reply.
    playJarAction(jar_wheel::pointer(wheel), getLocation());
    return wheel;
}

void GameHomePage::setJarInfoFrom(Node* panel, const std::vector<IntroduceStruct>& entries, std::int32_t wonId,
                                  int kickCount) {
    jar_wheel::scan(entries, wonId, m_location, m_jarResults);
    Node* hand = jar_wheel::refill(panel, entries, kickCount);
    // Cleared first for the refresh case; a draw raises it again in playJarAction.
    setPlaying(false);
    if (wonId != 0)
        playJarAction(hand, getLocation());
    if (tutorialGuide().takesOverAt(GuideStep::Step11_5))
        tutorialGuide().enter(GuideStep::Step11_6, nullptr);
}

Node* GameHomePage::makeJarItemFrom(const char* frameName, const IntroduceStruct& entry) {
    return jar_wheel::makeItem(frameName, entry);
}

Node* GameHomePage::makeBtnFrom(const char* background, const char* againImage, const char* refreshImage) {
    // This pair has no close button, hence the null handler.
    return jar_wheel::makeButtons({this, menu_selector(GameHomePage::onAgainJarCallback),
                                   menu_selector(GameHomePage::onModJarCallback), nullptr, kJarButtonPriority},
                                  background, againImage, refreshImage);
}

void GameHomePage::playJarAction(Node* pointer, int location) {
    if (pointer == nullptr)
        return;
    // Raised only when there is a pointer to run the spin. Otherwise onRotateCallback would never
    // come to clear it, and again and refresh would stay blocked.
    setPlaying(true);
    pointer->runAction(
        jar_wheel::spin(location, CallFunc::create(this, callfunc_selector(GameHomePage::onRotateCallback))));
}

void GameHomePage::onRotateCallback() {
    log("播放结束");
    // Cleared before the early returns below, so a draw with nothing to show still frees the
    // wheel's buttons.
    setPlaying(false);
    log("getPlaying = %d", getPlaying() ? 1 : 0);
    // A won id that named no shown entry leaves nothing to show; an empty list would play the level-up.
    if (m_jarResults.empty())
        return;
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getShowingCartoonForm() : nullptr;
    GameExplain* panel = GameExplain::create();
    if (layer == nullptr || panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kJarResultPriority);
    panel->gameInit_ActionInfo(m_jarResults, 0);
    screen_kit::centreOnWindow(panel);
    layer->addChild(panel);
}
