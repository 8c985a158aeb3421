// The hub's standing bars: the status bar from the player record and its partial refreshes, its buttons,
// the stamina countdown, the bottom bar's sparkle and the pillars beside the design width.
#include "WorldTestSupport.h"

#include "hub/GameExplain.h"

#include "engine/Particles.h"
#include "engine/ProgressTimer.h"
#include "engine/Sprite.h"

#include <cstring>

using namespace test_support;

namespace {

// Each test here delivers a player record as a server reply and then reads the nodes of the bar by
// tag, so one check covers the reading of the reply, the model and the drawing together. The
// pillars test at the end stands outside this fixture because it needs windows of its own widths.
class GameWorldBarsTest : public WorldTest {
protected:
    // The wait also lets one second of the stamina countdown pass, so a test that sets phyTime
    // finds it one lower afterwards.
    void enterRecord(const HeroBytes& h) {
        deliver(10100, headline(h));
        // Past the balls' first fill.
        stage.advance(1.2);
    }
    // A write through this reference changes the model without a server reply, so the test must
    // ask for the redraw itself.
    Hero& hero() { return *GameData::getInstance()->hero; }
};

TEST_F(GameWorldBarsTest, TheStatusBarShowsThePlayerRecord) {
    enterRecord(HeroBytes{});
    EXPECT_EQ(textOf(at(bar(GameWorld::kNicknameTag), {GameWorld::kNicknameLabelTag})), "铁壁");
    EXPECT_EQ(plateText(GameWorld::kLevelPlateTag), "20");
    EXPECT_EQ(plateText(GameWorld::kVipPlateTag), "3");
    EXPECT_EQ(plateText(GameWorld::kCombatCounterTag), "5321");
    EXPECT_EQ(plateText(GameWorld::kGoldCounterTag), "150");
    EXPECT_EQ(plateText(GameWorld::kGameCoinsCounterTag), "48000");
    EXPECT_EQ(plateText(GameWorld::kReputationCounterTag), "900");
    EXPECT_EQ(ballText(GameWorld::kPhyTextTag), "40/80");
    // 40 of 80 fills half of the ball.
    EXPECT_FLOAT_EQ(fill(GameWorld::kPhyBallTag), 50);
    engine::Node* countdown = at(bar(GameWorld::kPhyBallTag), {GameWorld::kBallCountdownTag});
    EXPECT_TRUE(countdown->isVisible());
    // The experience is kept up to date but its ball and text never show.
    EXPECT_EQ(ballText(GameWorld::kExpTextTag), "300/1200");
    EXPECT_FLOAT_EQ(fill(GameWorld::kExpBallTag), 25);
    EXPECT_FALSE(bar(GameWorld::kExpBallTag)->isVisible());
    EXPECT_FALSE(bar(GameWorld::kExpTextTag)->isVisible());
    const float width = at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag})->getContentSize().width;
    auto* strip = dynamic_cast<engine::Sprite*>(bar(GameWorld::kExpStripTag));
    ASSERT_NE(strip, nullptr);
    // The strip shows progress by cutting its texture rect: 300 of 1200 experience leaves a
    // quarter of the form's width.
    EXPECT_FLOAT_EQ(strip->getTextureRect().size.width, width / 4);
    // Buttons sit above the hub's own touch priority.
    for (int tag : {GameWorld::kGoldPlusTag, GameWorld::kSecondPlusTag, GameWorld::kPortraitTag})
        EXPECT_NE(bar(tag), nullptr) << tag;
}

TEST_F(GameWorldBarsTest, EachPartRefreshesOnlyItsBallsAndAlwaysTheTexts) {
    struct Case {
        signed char part;
        bool phy;
        bool exp;
    };
    // Part 0 redraws the stamina ball, 1 the experience ball and -1 both, while 2 leaves both as
    // they were. The level and money plates must follow the model in all four cases.
    const Case cases[] = {{2, false, false}, {0, true, false}, {1, false, true}, {-1, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.part));
        // Delivering the record again puts the balls back to 50 and 25 percent, so a ball redrawn
        // by the case before cannot pass for one redrawn now.
        enterRecord(HeroBytes{});
        Hero& h = hero();
        // Every value differs from the record's, so an old reading can be told from a new one:
        // stamina goes from 40/80 to 80/80, experience from 300/1200 to 600/1200.
        h.phy = 80;
        h.exp = 600;
        h.level = 21;
        h.gameCoins = 7;
        h.goldCoins = 9;
        world->updataHeadline(nullptr, c.part);
        // The fill is read only after this wait, as a ball takes time to reach its new level.
        stage.advance(1.2);
        EXPECT_FLOAT_EQ(fill(GameWorld::kPhyBallTag), c.phy ? 100 : 50);
        EXPECT_EQ(ballText(GameWorld::kPhyTextTag), c.phy ? "80/80" : "40/80");
        EXPECT_FLOAT_EQ(fill(GameWorld::kExpBallTag), c.exp ? 50 : 25);
        EXPECT_EQ(ballText(GameWorld::kExpTextTag), c.exp ? "600/1200" : "300/1200");
        EXPECT_FALSE(bar(GameWorld::kExpBallTag)->isVisible());
        EXPECT_FALSE(bar(GameWorld::kExpTextTag)->isVisible());
        EXPECT_EQ(plateText(GameWorld::kLevelPlateTag), "21");
        EXPECT_EQ(plateText(GameWorld::kGoldCounterTag), "9");
        // Counter 10 is the game coins, on every refresh.
        EXPECT_EQ(plateText(GameWorld::kGameCoinsCounterTag), "7");
    }
}

TEST_F(GameWorldBarsTest, PercentagesOfAZeroMaximumAreZeroAndAllAreClamped) {
    // With expNext at 0 the share has no divisor and must come out as 0. Stamina of 120 out of 80
    // would be 150 percent and is held at 100.
    enterRecord(HeroBytes{.exp = 5, .expNext = 0, .phy = 120, .phyMax = 80});
    EXPECT_FLOAT_EQ(fill(GameWorld::kExpBallTag), 0);
    EXPECT_FLOAT_EQ(fill(GameWorld::kPhyBallTag), 100);
    // -3 of 10 would be -30 percent, so the lower bound is tested here; the line below shows that
    // the result is not rounded to whole percents.
    EXPECT_FLOAT_EQ(GameWorld::percentOf(-3, 10), 0);
    EXPECT_FLOAT_EQ(GameWorld::percentOf(1, 3), 100.0f / 3);
}

TEST_F(GameWorldBarsTest, PlusOpensTheTopUpScreenUnlessItIsOpen) {
    enterRecord(HeroBytes{});
    int opened = 0;
    // The hook stands in for the real screen and counts how often the hub asks for one.
    WorldScreens::instance().topup = [&]() -> engine::Node* {
        ++opened;
        return engine::Layer::create();
    };
    // The top-up flag set while the bar still shows (a panel may show it over the open screen).
    world->setTopup(true);
    tapButton(bar(GameWorld::kGoldPlusTag));
    EXPECT_EQ(opened, 0) << "already open: only the click";
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 1);
    world->setTopup(false);
    // Keeps the second tap clear of the first, since a button drops taps that follow each other
    // too closely.
    stage.advance(0.5);
    tapButton(bar(GameWorld::kGoldPlusTag));
    EXPECT_EQ(opened, 1);
    // Opening the screen raises the flag by itself, which is what makes a further tap on plus do
    // no more than click.
    EXPECT_TRUE(world->getTopup());
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 2);
    EXPECT_FALSE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHeadLineFormTag})->isVisible());
}

TEST_F(GameWorldBarsTest, ThePortraitOpensTheHeroPageOnThePanelLayer) {
    enterRecord(HeroBytes{});
    tapButton(bar(GameWorld::kPortraitTag));
    engine::Node* panels = world->getShowingExtForm();
    ASSERT_EQ(panels->getChildrenCount(), 1u);
    auto* page = dynamic_cast<GameExplain*>(panels->getChildren().front());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->getMenuHandlerPriorityAsRewrite(), -129);
    // The hero page shows the player's name from the record.
    EXPECT_EQ(textOf(at(page, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kHeroCardTag,
                               GameExplain::kNameTag})),
              "铁壁");
}

TEST_F(GameWorldBarsTest, TheStaminaBallAsksToBuyStaminaBehindTheWaitOverlay) {
    enterRecord(HeroBytes{});
    tapButton(at(bar(GameWorld::kPhyBallTag), {GameWorld::kBallButtonTag}));
    ASSERT_NE(lastSent(10110), nullptr);
    // The request carries no data; the action number alone says what is asked.
    EXPECT_EQ(lastSent(10110)->body, "");
    EXPECT_TRUE(GameGc::isShow());
    // The reply ends the wait, also when it cannot be read.
    const ReplyWriter bought = ReplyWriter().i32(70).i32(80);
    // One byte short, the reply cannot give its second number. The overlay must go all the same,
    // or the player would stay stuck behind it.
    deliver(10110, bought, bought.size() - 1);
    EXPECT_FALSE(GameGc::isShow());
    // The short reply has already ended the wait, so it is raised again by hand; without this the
    // next check would hold whatever the full reply did.
    GameGc::show(10110);
    deliver(10110, bought);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(ballText(GameWorld::kPhyTextTag), "70/80");
}

TEST_F(GameWorldBarsTest, TheCountdownTicksEverySecondDropsHoursAndHidesAtZero) {
    // 3661 s is 1 h 1 min 1 s. After one tick 3660 s remain, and with the hour left out the label
    // reads 01:00.
    enterRecord(HeroBytes{.phyTime = 3661});
    engine::Node* countdown = at(bar(GameWorld::kPhyBallTag), {GameWorld::kBallCountdownTag});
    ASSERT_NE(countdown, nullptr);
    // 1.2 s after the record: one tick has gone.
    EXPECT_EQ(textOf(countdown), "01:00");
    EXPECT_EQ(hero().phyTime, 3660);
    EXPECT_EQ(GameWorld::phyCountdownText(3661), "01:01");

    // One tick passes inside enterRecord and leaves 1 s. The 3 s that follow hold more ticks than
    // are left, so the test also shows that the count stops at 0 and does not go negative.
    enterRecord(HeroBytes{.phyTime = 2});
    stage.advance(3);
    EXPECT_EQ(hero().phyTime, 0);
    // The label node found before the second record is still the one in use: a new record changes
    // its text and does not replace it.
    EXPECT_EQ(textOf(countdown), "00:00");
    EXPECT_FALSE(countdown->isVisible());
}

TEST_F(GameWorldBarsTest, TheSparkleOfAnEntryComesOnceAndGoes) {
    packSparkle();
    engine::Node* entry = at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag, 2});
    ASSERT_NE(entry, nullptr);
    world->setOperationForm(2, true);
    ASSERT_NE(dynamic_cast<engine::ParticleBatchNode*>(entry->getChildByTag(GameWorld::kEntrySparkleTag)), nullptr);
    world->setOperationForm(2, true);
    EXPECT_EQ(entry->getChildrenCount(), 2u) << "one button, one sparkle";
    world->setOperationForm(2, false);
    EXPECT_EQ(entry->getChildByTag(GameWorld::kEntrySparkleTag), nullptr);
    // A null first argument and an entry number beyond the bar's six must both be survived; the
    // test asks only that the calls return.
    world->setOperationForm(nullptr, 2, true);
    world->setOperationForm(9, true);
}

TEST_F(GameWorldBarsTest, TheBottomBarHasSixEntriesSharingItsWidth) {
    engine::Node* bottom = at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag});
    ASSERT_NE(bottom, nullptr);
    const float width = bottom->getContentSize().width;
    for (int i = 0; i < GameWorld::kOperationEntries; ++i) {
        engine::Node* entry = bottom->getChildByTag(i);
        ASSERT_NE(entry, nullptr);
        // Each entry stands in the middle of one of six equal columns. On a bar 320 wide the step
        // is 320 / 12 = 26.67, so entry 0 is at 26.67, entry 1 at 80 and entry 5 at 293.33.
        EXPECT_FLOAT_EQ(entry->getPositionX(), width / 12 * (2 * i + 1));
        EXPECT_NE(entry->getChildByTag(GameWorld::kEntryButtonTag), nullptr);
    }
}

// A plain TEST, because the window's width must be set when the stage is built, so each round
// makes its own stage.
TEST(GameWorldPillarsTest, OnlyAWindowWiderThanTheDesignWidthHasPillars) {
    for (float width : {320.0f, 321.0f}) {
        SCOPED_TRACE(width);
        test_support::Stage stage(width * 2, 960, width, 480);
        test_support::KitFiles files;
        stage.run(GameWorld::scene());
        GameWorld* world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        engine::Node* pillars = world->getFormLayer()->getChildByTag(GameWorld::kPillarsTag);
        if (width <= GameWorld::kDesignWidth) {
            EXPECT_EQ(pillars, nullptr);
        } else {
            ASSERT_NE(pillars, nullptr);
            EXPECT_EQ(pillars->getZOrder(), GameWorld::kPillarsZ);
            ASSERT_EQ(pillars->getChildrenCount(), 2u);
            engine::Node* left = pillars->getChildren().at(0);
            engine::Node* right = pillars->getChildren().at(1);
            const float column = left->getContentSize().width;
            // A window of 321 has one unit to spare, half of it on each side. A pillar placed by
            // its centre at 0.5 - column / 2 ends exactly at x = 0.5, and the right one starts at
            // 320.5, so neither covers the hub.
            EXPECT_FLOAT_EQ(left->getPositionX(), 0.5f - column / 2);
            EXPECT_FLOAT_EQ(right->getPositionX(), width - 0.5f + column / 2);
        }
        // The model is a singleton and would outlive this round's stage, so it is dropped here and
        // the next width starts with a fresh one.
        GameData::purgeInstance();
    }
}

} // namespace
