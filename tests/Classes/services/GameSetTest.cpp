// The settings screen opened from the hub: its rows, the two switches in the hub and the login record,
// the announcement request, the SDK pages, the website from the packaged config, share and close.
#include "../hub/HomePageTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "hub/GameExplain.h"
#include "services/GameSet.h"

#include "engine/PlaceholderArt.h"
#include "engine/Sprite.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"
#include "platform/JavaBridge.h"
#include "platform/KavoSdkStub.h"

using namespace test_support;

namespace {

// Opens the settings screen from the home page, taps its rows and checks each effect where it
// lands: the hub's switches, the saved login record, the audio calls, the requests sent, or the
// recorded SDK and Java calls. SetUp discards the traffic and sounds of the way in, so a test
// counts from zero. A row shows its switch through an atlas frame, which switchShown compares with
// the two frames registered in SetUp. Rows take the hub's state when they are built, so a test
// that changes the hub directly must reload the list.
class GameSetTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        // Both language files go in before the base set-up, so whatever it builds can already find
        // them.
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        test_support::GameHomePageTest::SetUp();
        registerGameSetScreen();
        // The two switch faces as atlas frames, so a row shows which one it took.
        engine::Texture2D* texture = engine::makePlaceholderTexture("set");
        const struct {
            const char* name;
            float x;
        } faces[] = {{"set03.png", 0}, {"set04.png", 2}};
        for (const auto& face : faces) {
            // The two frames share a texture and a size and differ only in x, 0 against 2; that
            // difference lets switchShown tell them apart.
            engine::SpriteFrame* made =
                engine::SpriteFrame::createWithTexture(texture, engine::Rect(face.x, 0, 60, 26));
            engine::SpriteFrameCache::getInstance()->addSpriteFrame(made, face.name);
            // Held, so leaving the home page does not drop them as unused.
            faceFrames.emplace_back(made);
        }
        GameData::getInstance()->homePageData = std::make_unique<HomePageData>();
        // As the player opens it: the home page's settings button.
        ASSERT_NE(open(), nullptr);
        tapUnfolded(GameHomePage::kPortraitRowTag, 3);
        stage.advance(0.2);
        // Opening the page and tapping through it leave requests and sounds behind; both records
        // are emptied so that each test sees its own.
        sent.clear();
        engine::AudioEngine::getInstance()->clearCalls();
    }
    GameSet* screen() const { return world->openScreen<GameSet>(); }
    engine::Node* content() const { return at(screen(), {GameSet::kContentTag}); }
    engine::Node* row(unsigned int index) const {
        engine::TableViewCell* cell = screen()->list()->cellAtIndex(index);
        return at(cell, {GameSet::kContainerTag, GameSet::kRowTag});
    }
    Button* rowButton(unsigned int index) const {
        return dynamic_cast<Button*>(at(row(index), {GameSet::kRowButtonTag}));
    }
    // "on" or "off" by the switch face a row shows.
    std::string switchShown(unsigned int index) const {
        // Reads the picture of the button's normal state. "none" means it is no sprite, and
        // "other" a sprite showing neither switch frame, so a missing face can't pass for "off".
        auto* face = dynamic_cast<engine::Sprite*>(rowButton(index)->imageForState(Button::kStateNormal));
        engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
        if (face == nullptr)
            return "none";
        if (face->isFrameDisplayed(frames->spriteFrameByName("set04.png")))
            return "on";
        return face->isFrameDisplayed(frames->spriteFrameByName("set03.png")) ? "off" : "other";
    }
    void tapRowButton(unsigned int index) {
        // The last row starts below the holder's edge: scroll to the bottom first.
        if (index == GameSet::kUserCenterRow)
            screen()->list()->setContentOffset(engine::Point(0, 0));
        tapButton(rowButton(index));
        // Past the button's guard against double taps.
        stage.advance(0.3);
    }
    int effectCalls() const {
        int n = 0;
        // Counts effects of any file name, which suits checks for silence; audioCalls is used
        // where the file matters.
        for (const engine::AudioCall& c : engine::AudioEngine::getInstance()->calls())
            n += c.call == "playEffect";
        return n;
    }
    std::vector<engine::RefPtr<engine::SpriteFrame>> faceFrames;

    // Gives the fields beside the switches values of their own, so comparing whole records reveals
    // a switch that resets or loses one of them.
    Loginsrv customRecord() {
        Loginsrv r;
        r.areaId = 7;
        r.account = "玩家";
        r.serverName = "一区";
        r.playerId = 1234;
        r.guideStep = 9;
        return r;
    }
};

TEST_F(GameSetTest, TheScreenShowsItsBarsBannerAndSixRows) {
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->getTag(), 35);
    EXPECT_TRUE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHornFormTag})->isVisible());
    EXPECT_FALSE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag})->isVisible());
    EXPECT_TRUE(at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag})->isVisible());

    EXPECT_NE(at(content(), {GameSet::kTitleTag, GameSet::kCloseTag}), nullptr);
    EXPECT_NE(at(content(), {GameSet::kBackdropTag, GameSet::kBoxTag}), nullptr);
    // The box is built with the screen but starts hidden, so finding it is not enough and its
    // visibility is checked too.
    EXPECT_FALSE(at(content(), {GameSet::kBackdropTag, GameSet::kBoxTag})->isVisible());
    EXPECT_NE(at(content(), {GameSet::kBannerTag, GameSet::kShareGroupTag, GameSet::kShareButtonTag}), nullptr);
    EXPECT_EQ(textOf(at(content(), {GameSet::kBannerTag, GameSet::kRewardGroupTag, GameSet::kRewardTextTag})), "300");
    // The banner sits under the title bar and the list under the banner.
    engine::Node* title = at(content(), {GameSet::kTitleTag});
    engine::Node* banner = at(content(), {GameSet::kBannerTag});
    EXPECT_FLOAT_EQ(banner->getPositionY(), title->getPositionY() + 8);

    engine::TableView* list = screen()->list();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->getTouchPriority(), -129);
    EXPECT_EQ(screen()->numberOfCellsInTableView(list), 6u);
    // Stops before the sixth row, which starts below the visible edge and is reached by scrolling,
    // as tapRowButton does.
    for (unsigned int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        ASSERT_NE(rowButton(i), nullptr);
        EXPECT_EQ(rowButton(i)->getTouchPriority(), -129);
        EXPECT_NE(at(row(i), {GameSet::kRowLabelTag}), nullptr);
    }
    EXPECT_EQ(switchShown(GameSet::kMusicRow), "on");
    EXPECT_EQ(switchShown(GameSet::kSoundRow), "on");
    // An index past the six rows gives an empty container.
    engine::Node* empty = screen()->makeSetFrom(engine::Size(275, 60), GameSet::kRowCount);
    EXPECT_EQ(empty->getChildrenCount(), 0u);
}

TEST_F(GameSetTest, TheMusicSwitchStopsAndRestartsTheMusicAndKeepsTheRestOfTheRecord) {
    const Loginsrv before = customRecord();
    // Saved before the first tap, so the switch has to update an existing record and not create
    // one.
    saveRecord(before);
    tapRowButton(GameSet::kMusicRow);
    EXPECT_FALSE(world->getMusic());
    EXPECT_EQ(switchShown(GameSet::kMusicRow), "off");
    EXPECT_EQ(audioCalls("stopBackgroundMusic", ""), 1);
    Loginsrv expected = before;
    expected.music = false;
    // The whole record is compared: music is false and the area, account, server, player and guide
    // step are as saved.
    EXPECT_EQ(record(), expected);
    EXPECT_TRUE(engine::logContains("onBackMusicCallback--背景音乐"));

    tapRowButton(GameSet::kMusicRow);
    EXPECT_TRUE(world->getMusic());
    EXPECT_EQ(switchShown(GameSet::kMusicRow), "on");
    EXPECT_EQ(audioCalls("playBackgroundMusic", "music/100.mp3"), 1);
    // Two taps bring the record back to exactly what was saved, so neither write left anything
    // else behind.
    EXPECT_EQ(record(), before);
    // Sound is on here, yet neither tap on the music row plays an effect.
    EXPECT_EQ(effectCalls(), 0);
}

TEST_F(GameSetTest, WithSoundOffCloseIsSilentAndTheSoundSwitchWritesAMissingRecordWithDefaults) {
    world->setSound(false);
    // Setting the hub's flag does not redraw a row that is already built; the reload makes it read
    // the flag again.
    screen()->list()->reloadData();
    EXPECT_EQ(switchShown(GameSet::kSoundRow), "off");
    // With nothing saved, reading gives the default record. This is asserted because the expected
    // value below starts from those defaults.
    ASSERT_EQ(record(), GameRes::getInstance()->defaultLoginsrv()) << "no record on file yet";

    tapRowButton(GameSet::kSoundRow);
    EXPECT_TRUE(world->getSound());
    EXPECT_EQ(switchShown(GameSet::kSoundRow), "on");
    EXPECT_EQ(effectCalls(), 0) << "turning effects on plays none itself";
    Loginsrv expected = GameRes::getInstance()->defaultLoginsrv();
    expected.sound = true;
    EXPECT_EQ(record(), expected);

    // The second tap turns sound off again, so the close button that follows must stay silent.
    tapRowButton(GameSet::kSoundRow);
    EXPECT_FALSE(record().sound);
    tapButton(at(content(), {GameSet::kTitleTag, GameSet::kCloseTag}));
    stage.advance(0.2);
    // Nothing cleared the calls since SetUp, so this zero covers both switch taps and the close.
    EXPECT_EQ(effectCalls(), 0);
    EXPECT_EQ(world->openScreen<GameSet>(), nullptr);
    EXPECT_NE(world->openScreen<GameHomePage>(), nullptr);
}

TEST_F(GameSetTest, ClosingWithSoundOnClicksOnce) {
    tapButton(at(content(), {GameSet::kTitleTag, GameSet::kCloseTag}));
    // Names the click's file as well, so one call with a different effect would not satisfy it.
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 1);
    EXPECT_EQ(screen(), nullptr);
}

TEST_F(GameSetTest, RebuiltRowsFollowTheHubsCurrentSwitches) {
    const struct {
        bool music;
        bool sound;
        const char* musicShown;
        const char* soundShown;
    } cases[] = {{false, true, "off", "on"}, {true, false, "on", "off"}, {false, false, "off", "off"}};
    // The cases cover each switch off alone and then both off, so a row that reads the other row's
    // flag fails in one of the first two.
    for (const auto& c : cases) {
        world->setMusic(c.music);
        world->setSound(c.sound);
        // Every cell comes back through the recycled path.
        screen()->list()->setContentOffset(engine::Point(0, 0));
        screen()->list()->reloadData();
        EXPECT_EQ(switchShown(GameSet::kMusicRow), c.musicShown);
        EXPECT_EQ(switchShown(GameSet::kSoundRow), c.soundShown);
    }
}

TEST_F(GameSetTest, TheAnnouncementRowAsksForTheBoardUnderTheWaitOverlay) {
    tapRowButton(GameSet::kSignRow);
    const Sent* request = lastSent(10145);
    ASSERT_NE(request, nullptr);
    EXPECT_EQ(request->body, "");
    // The overlay waits for 10145, the number of the request just sent, and the reply with that
    // number takes it down.
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10145);

    deliver(10145, ReplyWriter().i8(1).str("新服").str("十点开启"));
    EXPECT_FALSE(GameGc::isShow());
    engine::Node* panels = world->getShowingExtForm();
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    EXPECT_NE(dynamic_cast<GameExplain*>(panels->getChildren()[0]), nullptr);
    EXPECT_NE(screen(), nullptr) << "the settings stay open under the board";
}

TEST_F(GameSetTest, ACutBoardFreesTheScreenAndOpensNothing) {
    tapRowButton(GameSet::kSignRow);
    const ReplyWriter board = ReplyWriter().i8(2).str("新服").str("十点开启");
    // Delivered without its last byte, so the final text is incomplete and no panel may open.
    deliver(10145, board, board.size() - 1);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(world->getShowingExtForm()->getChildrenCount(), 0u);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(switchShown(GameSet::kMusicRow), "on");
}

TEST_F(GameSetTest, ForumAndUserCentreOpenTheSdksPages) {
    tapRowButton(GameSet::kStrategyRow);
    tapRowButton(GameSet::kUserCenterRow);
    // The stub records calls in order, so the forum must come first and the user centre second,
    // with nothing in between.
    const auto calls = platform::KavoSdkStub::calls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].toString(), "enterUI(\"bbs\", true)");
    EXPECT_EQ(calls[1].name, "enterUserCenter");
}

// Wraps the given entries in the smallest property list the screen can read, so each case spells
// out just its own key and value.
std::string config(const std::string& website) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>" + website + "</dict></plist>";
}

TEST_F(GameSetTest, TheWebsiteRowOpensOnlyAUrlTheConfigGives) {
    const struct {
        const char* name;
        const char* file; // null: no config yet
        const char* opened;
    } cases[] = {
        {"no file", nullptr, nullptr},
        {"url", "<key>Website6</key><dict><key>url</key><string>https://kestrel.example/</string></dict>",
         "https://kestrel.example/"},
        {"empty url", "<key>Website6</key><dict><key>url</key><string></string></dict>", nullptr},
        {"no url", "<key>Website6</key><dict><key>link</key><string>https://a.example/</string></dict>", nullptr},
        {"entry not a dictionary", "<key>Website6</key><string>https://a.example/</string>", nullptr},
        {"no entry", "<key>Website5</key><dict><key>url</key><string>https://a.example/</string></dict>", nullptr},
        {"not a web address", "<key>Website6</key><dict><key>url</key><string>file:///etc/passwd</string></dict>",
         nullptr},
    };
    // All cases use one open screen while the file changes between taps, so the row has to read
    // the config at the tap and not when the screen is built.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the recorded calls; otherwise the address opened by the "url" case would still be
        // counted in the cases after it.
        platform::reset();
        if (c.file != nullptr)
            files.packaged("config.plist", config(c.file));
        tapRowButton(GameSet::kWebsiteRow);
        const auto calls = platform::JavaBridge::calls("openUrl");
        // Asserted because the first call is read below; a case with no expected address must
        // record no call at all.
        ASSERT_EQ(calls.size(), c.opened ? 1u : 0u);
        if (c.opened) {
            EXPECT_EQ(calls[0].text(0), c.opened);
        }
    }
}

TEST_F(GameSetTest, ADownloadedConfigWinsOverThePackagedOne) {
    auto website = [](const std::string& url) {
        return config("<key>Website6</key><dict><key>url</key><string>" + url + "</string></dict>");
    };
    // Both files are valid and differ only in the address, so the one opened shows which file was
    // read.
    files.packaged("config.plist", website("https://packaged.example/"));
    files.downloaded("config.plist", website("https://downloaded.example/"));
    tapRowButton(GameSet::kWebsiteRow);
    const auto calls = platform::JavaBridge::calls("openUrl");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].text(0), "https://downloaded.example/");
}

TEST_F(GameSetTest, ShareShowsANotOpenTipForOneSecond) {
    tapButton(at(content(), {GameSet::kBannerTag, GameSet::kShareGroupTag, GameSet::kShareButtonTag}));
    engine::Node* panels = world->getShowingExtForm();
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    auto* tip = dynamic_cast<GameTip*>(panels->getChildren()[0]);
    ASSERT_NE(tip, nullptr);
    // Searches inside the tip's text, so wording or markup around the message does not matter.
    EXPECT_NE(textOf(tip->getText()).find("该功能暂未开放"), std::string::npos);
    EXPECT_TRUE(sent.empty());
    // Half a second more than the tip's one second, so the panel must be empty by then.
    stage.advance(1.5);
    EXPECT_EQ(panels->getChildrenCount(), 0u);
}

} // namespace
