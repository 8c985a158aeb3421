/*
 * Runs the logo scene and handles the packaged configuration that it and the start menu both read.
 * Constructing the layer reads "config.plist" and stores the result in the login record, so the
 * address is ready before init() builds the pictures and onEnter() hands it to the server link.
 * onEnter() also starts two timers: a repeating poll for popups and a single shot that builds the
 * start menu, sets its flags and replaces the scene.
 */
#include "hub/GameLogo.h"

#include "hub/AreaServer.h"
#include "hub/EntryScene.h"
#include "hub/GameMenu.h"

#include "SkeletonFramework/Kit/Resource/Resource.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "model/CommonHeader.h"
#include "net/DataDealCenter.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/Sprite.h"
#include "engine/TouchDispatcher.h"

#include <charconv>
#include <chrono>
#include <cstdio>

using namespace engine;

namespace {

constexpr const char* kConfigName = "config.plist";
constexpr const char* kLoginsrvName = "loginsrv.bin";
constexpr int kBackdropTag = 0;
constexpr int kCoverTag = 1;
constexpr int kLogoTag = 0;

// A null parent, a missing key and a value of another type all come back as null, so lookups can
// be chained with one check at the end.
Dictionary* dictionaryAt(const Dictionary* parent, const std::string& key) {
    return parent ? dynamic_cast<Dictionary*>(parent->objectForKey(key)) : nullptr;
}

// Whole text in decimal, 1 to 65535; anything else is no port.
bool parsePort(const std::string& text, std::uint16_t& port) {
    unsigned value = 0;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // The number must use up the whole text: "8080" passes, while "80a" stops early, "-1" has a
    // sign an unsigned parse refuses, and "70000" parses but is out of range.
    if (text.empty() || result.ec != std::errc() || result.ptr != end || value == 0 || value > 65535)
        return false;
    port = static_cast<std::uint16_t>(value);
    return true;
}

// The lookup takes two steps: "ServerChois" inside "Server" holds the name of another top-level
// entry, and that entry holds the host and port.
void readServer(const Dictionary* config, PackagedConfig& out) {
    const Dictionary* server = dictionaryAt(config, "Server");
    if (server == nullptr) {
        log("GameLogo: config.plist names no server");
        return;
    }
    const std::string chosen = server->valueForKey("ServerChois")->str();
    const Dictionary* entry = dictionaryAt(config, chosen);
    if (entry == nullptr) {
        log("GameLogo: config.plist has no server entry \"%s\"", chosen.c_str());
        return;
    }
    const std::string host = entry->valueForKey("ServerIp")->str();
    const std::string portText = entry->valueForKey("ServerPort")->str();
    std::uint16_t port = 0;
    if (!isPlainHost(host) || !parsePort(portText, port)) {
        log("GameLogo: config.plist server \"%s\" has an unusable host or port", chosen.c_str());
        return;
    }
    // Nothing is written until both host and port have passed, so the three fields are either all
    // filled or all left at their defaults.
    out.ipStr = host;
    out.port = port;
    out.address = "http://" + host + ":" + std::to_string(port);
}

} // namespace

PackagedConfig readPackagedConfig() {
    PackagedConfig out;
    const std::string path = FileUtils::getInstance()->fullPathForFilename(getFile(kConfigName));
    const Dictionary* config =
        FileUtils::getInstance()->isFileExist(path) ? Dictionary::createWithContentsOfFile(path) : nullptr;
    if (config == nullptr) {
        log("GameLogo: no readable config.plist");
        return out;
    }
    readServer(config, out);
    // Versions are read whether or not a usable server was found, so a bad server entry does not
    // lose them.
    if (const Dictionary* version = dictionaryAt(config, "Version")) {
        out.clientVersion = version->valueForKey("clientVersion")->str();
        out.resVersion = version->valueForKey("resVersion")->intValue();
    }
    return out;
}

// Loads the stored record first and replaces four fields, so settings such as music and sound
// survive. Port 40000 is stored as -25536, and casting that back to 16-bit unsigned gives 40000
// again. A config without a usable server overwrites the stored address with an empty one and the
// port with 0.
void storePackagedConfig(const PackagedConfig& config) {
    GameRes* res = GameRes::getInstance();
    Loginsrv record = res->getLoginsrv(kLoginsrvName);
    record.serverAddress = config.ipStr;
    // The record's field is 16-bit signed: the port's bits are kept, read back unsigned.
    record.port = static_cast<std::int16_t>(config.port);
    record.clientVersion = config.clientVersion;
    record.resVersion = config.resVersion;
    res->saveLoginsrv(kLoginsrvName, record);
}

void registerGameLogoScene() {
    // Registering builds nothing; the constructor's file reads and writes happen only when this
    // factory is called.
    GameManage::getInstance()->setSceneFactory(SceneLogo, [] { return GameLogo::scene(); });
}

Scene* GameLogo::scene() {
    // The logo alone has no back-key layer.
    return entry_scene::sceneWithRoot(GameLogo::create(), false);
}

GameLogo* GameLogo::create() {
    return createAutoreleased<GameLogo>();
}

GameLogo::GameLogo() {
    const PackagedConfig config = readPackagedConfig();
    m_ipStr = config.ipStr;
    m_port = config.port;
    m_address = config.address;
    storePackagedConfig(config);
    // A battle's speed-up must not carry into a new run of the entry flow.
    Director::getInstance()->getScheduler()->setTimeScale(1.0f);
}

GameLogo::~GameLogo() {
    entry_scene::releaseSceneArt(this);
    unschedule(schedule_selector(GameLogo::isHavePopu));
    unschedule(schedule_selector(GameLogo::onGotoGameMenuCallback));
    log("~GameLogo");
}

bool GameLogo::init() {
    if (!Layer::init())
        return false;
    const Size window = Director::getInstance()->getWinSize();
    addChild(LayerColor::create(Color4B{0, 0, 0, 255}, window.width, window.height), 0, kBackdropTag);

    if (Sprite* cover = getSprite(FIT_STR("logo/cover", "jpg", true))) {
        cover->setPosition(window.width / 2, window.height / 2);
        addChild(cover, 1, kCoverTag);
        // The logo is a child of the cover and is placed in the cover's coordinates, so without a
        // cover there is no logo either, just the black backdrop.
        if (Sprite* logo = getSprite(FIT_STR("logo/gameLogo", "png", true))) {
            logo->setPosition(entry_scene::logoPosition(cover->getContentSize(), logo->getContentSize()));
            cover->addChild(logo, 0, kLogoTag);
        }
    }
    setTouchMode(TouchMode::OneByOne);
    setTouchEnabled(true);
    return true;
}

void GameLogo::onEnter() {
    Layer::onEnter();
    DataDealCenter* link = DataDealCenter::Instance();
    // The address is empty when the config named no usable server, and it is passed on as it is.
    link->setServerURL(m_address.c_str());
    link->playerId = 0;
    link->actorId = 0;
    link->setSession("");
    schedule(schedule_selector(GameLogo::isHavePopu), kPopUpPollSeconds);
    // Fires once per entry, so a failed change of scene is not tried again while the logo stays
    // up.
    scheduleOnce(schedule_selector(GameLogo::onGotoGameMenuCallback), kShowSeconds);
}

void GameLogo::onGotoGameMenuCallback(float) {
    Scene* menu = GameManage::getInstance()->newOneScene(SceneStartMenu);
    if (menu == nullptr) {
        log("GameLogo: no start menu to go to, the logo stays");
        return;
    }
    // The flags must be set before the scene is replaced, because the menu's onEnter() reads them:
    // connection lets its version check go out, and tips being false keeps the reconnect offer
    // away.
    if (auto* root = dynamic_cast<GameMenu*>(menu->getChildByTag(0)))
        root->gameInit(true, true, false, false, false);
    GameManage::getInstance()->replaceScene(menu, SceneStartMenu);
}

void GameLogo::isHavePopu(float) {
    entry_scene::pollPopUps(this);
}

void GameLogo::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool GameLogo::ccTouchBegan(Touch*, Event*) {
    return true;
}

void GameLogo::ccTouchMoved(Touch*, Event*) {}

void GameLogo::ccTouchEnded(Touch*, Event*) {}

void GameLogo::ccTouchCancelled(Touch*, Event*) {}

void GameLogo::editBoxEditingDidBegin(EditBox* editBox) {
    log("editBox %p DidBegin !", static_cast<void*>(editBox));
}

void GameLogo::editBoxEditingDidEnd(EditBox* editBox) {
    log("editBox %p DidEnd !", static_cast<void*>(editBox));
}

void GameLogo::editBoxTextChanged(EditBox* editBox, const std::string& text) {
    log("editBox %p TextChanged, text: %s ", static_cast<void*>(editBox), text.c_str());
}

void GameLogo::editBoxReturn(EditBox* editBox) {
    log("editBox %p was returned !", static_cast<void*>(editBox));
}

std::uint64_t GameLogo::curNanoTime() {
    using namespace std::chrono;
    // The unit is milliseconds in spite of the name: one second apart means a difference of 1000.
    // The system clock can be set back, so a later call may return a smaller value.
    return static_cast<std::uint64_t>(duration_cast<milliseconds>(system_clock::now().time_since_epoch()).count());
}
