/*
 * Brings the game up and reacts when it leaves or returns to the foreground. Launch clears
 * leftover files, connects the lower layers to their implementations, fits the design size to the
 * window and then runs the first scene. Sound and animation are paused and resumed as a pair of
 * callbacks.
 */
#include "app/launch/AppDelegate.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/LocalNotification.h"
#include "app/SecretBox.h"
#include "app/launch/ReplyRoutes.h"
#include "app/launch/SeamCheck.h"
#include "cards/GameTroopsDetails.h"
#include "hub/GameAnnouncement.h"
#include "hub/GameCTR.h"
#include "hub/GameLogo.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "hub/HubReplyTargets.h"
#include "hub/LinkFailureReturn.h"
#include "hub/WorldScreens.h"
#include "model/TutorialGuide.h"
#include "net/LinkFailureHandler.h"
#include "net/ReplyDispatch.h"
#include "net/ReplyTargets.h"
#include "net/WaitOverlay.h"
#include "tutorial/GameGuideManage.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"

using namespace engine;

namespace {

// One daily reminder: the key under which it is cleared and set again, its time of day and its
// text.
struct Reminder {
    const char* key;
    int hour;
    int minute;
    const char* text;
};

// Two rows may share a text but not a key, since registering a row first clears whatever its key
// holds.
const Reminder kReminders[] = {
    {"Norrin-0", 11, 55, "超级魔王马上就要复活降临世间.勇士们,快拿起你们手中的武器,战斗吧!更有丰厚的奖励等着你哦."},
    {"Norrin-3", 12, 30,
     "冒险的旅途总是充满挑战，未知的世界总是充满好奇。年轻的冒险者快去体力祭坛补充你的体力，继续前行."},
    {"Norrin-1", 17, 0, "商城中有最新的打折商品出售,快去疯狂采购吧!"},
    {"Norrin-4", 18, 0,
     "冒险的旅途总是充满挑战，未知的世界总是充满好奇。年轻的冒险者快去体力祭坛补充你的体力，继续前行."},
    {"Norrin-2", 21, 0,
     "混沌的魔物,凶残的恶灵,冲破黑暗的枷锁,再次降临人间.世界人民处于水深火热之中,你是下一个救世主嘛?"},
};

// A process killed while writing leaves its temporary file behind; nothing else would remove it.
void removeStaleTempFiles() {
    FileUtils* files = FileUtils::getInstance();
    files->removeStaleTempFiles();
    SecretBox::removeStaleTempKeys(files->getWritablePath());
}

bool musicSwitchOn() {
    // Asked for at each call, with no copy kept here.
    return GameRes::getInstance()->getLoginsrv("loginsrv.bin").music;
}

} // namespace

AppDelegate::AppDelegate() = default;
AppDelegate::~AppDelegate() = default;

// Keeps the window's proportions while never going below 320 x 480: a wider window fixes the
// height, a narrower one the width. 768 x 1024 has ratio 0.75 and gives 360 x 480; 640 x 1136
// gives 320 x 568.
Size AppDelegate::designSizeFor(float windowWidth, float windowHeight) {
    // Compared as the single-precision 2/3, so 640 x 960 lands exactly on 320 x 480.
    const float ratio = windowWidth / windowHeight;
    const float twoThirds = 0.6666667f;
    if (ratio > twoThirds)
        return Size(480.0f * ratio, 480.0f);
    if (ratio < twoThirds)
        return Size(320.0f, 320.0f / ratio);
    return Size(320.0f, 480.0f);
}

void AppDelegate::registerDailyReminders() {
    for (const Reminder& r : kReminders) {
        // Cleared before it is set, because this runs at every launch with the same keys.
        ClearLocalNotification(r.key);
        LocalNotification(r.text, r.hour, r.minute, 1, r.key);
    }
}

// Has to run before the first scene, which relies on the registrations made here.
void AppDelegate::wireSeams() {
    WaitOverlaySeam::set(GameGc::waitOverlay());
    ReplyTargetsSeam::set(HubReplyTargets::instance());
    LinkFailureSeam::set(LinkFailureReturn::instance());
    TutorialGuideSeam::set(GameGuideManage::getInstance());
    // Hands over the function itself, not a finished table.
    ReplyDispatch::installRoutes(&buildReplyRoutes);
    registerGameLogoScene();
    registerGameMenuScene();
    registerGameCTRScene();
    registerGameAnnouncementScene();
    registerGameWorldScene();
    registerGameTroopsDetailsView();
// Expands once per row of the screen list. The state is pasted into the name of a second macro,
// which decides what becomes of the register call; tag, folder and the remaining columns are
// ignored.
#define KESTREL_REGISTER_CALL(name, tag, folder, state, ...) KESTREL_IF_REGISTERED_##state(register##name##Screen();)
    KESTREL_SCREENS(KESTREL_REGISTER_CALL)
#undef KESTREL_REGISTER_CALL
#ifndef NDEBUG
    logUnsetSeams();
#endif
}

bool AppDelegate::applicationDidFinishLaunching() {
    removeStaleTempFiles();
    wireSeams();
    Director* director = Director::getInstance();
    Size window = director->getFrameSize();
    director->setContentScaleFactor(2.0f);
    director->setAnimationInterval(1.0 / 30);
    // The result has the same aspect ratio as the window, so NoBorder, which fills the window and
    // crops what sticks out, has practically nothing to crop.
    Size design = designSizeFor(window.width, window.height);
    // Set before the first scene runs, so its resources are looked up there.
    FileUtils::getInstance()->setSearchPaths({"iphonehd"});
    director->setDesignResolutionSize(design.width, design.height, ResolutionPolicy::NoBorder);
    director->setDisplayStats(false);
    GameManage::getInstance()->runWithScene(SceneLogo);
    registerDailyReminders();
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    Director::getInstance()->stopAnimation();
    AudioEngine* audio = AudioEngine::getInstance();
    // The switch guards only the music; effects are paused whatever it says.
    if (musicSwitchOn())
        audio->pauseBackgroundMusic();
    audio->pauseAllEffects();
}

void AppDelegate::applicationWillEnterForeground() {
    Director::getInstance()->startAnimation();
    AudioEngine* audio = AudioEngine::getInstance();
    // With the switch off the music stays silent on return, while effects still resume.
    if (musicSwitchOn())
        audio->resumeBackgroundMusic();
    audio->resumeAllEffects();
}
