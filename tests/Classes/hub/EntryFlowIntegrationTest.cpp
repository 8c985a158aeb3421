// The entry flow end to end: the logo, the start menu and the notice board against the scripted game
// server on 127.0.0.1, through the real send thread and HTTP client, with the channel SDK's stand-in.
#include "EntryTestSupport.h"
#include "VersionFileSupport.h"
#include "WorldTestSupport.h"

#include "hub/GameAnnouncement.h"
#include "hub/GameCG.h"
#include "hub/GameCTR.h"
#include "hub/GameLoading.h"
#include "hub/GameLogo.h"
#include "hub/GameResManager.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "engine/MessageBox.h"
#include "engine/ScrollView.h"
#include "platform/KavoSdkStub.h"
#include "support/ScriptedServer.h"

#include <chrono>
#include <filesystem>
#include <functional>
#include <thread>

using namespace test_support;
using test_support::ScriptedServer;

namespace {

// ServerChois names the section that holds the address, here "Local". The versions 1.0.0 and 1 are
// the starting point of the update tests: a finished update raises them to 1.0.1 and 2, and a
// failed one leaves the resource version at 1.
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
    // The server member is built before this body runs, so its port is known when the config is
    // written. Setting an empty send hook and starting the link's thread makes requests travel
    // over HTTP to that server.
    explicit EntryFlowIntegrationTest(const std::string& scenario = "returning_player") : server(scenario) {
        GameApp::setSendHookForTest({});
        link->startThread();
        files.packaged("config.plist", configFor(server.port()));
    }

    // A plain substring search over the whole log: a match proves that the exchange happened at
    // least once, not when or how often.
    bool serverSaw(const std::string& text) { return server.log().find(text) != std::string::npos; }

    engine::Node* panel() const { return at(runningMenu(), {GameMenu::kPanelTag}); }
    // The rows are children of the scroll view's container, tagged with their index. The result is
    // null when the list is not a scroll view or is not there.
    engine::Node* row(int index) const {
        auto* view = dynamic_cast<engine::ScrollView*>(at(panel(), {GameMenu::kListTag}));
        return view ? at(view->getContainer(), {index}) : nullptr;
    }
    // The list counts as arrived once it holds five area servers, so a scenario that serves
    // another number would never satisfy this.
    bool menuHasList() const { return runningMenu() && runningMenu()->getareaServerVtr().size() == 5; }
    bool waitOverlayDown() const { return !GameGc::isShow(); }

    // Logo → start menu → version check → list, ready for the login button.
    void reachTheLoginButton() {
        // The logo needs its stage time before it hands over to the start menu, so the menu is
        // looked up only after 2.1 seconds. A failed ASSERT leaves this helper alone; the calling
        // test goes on.
        stage.run(GameLogo::scene());
        stage.advance(2.1);
        ASSERT_NE(runningMenu(), nullptr);
        // All three conditions are needed before a tap: the list has arrived, the wait overlay is
        // gone, and the menu is no longer loading.
        ASSERT_TRUE(frameUntil([&] { return menuHasList() && waitOverlayDown() && !runningMenu()->getLoading(); }))
            << server.log();
    }
    // The switch to the server list page is the sign that the answer to 1001 has been handled, so
    // the session may be read after this returns.
    void logIn() {
        tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
        ASSERT_TRUE(frameUntil([&] { return runningMenu()->getForGui() == GameMenu::kServerList; })) << server.log();
    }
    // The reconnect offer of a new start menu, answered with its left button.
    void reconnectAfterTheFault() {
        // The queue must be non-empty before its first entry is read below. Entries left from an
        // earlier fault would satisfy this wait too soon, so a test that provokes several faults
        // clears the queue first.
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

// Follows the session through the flow: the login goes out with none and brings session-old-01,
// the enter request goes out under that one, and its answer replaces it with session-old-02.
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
    // An empty scene takes the world's place and the calls are counted: one when the player has
    // entered, and a second one when the board's button is tapped.
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    tapRow(row(1));
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<GameAnnouncement*>(runningRoot()) != nullptr; })) << server.log();
    // 10010 carried the low word of the id, under the login's session; the new session came back.
    const std::string state = server.status();
    // The actions are grouped by session, so this shows that 10010 was the only one sent under the
    // login's session.
    EXPECT_NE(state.find("\"session\": \"session-old-01\", \"actions\": [10010]"), std::string::npos) << state;
    EXPECT_EQ(link->getSession(), "session-old-02");
    EXPECT_EQ(link->actorId, 7001);
    EXPECT_EQ(worlds, 1) << "the world was asked for, then the board replaced it";
    EXPECT_EQ(record().areaId, 102);

    tapButton(at(runningRoot(),
                 {GameAnnouncement::kBoardLayerTag, GameAnnouncement::kContentTag, GameAnnouncement::kEnterButtonTag}));
    EXPECT_EQ(worlds, 2);
    // The session must not reach the log; the common prefix covers both of the sessions used here.
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("session-old"), std::string::npos) << line;
}

// Entering the world for real: the hub asks for its data a second after it runs, the initial load advances the
// overlay step by step, 10019 sends the saved seat order, opens the home page, drops the overlay, tells the
// channel the zone and the role and starts the sync.
TEST_F(EntryFlowIntegrationTest, AReturningPlayerEntersTheWorldAndTheInitialLoadFillsIt) {
    ASSERT_NE(server.port(), 0) << server.error();
    ASSERT_TRUE(GameRes::getInstance()->saveTroopSrv("troop.bin", {503, 501, 502, -1, -1, -1}));
    // The hook only listens in: it copies the body and the stage time into sent, then passes the
    // request on to the link, so the scripted server still answers.
    GameApp::setSendHookForTest([this](int action, ByteArray* body, int connect, int read) {
        sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
        link->sendAction(action, body, connect, read);
    });
    int steps = -1;
    std::string text;
    double homeAt = 0;
    // The overlay's progress has to be read at the moment the home page is asked for, because the
    // overlay is gone by the time the test looks. homeAt becomes the zero point for the sync times
    // checked at the end.
    WorldScreens::instance().homePage = [&](HomePageData*, bool, float) -> engine::Node* {
        auto* loading = dynamic_cast<GameLoading*>(GameWorld::running()->getChildByTag(GameWorld::kLoadingTag));
        steps = loading ? loading->getCurlength() : -1;
        text = loading ? textOf(loading->getChildByTag(GameLoading::kTextTag)) : "";
        homeAt = stage.now();
        return engine::Layer::create();
    };
    reachTheLoginButton();
    logIn();
    tapRow(row(1));
    ASSERT_TRUE(frameUntil([&] { return dynamic_cast<GameAnnouncement*>(runningRoot()) != nullptr; })) << server.log();
    const double entered = stage.now();
    tapButton(at(runningRoot(),
                 {GameAnnouncement::kBoardLayerTag, GameAnnouncement::kContentTag, GameAnnouncement::kEnterButtonTag}));
    ASSERT_TRUE(frameUntil([&] { return GameWorld::running() && GameWorld::running()->getHomePage(); }))
        << server.log();
    GameWorld* world = GameWorld::running();
    EXPECT_FALSE(world->iLoading());
    // The last step is 19, shown as 100%. A value of -1 would mean that no overlay was found when
    // the home page opened.
    EXPECT_EQ(steps, 19);
    EXPECT_EQ(text, "游戏加载:100%");
    ASSERT_NE(lastSent(11000), nullptr);
    // entered is taken just before the tap, so the frames of the scene change count towards the
    // one second; the tolerance is 3/30, or 0.1 seconds.
    EXPECT_NEAR(lastSent(11000)->at - entered, 1.0, 3.0 / 30);

    // The status bar shows the account the server keeps.
    Hero* hero = GameData::getInstance()->hero.get();
    EXPECT_EQ(hero->name, "铁壁");
    EXPECT_EQ(hero->level, 20);
    EXPECT_EQ(hero->id, 7001);
    engine::Node* coins = at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag,
                                     GameWorld::kGameCoinsCounterTag, GameWorld::kPlateLabelTag});
    EXPECT_EQ(textOf(coins), "58200");

    // The saved seat order, in seat order, with -1 for the empty seats.
    const Sent* seats = lastSent(10165);
    ASSERT_NE(seats, nullptr);
    ReplyWriter order;
    // The leading 6 counts seats, not members, so the three empty seats are included. The bodies
    // are compared byte for byte, which checks the order as well.
    order.i8(6);
    for (int id : {503, 501, 502, -1, -1, -1})
        order.i32(id);
    EXPECT_EQ(seats->body, order.text());
    // Both channel calls must happen exactly once for one entry into the world.
    EXPECT_EQ(platform::KavoSdkStub::count("notifyZone"), 1u);
    const auto zone = platform::KavoSdkStub::calls("notifyZone");
    ASSERT_FALSE(zone.empty());
    EXPECT_EQ(zone[0].text(1), "7001");
    EXPECT_EQ(zone[0].text(2), "铁壁");
    EXPECT_EQ(platform::KavoSdkStub::count("submitExtendData"), 1u);

    // The sync repeats on its own, so the test lets stage time run until the third request has
    // been recorded.
    ASSERT_TRUE(frameUntil([&] {
        int syncs = 0;
        for (const Sent& s : sent)
            syncs += s.action == 50000;
        return syncs == 3;
    })) << server.log();
    std::vector<double> syncs;
    for (const Sent& s : sent)
        if (s.action == 50000)
            syncs.push_back(s.at - homeAt);
    ASSERT_EQ(syncs.size(), 3u);
    // The expected times are 3, 8 and 13 seconds after the home page opened. Each is measured from
    // homeAt and not from the request before it, so a small delay that adds up is noticed.
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(syncs[i], 3.0 + 5.0 * static_cast<double>(i), 2.0 / 30) << i;
    EXPECT_TRUE(serverSaw("answered 50000"));
    // The homePage function refers to locals of this test and must not outlive them.
    WorldScreens::reset();
}

// The chosen area server is another server than the login server: the enter request goes there alone.
TEST_F(EntryFlowIntegrationTest, TheEnterRequestGoesToTheChosenServersHostAndPort) {
    // A second server on its own port, with its own log, shows which of the two received a
    // request.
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
    // The 14 bytes are the length of "session-old-01": the session got from the login server is
    // carried to the area server.
    EXPECT_NE(area.log().find("session 14 bytes; received 10010; answered 10010,10013"), std::string::npos)
        << area.log();
    EXPECT_FALSE(server.received(10010)) << server.log();
    EXPECT_EQ(link->getServerURL(), "http://127.0.0.1:" + std::to_string(area.port()));
    EXPECT_EQ(record().areaId, 901);
}

// Each round breaks one action, accepts the reconnect offer and then logs in normally, so the flow
// has to recover fully before the next fault.
TEST_F(EntryFlowIntegrationTest, AFaultInEachPhaseReturnsToTheReconnectOffer) {
    ASSERT_NE(server.port(), 0) << server.error();
    struct Phase {
        const char* name;
        int action;
    };
    const Phase phases[] = {{"version check", 1006}, {"list", 1002}, {"login", 1001}, {"enter", 10010}};
    for (const Phase& phase : phases) {
        SCOPED_TRACE(phase.name);
        // Drops the offer of the round before; otherwise the wait for a new one would end at once
        // on the old entry.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        // The fault has to be used up by the first failing answer: in the list round, reconnecting
        // sends 1002 again and must get a full list.
        ASSERT_EQ(server.control(R"({"fail": "500", "action": )" + std::to_string(phase.action) + "}"), 200);
        stage.run(GameLogo::scene());
        stage.advance(2.1);
        // These two requests are sent on the way to the login button, so the offer appears without
        // any tap.
        if (phase.action == 1006 || phase.action == 1002) {
            reconnectAfterTheFault();
            continue;
        }
        ASSERT_TRUE(frameUntil([&] { return menuHasList() && waitOverlayDown() && !runningMenu()->getLoading(); }))
            << server.log();
        tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
        // The enter request needs a good login first, so its round waits for the server list and
        // taps a row. In the login round the tap above has already sent the failing request.
        if (phase.action == 10010) {
            ASSERT_TRUE(frameUntil([&] { return runningMenu()->getForGui() == GameMenu::kServerList; }));
            tapRow(row(1));
        }
        reconnectAfterTheFault();
        // Reconnected, the player logs in again.
        stage.advance(0.3);
        // The session is checked in each round, so a menu that only looks ready after the fault is
        // not enough.
        logIn();
        EXPECT_EQ(link->getSession(), "session-old-01");
    }
    EXPECT_TRUE(serverSaw("received 10010; answered nothing (fail 500)"));
}

class NewPlayerFlowTest : public EntryFlowIntegrationTest {
protected:
    // The battle's tables are put among the packaged files before a scene runs, so the test that
    // plays the opening battle finds them.
    NewPlayerFlowTest() : EntryFlowIntegrationTest("new_player") {
        // The opening battle's tables, as the game ships them.
        for (const char* name : {"text/cg.plist", "text/cg_init.csv", "text/cg_bout_0.csv", "text/cg_bout_1.csv",
                                 "dialogue/aside.csv", "dialogue/aside_l.csv"})
            files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
    }
};

TEST_F(NewPlayerFlowTest, ANewPlayerIsSentToRoleCreation) {
    ASSERT_NE(server.port(), 0) << server.error();
    int roleCreations = 0;
    // The factory puts an empty scene in place of role creation, so this test ends at the
    // hand-over; the next one runs the real page.
    GameManage::getInstance()->setSceneFactory(SceneRoleCreation, [&] {
        ++roleCreations;
        return engine::Scene::create();
    });
    reachTheLoginButton();
    logIn();
    // Row 2 belongs to area 103, where row 1 gave 102. The id recorded here, 20001, is not the
    // role's: the role gets 30001 when it is created.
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
    // Looked up anew on each call, because the running root changes when the scene does.
    auto creation = [&] { return dynamic_cast<GameCTR*>(runningRoot()); };
    ASSERT_TRUE(frameUntil([&] { return creation() != nullptr; })) << server.log();
    GameCTR* ctr = creation();
    auto* comic = dynamic_cast<GameCG*>(ctr->getChildByTag(GameCTR::kComicTag));
    ASSERT_NE(comic, nullptr);
    // The comic is skipped before the name panel is used.
    tapButton(at(comic, {GameCG::kStageTag, GameCG::kSkipTag}));
    stage.advance(0.2);

    // A name someone holds is refused and the page stays; a drawn one is taken.
    ctr->nickNameBox()->setText("taken");
    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kNamePanelTag, GameCTR::kSureTag}));
    // The log line alone only proves that the request arrived; the overlay going down shows that
    // the answer has been handled too. Only then does an unchanged page mean that the name was
    // refused.
    ASSERT_TRUE(frameUntil([&] { return serverSaw("received 10011") && waitOverlayDown(); })) << server.log();
    EXPECT_EQ(ctr->getForGui(), 0);
    ASSERT_TRUE(frameUntil([&] { return GamePopUpManage::getInstance()->isShow(); }));
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().front().message, "该名字已被使用");
    // The refusal is closed and also removed from the queue, so the second attempt starts without
    // a message from the first.
    GamePopUpManage::getInstance()->disappear();
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    ctr->onRandomNickNameCallback(nullptr);
    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kNamePanelTag, GameCTR::kSureTag}));
    // Page 1 is the choice of troop. It opens only after the name is accepted, and by then the
    // link holds the new role's id and session.
    ASSERT_TRUE(frameUntil([&] { return ctr->getForGui() == 1; })) << server.log();
    EXPECT_EQ(link->actorId, 30001);
    EXPECT_EQ(link->getSession(), "session-new-02");
    ASSERT_EQ(ctr->getTroopMemberVtr().size(), 3u);

    // The troop is taken; the opening battle plays over the page (its asides read with a tap each), and the
    // world opens when it has gone.
    tapButton(at(ctr, {GameCTR::kPageTag, GameCTR::kBottomTag + 10}));
    int frames = 0;
    // The second function runs along with the wait and taps on every 15th frame, which moves the
    // asides on. It stops as soon as the world is running, so no stray tap lands on the world.
    ASSERT_TRUE(frameUntil([&] { return GameWorld::running() != nullptr; },
                           [&] {
                               if (GameWorld::running() == nullptr && ++frames % 15 == 0)
                                   stage.tap(engine::Point(160, 240));
                           }))
        << server.log();
    // Checked as soon as the world appears, while its initial load is still under way.
    EXPECT_TRUE(GameWorld::running()->iLoading());
    EXPECT_TRUE(serverSaw("received 10012"));
}

// Mode 1 of the version check against the scripted server: its update list, its files over GET.
class ResourceUpdateFlowTest : public EntryFlowIntegrationTest {
protected:
    ResourceUpdateFlowTest() : EntryFlowIntegrationTest("resource_update") {}
    // The resource manager is one shared instance, so it is purged after each test; the time-outs
    // set in the fault cases would otherwise carry over to later tests.
    ~ResourceUpdateFlowTest() override { GameResManager::purgeInstance(); }

    std::string writable() const { return files.writable(); }
    // The name is appended without a separator, so the writable path has to end with a slash.
    bool inWritable(const std::string& name) const { return std::filesystem::exists(writable() + name); }
};

TEST_F(ResourceUpdateFlowTest, TheUpdateIsFetchedUnpackedAndSavedBeforeTheList) {
    ASSERT_NE(server.port(), 0) << server.error();
    reachTheLoginButton();
    const std::string log = server.log();
    // The positions in the log give the order: the notice file, then the archive, and the server
    // list only after both. Each search is checked for npos first, because npos would make the
    // comparisons meaningless.
    const std::size_t notice = log.find("resource: GET ui/notice_2.txt; 200");
    const std::size_t pack = log.find("resource: GET ui/ui_2.zip; 200");
    const std::size_t list = log.find("received 1002; answered 1002");
    ASSERT_NE(notice, std::string::npos) << log;
    ASSERT_NE(pack, std::string::npos) << log;
    EXPECT_LT(notice, pack);
    EXPECT_LT(pack, list);

    // rfind with position 0 tests for a prefix only.
    EXPECT_EQ(test_support::KitFiles::read(writable() + "notice_2.txt").rfind("资源更新", 0), 0u);
    EXPECT_EQ(test_support::KitFiles::read(writable() + "ui_update.txt"), "ui pack 2\n");
    EXPECT_TRUE(inWritable("ui_tips.txt"));
    // The archive itself is deleted once its files are unpacked, yet it keeps its entry in the
    // version file below, so it is not fetched again.
    EXPECT_FALSE(inWritable("ui_2.zip"));
    const VersionFile versions = readVersionFile(writable());
    EXPECT_FLOAT_EQ(versions.local, 2);
    EXPECT_EQ(versions.entries, (std::map<std::string, float>{{"notice_2.txt", 2}, {"ui_2.zip", 2}}));
    // The record moves from the config's 1 to 2 only with the finished update; the fault cases
    // check that it stays at 1.
    EXPECT_EQ(record().resVersion, 2);
    EXPECT_EQ(record().clientVersion, "1.0.1");
    EXPECT_TRUE(engine::messageBoxRecord().empty());
}

// The mode is sent to the server and also becomes the test's name, so it may hold only letters,
// digits and underscores.
struct DownloadFaultCase {
    const char* mode;
};

class ResourceFaultFlowTest : public ResourceUpdateFlowTest, public ::testing::WithParamInterface<DownloadFaultCase> {};

// The archive fails to arrive: the message box, the end of the game, no list, and a "version.bin"
// that still asks for every file.
TEST_P(ResourceFaultFlowTest, AFailedDownloadEndsTheGameAfterTheMessageBox) {
    ASSERT_NE(server.port(), 0) << server.error();
    // The fault is tied to the archive, the second file in the list. The notice file therefore
    // arrives first, and the test can check what a half-finished update leaves behind.
    ASSERT_EQ(server.control(std::string(R"({"resource_fail": ")") + GetParam().mode +
                             R"(", "file": "ui/ui_2.zip", "delay": 5})"),
              200);
    // A hang ends at the transfer's time-out.
    GameResManager::Instance()->setTransferTimeouts(1, 1);
    // The logo is run by hand here, because reachTheLoginButton waits for a list that must not
    // come in this case.
    stage.run(GameLogo::scene());
    stage.advance(2.1);
    ASSERT_TRUE(frameUntil([&] { return stage.director()->isEnded(); })) << server.log();
    ASSERT_EQ(engine::messageBoxRecord().size(), 1u);
    EXPECT_EQ(engine::messageBoxRecord()[0], std::make_pair(std::string("error"), std::string("Error loading,reload")));
    EXPECT_FALSE(serverSaw("received 1002"));
    EXPECT_TRUE(inWritable("notice_2.txt"));
    EXPECT_FALSE(inWritable("ui_2.zip"));
    // An interrupted transfer may leave no temporary file, which would be recognised by its name
    // prefix.
    for (const auto& item : std::filesystem::directory_iterator(writable()))
        EXPECT_NE(item.path().filename().string().rfind(engine::FileUtils::kTempPrefix, 0), 0u) << item.path();
    const VersionFile versions = readVersionFile(writable());
    // Although the notice file did arrive, neither it nor the new version is recorded: the local
    // version reads 0 and there are no entries. Recording the one file would hide the fact that
    // the update never finished.
    EXPECT_FLOAT_EQ(versions.local, 0);
    EXPECT_TRUE(versions.entries.empty());
    EXPECT_EQ(record().resVersion, 1);
}

INSTANTIATE_TEST_SUITE_P(Server, ResourceFaultFlowTest,
                         ::testing::Values(DownloadFaultCase{"404"}, DownloadFaultCase{"500"},
                                           DownloadFaultCase{"truncate"}, DownloadFaultCase{"hang"}),
                         [](const auto& info) { return std::string(info.param.mode); });

} // namespace
