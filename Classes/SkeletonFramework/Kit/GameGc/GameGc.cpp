/*
 * Keeps at most one current overlay in s_instance. show gets or builds it and attach moves it into
 * the running scene, after which update counts the wait; a matching reply, a forced call or the
 * timeout ends in dismiss, which clears s_instance and gives up the reference held since
 * construction. A pointer from getInstance must therefore not be kept across a dismissal. The
 * dismissing calls use existing, so they never build an overlay merely to take it down.
 */
#include "SkeletonFramework/Kit/GameGc/GameGc.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "model/CommonHeader.h"
#include "net/WaitOverlay.h"

#include "engine/Animation.h"
#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrameCache.h"

#include <cstdio>
#include <vector>

using namespace engine;

namespace {

GameGc* s_instance = nullptr;

constexpr int kBackdropTag = 0;
constexpr int kWaitSpriteTag = 1;
constexpr int kWaitCopies = 2;
constexpr float kFrameDelay = 0.05f;

// How many frames the atlas lists; 0 when it cannot be read.
int frameCountOf(const std::string& plist) {
    // The copy that was loaded, so the count matches its frames.
    const std::string path = FileUtils::getInstance()->fullPathForFilename(getFile(plist));
    Dictionary* atlas = Dictionary::createWithContentsOfFile(path);
    if (!atlas)
        return 0;
    auto* frames = dynamic_cast<Dictionary*>(atlas->objectForKey("frames"));
    return frames ? static_cast<int>(frames->count()) : 0;
}

// Tries wait_00.png up to the number count - 1 and skips names the cache lacks, so the result may
// be shorter than count or empty.
std::vector<SpriteFrame*> waitFrames(int count) {
    std::vector<SpriteFrame*> frames;
    SpriteFrameCache* cache = SpriteFrameCache::getInstance();
    char name[32];
    for (int i = 0; i < count; ++i) {
        std::snprintf(name, sizeof name, "wait_%02d.png", i);
        if (cache->hasSpriteFrame(name))
            frames.push_back(cache->spriteFrameByName(name));
    }
    return frames;
}

} // namespace

GameGc* GameGc::getInstance() {
    if (s_instance)
        return s_instance;
    // The reference from new belongs to this class, not to a scene; dismiss or purgeInstance
    // releases it. s_instance is set only after init succeeds, so a failed build is not kept and
    // the next call tries again.
    auto* overlay = new GameGc();
    if (!overlay->init()) {
        overlay->release();
        return nullptr;
    }
    s_instance = overlay;
    return s_instance;
}

GameGc* GameGc::existing() {
    return s_instance;
}

void GameGc::purgeInstance() {
    GameGc* overlay = s_instance;
    if (!overlay)
        return;
    // Cleared before the teardown, so nothing reached from it can find the overlay that is going
    // away.
    s_instance = nullptr;
    overlay->unscheduleAllSelectors();
    overlay->removeFromParentAndCleanup(true);
    overlay->release();
}

namespace {

// The overlay as the link and the model reach it.
class GameGcWaitOverlay : public WaitOverlay {
public:
    void show(int actionId) override { GameGc::show(actionId); }
    void disappear(int actionId) override { GameGc::disappear(actionId, false); }
    void dismiss() override { GameGc::disappear(); }
};

} // namespace

WaitOverlay* GameGc::waitOverlay() {
    // The adapter has no state and forwards to the static calls, so one object serves however
    // often the overlay itself is rebuilt.
    static GameGcWaitOverlay overlay;
    return &overlay;
}

bool GameGc::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    setContentSize(window);
    LayerColor* backdrop = LayerColor::create(Color4B{0, 0, 0, 128}, window.width, window.height);
    // The backdrop is the one required part; buildWaitArt may stop early without failing init.
    if (!backdrop)
        return false;
    addChild(backdrop, 0, kBackdropTag);
    buildWaitArt();
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameGc::buildWaitArt() {
    // Missing art leaves a plain dimmed layer: the overlay must still block the screen.
    const Size window = Director::getInstance()->getWinSize();
    Sprite* drop = getSprite(FIT_STR("waitDrop", "png", true));
    if (!drop)
        return;
    drop->setPosition(window.width / 2, window.height / 2);
    addChild(drop, 1, kWaitSpriteTag);

    const std::string plist = FIT_STR("wait", "plist", true);
    if (!addSpriteFrameCache(FIT_STR("wait", "png", true), plist))
        return;
    const std::vector<SpriteFrame*> frames = waitFrames(frameCountOf(plist));
    if (frames.empty())
        return;
    const Size dropSize = drop->getContentSize();
    // The copies are children of the drop sprite, so their tags 0 and 1 do not clash with the
    // backdrop and drop tags on the layer. They sit 6 units apart, at 50 and 56 right of the
    // drop's centre.
    for (int k = 0; k < kWaitCopies; ++k) {
        Sprite* copy = Sprite::createWithSpriteFrame(frames.front());
        if (!copy)
            return;
        copy->setPosition(dropSize.width / 2 + 50 + 6 * k, dropSize.height / 2 + 74);
        drop->addChild(copy, 0, k);
    }
}

// Safe to repeat: old actions are stopped before a new loop starts. Without the drop sprite or
// frames it does nothing, and the overlay stays up unanimated.
void GameGc::startWaitAnimation() {
    Node* drop = getChildByTag(kWaitSpriteTag);
    if (!drop)
        return;
    const std::vector<SpriteFrame*> frames = waitFrames(frameCountOf(FIT_STR("wait", "plist", true)));
    if (frames.empty())
        return;
    for (int k = 0; k < kWaitCopies; ++k) {
        Node* copy = drop->getChildByTag(k);
        if (!copy)
            continue;
        copy->stopAllActions();
        Animation* animation = Animation::createWithSpriteFrames(frames, kFrameDelay);
        copy->runAction(RepeatForever::create(Animate::create(animation)));
    }
}

GameGc::~GameGc() {
    SpriteFrameCache::getInstance()->removeUnusedSpriteFrames();
    removeAllChildrenWithCleanup(true);
    stopAllActions();
    unscheduleAllSelectors();
    engine::log("~GameGc");
}

void GameGc::show(int actionId) {
    if (GameGc* overlay = getInstance())
        overlay->attach(actionId);
}

void GameGc::attach(int actionId) {
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene) {
        log("GameGc::show(%d): no running scene", actionId);
        return;
    }
    // Kept alive across the move: the scene may hold the only other reference.
    retain();
    // A second show while the overlay is up takes this path as well: it moves to the scene running
    // now, and the full timeout starts again for the new ID.
    if (getParent())
        removeFromParentAndCleanup(true);
    scene->addChild(this, kZOrder, kTag);
    release();
    m_shown = true;
    m_anID = actionId;
    m_alertCount = 0;
    m_unscaledSeconds = 0;
    // The clean-up above stops the animation too; a shown overlay always turns.
    startWaitAnimation();
    // Every frame: the ticks count real seconds, so a battle's faster time scale cannot shorten the wait.
    schedule(schedule_selector(GameGc::update), 0);
}

void GameGc::disappear(int actionId, bool force) {
    GameGc* overlay = existing();
    if (!overlay || !overlay->getParent())
        return;
    // While waiting for 12, a reply for 7 leaves the overlay up unless force is set.
    if (!force && actionId != overlay->m_anID)
        return;
    overlay->dismiss();
}

void GameGc::disappear() {
    GameGc* overlay = existing();
    if (!overlay || !overlay->getParent())
        return;
    overlay->dismiss();
}

bool GameGc::isShow() {
    GameGc* overlay = existing();
    // An overlay that getInstance built but attach never placed counts as not shown.
    return overlay && overlay->m_shown;
}

void GameGc::dismiss() {
    m_shown = false;
    m_anID = 0;
    unschedule(schedule_selector(GameGc::update));
    // Must happen before the release: a later show would otherwise reuse a freed object. The
    // parent's reference and then the class's own are dropped, so the release comes last and no
    // member is used after it.
    if (s_instance == this)
        s_instance = nullptr;
    removeFromParentAndCleanup(true);
    release();
}

void GameGc::update(float dt) {
    const float scale = Director::getInstance()->getScheduler()->getTimeScale();
    // dt arrives multiplied by the time scale, so dividing restores real time: at scale 2, a dt of
    // 0.5 counts as 0.25 seconds. A scale of zero or less cannot be divided by, and dt is then
    // taken as it is.
    m_unscaledSeconds += scale > 0 ? dt / scale : dt;
    // A long frame can bring several ticks: 2.5 seconds give two and carry 0.5 over to the next
    // frame.
    while (m_unscaledSeconds >= 1.0f) {
        m_unscaledSeconds -= 1.0f;
        ++m_alertCount;
    }
    if (m_alertCount < kTimeoutTicks)
        return;
    // Everything that touches this overlay happens before it is freed.
    unschedule(schedule_selector(GameGc::update));
    m_alertCount = 0;
    log("服务器延迟-----------\n");
    // Passing the awaited ID itself makes the match certain, so this call dismisses the overlay.
    disappear(m_anID, false);
}

void GameGc::registerWithTouchDispatcher() {
    // The true asks the dispatcher to swallow, so a touch claimed in ccTouchBegan goes no further.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameGc::ccTouchBegan(Touch*, Event*) {
    engine::log("GameGc------%d", m_anID);
    return true;
}

void GameGc::ccTouchMoved(Touch*, Event*) {}

void GameGc::ccTouchEnded(Touch*, Event*) {}

void GameGc::ccTouchCancelled(Touch*, Event*) {}
