// The start menu's frame, its version check and the reconnect offer.
#include "EntryTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "hub/GameLogo.h"

#include "engine/LabelTTF.h"
#include "platform/JavaBridge.h"
#include "platform/KavoSdkStub.h"

using namespace test_support;

namespace {

class GameMenuTest : public EntryTest {
protected:
    // Looked up anew on each call, so it follows whichever menu is running and gives null if there
    // is none.
    engine::LabelTTF* status() const { return dynamic_cast<engine::LabelTTF*>(at(runningMenu(), {4})); }
    std::string statusText() const { return status() ? status()->getString() : "(none)"; }
    // The first byte of the 1006 reply: 0 for nothing to update, 1 for an update, 2 for a new
    // client. Modes 1 and 2 need more fields, which the tests append to the writer they get back.
    static ReplyWriter versionMode(int mode) {
        ReplyWriter w;
        w.i8(mode);
        return w;
    }
};

TEST_F(GameMenuTest, OpenedAfterAFailureOffersToReconnectAndSendsNothingUntilAsked) {
    GameMenu* menu = runMenu({false, false, false, true, false});
    sdkFrames();
    // Leaves far more time than the 0.1 seconds a check needs to go out, so an empty list of
    // requests means that it waits for the player.
    stage.advance(1.0);
    EXPECT_TRUE(sent.empty());
    auto& queue = GamePopUpManage::getInstance()->getGameCueDate();
    ASSERT_EQ(queue.size(), 1u);
    EXPECT_EQ(queue[0].message, "网络异常,是否重新连接?");
    EXPECT_EQ(queue[0].type, GamePopUpData::kTwoButtons);
    EXPECT_EQ(queue[0].actionKind, GamePopUpData::kReconnectOrQuit);

    // The popup's left button.
    const double tapped = stage.now();
    // Called directly in place of a tap. It turns the connection and server flags on and the
    // offer's flag off, and the check follows after a short delay, not inside the call.
    GamePopUpManage::getInstance()->popupLCallback(nullptr);
    EXPECT_TRUE(menu->getConnection());
    EXPECT_TRUE(menu->getServer());
    EXPECT_FALSE(menu->getTips());
    stage.advance(0.05);
    EXPECT_TRUE(sent.empty());
    stage.advance(0.1);
    ASSERT_EQ(sentActions(), std::vector<int>{1006});
    // Timers fire on frame boundaries, so the request may come one frame late at 30 frames a
    // second. The tiny extra covers rounding.
    EXPECT_NEAR(sent[0].at - tapped, 0.1, 1.0 / 30 + 1e-6);
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_TRUE(menu->getLoading());
}

TEST_F(GameMenuTest, TheQuitButtonOfTheOfferEndsTheGame) {
    runMenu({false, false, false, true, false});
    // Gives the queued popup time to come up, since its button is used next.
    stage.advance(0.6);
    GamePopUpManage::getInstance()->popupRCallback(nullptr);
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameMenuTest, TheCheckStartsOnlyWhereItsModeAllows) {
    struct Case {
        const char* name;
        GameMenu::Mode mode;
        bool connection;
        bool sends;
    };
    // Channel login follows the connection flag and quick start ignores it. The server list sends
    // nothing even with a connection, as the check belongs to the time before it.
    const Case cases[] = {
        {"channel login, connection allowed", GameMenu::kChannelLogin, true, true},
        {"channel login, no connection", GameMenu::kChannelLogin, false, false},
        {"account login, no connection", GameMenu::kAccountLogin, false, false},
        {"quick start, whatever the connection", GameMenu::kFastTrack, false, true},
        {"server list", GameMenu::kServerList, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameMenu* menu = runMenu({c.connection, false, false, false, false});
        sdkFrames();
        stage.advance(0.2);
        // A menu in channel login with a connection starts a check by itself. Clearing the list
        // leaves just what the direct request() below causes.
        sent.clear();
        menu->setForGui(c.mode);
        menu->request();
        // Long enough for the 0.1 second delay between asking and sending.
        stage.advance(0.15);
        EXPECT_EQ(sentActions() == std::vector<int>{1006}, c.sends);
    }
}

// The menu stores the packaged versions again before it asks.
TEST_F(GameMenuTest, TheCheckSendsThePackagedVersions) {
    files.packaged("config.plist", "<?xml version=\"1.0\"?>\n<plist version=\"1.0\"><dict><key>Version</key><dict>"
                                   "<key>clientVersion</key><string>3.1.4</string><key>resVersion</key>"
                                   "<integer>15</integer></dict></dict></plist>\n");
    // Stores an outdated version that must not be sent: the packaged "3.1.4" has to replace it
    // before the request is built.
    Loginsrv stored = record();
    stored.clientVersion = "0.0.1";
    saveRecord(stored);
    // The expected body is a length-prefixed version (2 + 5 bytes), the resource version in four
    // bytes with the high byte first (15 is 0x0f) and a length-prefixed "apk" (2 + 3), 16 in all.
    menuCheckingVersion();
    // "3.1.4", 15, "apk".
    EXPECT_EQ(sent[0].body, std::string("\x00\x05"
                                        "3.1.4"
                                        "\x00\x00\x00\x0f"
                                        "\x00\x03"
                                        "apk",
                                        16));
    EXPECT_EQ(statusText(), LocalizedString("Check_Version"));
    EXPECT_TRUE(status()->isVisible());
}

TEST_F(GameMenuTest, NothingToUpdateAsksForTheListAboutAFifthOfASecondLater) {
    GameMenu* menu = menuCheckingVersion();
    const double replied = stage.now();
    deliver(1006, versionMode(0));
    EXPECT_FALSE(GameGc::isShow());
    // At 0.15 seconds the result text shows and loading is over, but the list hasn't been asked
    // for. At 0.25 it has, and the text has moved on.
    stage.advance(0.15);
    EXPECT_EQ(statusText(), LocalizedString("NoRenew"));
    EXPECT_TRUE(status()->isVisible());
    EXPECT_FALSE(menu->getLoading());
    stage.advance(0.1);
    ASSERT_EQ(sentActions(), (std::vector<int>{1006, 1002}));
    // Two frames of tolerance around 0.2 seconds, at 30 frames a second.
    EXPECT_NEAR(sent[1].at - replied, 0.2, 2.0 / 30 + 1e-6);
    EXPECT_EQ(statusText(), LocalizedString("Server_List"));
    deliver(1002, serverList({{7, "一服", "127.0.0.1", 9000, 1}}));
    // The status line goes away once the list is there, not when it is requested.
    EXPECT_FALSE(status()->isVisible());
    EXPECT_EQ(menu->getareaServerVtr().size(), 1u);
}

struct NewClientCase {
    const char* name;
    std::string page;
    bool opened;
};

// Joins the menu fixture with a case parameter, so the test body can use status() and
// versionMode() as well as GetParam().
class NewClientTest : public GameMenuTest, public ::testing::WithParamInterface<NewClientCase> {};

// Ending the game stops the stage's loop, so each page gets a stage of its own.
TEST_P(NewClientTest, ANewClientOpensItsPageAndEndsTheGameWithoutAList) {
    const NewClientCase& c = GetParam();
    GameMenu* menu = menuCheckingVersion();
    ReplyWriter reply = versionMode(2);
    // The page follows the mode byte. An empty string is sent as such and must open nothing.
    reply.str(c.page);
    deliver(1006, reply);
    const auto opened = platform::JavaBridge::calls("openUrl");
    ASSERT_EQ(opened.size(), c.opened ? 1u : 0u);
    if (c.opened) {
        EXPECT_EQ(opened[0].text(0), c.page);
    }
    EXPECT_FALSE(menu->getLoading());
    EXPECT_FALSE(status()->isVisible());
    // The end of the game takes effect with the next frame. It comes for each page, including
    // those that weren't opened.
    stage.frame();
    EXPECT_TRUE(stage.director()->isEnded());
    // Well past the 0.2 seconds after which a menu without an update would ask for the list, so a
    // single 1006 shows that this path was cut off.
    stage.advance(0.5);
    EXPECT_EQ(sentActions(), std::vector<int>{1006});
}

// The names become part of the test names, so they must be unique and free of spaces. The market
// link shows that a page with a scheme other than http or https isn't opened.
INSTANTIATE_TEST_SUITE_P(Pages, NewClientTest,
                         ::testing::Values(NewClientCase{"http", "http://127.0.0.1/client.apk", true},
                                           NewClientCase{"https", "https://downloads.example/kestrel.apk", true},
                                           NewClientCase{"another_scheme", "market://details?id=kestrel", false},
                                           NewClientCase{"no_page", "", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// An update with an empty list has nothing due: the menu goes on as without one and keeps the old
// versions (the files it has are those versions).
TEST_F(GameMenuTest, AnUpdateWithNothingDueGoesOnAsWithoutOne) {
    GameMenu* menu = menuCheckingVersion();
    const Loginsrv before = record();
    ReplyWriter reply = versionMode(1);
    // Base address, new version, new resource version and then the number of files, here 0.
    reply.str("http://127.0.0.1/res/").str("1.0.1").i32(2).i8(0);
    deliver(1006, reply);
    EXPECT_FALSE(GameGc::isShow());
    // The menu holds the announced versions while the record keeps the old ones, as the last two
    // checks show. Saving them here would claim files that were never fetched.
    EXPECT_EQ(menu->getVersion(), "1.0.1");
    EXPECT_EQ(menu->getresVersion(), 2);
    stage.advance(0.15);
    EXPECT_EQ(statusText(), LocalizedString("NoRenew"));
    EXPECT_FALSE(menu->getLoading());
    stage.advance(0.1);
    EXPECT_EQ(sentActions(), (std::vector<int>{1006, 1002}));
    EXPECT_EQ(record().resVersion, before.resVersion);
    EXPECT_EQ(record().clientVersion, before.clientVersion);
}

TEST_F(GameMenuTest, AnUnreadableCheckOffersToReconnect) {
    struct Case {
        const char* name;
        ReplyWriter reply;
    };
    ReplyWriter update = versionMode(1);
    // Announces three files and holds a single one, so the reading runs out partway through the
    // list.
    update.str("http://127.0.0.1/res/").str("1.0.1").i32(2).i8(3).str("only-one");
    const Case cases[] = {
        {"empty body", ReplyWriter()},
        {"unknown mode", versionMode(9)},
        {"update list cut short", update},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sent.clear();
        // The queue belongs to the manager and outlives each menu, so the popup of one case would
        // otherwise be counted in the next.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameMenu* menu = menuCheckingVersion();
        deliver(1006, c.reply);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_FALSE(menu->getLoading());
        ASSERT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
        EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate()[0].message, GameMenu::kNetworkError);
        // Waits past the time of a list request. Neither that nor a second check may go out before
        // the player answers the offer.
        stage.advance(0.5);
        EXPECT_EQ(sentActions(), std::vector<int>{1006});
        EXPECT_EQ(record().resVersion, 0);
    }
}

// Before the check's overlay is up and after it is down, only `loading` stands between a tap and the SDK.
TEST_F(GameMenuTest, TheLoginButtonDoesNothingWhileLoading) {
    KavoSdkCallback::init_callback(0, "");
    GameMenu* menu = runMenuFromLogo();
    // Both conditions are needed for the test to mean anything: with the overlay up, the tap could
    // be stopped by it and not by the flag.
    ASSERT_TRUE(menu->getLoading());
    ASSERT_FALSE(GameGc::isShow());
    engine::Node* login = at(menu, {GameMenu::kPanelTag, GameMenu::kFirstButtonTag});
    ASSERT_NE(login, nullptr);
    tapButton(login);
    sdkFrames();
    EXPECT_EQ(platform::KavoSdkStub::count("login"), 0u);
    // Shows that the tap didn't turn into another start of the SDK either.
    EXPECT_EQ(platform::KavoSdkStub::count("initSDK"), 0u);

    stage.advance(0.1);
    ASSERT_EQ(sentActions(), std::vector<int>{1006});
    deliver(1006, versionMode(0));
    // Falls into a gap: loading ends about 0.1 seconds after the reply, and the list request at
    // about 0.2 would bring the next overlay.
    stage.advance(0.12);
    ASSERT_FALSE(menu->getLoading());
    ASSERT_FALSE(GameGc::isShow());
    tapButton(login);
    sdkFrames();
    EXPECT_EQ(platform::KavoSdkStub::count("login"), 1u);
    // The SDK's session id goes out in the account's place, with the channel byte 6.
    const Sent* request = lastSent(1001);
    ASSERT_NE(request, nullptr);
    // Two length bytes and the eight characters of "test-sid" make the ten compared here. The
    // length is passed because the text begins with a zero byte.
    EXPECT_EQ(request->body.substr(0, 10), std::string("\x00\x08test-sid", 10));
    EXPECT_EQ(request->body.back(), '\x06');
}

TEST_F(GameMenuTest, TheSwitchesDecideMusicAndButtonSounds) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on ? "switches on" : "switches off");
        engine::AudioEngine::end();
        Loginsrv stored = record();
        stored.music = on;
        stored.sound = on;
        saveRecord(stored);
        GameMenu* menu = runMenu({false, false, false, false, false});
        // Gives the menu time to start its music before the calls are counted.
        stage.advance(1.0);
        EXPECT_EQ(audioCalls("playBackgroundMusic", "music/101.mp3"), on ? 1 : 0);
        menu->setForGui(GameMenu::kAccountLogin);
        menu->gameInit(false, false, false, false, false);
        tapButton(at(menu, {GameMenu::kPanelTag, GameMenu::kSecondButtonTag}));
        // Checked with the switch on and off: turning the sound off silences the button but must
        // not stop its action.
        EXPECT_EQ(menu->getForGui(), GameMenu::kRegistration);
        EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), on ? 1 : 0);
    }
}

TEST_F(GameMenuTest, FrameOfTheMenu) {
    GameMenu* menu = runMenuFromLogo();
    EXPECT_NE(at(menu, {0}), nullptr);
    EXPECT_NE(at(menu, {GameMenu::kBackdropTag, 0}), nullptr);
    ASSERT_NE(at(menu, {GameMenu::kVersionLabelTag}), nullptr);
    EXPECT_FALSE(at(menu, {GameMenu::kVersionLabelTag})->isVisible());
    EXPECT_EQ(menu->getForGui(), GameMenu::kChannelLogin);
    // Channel login: only the login button shows.
    for (int tag : {GameMenu::kSecondButtonTag, GameMenu::kAccountFieldTag, GameMenu::kPasswordFieldTag})
        EXPECT_FALSE(at(menu, {GameMenu::kPanelTag, tag})->isVisible()) << tag;
    EXPECT_TRUE(at(menu, {GameMenu::kPanelTag, GameMenu::kFirstButtonTag})->isVisible());
    EXPECT_NE(stage.director()->getRunningScene()->getChildrenCount(), 1u) << "the back-key layer";
}

TEST_F(GameMenuTest, TheLogoHandsOverWithItsFlags) {
    stage.run(GameLogo::scene());
    // The test registers no factory of its own, so this goes through the real handover, past the
    // two seconds of the logo. The flags below come from that path and not from a list in the
    // test.
    stage.advance(2.1);
    GameMenu* menu = runningMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_TRUE(menu->getConnection());
    EXPECT_TRUE(menu->getLoading());
    EXPECT_FALSE(menu->getServer());
    EXPECT_FALSE(menu->getTips());
    EXPECT_FALSE(menu->getOut());
    sdkFrames();
    stage.advance(0.15);
    // With the connection flag on, the check goes out on its own, without a tap.
    EXPECT_EQ(sentActions(), std::vector<int>{1006});
}

} // namespace
