// The start menu's server list, the four ways of logging in, the server choice and entering the game.
#include "EntryTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "hub/AreaServer.h"
#include "hub/GameWorld.h"

#include "engine/EditBox.h"
#include "engine/LabelTTF.h"
#include "engine/ScrollView.h"
#include "platform/KavoSdkStub.h"

using namespace test_support;

namespace {

const std::vector<Server> kThree = {
    {301, "烈焰", "10.0.0.1", 9001, 3},
    {302, "寒冰", "10.0.0.2", 9002, 1},
    {303, "雷霆", "10.0.0.3", 9003, 5},
};

class GameMenuLoginTest : public EntryTest {
protected:
    // A menu past its version check, its list received, the SDK up, waiting for the player to log in.
    GameMenu* menuWithList(const ReplyWriter& list) {
        // Code 0 reports the SDK as started. It comes before the menu is made, so a tap on the
        // login button can go on to the login itself.
        KavoSdkCallback::init_callback(0, "");
        // The first flag is the connection. With it false, a menu in channel login doesn't start a
        // version check, so the list can be delivered without one.
        GameMenu* menu = runMenu({false, false, false, false, false});
        deliver(1002, list);
        // Forgets what was sent while setting up, so a test can compare the whole of sentActions()
        // with the single action it expects.
        sent.clear();
        return menu;
    }
    engine::Node* panel() const { return at(runningMenu(), {GameMenu::kPanelTag}); }
    // Rows are children of the scroll view's container, not of the view, and are tagged by their
    // index from 0. Without a list the result is null.
    engine::Node* row(int index) const {
        engine::Node* view = at(panel(), {GameMenu::kListTag});
        auto* scroll = dynamic_cast<engine::ScrollView*>(view);
        return scroll ? at(scroll->getContainer(), {index}) : nullptr;
    }
    // A missing node or one that isn't a label gives "(none)", so a failed lookup shows up as a
    // readable mismatch instead of a null access.
    static std::string labelText(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label ? label->getString() : "(none)";
    }
    // The edit box sits one level below the node with the field's tag, so both tags are needed.
    // The result is null when the panel has no such field.
    engine::EditBox* field(int tag) const {
        return dynamic_cast<engine::EditBox*>(at(panel(), {tag, GameMenu::kEditBoxTag}));
    }
};

TEST_F(GameMenuLoginTest, TheRecentServerIsTheStoredOneElseTheFirstOpenElseTheFirst) {
    struct Case {
        const char* name;
        std::int64_t storedArea;
        std::vector<Server> list;
        int chosen;
    };
    // Area 999 is in none of the lists, which forces the fallback. With statuses 2, 5, 1 the
    // answer is index 1, since the first open server in list order wins and a later status 1 isn't
    // preferred. With 3, 4, 2 nothing is open and index 0 is taken.
    const Case cases[] = {
        {"stored server second", 302, kThree, 1},
        {"stored server absent: statuses 3, 1, 5", 999, kThree, 1},
        {"stored server absent: status 5 before 1",
         999,
         {{1, "a", "h", 1, 2}, {2, "b", "h", 1, 5}, {3, "c", "h", 1, 1}},
         1},
        {"none open", 999, {{1, "a", "h", 1, 3}, {2, "b", "h", 1, 4}, {3, "c", "h", 1, 2}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Loginsrv stored = record();
        stored.areaId = c.storedArea;
        // Has to be saved before the menu gets its list, because the recent server is worked out
        // from the stored area when the list arrives.
        saveRecord(stored);
        GameMenu* menu = menuWithList(serverList(c.list));
        EXPECT_EQ(menu->getCurAreaServer(), c.chosen);
        EXPECT_EQ(menu->getAreaServerLast().areaId, c.list[static_cast<std::size_t>(c.chosen)].areaId);
        ASSERT_EQ(menu->getareaServerVtr().size(), c.list.size());
        // The zone labels are the menu's own, whatever the server calls its servers.
        for (std::size_t i = 0; i < c.list.size(); ++i)
            EXPECT_EQ(menu->getareaServerVtr()[i].zoneLabel, std::to_string(i + 1) + "区");
    }
}

TEST_F(GameMenuLoginTest, AListThatClaimsMoreServersThanItHoldsGivesTheOnesThatFit) {
    struct Case {
        const char* name;
        ReplyWriter reply;
        std::size_t servers;
    };
    // The second argument of serverList() is the count written into the reply in place of the real
    // one. A count of 200 with three servers behind it must give 3, with reading ended by the end
    // of the data and not by the count.
    const Case cases[] = {
        {"count 200, three servers", serverList(kThree, 200), 3},
        {"count 255, none", serverList({}, 255), 0},
        {"cut inside the third", serverList(kThree), 2},
        {"no count", ReplyWriter(), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        GameMenu* menu = runMenu({true, false, false, false, false});
        // Raised by hand, since no request was sent that would have done it. A damaged list must
        // still take the overlay down, or the player would be stuck behind it.
        GameGc::show(1002);
        // The name is wrapped in std::string because == on two const char pointers would compare
        // addresses. Dropping 3 bytes lands inside the last server, which leaves two whole ones;
        // SIZE_MAX drops nothing.
        const std::size_t keep = std::string(c.name) == "cut inside the third" ? c.reply.size() - 3 : SIZE_MAX;
        deliver(1002, c.reply, keep);
        EXPECT_EQ(menu->getareaServerVtr().size(), c.servers);
        EXPECT_FALSE(GameGc::isShow());
        // A reply without a count has announced nothing, so no mismatch is logged for it.
        if (c.servers < 3 && std::string(c.name) != "no count") {
            EXPECT_TRUE(engine::logContains("servers announced"));
        }
    }
}

TEST_F(GameMenuLoginTest, ChannelLoginShowsTheListWithTheSessionSetAndLoggedByLengthOnly) {
    GameMenu* menu = menuWithList(serverList(kThree));
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    // The tap alone sends nothing to the game server. The SDK first has to answer, and request
    // 1001 follows from its answer.
    sdkFrames();
    ASSERT_EQ(sentActions(), std::vector<int>{1001});
    deliver(1001, loginOk("kavo_1", "", 0x123456789LL, "secret-session"));
    EXPECT_EQ(menu->getForGui(), GameMenu::kServerList);
    EXPECT_EQ(link->getSession(), "secret-session");
    // 0x123456789 needs more than 32 bits. Cut to 32 it would read 0x23456789, so this check and
    // the one on the record catch a narrowed id on the way to either place.
    EXPECT_EQ(link->playerId, 0x123456789LL);
    EXPECT_EQ(record().playerId, 0x123456789LL);
    EXPECT_TRUE(record().loggedIn);
    // "secret-session" has 14 characters. The log may show that length, and the loop below
    // searches each logged line for the text itself.
    EXPECT_TRUE(engine::logContains("Session:[14]"));
    for (const std::string& line : engine::logRecord())
        EXPECT_EQ(line.find("secret-session"), std::string::npos) << line;
    // Rows in reply order, the recent server above them.
    EXPECT_EQ(labelText(at(row(2), {0, 1})), "雷霆");
    EXPECT_EQ(labelText(at(panel(), {GameMenu::kRecentTag, 0, 1})), "寒冰");
}

TEST_F(GameMenuLoginTest, AccountLoginGoesThroughTheSdkFromTheAccountForm) {
    Loginsrv stored = record();
    stored.account = "HERO";
    // A single space stands for a stored blank password. The form must show an empty field, not a
    // space the player can't see.
    stored.password = " ";
    saveRecord(stored);
    GameMenu* menu = menuWithList(serverList(kThree));
    menu->setForGui(GameMenu::kAccountLogin);
    // Lays out the controls for the mode it finds, so setForGui() has to come first.
    menu->gameInit(true, false, false, false, false);
    ASSERT_NE(field(GameMenu::kAccountFieldTag), nullptr);
    EXPECT_EQ(field(GameMenu::kAccountFieldTag)->getText(), "HERO");
    EXPECT_EQ(field(GameMenu::kPasswordFieldTag)->getText(), "") << "a blank stored password starts empty";
    EXPECT_EQ(field(GameMenu::kPasswordFieldTag)->getInputFlag(), engine::kEditBoxInputFlagPassword);
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    sdkFrames();
    ASSERT_EQ(sentActions(), std::vector<int>{1001});
    deliver(1001, loginOk("HERO", "pw", 42, "s"));
    EXPECT_EQ(menu->getForGui(), GameMenu::kServerList);
}

TEST_F(GameMenuLoginTest, ARefusedLoginShowsTheMessageAndChangesNothing) {
    GameMenu* menu = menuWithList(serverList(kThree));
    // A copy of the whole record, compared field for field after each bad reply, so that a change
    // to any compared field is noticed.
    const Loginsrv before = record();
    GameGc::show(1001);
    ReplyWriter refused;
    // The first byte tells the outcome: 0 is a refusal followed by the message to show, 1 is
    // success followed by the data.
    refused.i8(0).str("账号已冻结");
    deliver(1001, refused);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(menu->getForGui(), GameMenu::kChannelLogin);
    EXPECT_EQ(record(), before);
    ASSERT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate()[0].message, "账号已冻结");
    // Cut off before the session: nothing is stored either.
    const ReplyWriter ok = loginOk("a", "b", 7, "session");
    // Two bytes short, so account, password and id are complete and only the session is cut. That
    // the record stays as it was shows the reply has to be read to its end before anything from it
    // is stored.
    deliver(1001, ok, ok.size() - 2);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(link->getSession(), "");
}

TEST_F(GameMenuLoginTest, AnEmptyListAfterLoginFallsBackToTheAccountForm) {
    // An empty list is a valid reply. The login that follows succeeds, but with no server to offer
    // the menu shows the account form instead of the list.
    GameMenu* menu = menuWithList(serverList({}));
    deliver(1001, loginOk("a", "b", 7, "s"));
    EXPECT_EQ(menu->getForGui(), GameMenu::kAccountLogin);
}

TEST_F(GameMenuLoginTest, RegistrationFillsTheLoginForm) {
    GameMenu* menu = menuWithList(serverList(kThree));
    menu->setForGui(GameMenu::kAccountLogin);
    menu->gameInit(true, false, false, false, false);
    tapButton(at(panel(), {GameMenu::kSecondButtonTag}));
    ASSERT_EQ(menu->getForGui(), GameMenu::kRegistration);

    // An empty field sends nothing.
    stage.advance(0.3);
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate()[0].message, LocalizedString("ErrorCin"));

    // Closes the message about the empty field before the second attempt. The same button then
    // sends the request, now that both fields have text.
    GamePopUpManage::getInstance()->popupMCallback(nullptr);
    field(GameMenu::kAccountFieldTag)->setText("fresh");
    field(GameMenu::kPasswordFieldTag)->setText("secret");
    stage.advance(0.3);
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{1000});
    // Each string is a two-byte length, high byte first, and then its characters: 2 + 5 + 2 + 6 =
    // 15. The total is passed because the text starts with a zero byte. The literal is split after
    // \x05 because the f of "fresh" is a hex digit and would be taken into the escape.
    EXPECT_EQ(sent[0].body, std::string("\x00\x05"
                                        "fresh"
                                        "\x00\x06"
                                        "secret",
                                        15));

    ReplyWriter ok;
    // Flag, message, account, password and then the 64-bit player id. The login form is filled
    // from these fields, and the id goes to both the record and the link.
    ok.i8(1).str("注册成功").str("fresh").str("secret");
    i64(ok, 20002);
    deliver(1000, ok);
    EXPECT_EQ(menu->getForGui(), GameMenu::kAccountLogin);
    EXPECT_EQ(field(GameMenu::kAccountFieldTag)->getText(), "fresh");
    EXPECT_EQ(field(GameMenu::kPasswordFieldTag)->getText(), "secret");
    EXPECT_EQ(record().playerId, 20002);
    EXPECT_EQ(record().areaId, 0);
    EXPECT_EQ(link->playerId, 20002);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().back().message, "注册成功");
}

TEST_F(GameMenuLoginTest, ARefusedRegistrationKeepsTheForm) {
    GameMenu* menu = menuWithList(serverList(kThree));
    // Opens the form directly instead of through the account form. After the refusal the mode must
    // be unchanged, so the player can try another name.
    menu->setForGui(GameMenu::kRegistration);
    menu->gameInit(true, false, false, false, false);
    const Loginsrv before = record();
    ReplyWriter refused;
    refused.i8(0).str("账号已存在");
    deliver(1000, refused);
    EXPECT_EQ(menu->getForGui(), GameMenu::kRegistration);
    EXPECT_EQ(record(), before);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().back().message, "账号已存在");
}

TEST_F(GameMenuLoginTest, AQuickAccountBringsItsOwnList) {
    GameMenu* menu = runMenu({false, false, false, false, false});
    menu->setForGui(GameMenu::kFastTrack);
    menu->gameInit(false, false, false, false, false);
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{1009});
    ReplyWriter quick = loginOk("guest7", "pw7", 7, "guest-session");
    // The list follows the login data in the same body. The menu therefore has to go on reading
    // where the login part ends, and no separate 1002 is needed to get its three servers.
    quick.raw(serverList(kThree).bytes());
    deliver(1009, quick);
    EXPECT_EQ(menu->getForGui(), GameMenu::kServerList);
    EXPECT_EQ(menu->getareaServerVtr().size(), 3u);
    EXPECT_EQ(record().account, "guest7");
    EXPECT_EQ(record().serverAddress, "0");
    EXPECT_EQ(link->getSession(), "guest-session");

    // Delivered while the list is already showing. The refusal only has to reach the popup queue,
    // whose last entry is checked.
    ReplyWriter refused;
    refused.i8(0).str("暂时无法创建账号");
    deliver(1009, refused);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().back().message, "暂时无法创建账号");
}

TEST_F(GameMenuLoginTest, ARowTapSavesTheServerAndEntersThroughItsAddress) {
    Loginsrv stored = record();
    // 4294967296 + 10002. The login reply carries the same 64-bit id, but the enter request holds
    // four bytes: the low half is 10002, or 0x2712, sent as 00 00 27 12.
    stored.playerId = (1LL << 32) + 10002;
    saveRecord(stored);
    GameMenu* menu = menuWithList(serverList(kThree));
    deliver(1001, loginOk("a", "b", (1LL << 32) + 10002, "s"));
    tapRow(row(2));
    ASSERT_EQ(sentActions(), std::vector<int>{10010});
    // The low 32 bits of the player id.
    EXPECT_EQ(sent[0].body, std::string("\x00\x00\x27\x12", 4));
    // Already set when the tap is handled, before any reply, because the enter request itself has
    // to go to the chosen server.
    EXPECT_EQ(link->getServerURL(), "http://10.0.0.3:9003");
    EXPECT_EQ(menu->getCurAreaServer(), 2);
    const Loginsrv saved = record();
    EXPECT_EQ(saved.areaId, 303);
    EXPECT_EQ(saved.serverAddress, "10.0.0.3");
    EXPECT_EQ(saved.port, 9003);
    // The label comes from the position in the list: index 2 gives number 3. The server's own name
    // is kept separately in the next field.
    EXPECT_EQ(saved.zoneLabel, "3区");
    EXPECT_EQ(saved.serverName, "雷霆");
    // The overlay stays up until the answer to 10010 arrives.
    EXPECT_TRUE(GameGc::isShow());
}

TEST_F(GameMenuLoginTest, TheRecentServerEntryEntersToo) {
    menuWithList(serverList(kThree));
    deliver(1001, loginOk("a", "b", 5, "s"));
    tapButton(at(panel(), {GameMenu::kRecentTag, GameMenu::kRecentButtonTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{10010});
    EXPECT_EQ(link->getServerURL(), "http://10.0.0.2:9002");
}

TEST_F(GameMenuLoginTest, ServersWithoutAUsableAddressAreNotEntered) {
    // Both servers have status 1, so it is the address that stops them and not the status. The
    // first host would change the meaning of the URL, the second is empty.
    GameMenu* menu = menuWithList(serverList({{1, "坏", "evil.example/x?@", 80, 1}, {2, "空", "", 80, 1}}));
    deliver(1001, loginOk("a", "b", 5, "s"));
    const std::string before = link->getServerURL();
    tapRow(row(0));
    stage.advance(0.5);
    tapRow(row(1));
    EXPECT_TRUE(sent.empty());
    // Compared with the earlier URL and not with an empty string: a refused server must leave the
    // link as it was.
    EXPECT_EQ(link->getServerURL(), before);
    EXPECT_EQ(menu->getForGui(), GameMenu::kServerList);
}

TEST_F(GameMenuLoginTest, RowTapsDoNothingWhileLoading) {
    GameMenu* menu = menuWithList(serverList(kThree));
    deliver(1001, loginOk("a", "b", 5, "s"));
    // Set after the login, so the list is on screen and the row would otherwise enter. The flag
    // alone has to block the tap.
    menu->setLoading(true);
    tapRow(row(1));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMenuLoginTest, TheReturnButtonLeavesTheSdkLogin) {
    GameMenu* menu = menuWithList(serverList(kThree));
    // Logs in through the SDK and not just by a delivered reply, so there is an SDK login for the
    // return button to end.
    tapButton(at(panel(), {GameMenu::kFirstButtonTag}));
    sdkFrames();
    deliver(1001, loginOk("a", "b", 5, "s"));
    ASSERT_TRUE(platform::KavoSdkStub::loggedIn());
    tapButton(at(panel(), {GameMenu::kListFrameTag, GameMenu::kReturnButtonTag}));
    EXPECT_EQ(menu->getForGui(), GameMenu::kChannelLogin);
    // The connection flag goes back to false along with the mode. The logout count of 1 shows the
    // SDK was told once.
    EXPECT_FALSE(menu->getConnection());
    EXPECT_EQ(platform::KavoSdkStub::count("logout"), 1u);
}

TEST_F(GameMenuLoginTest, ANewPlayerIsSentToRoleCreation) {
    int roleCreations = 0;
    GameManage::getInstance()->setSceneFactory(SceneRoleCreation, [&] {
        ++roleCreations;
        return engine::Scene::create();
    });
    menuWithList(serverList(kThree));
    deliver(1001, loginOk("a", "b", 77, "old-session"));
    tapRow(row(1));
    ReplyWriter newPlayer;
    // A single 0 byte answers the enter request for a player who has no role yet; nothing follows
    // it.
    newPlayer.i8(0);
    deliver(10010, newPlayer);
    EXPECT_FALSE(GameGc::isShow());
    // The factory runs while the reply is handled, so the count is checked at once. The scene type
    // is read after a frame, when the change has taken effect.
    EXPECT_EQ(roleCreations, 1);
    stage.frame();
    EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneRoleCreation);
}

TEST_F(GameMenuLoginTest, AReturningPlayerGetsIdsAndANewSessionAndIsSentToTheWorld) {
    int worlds = 0;
    GameManage::getInstance()->setSceneFactory(SceneWorld, [&] {
        ++worlds;
        return engine::Scene::create();
    });
    menuWithList(serverList(kThree));
    deliver(1001, loginOk("a", "b", 77, "old-session"));
    tapRow(row(1));
    // Points the link elsewhere between the choice and the reply. If the URL weren't rebuilt from
    // the record, this one would still be there at the end.
    link->setServerURL("http://elsewhere:1");
    ReplyWriter returning;
    // The flag 1 is followed by the 32-bit actor id and the new session. The player id isn't in
    // this reply, so 77 from the login has to stay.
    returning.i8(1).i32(7001).str("new-session");
    deliver(10010, returning);
    EXPECT_EQ(worlds, 1);
    EXPECT_EQ(link->actorId, 7001);
    EXPECT_EQ(link->playerId, 77);
    EXPECT_EQ(link->getSession(), "new-session");
    // Rebuilt from the record the choice saved.
    EXPECT_EQ(link->getServerURL(), "http://10.0.0.2:9002");
    stage.frame();
    EXPECT_EQ(GameManage::getInstance()->getCurrentSceneType(), SceneWorld);
}

TEST_F(GameMenuLoginTest, EnteringBuildsTheWorldWithItsLoadingOverlayUp) {
    menuWithList(serverList(kThree));
    ReplyWriter returning;
    returning.i8(1).i32(7001).str("new-session");
    // A cut-off reply changes nothing.
    link->setSession("kept");
    // Six bytes hold the flag (1), the actor id (4) and the first byte of the session string. The
    // flag and id could be read, yet the session must stay "kept" and no world may be built.
    deliver(10010, returning, 6);
    EXPECT_EQ(link->getSession(), "kept");
    EXPECT_EQ(GameWorld::running(), nullptr);

    deliver(10010, returning);
    // The world takes over from the menu in the next frame, after which no menu is running any
    // more.
    stage.frame();
    GameWorld* world = GameWorld::running();
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(runningMenu(), nullptr);
    EXPECT_TRUE(world->iLoading());
}

TEST_F(GameMenuLoginTest, RepliesOutsideTheMenuAreDropped) {
    // A plain scene takes the place of the menu, so the reply finds nothing that can handle it. It
    // must be logged and dropped without touching the session.
    stage.run(engine::Scene::create());
    deliver(1001, loginOk("a", "b", 5, "s"));
    EXPECT_TRUE(engine::logContains("is no GameMenu object"));
    EXPECT_EQ(link->getSession(), "");
}

TEST(AreaServerTest, AddressesAreBuiltOnlyFromPlainHosts) {
    EXPECT_EQ(serverUrl("10.0.0.3", 9003), "http://10.0.0.3:9003");
    // As a signed 16-bit value 40000 is -25536. The URL must show the unsigned port, as the list
    // and the record can hold it in that form.
    EXPECT_EQ(serverUrl("game.example", static_cast<std::int16_t>(40000)), "http://game.example:40000");
    // Each of these characters would end or split the host part: a slash starts the path, @ ends a
    // user name, a colon starts a port, ? a query and # a fragment. The result is an empty string,
    // which callers take as no address.
    for (const char* host : {"", "a/b", "user@host", "h:1", "h?x", "h#x"})
        EXPECT_EQ(serverUrl(host, 80), "") << host;
}

} // namespace
