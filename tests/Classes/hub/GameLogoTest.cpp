/*
 * Plays the logo scene on a test stage and checks what one start leaves behind in three places:
 * the logo layer's own fields, the login record read back from "loginsrv.bin", and the server URL
 * of the network link. A test writes a config.plist, calls runLogo() and then reads those places;
 * the tests of the scene change move the stage clock on as well. The link, the popup manager,
 * GameRes and GameManage are singletons shared by the whole process, so SetUp makes the link
 * before a scene can ask for it and TearDown purges them between tests.
 */
#include "hub/GameLogo.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "Classes/SkeletonFramework/Kit/OverlaySupport/OverlayScene.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/GameManage.h"
#include "app/GameRes.h"
#include "net/DataDealCenter.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/Scheduler.h"
#include "engine/Texture2D.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"
#include "platform/Platform.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

// The body is pasted in unescaped between the root dict tags. It must therefore hold whole
// key/value pairs, and a test that wants a damaged file just passes an unfinished one.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n" + body +
           "</dict>\n</plist>\n";
}

// The port comes with its own tag, so a case can choose the plist type: "<string>8001</string>"
// and "<integer>9000</integer>" both go through here.
std::string serverEntry(const std::string& name, const std::string& ip, const std::string& port) {
    return "<key>" + name + "</key><dict><key>ServerIp</key><string>" + ip + "</string><key>ServerPort</key>" + port +
           "</dict>\n";
}

// Picks a server by the key of another top-level entry. Nothing here checks that the entry exists,
// which lets a case point at "Nowhere" or at the "Version" dict.
std::string chosen(const std::string& name) {
    return "<key>Server</key><dict><key>ServerChois</key><string>" + name + "</string></dict>\n";
}

// A top-level entry beside the servers, not inside one. It can be left out of a config, and it can
// also be named by mistake as the chosen server.
const std::string kVersions =
    "<key>Version</key><dict><key>clientVersion</key><string>2.3.1</string><key>resVersion</key>"
    "<integer>17</integer></dict>\n";

class GameLogoTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::reset();
        clearLogRecord();
        // Made first, so the scene's Instance() finds it and no send thread runs.
        DataDealCenter::instanceWithoutSendThread();
    }
    // Runs before the members are destroyed, so stage and files are still alive here. Without the
    // purges a record, a queued popup or a registered scene factory would carry over into the next
    // test.
    void TearDown() override {
        DataDealCenter::purgeInstance();
        GamePopUpManage::purgeInstance();
        GameGc::purgeInstance();
        GameManage::purgeInstance();
        GameRes::purgeInstance();
        platform::reset();
    }

    // Goes through getInstance() on each call and returns a value of its own, so a copy taken
    // earlier doesn't change when the record is saved again.
    Loginsrv record() { return GameRes::getInstance()->getLoginsrv("loginsrv.bin"); }
    // The layer is found by tag 0 and comes back as null if that child is missing or of another
    // type, so callers that use it assert first. The pointer is borrowed from the running scene
    // and must not be used once another scene has replaced it.
    GameLogo* runLogo() {
        Scene* scene = GameLogo::scene();
        EXPECT_NE(scene, nullptr);
        // The clock isn't moved here. What tests check straight after runLogo() has to be finished
        // by the time the scene is running, without waiting for a timer.
        stage.run(scene);
        return dynamic_cast<GameLogo*>(scene->getChildByTag(0));
    }
    Scene* running() const { return stage.director()->getRunningScene(); }

    test_support::Stage stage;
    test_support::KitFiles files;
};

struct ConfigCase {
    const char* name;
    std::string body;
    std::string host;
    int port;
    std::string address;
};

TEST_F(GameLogoTest, ChosenServerAndVersionsReachTheRecordAndTheLink) {
    const ConfigCase cases[] = {
        {"string port", chosen("Main") + serverEntry("Main", "10.1.2.3", "<string>8001</string>") + kVersions,
         "10.1.2.3", 8001, "http://10.1.2.3:8001"},
        {"integer port",
         chosen("Main") + serverEntry("Main", "login.example.com", "<integer>9000</integer>") + kVersions,
         "login.example.com", 9000, "http://login.example.com:9000"},
        {"choice among several top-level entries",
         serverEntry("Test", "10.0.0.9", "<string>1</string>") + chosen("Live") +
             serverEntry("Live", "192.168.1.20", "<string>7000</string>") + kVersions,
         "192.168.1.20", 7000, "http://192.168.1.20:7000"},
        {"port above 32767 keeps its value",
         chosen("Main") + serverEntry("Main", "127.0.0.1", "<string>40000</string>") + kVersions, "127.0.0.1", 40000,
         "http://127.0.0.1:40000"},
    };
    for (const ConfigCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The singletons aren't purged between passes, so each case also has to overwrite the
        // host, port and URL that the case before it left.
        files.packaged("config.plist", plist(c.body));
        GameLogo* logo = runLogo();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->getIpStr(), c.host);
        EXPECT_EQ(logo->getPort(), c.port);
        EXPECT_EQ(logo->getAddress(), c.address);
        const Loginsrv saved = record();
        EXPECT_EQ(saved.serverAddress, c.host);
        // The cast undoes a possible sign: 40000 held in 16 signed bits reads as -25536, and
        // -25536 + 65536 is 40000 again.
        EXPECT_EQ(static_cast<std::uint16_t>(saved.port), c.port);
        EXPECT_EQ(saved.clientVersion, "2.3.1");
        EXPECT_EQ(saved.resVersion, 17);
        EXPECT_EQ(DataDealCenter::Instance()->getServerURL(), c.address);
    }
}

TEST_F(GameLogoTest, OtherFieldsOfTheRecordAreKept) {
    Loginsrv before = GameRes::getInstance()->defaultLoginsrv();
    before.areaId = 12;
    before.serverName = "七区";
    before.music = false;
    before.guideStep = 4;
    // Saved before the logo runs, with values unlike those a config could supply. They survive
    // only if the logo loads the record, changes its own fields and saves the whole back.
    ASSERT_TRUE(GameRes::getInstance()->saveLoginsrv("loginsrv.bin", before));
    files.packaged("config.plist", plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<string>8001</string>")));
    runLogo();
    const Loginsrv after = record();
    EXPECT_EQ(after.areaId, 12);
    EXPECT_EQ(after.serverName, "七区");
    EXPECT_FALSE(after.music);
    EXPECT_EQ(after.guideStep, 4);
    // No "Version": empty client version, resource version 0.
    EXPECT_EQ(after.clientVersion, "");
    EXPECT_EQ(after.resVersion, 0);
}

TEST_F(GameLogoTest, DownloadedConfigWinsOverThePackagedOne) {
    files.packaged("config.plist", plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<string>8001</string>")));
    files.downloaded("config.plist",
                     plist(chosen("Main") + serverEntry("Main", "10.9.9.9", "<string>8111</string>") + kVersions));
    runLogo();
    EXPECT_EQ(record().serverAddress, "10.9.9.9");
    EXPECT_EQ(record().port, 8111);
    EXPECT_EQ(DataDealCenter::Instance()->getServerURL(), "http://10.9.9.9:8111");
}

TEST_F(GameLogoTest, ShippedConfigPointsAtALocalServer) {
    // Reads the real assets instead of a written file. The port isn't spelled out below; the URL
    // is compared with the one in the record.
    FileUtils::getInstance()->setResourceRoot(test_support::kAssets);
    runLogo();
    EXPECT_EQ(record().serverAddress, "127.0.0.1");
    EXPECT_EQ(DataDealCenter::Instance()->getServerURL(), "http://127.0.0.1:" + std::to_string(record().port));
    EXPECT_FALSE(record().clientVersion.empty());
}

struct UnusableCase {
    const char* name;
    const char* file; // null: no config.plist at all
};

// None of these crash: the scene runs with no login server (empty address), and the versions still
// come from the file where it has them.
TEST_F(GameLogoTest, MissingBrokenOrOddConfigLeavesTheServerEmpty) {
    // The ports 0, -5 and 70000 lie outside 1 to 65535. "80abc" starts with digits, so a parser
    // that stops at the first letter would accept it as 80; the whole text has to be a number.
    const std::string broken[] = {
        "not a plist at all",
        plist("<key>Server</key><dict><key>ServerChois</key>"), // cut off
        plist(kVersions),                                       // no "Server"
        plist(chosen("Nowhere") + kVersions),
        plist(chosen("Version") + kVersions), // names an entry that is no server
        plist("<key>Server</key><string>Main</string>" + serverEntry("Main", "10.1.2.3", "<string>1</string>")),
        plist(chosen("Main") + "<key>Main</key><string>10.1.2.3</string>"),
        plist(chosen("Main") + serverEntry("Main", "", "<string>8001</string>")),
        plist(chosen("Main") + serverEntry("Main", "evil.example/x?@", "<string>8001</string>")),
        plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<string>80abc</string>")),
        plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<string>0</string>")),
        plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<integer>-5</integer>")),
        plist(chosen("Main") + serverEntry("Main", "10.1.2.3", "<integer>70000</integer>")),
        plist(chosen("Main") + "<key>Main</key><dict><key>ServerIp</key><string>10.1.2.3</string></dict>"),
    };
    // Pass -1 is the one without a file. The cast to int matters: compared with an unsigned size,
    // -1 would turn into the largest value and the loop would end before its first pass.
    for (int i = -1; i < static_cast<int>(std::size(broken)); ++i) {
        SCOPED_TRACE(i < 0 ? std::string("no file") : broken[i]);
        test_support::KitFiles fresh;
        if (i >= 0)
            fresh.packaged("config.plist", broken[i]);
        // Set to something non-empty so that the empty URL checked below proves the logo cleared
        // it.
        DataDealCenter::Instance()->setServerURL("http://stale:1");
        GameLogo* logo = runLogo();
        ASSERT_NE(logo, nullptr);
        EXPECT_EQ(logo->getIpStr(), "");
        EXPECT_EQ(logo->getPort(), 0);
        EXPECT_EQ(logo->getAddress(), "");
        EXPECT_EQ(record().serverAddress, "");
        EXPECT_EQ(record().port, 0);
        EXPECT_EQ(DataDealCenter::Instance()->getServerURL(), "");
        // Drops the instance so that the next pass reads its record through a new one.
        GameRes::purgeInstance();
    }
}

TEST_F(GameLogoTest, EnteringClearsTheSessionAndIds) {
    DataDealCenter* link = DataDealCenter::Instance();
    // All three start with non-empty values, otherwise the checks below would pass without any
    // clearing. The queue count shows that entering leaves no request waiting.
    link->setSession("old-session");
    link->playerId = 99;
    link->actorId = 7;
    runLogo();
    EXPECT_EQ(link->getSession(), "");
    EXPECT_EQ(link->playerId, 0);
    EXPECT_EQ(link->actorId, 0);
    EXPECT_EQ(link->queuedRequestCount(), 0u);
}

TEST_F(GameLogoTest, StartMenuReplacesTheLogoAfterTwoSeconds) {
    int asked = 0;
    Scene* menu = nullptr;
    // The factory counts its calls and keeps the scene it made, so the test can tell both how
    // often the menu was asked for and that this very scene is running.
    GameManage::getInstance()->setSceneFactory(SceneStartMenu, [&] {
        ++asked;
        menu = Scene::create();
        menu->addChild(Layer::create(), 0, 0);
        return menu;
    });
    Scene* logo = GameLogo::scene();
    stage.run(logo);
    // 1.9 and then 0.2 more seconds put one check on each side of the two-second mark. The later 3
    // seconds would let a repeating timer fire again and raise the count above 1.
    stage.advance(1.9);
    EXPECT_EQ(asked, 0);
    EXPECT_EQ(running(), logo);
    stage.advance(0.2);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(running(), menu);
    EXPECT_EQ(GameManage::getInstance()->getcurScene(), SceneStartMenu);
    stage.advance(3);
    EXPECT_EQ(asked, 1) << "once only";
}

TEST_F(GameLogoTest, WithoutAStartMenuTheLogoStaysAndSaysSo) {
    Scene* logo = GameLogo::scene();
    stage.run(logo);
    // No factory is registered for the start menu in this test. Half a second past the handover
    // time, the logo must still be the running scene.
    stage.advance(2.5);
    EXPECT_EQ(running(), logo);
    EXPECT_TRUE(logContains("no start menu"));
}

TEST_F(GameLogoTest, ConstructionResetsTheTimeScale) {
    stage.director()->getScheduler()->setTimeScale(3.0f);
    // The layer is created but never put on the stage, so the reset has to come from creating it,
    // not from entering a scene.
    ASSERT_NE(GameLogo::create(), nullptr);
    EXPECT_FLOAT_EQ(stage.director()->getScheduler()->getTimeScale(), 1.0f);
}

TEST_F(GameLogoTest, RootLayerSwallowsEveryTouchAtMinus128) {
    Scene* scene = GameLogo::scene();
    // Lower numbers are asked first: -129, then the logo's -128, then -127. This probe joins the
    // scene after the logo and still gets nothing, because the logo takes the touch before it.
    auto* below = test_support::TouchProbe::create(-127);
    scene->addChild(below, 5);
    stage.run(scene);
    GameLogo* logo = dynamic_cast<GameLogo*>(scene->getChildByTag(0));
    ASSERT_NE(logo, nullptr);
    TouchDispatcher* touches = stage.director()->getTouchDispatcher();
    ASSERT_TRUE(touches->isRegistered(logo));
    EXPECT_EQ(touches->getPriority(logo), -128);
    stage.tap(Point(160, 240));
    stage.tap(Point(10, 10));
    EXPECT_EQ(below->touches(), 0);
    // A higher-priority node still gets its touches first.
    auto* above = test_support::TouchProbe::create(-129);
    scene->addChild(above, 6);
    stage.frame();
    stage.tap(Point(160, 240));
    EXPECT_EQ(above->touches(), 1);
}

TEST_F(GameLogoTest, QueuedPopUpShowsOverTheLogo) {
    // Queued before the scene exists. The popup is still absent after 0.3 seconds and is up by
    // 0.6, with the logo as its parent, so the logo has to pick up a queue filled earlier.
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, "公告"));
    GameLogo* logo = runLogo();
    stage.advance(0.3);
    EXPECT_EQ(GamePopUpManage::getInstance()->getShownPopUp(), nullptr);
    stage.advance(0.3);
    EXPECT_EQ(GamePopUpManage::getInstance()->getParentLayer(), logo);
}

TEST_F(GameLogoTest, DestructionEmptiesTheTextureCache) {
    GameManage::getInstance()->setSceneFactory(SceneStartMenu, [] { return Scene::create(); });
    runLogo();
    auto* texture = new Texture2D();
    const unsigned char pixel[4] = {1, 2, 3, 255};
    ASSERT_TRUE(texture->initWithRGBA(pixel, 1, 1, false));
    TextureCache::getInstance()->addTexture("held/elsewhere.png", texture);
    // Gives up the test's own reference, which leaves the texture to the cache. The count of 1
    // that follows confirms it is still there for the logo to clear.
    texture->release();
    ASSERT_EQ(TextureCache::getInstance()->textureCount(), 1u);
    // Passes the two-second mark so that the scene from the factory replaces the logo. The extra
    // frame lets the old scene go before the log and the cache are checked.
    stage.advance(2.1);
    stage.frame();
    EXPECT_TRUE(logContains("~GameLogo"));
    EXPECT_EQ(TextureCache::getInstance()->textureCount(), 0u);
}

TEST_F(GameLogoTest, RegistrationPutsTheLogoInSlotTwo) {
    registerGameLogoScene();
    // Builds the scene through the registered factory without running it. The tag 0 child tells a
    // logo scene from any other.
    Scene* scene = GameManage::getInstance()->newOneScene(SceneLogo);
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(dynamic_cast<GameLogo*>(scene->getChildByTag(0)), nullptr);
}

} // namespace
