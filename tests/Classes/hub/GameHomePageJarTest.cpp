// The jar on the home page: the draw and its bytes, the wheel of eight wedges turning in virtual time, the
// drawn entry's panel, again with the bag check, refresh, closing, and replies that do not fit the wheel.
#include "HomePageTestSupport.h"
#include "support/GuideBoxCheck.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "hub/GameExplain.h"
#include "hub/JarWheel.h"
#include "model/records/Card_Details.h"
#include "support/Golden.h"

#include <cmath>

#include "engine/Renderer.h"

using namespace test_support;

namespace {

// Takes the jar from its 10140 record through a draw (10142) or a refresh (10143) to the turning
// wheel and the panel that shows the win. openOn feeds the entries and opens the page, and draw,
// which needs that page, taps the jar and delivers the won id. The tests then step virtual time
// and read the pointer's angle, the page's location and playing flag, and the requests sent.
// jarEntries writes the replies, so its field order has to match the decoder. A last fixture
// compares one drawn frame with a stored picture.
struct JarEntry {
    int kind;
    std::string name;
    int icon;
    int id;
    int count;
};

// Entries as the jar's replies carry them: kind, name, the icon for kinds above 3, the entry id, the count,
// two bytes.
ReplyWriter jarEntries(const std::vector<JarEntry>& entries, ReplyWriter w = ReplyWriter()) {
    // The writer passed in may already hold leading fields: openOn puts a number and the draws
    // left before this count, while a 10143 reply starts with the count itself.
    w.i8(static_cast<int>(entries.size()));
    for (const JarEntry& e : entries) {
        w.i8(e.kind).str(e.name);
        // Kinds up to 3 have no icon field at all, not a zero. Writing one for them would shift
        // everything read after it.
        if (e.kind > 3)
            w.i32(e.icon);
        w.i32(e.id).i32(e.count).i8(1).i8(0);
    }
    return w;
}

std::vector<JarEntry> wheelOf(int n) {
    std::vector<JarEntry> entries;
    // Even entries are kind 4 with an icon and odd ones kind 1 without, so one reply covers both
    // layouts. Entry 3 is "奖3" with id 103 and count 4.
    for (int i = 0; i < n; ++i)
        entries.push_back({i % 2 == 0 ? 4 : 1, "奖" + std::to_string(i), 3001, 100 + i, i + 1});
    return entries;
}

class GameHomePageJarTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        // The packaged texts, so the draws-left format is filled for real.
        for (const char* name : {"Localized_zh", "Localized_en"})
            files.packaged(name, test_support::KitFiles::read(test_support::kAssets + name));
        // Drops texts cached earlier, so the next lookup reads the files packaged above.
        PurgeLocalizedStringCached();
        test_support::GameHomePageTest::SetUp();
    }
    void TearDown() override {
        test_support::GameHomePageTest::TearDown();
        // Dropped again after the base teardown, so these texts do not carry over into other
        // tests.
        PurgeLocalizedStringCached();
    }
    // The page on the model's jar record from a 10140 reply.
    void openOn(const std::vector<JarEntry>& entries, int kicks = 3) {
        // kicks comes back as the draws left on the wheel: 2 reads "今日还可抽2次".
        deliver(10140, jarEntries(entries, ReplyWriter().i32(0).i8(kicks)));
        ASSERT_NE(GameData::getInstance()->homePageData, nullptr);
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), 45, false);
        stage.advance(0.2);
        // Forgets what opening the page sent, so a test sees its own requests.
        sent.clear();
    }
    // wonId is the entry's id, not its place on the wheel: with wheelOf, 104 is wedge 4. The spin
    // starts with the reply, not with the tap.
    void draw(int wonId) {
        tapButton(at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag}));
        deliver(10142, ReplyWriter().i32(wonId));
    }
    // The jar's requests among what went out (the hub's own timers send too).
    std::vector<int> jarSent() const {
        std::vector<int> actions;
        for (int action : sentActions())
            if (action == 10142 || action == 10143)
                actions.push_back(action);
        return actions;
    }
    engine::Node* wheel() const { return page() ? page()->jarWheel() : nullptr; }
    engine::Node* wheelChild(int tag) const { return at(wheel(), {tag}); }
    // In degrees and not wrapped at 360, so eight turns and a stop at wedge 4 read 2880 + 180 =
    // 3060.
    float pointerAngle() const { return jar_wheel::pointer(wheel())->getRotation(); }
    std::vector<std::string> wedgeNames() const {
        std::vector<std::string> names;
        for (engine::Node* wedge : wheelChild(jar_wheel::kWedgeLayerTag)->getChildren())
            names.push_back(textOf(wedge->getChildByTag(jar_wheel::kWedgeNameTag)));
        return names;
    }
    GameExplain* resultPanel() const {
        const auto& shown = world->getShowingCartoonForm()->getChildren();
        // The newest child is the last one. Anything there that is not a GameExplain gives null,
        // the same as an empty form.
        return shown.empty() ? nullptr : dynamic_cast<GameExplain*>(shown.back());
    }
    void fillTheCardBag() {
        deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
        auto card = std::make_unique<Card_Details>();
        card->cid = 900;
        GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
        // Empties the waiting cues, so a count of 1 afterwards comes from the tap under test.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
    }
};

TEST_F(GameHomePageJarTest, ADrawOpensTheWheelOfEightAndTurnsToTheWonWedgeInEightSeconds) {
    openOn(wheelOf(8), 2);
    // Taps directly instead of calling draw, so the request and its empty body can be checked
    // before the reply arrives.
    tapButton(at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag}));
    ASSERT_EQ(sentActions(), std::vector<int>{10142});
    EXPECT_EQ(sent[0].body, "");
    deliver(10142, ReplyWriter().i32(104));
    EXPECT_FALSE(GameGc::isShow());

    ASSERT_NE(wheel(), nullptr);
    // The loop counts on the wheel's tags running without a gap from the dial to the frequency
    // label.
    for (int tag = jar_wheel::kDialTag; tag <= jar_wheel::kFrequencyTag; ++tag)
        EXPECT_NE(wheelChild(tag), nullptr) << tag;
    EXPECT_EQ(textOf(wheelChild(jar_wheel::kFrequencyTag)), "今日还可抽2次");
    const auto& wedges = wheelChild(jar_wheel::kWedgeLayerTag)->getChildren();
    ASSERT_EQ(wedges.size(), 8u);
    // Eight wedges share 360°, so each is turned 45° further than the one before: wedge 3 stands
    // at 135°.
    for (std::size_t i = 0; i < wedges.size(); ++i)
        EXPECT_FLOAT_EQ(wedges[i]->getRotation(), 45.0f * static_cast<float>(i));
    EXPECT_EQ(textOf(wedges[3]->getChildByTag(jar_wheel::kWedgeCountTag)), "X4");
    // A count of one shows no count.
    EXPECT_EQ(wedges[0]->getChildByTag(jar_wheel::kWedgeCountTag), nullptr);
    EXPECT_EQ(page()->getLocation(), 4);
    EXPECT_TRUE(page()->getPlaying());

    struct Moment {
        // Seconds since the draw's reply, the expected angle in degrees, and how far off it may
        // be.
        double at;
        float angle;
        float within;
    };
    // Eased in and out over the eight turns (half of them at half time, where a frame is 30°), then eased
    // out to wedge 4.
    const Moment moments[] = {{2.5, 1440, 35}, {5.0, 2880, 1}, {6.5, 2880 + 4 * 45 * 0.7071f, 6}, {8.0, 3060, 1}};
    // advance takes a step and not a time, so the time already run is subtracted: the steps are
    // 2.5, 2.5, 1.5 and 1.5 seconds.
    double now = 0;
    for (const Moment& m : moments) {
        SCOPED_TRACE(m.at);
        stage.advance(m.at - now);
        now = m.at;
        // At 6.5 seconds the last leg is half through its three seconds. Eased out it has covered
        // 0.7071 of its 180°, about 127°, so the pointer is near 3007°.
        EXPECT_NEAR(pointerAngle(), m.angle, m.within);
    }
    // The playing flag and the result are read one frame after the pointer has reached its wedge.
    stage.frame();
    EXPECT_FALSE(page()->getPlaying());
    GameExplain* result = resultPanel();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->getMenuHandlerPriorityAsRewrite(), GameHomePage::kJarResultPriority);
    ASSERT_EQ(page()->jarResults().size(), 1u);
    EXPECT_EQ(page()->jarResults()[0].headline, "奖4");
    // The reward-list animation names the won entry once its effect has played.
    stage.advance(1.6);
    EXPECT_EQ(textOf(at(result, {GameExplain::kContentLayerTag, GameExplain::kCartoonNodeTag, 3})), "奖4");
}

TEST_F(GameHomePageJarTest, AgainAndRefreshWaitForTheSpinThenSendUnderTheirOverlay) {
    openOn(wheelOf(8));
    draw(102);
    engine::Node* again = jar_wheel::againButton(wheel());
    engine::Node* refresh = jar_wheel::refreshButton(wheel());
    ASSERT_NE(again, nullptr);
    ASSERT_NE(refresh, nullptr);
    ASSERT_NE(again, refresh);
    // Leaves out the 10142 that draw itself sent, so the list stays empty unless a tap during the
    // spin gets through.
    sent.clear();
    stage.advance(3.0);
    tapButton(again);
    stage.advance(0.3);
    tapButton(refresh);
    EXPECT_TRUE(jarSent().empty());

    // With the 3.3 seconds already run this passes the eight of the spin, after which the buttons
    // answer again.
    stage.advance(5.5);
    // The result panel lies over the wheel and is removed so that it is not in the way of the
    // taps.
    world->getShowingCartoonForm()->removeAllChildrenWithCleanup(true);
    tapButton(again);
    stage.advance(0.3);
    // The draw's overlay holds a second draw and the refresh back.
    tapButton(again);
    tapButton(refresh);
    // One request after three taps: the second draw and the refresh were held back, not queued.
    ASSERT_EQ(jarSent(), std::vector<int>{10142});
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10142);

    // A second draw turns the same wheel again, from 0°.
    deliver(10142, ReplyWriter().i32(107));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(page()->getLocation(), 7);
    EXPECT_TRUE(page()->getPlaying());
    stage.advance(8.1);
    // Wedge 7 adds 315° to the eight turns, 3195° in all. A spin that went on from the first stop
    // at wedge 2 would end higher.
    EXPECT_NEAR(pointerAngle(), 2880 + 7 * 45, 1.0f);

    world->getShowingCartoonForm()->removeAllChildrenWithCleanup(true);
    sent.clear();
    tapButton(refresh);
    ASSERT_EQ(jarSent(), std::vector<int>{10143});
    EXPECT_EQ(lastSent(10143)->body, "");
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10143);
    deliver(10143, jarEntries({{1, "金币", 0, 201, 500}, {5, "赵云", 30101, 202, 1}}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(wedgeNames(), (std::vector<std::string>{"金币", "赵云"}));
    // New wedges without a spin, the pointer back at 0°.
    EXPECT_FALSE(page()->getPlaying());
    EXPECT_FLOAT_EQ(pointerAngle(), 0);
    // Longer than a whole spin, so one started by the refresh would have moved the pointer or
    // shown a panel by now.
    stage.advance(9.0);
    EXPECT_FLOAT_EQ(pointerAngle(), 0);
    EXPECT_EQ(resultPanel(), nullptr);
}

TEST_F(GameHomePageJarTest, AgainWithAFullBagOffersTheExtensionAndDrawsNothing) {
    openOn(wheelOf(8));
    draw(100);
    // The spin has to end first; otherwise the button would send nothing whether the bag was full
    // or not.
    stage.advance(8.1);
    world->getShowingCartoonForm()->removeAllChildrenWithCleanup(true);
    fillTheCardBag();
    sent.clear();
    tapButton(jar_wheel::againButton(wheel()));
    EXPECT_TRUE(jarSent().empty());
    EXPECT_FALSE(GameGc::isShow());
    // One cue is waiting and no request went out, so the bag is checked before the draw is sent.
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
}

TEST_F(GameHomePageJarTest, EntriesPastTheEighthAreNotShownAndAWinAmongThemTurnsToNoWedge) {
    struct Case {
        const char* name;
        int entries;
        // Ids start at 100, so 102 is the third entry, and 108 is the ninth, one past the last
        // wedge.
        int wonId;
        int location;
        bool result;
    };
    const Case cases[] = {
        {"ten entries, the third won", 10, 102, 2, true},
        {"ten entries, the ninth won", 10, 108, 0, false},
        {"eight entries, an id the wheel does not hold", 8, 999, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openOn(wheelOf(c.entries));
        // The first case ends on 2 and the other two expect 0, so the value is put back before
        // each draw.
        page()->setLocation(0);
        draw(c.wonId);
        ASSERT_NE(wheel(), nullptr);
        EXPECT_EQ(wheelChild(jar_wheel::kWedgeLayerTag)->getChildrenCount(), 8u);
        EXPECT_EQ(wedgeNames().back(), "奖7");
        EXPECT_EQ(page()->getLocation(), c.location);
        stage.advance(8.1);
        // The remainder drops the eight full turns: 2970° for wedge 2 leaves 90°, and 2880° for a
        // win off the wheel leaves 0°.
        EXPECT_NEAR(std::fmod(pointerAngle(), 360.0f), c.location * 45.0f, 1.0f);
        EXPECT_FALSE(page()->getPlaying());
        // With nothing won there is nothing to show, not a level-up.
        EXPECT_EQ(resultPanel() != nullptr, c.result);
        // Each case has to start with an empty form, or the next one would find this panel and
        // take it for its own result.
        world->getShowingCartoonForm()->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(GameHomePageJarTest, ClosingDuringTheSpinDropsItsResultAndTheJarDrawsAgain) {
    openOn(wheelOf(8));
    draw(103);
    stage.advance(2.0);
    tapButton(jar_wheel::closeButton(wheel()));
    EXPECT_EQ(page()->getChildByTag(GameHomePage::kJarCoverTag), nullptr);
    EXPECT_FALSE(page()->getPlaying());
    // Nine seconds after the reply, so the closed spin would have ended by now and shown its
    // panel.
    stage.advance(7.0);
    EXPECT_EQ(resultPanel(), nullptr);

    sent.clear();
    // The jar's button is tapped again on the page itself, which also shows that the cover is
    // gone.
    draw(104);
    EXPECT_EQ(jarSent(), std::vector<int>{10142});
    ASSERT_NE(wheel(), nullptr);
    EXPECT_EQ(page()->getLocation(), 4);
}

TEST_F(GameHomePageJarTest, TheCoverKeepsTheTownFromTapsWhileTheWheelIsUp) {
    openOn(wheelOf(8));
    draw(101);
    // Cleared after the draw, since its own 10142 would otherwise count as a tap that got through.
    sent.clear();
    tapButton(building(GameHomePage::kTavernTag));
    tapButton(at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag}));
    EXPECT_TRUE(jarSent().empty());
}

TEST_F(GameHomePageJarTest, CutOrEarlyDrawRepliesOnlyTakeTheOverlayDown) {
    openOn(wheelOf(8));
    const ReplyWriter won = ReplyWriter().i32(101);
    // The reply is a single 32-bit id, so keep runs from 0 to 3 bytes and the full reply is not
    // among the cases.
    for (std::size_t keep = 0; keep < won.size(); ++keep) {
        SCOPED_TRACE(keep);
        // The overlay is put up by hand in each round, so finding it gone shows that the cut reply
        // removed it.
        GameGc::show(10142);
        deliver(10142, won, keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(wheel(), nullptr);
    }
    // A refresh with no wheel up changes the model only.
    deliver(10143, jarEntries({{1, "金币", 0, 201, 500}}));
    EXPECT_EQ(wheel(), nullptr);
    // The model now holds the one entry from the reply in place of the eight from openOn.
    EXPECT_EQ(GameData::getInstance()->homePageData->rewardVec.size(), 1u);
}

TEST_F(GameHomePageJarTest, TheTutorialFindsTheWheelsButtonsAndGoesOnInChapterEleven) {
    openOn(wheelOf(8));
    // The guide must stand at this step before the draw, because the reply is what moves it on to
    // Step11_3.
    tutorial->standAt(GuideStep::Step11_2);
    draw(101);
    const auto centreOf = [](engine::Node* node) { return node->convertToWorldSpaceAR(engine::Point()); };
    EXPECT_TRUE(tutorial->rect(GuideSlot::JarAgain).containsPoint(centreOf(jar_wheel::againButton(wheel()))));
    EXPECT_TRUE(tutorial->rect(GuideSlot::JarClose).containsPoint(centreOf(jar_wheel::closeButton(wheel()))));
    EXPECT_EQ(tutorial->entered(), std::vector<GuideStep>{GuideStep::Step11_3});
    // The page and its wheel fill every slot the table gives the home page.
    EXPECT_EQ(tutorial->filledSlots(), slotsFilledBy({"GameHomePage"}));

    tutorial->standAt(GuideStep::Step11_5);
    // Forgets Step11_3, so the list compared below holds what the refresh alone entered.
    tutorial->clearEntered();
    deliver(10143, jarEntries({{1, "金币", 0, 201, 500}}));
    EXPECT_EQ(tutorial->entered(), std::vector<GuideStep>{GuideStep::Step11_6});
}

TEST_F(GameHomePageJarTest, TheWheelsCloseBoxLiesOverItsPictureAndATapThereClosesTheWheel) {
    openOn(wheelOf(8));
    draw(101);
    stage.advance(jar_wheel::kTurnSeconds);
    // The tap is aimed at the tutorial's box and not at the button, so a box that had drifted from
    // the picture would fail here.
    const engine::Point centre = test_support::centreOf(tutorial->rect(GuideSlot::JarClose));
    EXPECT_EQ(centre, test_support::centreOf(test_support::drawnRect(jar_wheel::closeButton(wheel()))));
    stage.advance(0.3);
    stage.tap(centre);
    stage.frame();
    EXPECT_EQ(wheel(), nullptr);
}

// The wheel over the town, drawn with placeholder art when the eight turns end (the pointer back at 0°),
// against a stored frame. KESTREL_UPDATE_GOLDENS=1 rewrites it (look at it before keeping it).
class GameHomePageJarGoldenTest : public GameHomePageJarTest {
protected:
    void SetUp() override {
        // Switched on before the base setup, so whatever that builds already gets placeholder art.
        stage.director()->setPlaceholderArtEnabled(true);
        GameHomePageJarTest::SetUp();
    }
};

TEST_F(GameHomePageJarGoldenTest, TheWheelOfEightOverTheTown) {
    openOn(wheelOf(8), 2);
    draw(104);
    // Stops where the eight turns end and the pointer is at 0°, a fixed moment of virtual time
    // that gives the same picture on each run.
    stage.advance(jar_wheel::kTurnSeconds);
    engine::Director* director = stage.director();
    // Draws the current state into the frame buffer that is compared next.
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(),
                                      std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/hub/golden/jar_wheel.png");
}

} // namespace
