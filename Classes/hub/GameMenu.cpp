// The start menu's frame, its version check and the reconnect offer.
#include "hub/GameMenu.h"

#include "hub/EntryScene.h"
#include "hub/GameLogo.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "app/SDKCenter_Android.h"
#include "app/SdkWrappers.h"
#include "app/TextUtils.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"

#include "engine/AudioEngine.h"
#include "engine/Director.h"
#include "engine/LabelTTF.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

namespace {

constexpr const char* kMenuMusic = "music/101.mp3";
constexpr float kRequestDelay = 0.1f;
constexpr float kMusicDelay = 0.5f;
constexpr float kVersionFontSize = 14;
constexpr float kStatusFontSize = 16;
// These are the values of the first byte in a version check reply; onUpdateResCallBack() treats
// any other value as unreadable.
constexpr std::uint8_t kNothingToUpdate = 0;
constexpr std::uint8_t kResourceUpdate = 1;
constexpr std::uint8_t kNewClient = 2;

} // namespace

void registerGameMenuScene() {
    GameManage::getInstance()->setSceneFactory(SceneStartMenu, [] { return GameMenu::scene(); });
}

Scene* GameMenu::scene() {
    // True asks for the back-key layer that the logo scene goes without.
    return entry_scene::sceneWithRoot(GameMenu::create(), true);
}

GameMenu* GameMenu::create() {
    return createAutoreleased<GameMenu>();
}

GameMenu::GameMenu() {
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    m_music = record.music;
    m_sound = record.sound;
    entry_scene::preloadAudio(m_music, m_sound);
    // The config is read again here, so the menu does not depend on the logo having run before it.
    const PackagedConfig config = readPackagedConfig();
    m_ipStr = config.ipStr;
    m_port = config.port;
    m_address = config.address;
    storePackagedConfig(config);
    // Points the link at the login server again, which matters when the player comes back after
    // the link was switched to an area server.
    DataDealCenter::Instance()->setServerURL(m_address.c_str());
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameMenu::~GameMenu() {
    // The delegate is cleared first, so the update manager does not go on reporting to a menu that
    // is being destroyed.
    GameResManager::clearStatusDelegate(this);
    clearMemory();
    entry_scene::releaseSceneArt(this);
    unschedule(schedule_selector(GameMenu::isHavePopu));
    log("~GameMenu");
}

bool GameMenu::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{255, 0, 0, 128}, window.width, window.height), 0, 0);

    Node* backdrop = entry_scene::makeCoverNode(true);
    backdrop->setAnchorPoint(Point(0.5f, 0.5f));
    backdrop->ignoreAnchorPointForPosition(false);
    backdrop->setPosition(window.width / 2, window.height / 2);
    addChild(backdrop, kBackdropTag, kBackdropTag);

    // A fully transparent layer that only holds the current interface; buildInterface() empties
    // and refills it, while the backdrop and labels beside it stay.
    addChild(LayerColor::create(Color4B{255, 0, 0, 0}, window.width, window.height), kPanelTag, kPanelTag);

    // Shown by nobody: the version the player runs is not the menu's business.
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    const std::string versionText =
        SDKCenter_Android::formatVersionText(LocalizedString("Version"), record.clientVersion, record.resVersion);
    if (LabelTTF* version = LabelTTF::create(versionText, kUiFont, kVersionFontSize)) {
        // With the anchor at the top right, the inset is measured from the text's own corner: a
        // 960 by 640 window puts that corner at (956, 636) whatever the text's length.
        version->setAnchorPoint(Point(1, 1));
        version->setPosition(window.width - kVersionInset, window.height - kVersionInset);
        version->setVisible(false);
        addChild(version, kVersionLabelTag, kVersionLabelTag);
    }
    if (LabelTTF* status = LabelTTF::create(LocalizedString("Check_Version"), kUiFont, kStatusFontSize)) {
        status->setColor(Color3B{0, 255, 0});
        status->setPosition(window.width / 2, window.height / 4);
        status->setVisible(false);
        addChild(status, kStatusLabelTag, kStatusLabelTag);
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameMenu::onEnter() {
    Layer::onEnter();
    schedule(schedule_selector(GameMenu::isHavePopu), entry_scene::kPopUpPollSeconds);
    scheduleOnce(schedule_selector(GameMenu::playBackgroundMusic), kMusicDelay);
    // When the SDK is not ready, this only starts it and no version check goes out from here;
    // request() has to be called again later.
    if (KavoSdk_IsInit()) {
        request();
    } else {
        KavoSdk_Init();
        log("KavoSdk_Init-----------\n----------");
    }
    // Read once on entry, so gameInit() must have set the flag before the scene is shown; setting
    // it afterwards brings up no popup.
    if (m_tips)
        offerReconnect();
}

void GameMenu::onExit() {
    // Also drops one-shot steps still waiting, such as a version check or server list request due
    // in a tenth of a second, so they do not run for a menu that has left the screen.
    unscheduleAllSelectors();
    Layer::onExit();
}

// Stores the flags and rebuilds the panel but sends nothing; the requests start from onEnter() or
// reconnect(). It needs the panel that init() adds.
bool GameMenu::gameInit(bool connection, bool loading, bool server, bool tips, bool out) {
    m_connection = connection;
    m_loading = loading;
    m_server = server;
    m_tips = tips;
    m_out = out;
    buildInterface();
    return true;
}

bool GameMenu::gameInit(const StartMenuFlags& flags) {
    return gameInit(flags.connection, flags.loading, flags.server, flags.tips, flags.out);
}

Node* GameMenu::panel() const {
    return getChildByTag(kPanelTag);
}

Node* GameMenu::statusLabel() const {
    return getChildByTag(kStatusLabelTag);
}

// A null key keeps the current text and changes only the visibility.
void GameMenu::setStatus(const char* key, bool visible) {
    auto* label = dynamic_cast<LabelTTF*>(statusLabel());
    if (label == nullptr)
        return;
    if (key != nullptr)
        label->setString(LocalizedString(key));
    label->setVisible(visible);
}

void GameMenu::setStatusText(const std::string& text) {
    auto* label = dynamic_cast<LabelTTF*>(statusLabel());
    if (label == nullptr)
        return;
    label->setString(text);
    label->setVisible(true);
}

// The old children are destroyed before the new ones are made, so no pointer to a form's node may
// be kept across this call.
void GameMenu::buildInterface() {
    if (Node* host = panel())
        host->removeAllChildrenWithCleanup(true);
    // setForGui() accepts any number; one without a case here, such as 4, leaves the panel empty.
    switch (m_forGui) {
    case kFastTrack:
        makeFastTrackInterface();
        return;
    case kAccountLogin:
        makeLoginInterface();
        return;
    case kRegistration:
        makeRegisterInterface();
        return;
    case kServerList:
        makeAreaServeInterface(m_areaServerVtr, m_areaServerLast);
        return;
    case kChannelLogin:
        make_Zorb_SDK_Interface();
        return;
    default:
        return;
    }
}

// The mode is set first because buildInterface() reads it; setForGui() alone leaves the old
// interface on screen.
void GameMenu::switchMode(Mode mode) {
    m_forGui = mode;
    buildInterface();
}

// ---- version check ----

bool GameMenu::isVersionCheckAllowed() const {
    // The fast track may check without the connection flag, the two login modes need it, and
    // registration and the server list never check.
    if (m_forGui == kFastTrack)
        return true;
    return (m_forGui == kAccountLogin || m_forGui == kChannelLogin) && m_connection;
}

void GameMenu::request() {
    if (isVersionCheckAllowed())
        scheduleOnce(schedule_selector(GameMenu::requestVersion), kRequestDelay);
}

void GameMenu::requestVersion(float) {
    // Set before sending, so buttons stay inactive until the reply has been dealt with.
    m_loading = true;
    setStatus(nullptr, true);
    const Loginsrv record = GameRes::getInstance()->getLoginsrv(kLoginsrvName);
    // Each path through onUpdateResCallBack() has to take this wait overlay down again, or it
    // would stay over the menu.
    GameGc::show(1006);
    GameApp::send_CheckVersion(record.clientVersion, record.resVersion);
}

void GameMenu::onUpdateResCallBack(ByteArray* reply, ActionId actionId) {
    if (reply == nullptr) {
        versionCheckUnreadable(actionId);
        return;
    }
    const std::uint8_t mode = reply->read_uchar();
    // The failure flag is tested before the mode is used, because the byte alone cannot show
    // whether it was really read.
    if (reply->failed()) {
        versionCheckUnreadable(actionId);
        return;
    }
    if (mode == kNothingToUpdate) {
        // m_loading stays true until unUpdate() reaches checkDone(), so the menu remains locked
        // during this short delay.
        scheduleOnce(schedule_selector(GameMenu::unUpdate), kRequestDelay);
        GameGc::disappear(actionId, false);
        return;
    }
    if (mode == kNewClient) {
        openNewClient(*reply, actionId);
        return;
    }
    if (mode != kResourceUpdate) {
        log("GameMenu: version check mode %d is unknown", mode);
        versionCheckUnreadable(actionId);
        return;
    }
    takeResourceUpdate(*reply, actionId);
}

void GameMenu::openNewClient(ByteArray& reply, ActionId actionId) {
    const std::string page = reply.read_string();
    GameGc::disappear(actionId, false);
    m_loading = false;
    setStatus(nullptr, false);
    if (reply.failed())
        log("GameMenu: the new client's address is cut short");
    else if (SDKCenter_Android::isWebAddress(page))
        openURL(page);
    else
        log("GameMenu: the new client's address is no web address; not opened");
    // Reached in all three cases: the game ends even when the page could not be read or opened.
    exitGame();
}

// The whole reply is read before the update manager hears of any of it.
void GameMenu::takeResourceUpdate(ByteArray& reply, ActionId actionId) {
    // The reads must keep this order, since each one takes the next bytes of the reply: two
    // strings, an integer, a count byte, then that many strings.
    const std::string basePath = reply.read_string();
    const std::string version = reply.read_string();
    const std::int32_t resVersion = reply.read_int();
    const int count = reply.read_uchar();
    std::vector<std::string> items;
    // Stops at the first failed read. A count of 3 followed by only two strings ends up in the
    // failure branch below, and the two that were read are dropped.
    for (int i = 0; i < count && !reply.failed(); ++i)
        items.push_back(reply.read_string());
    if (reply.failed()) {
        versionCheckUnreadable(actionId);
        return;
    }
    GameGc::disappear(actionId, false);
    // Members change only from here on, after the whole reply proved readable, so a broken one
    // leaves the earlier versions and progress as they were.
    m_version = version;
    m_resVersion = resVersion;
    log("---------------->更新数量:%d", count);
    m_renewNo = 0;
    m_renewMax = count;
    // False means that nothing needs downloading; the menu then goes on just as for a "nothing to
    // update" reply.
    if (!startResourceUpdate(basePath, items)) {
        log("downloading cancel\n");
        scheduleOnce(schedule_selector(GameMenu::unUpdate), kRequestDelay);
        return;
    }
    log("downloading start\n");
    scheduleOnce(schedule_selector(GameMenu::setLoadingStatus), 0);
}

// The common end for a null, short or unknown reply: it removes the overlay, unlocks the buttons
// and hides the status before offering another try, so the menu stays usable.
void GameMenu::versionCheckUnreadable(ActionId actionId) {
    log("GameMenu: the version check reply cannot be read");
    GameGc::disappear(actionId, false);
    m_loading = false;
    setStatus(nullptr, false);
    offerReconnect();
}

void GameMenu::unUpdate(float) {
    checkDone("NoRenew");
}

// The login modes show the status and ask for the server list a moment later; the fast track sets
// the text but keeps it hidden; in the other modes only m_loading changes.
void GameMenu::checkDone(const char* statusKey) {
    m_loading = false;
    if (m_forGui == kAccountLogin || m_forGui == kChannelLogin) {
        setStatus(statusKey, true);
        scheduleOnce(schedule_selector(GameMenu::requestServerList), kRequestDelay);
    } else if (m_forGui == kFastTrack) {
        setStatus(statusKey, false);
    }
}

void GameMenu::offerReconnect() {
    GamePopUpData prompt(GamePopUpData::kTwoButtons, kNetworkError);
    prompt.actionKind = GamePopUpData::kReconnectOrQuit;
    GamePopUpManage::getInstance()->addGameCueDate(prompt);
}

// The flags come before request(), which in the login modes does nothing unless m_connection is
// true.
void GameMenu::reconnect() {
    m_connection = true;
    m_loading = false;
    m_server = true;
    m_tips = false;
    request();
}

void GameMenu::exitGame() {
    Director::getInstance()->end();
}

// ---- scene duties ----

void GameMenu::isHavePopu(float) {
    entry_scene::pollPopUps(this);
}

void GameMenu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, entry_scene::kRootTouchPriority, true);
}

// Claiming the touch makes the dispatcher swallow it, so targets with a larger priority number do
// not get it.
bool GameMenu::ccTouchBegan(Touch*, Event*) {
    return true;
}

void GameMenu::editBoxEditingDidBegin(EditBox* editBox) {
    log("editBox %p DidBegin !", static_cast<void*>(editBox));
}

void GameMenu::editBoxEditingDidEnd(EditBox* editBox) {
    log("editBox %p DidEnd !", static_cast<void*>(editBox));
}

// The text may be a password: only its length is logged.
void GameMenu::editBoxTextChanged(EditBox* editBox, const std::string& text) {
    log("editBox %p TextChanged, text: [%zu] ", static_cast<void*>(editBox), text.size());
}

void GameMenu::editBoxReturn(EditBox* editBox) {
    log("editBox %p was returned !", static_cast<void*>(editBox));
}

// Only loads the music and sets half volume; playBackgroundMusic() starts it.
void GameMenu::initBackgroundMusic() {
    AudioEngine::getInstance()->preloadBackgroundMusic(kMenuMusic);
    AudioEngine::getInstance()->setBackgroundMusicVolume(0.5f);
}

void GameMenu::playBackgroundMusic(float) {
    // The setting is read when the timer fires, so a change made during the half-second delay
    // still counts.
    if (m_music)
        AudioEngine::getInstance()->playBackgroundMusic(kMenuMusic, true);
}

void GameMenu::resumeBackgroundMusic() {
    if (!AudioEngine::getInstance()->isBackgroundMusicPlaying())
        AudioEngine::getInstance()->resumeBackgroundMusic();
}

void GameMenu::pauseBackgroundMusic() {
    if (AudioEngine::getInstance()->isBackgroundMusicPlaying())
        AudioEngine::getInstance()->pauseBackgroundMusic();
}

void GameMenu::stopBackgroundMusic() {
    AudioEngine::getInstance()->stopBackgroundMusic();
}

void GameMenu::initSound(int number) {
    // The number is the file name: 101 gives "music/101.mp3". unLoadSound() has to build the same
    // path to release the same effect.
    AudioEngine::getInstance()->preloadEffect(strFormat("music/%d.mp3", number).c_str());
}

void GameMenu::unLoadSound(int number) {
    AudioEngine::getInstance()->unloadEffect(strFormat("music/%d.mp3", number).c_str());
}

void GameMenu::playSound(int number) {
    entry_scene::playEffect(number);
}

void GameMenu::setSoundVolume(float volume) {
    AudioEngine::getInstance()->setEffectsVolume(volume);
}

void GameMenu::playButtonSound() {
    // This method tests the sound setting itself, whereas playSound() passes its number on without
    // looking at m_sound.
    if (m_sound)
        playSound(entry_scene::kButtonSound);
}

void GameMenu::clearMemory() {
    // Afterwards the server list mode would be built from an empty list; the last chosen server in
    // m_areaServerLast is kept.
    m_areaServerVtr.clear();
}
