// The hub's clocks and services: the popup poll, the first data request, the music, the horn strip's
// turn-over, the stamina countdown, the periodic sync, the chat queues and the loading overlay.
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "app/TextUtils.h"
#include "hub/EntryScene.h"
#include "hub/GameExplain.h"
#include "hub/GameLoading.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/LabelProtocol.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

using namespace engine;

namespace {

// The popup poll repeats at this interval, so a queued popup appears within about half a second of
// the screen becoming free.
constexpr float kPopUpPollSeconds = 0.5f;
// Reward notices sit above ordinary panels; the tutorial points at their button in chapter 3, step 7.
constexpr int kRewardTipTouchPriority = -130;
constexpr float kFirstRequestSeconds = 1.0f;
constexpr float kMusicSeconds = 0.5f;
constexpr float kHornFirstSeconds = 0.5f;
constexpr float kHornSeconds = 9.0f;
constexpr float kSyncFirstSeconds = 3.0f;
constexpr float kSyncSeconds = 5.0f;
constexpr char kResourceDataKind = 99;
constexpr const char* kWorldMusic = "music/100.mp3";
constexpr float kMusicVolume = 0.5f;
constexpr float kChatFontSize = 14;
constexpr int kChatEffect = 1054;
constexpr int kChatEffectTag = 1;
constexpr float kChatEffectDelay = 0.2f;
constexpr float kChatShowSeconds = 2.1f;
constexpr float kChatStaySeconds = 8.0f;
// The byte the end of a chat display hands back: hide the strip.
const char kHideStrip = 0;

// Preloading and unloading both build the path here, so the same number names the same file: 12
// gives "music/12.mp3".
std::string soundFile(int number) {
    return strFormat("music/%d.mp3", number);
}

AudioEngine* audio() {
    return AudioEngine::getInstance();
}

} // namespace

// Starts the hub's standing timers: the popup poll and the horn strip repeat, while the data
// request and the music fire once. The periodic sync is not among them and runs only after
// startSync_Updata.
void GameWorld::onEnter() {
    Layer::onEnter();
    schedule(schedule_selector(GameWorld::isHavePopu), kPopUpPollSeconds);
    scheduleOnce(schedule_selector(GameWorld::onRequest_Res_DataCallback), kFirstRequestSeconds);
    // The cast picks the overload taking a float, which is the signature the scheduler calls; the
    // bare name would be ambiguous.
    scheduleOnce(static_cast<SEL_SCHEDULE>(&GameWorld::playBackgroundMusic), kMusicSeconds);
    schedule(schedule_selector(GameWorld::onHornCallback), kHornSeconds, kRepeatForever, kHornFirstSeconds);
}

void GameWorld::onExit() {
    Layer::onExit();
}

void GameWorld::clearMemory() {
    m_tipQueue.clear();
    m_chatQueue.clear();
}

// Does nothing while a popup is up or the loading overlay is present, so popups neither stack nor
// cover the overlay. The next poll tries again.
void GameWorld::isHavePopu(float) {
    if (GamePopUpManage::getInstance()->isShow() || iLoading())
        return;
    GamePopUpManage::getInstance()->show(this);
}

void GameWorld::onRequest_Res_DataCallback(float) {
    GameApp::send_Request_Res_Data(kResourceDataKind);
}

// ---- periodic sync ----

void GameWorld::startSync_Updata() {
    schedule(schedule_selector(GameWorld::onSync_Updata), kSyncSeconds, kRepeatForever, kSyncFirstSeconds);
}

// While getSync() is false the tick returns before counting, so the counter resumes where it
// stopped.
void GameWorld::onSync_Updata(float) {
    if (!getSync())
        return;
    // Set from outside to the top already, the counter wraps without overflowing.
    const int next = getScheduleNo() < INT_MAX ? getScheduleNo() + 1 : INT_MAX;
    // The counter goes back to 0 on reaching INT_MAX, and 0 divides evenly by any step, so that
    // tick syncs.
    setScheduleNo(next >= INT_MAX ? 0 : next);
    // A fast battle syncs on every d-th tick; a scale below 1 still syncs every tick.
    const int every = std::max(1, static_cast<int>(Director::getInstance()->getScheduler()->getTimeScale()));
    // The cast drops the fraction of the time scale: at 3.7 the step is 3 and the ticks numbered
    // 3, 6 and 9 send a sync.
    if (getScheduleNo() % every == 0)
        GameApp::send_Sync_Updata();
}

// ---- stamina countdown ----

void GameWorld::onPhyCountDown(float) {
    Hero* record = GameData::getInstance()->hero.get();
    if (record == nullptr)
        return;
    // The record is counted down before the label is looked up, so the time keeps running while
    // the head line has no countdown to show. It stops at 0.
    if (record->phyTime > 0)
        --record->phyTime;
    Node* ball = headLinePart(kPhyBallTag);
    Node* countdown = ball ? ball->getChildByTag(kBallCountdownTag) : nullptr;
    if (countdown == nullptr)
        return;
    if (auto* text = dynamic_cast<LabelProtocol*>(countdown))
        text->setString(phyCountdownText(record->phyTime));
    const Size size = ball->getContentSize();
    countdown->setPosition(Point(size.width / 2, size.height / 2));
    // At 0 the label is hidden rather than left showing a spent time.
    countdown->setVisible(record->phyTime > 0);
}

// ---- horn strip and chat ----

int GameWorld::makeSeed(timeval& stored) {
    timeval now{};
    gettimeofday(&now, nullptr);
    long seconds = now.tv_sec;
    long micros = now.tv_usec;
    if (micros < stored.tv_usec) {
        micros += 1000000;
        seconds -= 1;
    }
    const auto ms = static_cast<long long>((seconds - stored.tv_sec) * 1000.0 + (micros - stored.tv_usec) / 1000.0);
    stored = now;
    return static_cast<int>(ms % 65535);
}

// Each tick takes at most one entry from each queue, and the two queues advance independently.
// When the tip queue is empty, the tick only queues a random tip, which the next tick shows; with
// no chat, a tip therefore appears on every second tick, 18 seconds apart.
void GameWorld::onHornCallback(float) {
    std::vector<std::string> tips;
    for (int i = 0; i < kTipCount; ++i)
        tips.push_back(LocalizedString(strFormat("Chat_Sweet_Tips_Str_%d", i).c_str(), ""));
    if (m_tipQueue.empty()) {
        srand48(makeSeed(m_storedTime));
        pushBounded(m_tipQueue, tips[static_cast<std::size_t>(lrand48() % kTipCount)]);
    } else {
        // Copied before the pop, which destroys the queued string. An empty entry uses up the tick
        // and leaves the strip as it is.
        const std::string front = m_tipQueue.front();
        m_tipQueue.pop_front();
        if (!front.empty())
            setHornForm(hornFormPTO(), front);
    }
    if (m_chatQueue.empty())
        return;
    const std::string front = m_chatQueue.front();
    m_chatQueue.pop_front();
    if (!front.empty())
        setHornExtForm(getHornExtForm(), front);
}

// When the queue is over its limit the oldest entries go first, so the newest text is always kept
// if the limit is at least 1.
void GameWorld::pushBounded(std::list<std::string>& queue, const std::string& text) {
    queue.push_back(text);
    while (queue.size() > kQueueLimit)
        queue.pop_front();
}

// Queues one received message for both the horn strip and the chat strip. A null reply or a failed
// read leaves both queues untouched.
void GameWorld::recv_Data_Chat(ByteArray* reply, ActionId) {
    if (reply == nullptr)
        return;
    const std::string message = reply->read_string();
    if (reply->failed())
        return;
    // The empty entry before each message keeps two messages off consecutive ticks.
    for (std::list<std::string>* queue : {&m_tipQueue, &m_chatQueue}) {
        pushBounded(*queue, "");
        pushBounded(*queue, message);
    }
}

void GameWorld::setHornExtForm(Node* strip, const std::string& message) {
    if (strip == nullptr)
        return;
    // Cancels the pending hide of the previous message, which would otherwise clear this one
    // early.
    strip->stopAllActions();
    strip->removeAllChildrenWithCleanup(true);
    strip->setVisible(true);
    const Size window = Director::getInstance()->getWinSize();
    const Size size = strip->getContentSize();
    // Half of the window's extra width over the design width. With a window 60 wider, the margin
    // is 30: the text starts at x = 86 and is 124 narrower than the strip, ending 38 short of its
    // right edge.
    const float margin = (window.width - kDesignWidth) / 2;
    if (LabelExtHTML* line =
            LabelExtHTML::create(message, Size(size.width - 64 - (window.width - kDesignWidth), 0), 0, kUiFont,
                                 kChatFontSize, Color3B{255, 255, 255}, kTouchPriority, false, 1.0f)) {
        line->setAnchorPoint(Point(0, 0));
        line->setPosition(Point(margin + 56, (size.height - line->getContentSize().height) / 2));
        strip->addChild(line, 0, 0);
    }
    GameEffectCache::getInstance()->playCartoon_UnRecycle(strip, kChatEffect, kChatEffectTag, kChatEffectDelay,
                                                          Point(margin + 32, size.height / 2), false, 1.0f);
    // The callback takes a plain void pointer, so the const is cast away; onChatOfCartoonRecycle
    // only reads the byte. It has static storage, so it is still valid when the sequence ends.
    void* hide = const_cast<char*>(&kHideStrip);
    strip->runAction(
        Sequence::create(DelayTime::create(kChatShowSeconds), DelayTime::create(kChatStaySeconds),
                         CallFuncND::create(this, callfuncND_selector(GameWorld::onChatOfCartoonRecycle), hide)));
}

// Empties the strip in every case, but changes its visibility only when a flag is passed: a zero
// byte hides it, and a null pointer leaves it as it was.
void GameWorld::onChatOfCartoonRecycle(Node* strip, void* flag) {
    if (strip == nullptr)
        return;
    strip->removeAllChildrenWithCleanup(true);
    if (flag != nullptr)
        strip->setVisible(*static_cast<const char*>(flag) != 0);
}

void GameWorld::show_Award_Tip(const std::vector<IntroduceStruct>& rewards) {
    Node* tips = getShowingTipForm();
    GameExplain* panel = GameExplain::create();
    if (tips == nullptr || panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(kRewardTipTouchPriority);
    panel->gameInit_ReWard(rewards, 0);
    tips->addChild(panel, 0, 0);
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step3_7)) {
        // Walks down three levels by tag, passing null along, so a missing layer is never
        // dereferenced here. The panel is already attached by this point.
        Node* sure = panel->getChildByTag(GameExplain::kContentLayerTag);
        sure = sure ? sure->getChildByTag(GameExplain::kPageLayerTag) : nullptr;
        sure = sure ? sure->getChildByTag(GameExplain::kRewardSureTag) : nullptr;
        guide.setGuideRect(GuideSlot::RewardTipSure, screen_kit::guideBox(sure));
    }
}

// ---- music and sound ----

void GameWorld::initBackgroundMusic() {
    audio()->preloadBackgroundMusic(kWorldMusic);
    audio()->setBackgroundMusicVolume(kMusicVolume);
}

void GameWorld::playBackgroundMusic(float) {
    playBackgroundMusic();
}

// The music setting is checked when playback starts, so the scheduled start stays silent if music
// is off by then. The track loops.
void GameWorld::playBackgroundMusic() {
    if (getMusic())
        audio()->playBackgroundMusic(kWorldMusic, true);
}

void GameWorld::stopBackgroundMusic() {
    audio()->stopBackgroundMusic(false);
}

void GameWorld::pauseBackgroundMusic() {
    if (audio()->isBackgroundMusicPlaying())
        audio()->pauseBackgroundMusic();
}

void GameWorld::resumeBackgroundMusic() {
    if (!audio()->isBackgroundMusicPlaying())
        audio()->resumeBackgroundMusic();
}

void GameWorld::initSound(int number) {
    audio()->preloadEffect(soundFile(number).c_str());
}

void GameWorld::unLoadSound(int number) {
    audio()->unloadEffect(soundFile(number).c_str());
}

void GameWorld::setSoundVolume(float volume) {
    audio()->setEffectsVolume(volume);
}

// ---- loading overlay ----

void GameWorld::setLoading() {
    if (iLoading())
        return;
    GameLoading* loading = GameLoading::create();
    if (loading == nullptr)
        return;
    loading->setPosition(Point(0, 0));
    // The same constant serves as draw order and as tag; the tag is how the other loading methods
    // find the overlay.
    addChild(loading, kLoadingTag, kLoadingTag);
}

void GameWorld::removeLoading() {
    removeChildByTag(kLoadingTag, true);
}

// The overlay's presence as a child is the only loading state, so there is no separate flag to
// keep in step.
bool GameWorld::iLoading() const {
    return getChildByTag(kLoadingTag) != nullptr;
}

// The text is ignored; each call moves the overlay on by one advance() and does nothing when no
// overlay is up.
void GameWorld::updataLoading(const std::string&) {
    if (auto* loading = dynamic_cast<GameLoading*>(getChildByTag(kLoadingTag)))
        loading->advance();
}
