// The entry flow end to end: the logo, the start menu and the notice board against the scripted game
// server on 127.0.0.1, through the real send thread and HTTP client, with the channel SDK's stand-in.
#include "EntryTestSupport.h"

#include "hub/GameAnnouncement.h"
#include "hub/GameCG.h"
#include "hub/GameCTR.h"
#include "hub/GameLogo.h"

#include "engine/ScrollView.h"
#include "platform/KavoSdkStub.h"
#include "support/ScriptedServer.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace entry_test;
using test_support::ScriptedServer;

namespace {

std::string configFor(std::uint16_t port) {
    return "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Server</key><dict><key>ServerChois</key>"
           "<string>Local</string></dict><key>Local</key><dict><key>ServerIp</key><string>127.0.0.1</string>"
           "<key>ServerPort</key><string>" +
           std::to_string(port) +
           "</string></dict><key>Version</key><dict><key>clientVersion</key><string>1.0.0</string>"
           "<key>resVersion</key><integer>1</integer></dict></dict></plist>\n";
}

class EntryFlowIntegrationTest : public EntryTest {
protected:
    explicit EntryFlowIntegrationTest(const std::string& scenario = "returning_player") : server(scenario) {
        GameApp::setSendHookForTest({});
        link->startThread();
        files.packaged("config.plist", configFor(server.port()));
    }

    bool frameUntil(const std::function<bool()>& done) { return entry_test::frameUntil(stage, done); }
    bool serverSaw(const std::string& text) { return server.log().find(text) != std::string::npos; }

    engine::Node* panel() const { return at(runningMenu(), {GameMenu::kPanelTag}); }
    engine::Node* row(int index) const {
        auto* view = dynamic_cast<engine::ScrollView*>(at(panel(), {GameMenu::kListTag}));
        return view ? at(view->getContainer(), {index}) : nullptr;
    }
    bool menuHasList() const { return runningMenu() && runningMenu()->getareaServerVtr().size() == 5; }
    bool waitOverlayDown() const { return !GameGc::isShow(); }

    // Logo → start menu → version check → list, ready for the login button.
    void reachTheLoginButton() {
        stage.run(GameLogo::scene());
        stage.advance(2.1);
        ASSERT_NE(runningMenu(), nullptr);
        ASSERT_TRUE(frameUntil([&] { return menuHasList() && waitOverlayDown() && !runningMenu()->getLoading(); }))
            << server.log();
    }
    void logIn() {
        tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
        ASSERT_TRUE(frameUntil([&] { return runningMenu()->getForGui() == GameMenu::kServerList; })) << server.log();
    }
    // The reconnect offer of a new start menu, answered with its left button.
    void reconnectAfterTheFault() {
        ASSERT_TRUE(frameUntil([&] {
            auto& queue = GamePopUpManage::getInstance()->getGameCueDate();
            return runningMenu() && runningMenu()->getTips() && !queue.empty();
        })) << server.log();
        EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate()[0].message, "网络异常,是否重新连接?");
        GamePopUpManage::getInstance()->popupLCallback(nullptr);
        ASSERT_TRUE(frameUntil([&] { return menuHasList() && waitOverlayDown() && !runningMenu()->getLoading(); }))
            << server.log();
    }

    ScriptedServer server;
};

TEST_F(EntryFlowIntegrationTest, AReturningPlayerEntersAndTheNoticeBoardFollows) {
    ASSERT_NE(server.port(), 0) << server.error();
    reachTheLoginButton();
    EXPECT_TRUE(serverSaw("received 1006; answered 1006"));
    EXPECT_TRUE(serverSaw("received 1002; answered 1002"));
    // The first open server: 寒冰, status 1.
    EXPECT_EQ(runningMenu()->getAreaServerLast().areaId, 102);
    logIn();
    EXPECT_TRUE(serverSaw("session 0 bytes; received 1001; answered 1001"));
    EXPECT_EQ(link->getSession(), "session-old-01");

    int worlds = 0;
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    tapRow(row(1));
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<GameAnnouncement*>(runningRoot()) != nullptr; })) << server.log();
    // 10010 carried the low word of the id, under the login's session; the new session came back.
    const std::string state = server.status();
    EXPECT_NE(state.find("\"session\": \"session-old-01\", \"actions\": [10010]"), std::string::npos) << state;
    EXPECT_EQ(link->getSession(), "session-old-02");
    EXPECT_EQ(link->actorId, 7001);
    EXPECT_EQ(worlds, 1) << "the world was asked for, then the board replaced it";
    EXPECT_EQ(record().areaId, 102);

    tapButton(at(runningRoot(),
                 {GameAnnouncement::kBoardLayerTag, GameAnnouncement::kContentTag, GameAnnouncement::kEnterButtonTag}));
    EXPECT_EQ(worlds, 2);
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("session-old"), std::string::npos) << line;
}

// The chosen area server is another server than the login server: the enter request goes there alone.
TEST_F(EntryFlowIntegrationTest, TheEnterRequestGoesToTheChosenServersHostAndPort) {
    ScriptedServer area("returning_player");
    ASSERT_NE(server.port(), 0) << server.error();
    ASSERT_NE(area.port(), 0) << area.error();
    reachTheLoginButton();
    logIn();
    // A later list names the other server; the recent-server entry now stands for it.
    deliver(1002, serverList({{901, "远方", "127.0.0.1", area.port(), 1}}));
    ASSERT_EQ(runningMenu()->getAreaServerLast().areaId, 901);
    tapButton(at(panel(), {GameMenu::kRecentTag, GameMenu::kRecentButtonTag}));
    ASSERT_TRUE(frameUntil([&] { return link->actorId == 7001; })) << area.log();
    EXPECT_NE(area.log().find("session 14 bytes; received 10010; answered 10010,10013"), std::string::npos)
        << area.log();
    EXPECT_EQ(server.log().find("received 10010"), std::string::npos) << server.log();
    EXPECT_EQ(link->getServerURL(), "http://127.0.0.1:" + std::to_string(area.port()));
    EXPECT_EQ(record().areaId, 901);
}

TEST_F(EntryFlowIntegrationTest, AFaultInEachPhaseReturnsToTheReconnectOffer) {
    ASSERT_NE(server.port(), 0) << server.error();
    struct Phase {
        const char* name;
        int action;
    };
    const Phase phases[] = {{"version check", 1006}, {"list", 1002}, {"login", 1001}, {"enter", 10010}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        ASSERT_EQ(server.control(R"({"fail": "500", "action": )" + std::to_string(phase.action) + "}"), 200);
        stage.run(GameLogo::scene());
        stage.advance(2.1);
        if (phase.action == 1006 || phase.action == 1002) {
            reconnectAfterTheFault();
            continue;
        }
        ASSERT_TRUE(frameUntil([&] { return menuHasList() && waitOverlayDown() && !runningMenu()->getLoading(); }))
            << server.log();
        tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
        if (phase.action == 10010) {
            ASSERT_TRUE(frameUntil([&] { return runningMenu()->getForGui() == GameMenu::kServerList; }));
            tapRow(row(1));
        }
        reconnectAfterTheFault();
        // Reconnected, the player logs in again.
        stage.advance(0.3);
        logIn();
        EXPECT_EQ(link->getSession(), "session-old-01");
    }
    EXPECT_TRUE(serverSaw("received 10010; answered nothing (fail 500)"));
}

class NewPlayerFlowTest : public EntryFlowIntegrationTest {
protected:
    NewPlayerFlowTest() : EntryFlowIntegrationTest("new_player") {}
};

TEST_F(NewPlayerFlowTest, ANewPlayerIsSentToRoleCreation) {
    ASSERT_NE(server.port(), 0) << server.error();
    int roleCreations = 0;
    GameManage::getInstance()->setSceneFactory(SceneRoleCreation, [&] {
        ++roleCreations;
        return engine::Scene::create();
    });
    reachTheLoginButton();
    logIn();
    tapRow(row(2));
    ASSERT_TRUE(frameUntil([&] { return roleCreations == 1; })) << server.log();
    EXPECT_EQ(record().areaId, 103);
    EXPECT_EQ(record().playerId, 20001);
}

TEST_F(NewPlayerFlowTest, ANewPlayerCreatesARoleAndChoosesATroopOnTheWayToTheWorld) {
    ASSERT_NE(server.port(), 0) << server.error();
    reachTheLoginButton();
    logIn();
    tapRow(row(2));
    auto creation = [&] { return dynamic_cast<GameCTR*>(runningRoot()); };
    ASSERT_TRUE(frameUntil([&] { return creation() != nullptr; })) << server.log();
    GameCTR* ctr = creation();
    auto* comic = dynamic_cast<GameCG*>(ctr->getChildByTag(GameCTR::kComicTag));
    ASSERT_NE(comic, nullptr);
    tapButton(at(comic, {GameCG::kStageTag, GameCG::kSkipTag}));
    stage.advance(0.2);

    // A name someone holds is refused and the page stays; a drawn one is taken.
    ctr->nickNameBox()->setText("taken");
    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kNamePanelTag, GameCTR::kSureTag}));
    ASSERT_TRUE(frameUntil([&] { return serverSaw("received 10011") && waitOverlayDown(); })) << server.log();
    EXPECT_EQ(ctr->getForGui(), 0);
    ASSERT_TRUE(frameUntil([&] { return GamePopUpManage::getInstance()->isShow(); }));
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().front().message, "该名字已被使用");
    GamePopUpManage::getInstance()->disappear();
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    ctr->onRandomNickNameCallback(nullptr);
    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kNamePanelTag, GameCTR::kSureTag}));
    ASSERT_TRUE(frameUntil([&] { return ctr->getForGui() == 1; })) << server.log();
    EXPECT_EQ(link->actorId, 30001);
    EXPECT_EQ(link->getSession(), "session-new-02");
    ASSERT_EQ(ctr->getTroopMemberVtr().size(), 3u);

    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kBottomTag + 10}));
    ASSERT_TRUE(frameUntil([&] { return engine::logContains("GameCTR: no world to enter yet"); })) << server.log();
    EXPECT_TRUE(serverSaw("received 10012"));
}

} // namespace
