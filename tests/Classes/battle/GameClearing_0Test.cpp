// The result screen: the seven clearing replies through the real dispatch, its stars, reward grid,
// experience bar, rolling counters and level-up in virtual time, continue by channel, and replies that
// are cut short or lie.
#include "ClearingTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "hub/GameExplain.h"
#include "model/records/Hero.h"

#include "engine/Sprite.h"

using namespace test_support;

namespace {

// Each reward becomes "kind:name", so one vector comparison checks kind, name and order together.
// A card reads "0:关羽" and an item "1:铁剑".
std::vector<std::string> spoilNames(const GameClearing_0& s) {
    std::vector<std::string> names;
    for (const auto& entry : s.getSpoils())
        names.push_back(std::to_string(entry->getKind()) + ":" + entry->getName());
    return names;
}

// One row per reply. A zero or an empty list says that the screen must hold nothing there after
// that reply, although the same body also feeds the replies that do fill it.
struct ReplyCase {
    int action;
    int channel;
    // What the screen holds afterwards.
    int difficulty;
    int chapter;
    int section;
    int coins;
    int exp;
    std::vector<std::string> spoils;
    int level;     // from the player record, 0 when the reply takes none
    int gameCoins; // copied from the player record by the purse replies, else 0
    int heroReputationGain;
    int screenReputation;
};

TEST_F(ClearingTest, EachClearingReplyFillsTheScreenInItsFieldOrder) {
    Body b;
    b.cards = {cardSpec(1, "关羽"), cardSpec(2, "张飞")};
    b.items = {itemSpec(11, "铁剑", 3)};
    // The body leaves coins and experience at its defaults, 45 and 120, so a 0 in those columns
    // marks a reply that does not bring the value. Cards reach the screen with 10260 and 10253;
    // 10745 and 10726 bring the item alone, and the last three no rewards.
    const ReplyCase cases[] = {
        {10260, 0, 1, 7, 3, 45, 120, {"0:关羽", "0:张飞", "1:铁剑"}, 20, 0, 0, 0},
        {10253, 6, 1, 7, 0, 45, 120, {"0:关羽", "0:张飞", "1:铁剑"}, 20, 0, 0, 0},
        {10745, 4, 0, 0, 0, 45, 120, {"1:铁剑"}, 20, 0, 0, 0},
        {10726, 1, 0, 0, 0, 45, 0, {"1:铁剑"}, 0, 48000, 0, 0},
        {10733, 3, 0, 0, 0, 45, 0, {}, 0, 48000, 30, 0},
        {10755, 5, 1, 7, 0, 45, 0, {}, 0, 0, 0, 30},
        {10169, 2, 0, 0, 0, 0, 0, {}, 0, 48000, 0, 0},
    };
    for (const ReplyCase& c : cases) {
        SCOPED_TRACE(c.action);
        ASSERT_NE(showResult(c.channel), nullptr);
        b.channel = c.channel;
        // The player record outlives the rows, so reputation is compared as a difference. 10733
        // adds its 30 to the hero, while 10755 leaves the hero alone and puts 30 on the screen.
        const int reputationBefore = GameData::getInstance()->hero->reputationValue;
        // The overlay is put up first; otherwise the check that the reply took it down would pass
        // without proving anything.
        GameGc::show(c.action);
        deliver(c.action, clearingReply(c.action, b));
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(screen->getRec());
        EXPECT_EQ(screen->getChannel(), c.channel);
        EXPECT_EQ(screen->getDifficultyValue(), c.difficulty);
        EXPECT_EQ(screen->getChapterID(), c.chapter);
        EXPECT_EQ(screen->getSectionID(), c.section);
        EXPECT_EQ(screen->getBattlefieldStr(), b.text);
        // The text is checked twice, in the screen's field and in the label on the plate, because
        // a reply that set the field without refreshing the label would look wrong to the player.
        EXPECT_EQ(test_support::textOf(at(panel(GameClearing_0::kPlateTag), {GameClearing_0::kPlateLabelTag})), b.text);
        EXPECT_EQ(screen->getObtainGameCoins(), c.coins);
        EXPECT_EQ(screen->getObtainExp(), c.exp);
        EXPECT_EQ(spoilNames(*screen), c.spoils);
        // The grid must hold one cell per reward, so a row without rewards also proves that no
        // empty cells are drawn.
        EXPECT_EQ(grid()->getChildrenCount(), c.spoils.size());
        EXPECT_EQ(screen->getLevel(), c.level);
        EXPECT_EQ(screen->getGameCoins(), c.gameCoins);
        EXPECT_EQ(GameData::getInstance()->hero->reputationValue - reputationBefore, c.heroReputationGain);
        EXPECT_EQ(screen->getReputationValue(), c.screenReputation);
        EXPECT_TRUE(at(screen, {GameClearing_0::kContentTag, GameClearing_0::kHintTag})->isVisible());
    }
}

// The strip needs three things at once: channel 0, result 1 and at least one star. The first case
// meets them all and each of the others breaks exactly one.
TEST_F(ClearingTest, OnlyACampaignVictoryWithStarsShowsThemRightHalvesLit) {
    struct Case {
        int channel;
        int result;
        int star;
        bool shown;
    };
    for (const Case& c : {Case{0, 1, 3, true}, Case{0, 1, 0, false}, Case{0, 0, 3, false}, Case{3, 1, 3, false}}) {
        SCOPED_TRACE(testing::Message() << c.channel << " " << c.result << " " << c.star);
        ASSERT_NE(showResult(c.channel, c.result, c.star), nullptr);
        engine::Node* strip = at(panel(GameClearing_0::kTitleSignTag), {GameClearing_0::kStarStripTag});
        ASSERT_NE(strip, nullptr);
        EXPECT_EQ(strip->isVisible(), c.shown);
        if (!c.shown)
            continue;
        for (int i = 0; i < GameClearing_0::kStars; ++i) {
            auto* pip = dynamic_cast<engine::Sprite*>(strip->getChildByTag(i));
            ASSERT_NE(pip, nullptr) << i;
            // Both states of a star share one texture, and a lit one takes its rectangle from the
            // right half, where x is above 0. With 3 stars, tags 0, 1 and 2 are lit and the rest
            // start at x = 0.
            EXPECT_EQ(pip->getTextureRect().origin.x > 0, i < c.star) << i;
        }
        // The stars dip in an arc: the middle one lowest.
        EXPECT_LT(strip->getChildByTag(2)->getPositionY(), strip->getChildByTag(0)->getPositionY());
    }
}

// Cell tags run on across both lists: the two cards take 0 and 1, the eight items 2 to 9. Item 0
// is therefore looked up under tag 2 and item 7, with its count of 8, under tag 9.
TEST_F(ClearingTest, TheGridPutsCardsFirstFourARowAndTheNinthAndTenthBelowTheBox) {
    ASSERT_NE(showResult(0), nullptr);
    Body b;
    b.cards = {cardSpec(1, "甲"), cardSpec(2, "乙")};
    for (int i = 0; i < 8; ++i)
        b.items.push_back(itemSpec(20 + i, "物" + std::to_string(i), i + 1));
    deliver(10260, clearingReply(10260, b));
    ASSERT_EQ(grid()->getChildrenCount(), 10u);
    EXPECT_EQ(test_support::textOf(at(grid(), {0, GameClearing_0::kCellNameTag})), "甲");
    // A card has no quantity, so its cell has no count label at all rather than an empty one.
    EXPECT_EQ(at(grid(), {0, GameClearing_0::kCellCountTag}), nullptr);
    EXPECT_EQ(test_support::textOf(at(grid(), {2, GameClearing_0::kCellNameTag})), "物0");
    EXPECT_EQ(test_support::textOf(at(grid(), {9, GameClearing_0::kCellCountTag})), "8");
    const float width = grid()->getContentSize().width;
    const float height = grid()->getContentSize().height;
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        engine::Node* cell = grid()->getChildByTag(i);
        // Cells sit in the middle of four equal columns inside a margin of 4 on each side. For a
        // width of 408 the unit is 400 / 8 = 50, which gives centres at 54, 154, 254 and 354.
        EXPECT_FLOAT_EQ(cell->getPositionX(), (width - 8) / 8 * (2 * (i % 4) + 1) + 4);
        // The box is two rows high, with y counted from its bottom. For a height of 200 the rows
        // lie at 150, 50 and -50, so the cells tagged 8 and 9 fall below the box without being
        // dropped.
        EXPECT_FLOAT_EQ(cell->getPositionY(), height - height / 4 * (2 * (i / 4) + 1));
    }
    EXPECT_LT(grid()->getChildByTag(8)->getPositionY(), 0);
    EXPECT_GT(grid()->getChildByTag(4)->getPositionY(), 0);

    // A reply without rewards empties the grid again.
    deliver(10260, clearingReply(10260, Body{}));
    // The nodes and the reward list are checked separately, since cells left over from the first
    // reply would stay visible even with an empty list.
    EXPECT_EQ(grid()->getChildrenCount(), 0u);
    EXPECT_TRUE(screen->getSpoils().empty());
}

TEST_F(ClearingTest, ARewardWhosePicturesAreMissingKeepsItsNameOnly) {
    // With placeholder art off, a picture that cannot be found yields no sprite. The frame and
    // thumbnail nodes are then absent, and the cell must still be built with its two labels.
    stage.director()->setPlaceholderArtEnabled(false);
    ASSERT_NE(showResult(0), nullptr);
    Body b;
    b.items = {itemSpec(11, "铁剑", 2)};
    deliver(10260, clearingReply(10260, b));
    engine::Node* cell = grid()->getChildByTag(0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->getChildByTag(GameClearing_0::kCellFrameTag), nullptr);
    EXPECT_EQ(cell->getChildByTag(GameClearing_0::kCellThumbnailTag), nullptr);
    EXPECT_EQ(test_support::textOf(cell->getChildByTag(GameClearing_0::kCellNameTag)), "铁剑");
    EXPECT_EQ(test_support::textOf(cell->getChildByTag(GameClearing_0::kCellCountTag)), "2");
}

TEST_F(ClearingTest, EachCounterRollsOnItsOwnAndEndsOnItsFullValue) {
    struct Case {
        int coins;
        int exp;
        std::vector<std::string> coinSteps; // after each 0.1 s tick, the first three
        std::vector<std::string> expSteps;
    };
    // The steps match a twentieth of the value in whole numbers: 45 rolls by 2 and 300 by 15. For
    // 7 that step would be 0 and the counter would never move, so it shows the full value from the
    // first tick.
    const Case cases[] = {
        {45, 0, {"2", "4", "6"}, {"0", "0", "0"}},
        {0, 300, {"0", "0", "0"}, {"15", "30", "45"}},
        {45, 300, {"2", "4", "6"}, {"15", "30", "45"}},
        {7, 0, {"7", "7", "7"}, {"0", "0", "0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.coins << "/" << c.exp);
        ASSERT_NE(showResult(0), nullptr);
        Body b;
        b.coins = c.coins;
        b.exp = c.exp;
        deliver(10260, clearingReply(10260, b));
        // Each shows its value at once, then rolls up from 0.
        EXPECT_EQ(counterText(GameClearing_0::kCoinsCounterTag), std::to_string(c.coins));
        EXPECT_EQ(counterText(GameClearing_0::kExpCounterTag), std::to_string(c.exp));
        for (std::size_t tick = 0; tick < 3; ++tick) {
            stage.advance(0.1);
            EXPECT_EQ(counterText(GameClearing_0::kCoinsCounterTag), c.coinSteps[tick]) << tick;
            EXPECT_EQ(counterText(GameClearing_0::kExpCounterTag), c.expSteps[tick]) << tick;
        }
        // Steps of 2 pass from 44 to 46 and miss 45, so this wait proves that the last step lands
        // on the exact value instead of overshooting or stopping short.
        stage.advance(3);
        EXPECT_EQ(counterText(GameClearing_0::kCoinsCounterTag), std::to_string(c.coins));
        EXPECT_EQ(counterText(GameClearing_0::kExpCounterTag), std::to_string(c.exp));
        EXPECT_EQ(screen->getCurNumber(GameClearing_0::kCoinsCounter), c.coins);
    }
}

TEST_F(ClearingTest, ARebuildWhileACounterRollsStartsTheCountersAfresh) {
    ASSERT_NE(showResult(0), nullptr);
    deliver(10260, clearingReply(10260, Body{}));
    stage.advance(0.2);
    // The screen is built again two ticks into the roll. The second that follows gives any tick
    // still scheduled time to show itself, by moving a new counter off "0".
    screen->gameInit(1, 1, 3);
    stage.advance(1.0);
    EXPECT_EQ(counterText(GameClearing_0::kCoinsCounterTag), "0");
    EXPECT_EQ(counterText(GameClearing_0::kExpCounterTag), "0");
    // The counter's label pointer has to be cleared as well, since the rebuild replaces the nodes
    // and a kept pointer would refer to the old label.
    EXPECT_EQ(screen->getLabelAtlas(GameClearing_0::kCoinsCounter), nullptr);
}

TEST_F(ClearingTest, WithNoLevelTheBarMovesToTheNewPercentageInTwoSeconds) {
    ASSERT_NE(showResult(0), nullptr);
    EXPECT_FLOAT_EQ(barPercent(), 25); // 300 of 1200 before the reply
    // 900 of 1200 is 75 %. The player record has to arrive before the clearing reply, because the
    // bar's new target is taken from the record when that reply is handled.
    hero.exp = 900;
    deliver(10100, test_support::headline(hero));
    deliver(10260, clearingReply(10260, Body{}));
    stage.advance(1.0);
    // Halfway from 25 to 75 is 50. The tolerance of 3 allows for time moving in whole frames.
    EXPECT_NEAR(barPercent(), 50, 3);
    stage.advance(1.1);
    EXPECT_FLOAT_EQ(barPercent(), 75);
    EXPECT_FALSE(screen->getUpGradeStatus());
    EXPECT_TRUE(screen->getTouch());
}

TEST_F(ClearingTest, ThePercentageWithoutAMaximumIsZeroAndOneAboveItIsFull) {
    struct Case {
        int exp;
        int expNext;
        float percent;
    };
    // In order: a maximum of 0 must not be divided by, 500 % is cut to 100, a negative amount is
    // raised to 0, and 2000000000 times 100 would overflow 32 bits if the product were formed in
    // an int.
    for (const Case& c : {Case{50, 0, 0}, Case{5000, 1000, 100}, Case{-20, 100, 0}, Case{2000000000, 1000000, 100}}) {
        SCOPED_TRACE(testing::Message() << c.exp << "/" << c.expNext);
        hero.exp = c.exp;
        hero.expNext = c.expNext;
        deliver(10100, test_support::headline(hero));
        ASSERT_NE(showResult(0), nullptr);
        EXPECT_FLOAT_EQ(barPercent(), c.percent);
        deliver(10260, clearingReply(10260, Body{}));
        stage.advance(2.1);
        // The same percentage is expected before and after the reply, so building the bar and
        // animating it must apply the same limits.
        EXPECT_FLOAT_EQ(barPercent(), c.percent);
    }
}

TEST_F(ClearingTest, TwoLevelsFillTheBarTwiceThenTheLevelUpAndThePopupWhichHoldsTapsUntilConfirmed) {
    ASSERT_NE(showResult(0), nullptr);
    // The record already holds the new level when the clearing reply arrives: 20 plus the two
    // levels gained.
    hero.level = 22;
    hero.exp = 600; // 50 % of the new level
    deliver(10100, test_support::headline(hero));
    Body b;
    b.upGrade = 2;
    b.upgradeInfo = "<html><t>新功能<t/><html/>";
    deliver(10260, clearingReply(10260, b));
    // Taps are held from the moment the reply brings a level, not just from the moment the popup
    // appears.
    EXPECT_FALSE(screen->getTouch());
    // The level-up animation is not a child of the result screen, so it is looked for by type
    // among the children of the hub's showing form.
    const auto explainOpen = [this] {
        for (engine::Node* child : world->getShowingExtForm()->getChildren())
            if (dynamic_cast<GameExplain*>(child) != nullptr)
                return true;
        return false;
    };
    // Two fills of one second each, then from empty to the new percentage in one more (a frame of slack at
    // each hand-over).
    stage.advance(0.5);
    // A fill takes one second whatever its start, so half a second covers half of the 75 points:
    // 25 + 37.5 = 62.5.
    EXPECT_NEAR(barPercent(), 62.5, 8); // 25 -> 100
    stage.advance(0.7);
    EXPECT_NEAR(barPercent(), 20, 8); // the second fill started from empty
    stage.advance(0.3);
    EXPECT_NEAR(barPercent(), 50, 8);
    EXPECT_FALSE(explainOpen());
    stage.advance(0.7);
    // 2.2 s in: both fills are done and the last segment is 0.2 s old, a fifth of the way to 50.
    EXPECT_NEAR(barPercent(), 10, 8); // the last segment from empty towards 50
    stage.advance(0.3);
    EXPECT_NEAR(barPercent(), 25, 8);
    // The level-up animation started at 2 s, on the hub's panel layer.
    EXPECT_TRUE(explainOpen());
    stage.advance(0.8);
    EXPECT_FLOAT_EQ(barPercent(), 50);
    // The bar is at rest at 3.3 s, but the popup is still to come. A tap that continued now would
    // leave before the player saw it.
    tapScreen();
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(upGradeForm()->isVisible());
    // The popup 5.5 s after the level-up, at 7.5 s.
    stage.advance(4.1);
    EXPECT_FALSE(upGradeForm()->isVisible());
    // The clock goes from 7.4 s to 7.7 s, so the two visibility checks enclose the popup's start
    // at 7.5 s.
    stage.advance(0.3);
    ASSERT_TRUE(upGradeForm()->isVisible());
    EXPECT_TRUE(screen->getUpGradeStatus());
    const std::string promote = test_support::textOf(at(upGradeForm(), {GameClearing_0::kFormPromoteTag}));
    EXPECT_EQ(promote, "等级 20 <html><p>forGui/iToward<p/><html/> 等级 22");
    // The server's text cannot open markup of its own.
    const std::string info = test_support::textOf(at(upGradeForm(), {GameClearing_0::kFormInfoTag}));
    EXPECT_EQ(info.find("<html>"), std::string::npos) << info;
    EXPECT_NE(info.find("新功能"), std::string::npos) << info;

    tapScreen();
    EXPECT_TRUE(sent.empty());
    stage.advance(0.3);
    // Confirming closes the popup and sends nothing itself. It gives taps back to the screen, and
    // it takes a second tap to continue.
    tapButton(at(upGradeForm(), {GameClearing_0::kFormSureTag}));
    EXPECT_FALSE(upGradeForm()->isVisible());
    EXPECT_TRUE(sent.empty());
    // The shortcut rows are there and do nothing.
    EXPECT_NE(at(upGradeForm(), {GameClearing_0::kFormShortcutTag, 3, GameClearing_0::kShortcutButtonTag}), nullptr);
    stage.advance(0.3);
    tapScreen();
    ASSERT_EQ(sentActions(), std::vector<int>{10201});
}

TEST_F(ClearingTest, ContinueGoesBackByChannel) {
    struct Case {
        int action;
        int channel;
        int sends;         // 0: nothing
        std::string bytes; // hex of the request
        int overlay;       // the wait overlay's reply, 0 none
    };
    // Numbers go out as four bytes, highest first, and the difficulty as one byte. Channel 0 sends
    // difficulty 1, chapter 7 and section 3 from the reply, channel 5 leaves out the section, and
    // channels 6 to 8 send the chapter alone and put up no overlay.
    const Case cases[] = {
        {10260, 0, 10201,
         "01"
         "00000007"
         "00000003",
         10201},
        {10726, 1, 10720, "", 10720},
        {10169, 2, 0, "", 0},
        {10733, 3, 10730, "", 10730},
        {10745, 4, 10740, "", 10740},
        {10755, 5, 10750,
         "01"
         "00000007",
         10750},
        {10253, 6, 10121, "00000007", 0},
        {10253, 7, 10121, "00000007", 0},
        {10253, 8, 10121, "00000007", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.channel);
        ASSERT_NE(showResult(c.channel), nullptr);
        Body b;
        b.channel = c.channel;
        deliver(c.action, clearingReply(c.action, b));
        stage.advance(0.3);
        tapScreen();
        if (c.sends == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sentActions(), std::vector<int>{c.sends});
            EXPECT_EQ(sent[0].body, test_support::hexAs<std::string>(c.bytes));
        }
        // A row with overlay 0 must leave the overlay down: nothing is awaited there, so a raised
        // one would block the player until it timed out.
        EXPECT_EQ(GameGc::isShow(), c.overlay != 0);
        if (c.overlay != 0) {
            EXPECT_EQ(GameGc::getInstance()->getanID(), c.overlay);
        }
        // The overlay is a single shared object, so one raised by this row would still be showing
        // in the next.
        GameGc::disappear();
    }
}

TEST_F(ClearingTest, WithoutAClearingReplyContinueLeavesByTheBattlesChannelOnceTheWaitIsOver) {
    recordOpenedScreens();
    struct Case {
        int channel;
        int clearing; // the reply the battle waits for
        bool cut;     // the reply comes and does not read; else the wait gives up
        std::vector<std::string> opened;
        int sends; // 0: nothing
        std::string bytes;
    };
    // Channels 0, 1 and 3 just send, 2 and 9 just open a screen, and 4, 5 and 7 do both. Channel 0
    // appears twice to show that a timeout and an unreadable reply lead to the same way out.
    const Case cases[] = {
        {0, 10260, false, {}, 10201, "02 00000007 00000009"},
        {0, 10260, true, {}, 10201, "02 00000007 00000009"},
        {1, 10726, true, {}, 10720, ""},
        {2, 10169, false, {"friends"}, 0, ""},
        {3, 10733, true, {}, 10730, ""},
        {4, 10745, false, {"palace"}, 10740, ""},
        {5, 10755, true, {"boss"}, 10750, "02 00000007"},
        {7, 10253, false, {"home"}, 10121, "00000007"},
        {9, 10253, true, {"home"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.channel << (c.cut ? " cut" : " timed out"));
        opened.clear();
        ASSERT_NE(showResult(c.channel), nullptr);
        // What the battle hands over.
        screen->setDifficultyValue(2);
        // Together with the difficulty of 2 these stand in for what the reply would have filled
        // in. The 2 and the 9 differ from the 1 and 3 a reply brings, so the request bytes show
        // which source was used.
        screen->setChapterID(7);
        screen->setSectionID(9);
        GameGc::show(c.clearing);
        stage.advance(0.3);
        tapScreen();
        // While the overlay is up the reply may still come, so the tap is ignored and not
        // remembered for later.
        EXPECT_TRUE(sent.empty());
        if (c.cut) {
            Body b;
            b.channel = c.channel;
            // Just the first byte is delivered, too little for any of these replies to read.
            deliver(c.clearing, clearingReply(c.clearing, b), 1);
        } else {
            stage.advance(GameGc::kTimeoutTicks + 1);
        }
        // Both ways must end in the same state, overlay down and no reply taken, before the tap
        // below can count as leaving without a result.
        ASSERT_FALSE(GameGc::isShow());
        ASSERT_FALSE(screen->getRec());
        tapScreen();
        EXPECT_EQ(opened, c.opened);
        if (c.sends == 0) {
            EXPECT_TRUE(sent.empty());
        } else {
            ASSERT_EQ(sentActions(), std::vector<int>{c.sends});
            EXPECT_EQ(sent[0].body, test_support::hexAs<std::string>(c.bytes));
        }
        GameGc::disappear();
    }
}

TEST_F(ClearingTest, ContinueStartsTheMusicWhenItsSwitchIsOn) {
    for (bool on : {true, false}) {
        SCOPED_TRACE(on);
        Loginsrv settings = record();
        settings.music = on;
        saveRecord(settings);
        ASSERT_NE(showResult(3), nullptr);
        deliver(10733, clearingReply(10733, Body{}));
        // Calls add up over both rounds, so the count before the tap is subtracted. Without that
        // the round with the switch off would see the call of the round before.
        const int before = audioCalls("playBackgroundMusic", GameClearing_0::kMusicFile);
        stage.advance(0.3);
        tapScreen();
        EXPECT_EQ(screen->getMusic(), on);
        EXPECT_EQ(audioCalls("playBackgroundMusic", GameClearing_0::kMusicFile) - before, on ? 1 : 0);
        GameGc::disappear();
    }
}

TEST_F(ClearingTest, ShortAndLyingRepliesChangeNothingAndStillTakeTheOverlayDown) {
    Body b;
    b.cards = {cardSpec(1, "关羽")};
    b.items = {itemSpec(11, "铁剑")};
    // A level gained would lock taps and start the fills, so this makes a reply that is applied
    // too early visible in the touch check below.
    b.upGrade = 1;
    for (int action : {10260, 10253, 10745, 10726, 10733, 10755, 10169}) {
        SCOPED_TRACE(action);
        ASSERT_NE(showResult(0), nullptr);
        const ReplyWriter whole = clearingReply(action, b);
        const std::string before = test_support::digest(*GameData::getInstance());
        const int reputation = GameData::getInstance()->hero->reputationValue;
        // Every shorter length is tried, from empty to one byte missing. A handler that stored
        // fields while still reading would pass at short lengths and fail at a later one, so the
        // whole reply has to be read before anything is changed.
        for (std::size_t keep = 0; keep < whole.size(); ++keep) {
            GameGc::show(action);
            deliver(action, whole, keep);
            ASSERT_FALSE(GameGc::isShow()) << keep;
            ASSERT_FALSE(screen->getRec()) << keep;
        }
        EXPECT_TRUE(screen->getSpoils().empty());
        EXPECT_EQ(grid()->getChildrenCount(), 0u);
        // This is the text the field starts with, so no cut reply got as far as replacing it.
        EXPECT_EQ(screen->getBattlefieldStr(), "BattlefieldStr");
        EXPECT_TRUE(screen->getTouch());
        EXPECT_EQ(test_support::digest(*GameData::getInstance()), before);
        EXPECT_EQ(GameData::getInstance()->hero->reputationValue, reputation);
        // The same screen then takes the complete reply, which shows that the rejected ones left
        // nothing behind that blocks a good one.
        deliver(action, whole);
        EXPECT_TRUE(screen->getRec());
    }
}

TEST_F(ClearingTest, ListCountsAreSignedAndMustFitTheBytesLeft) {
    ASSERT_NE(showResult(0), nullptr);
    // 127 cards claimed with none following: dropped whole.
    ReplyWriter lying;
    // The 127 is the card count and the 0 after it the item count. A few bytes follow, far fewer
    // than 127 cards need, so the count can be refused before any card is read.
    lying.i8(0).i8(0).i32(1).i32(1).str("x").i8(127).i8(0).i32(5).i32(5).i8(0).str("");
    deliver(10260, lying);
    EXPECT_FALSE(screen->getRec());
    // A count byte of 128 or more is an empty list, and the reply reads on.
    ReplyWriter negative;
    // As signed bytes 0x80 is -128 and 0xFF is -1. Read as unsigned they would claim 128 cards and
    // 255 items, and the reply would be refused like the one above.
    negative.i8(0).i8(0).i32(1).i32(1).str("x").i8(0x80).i8(0xFF).i32(5).i32(6).i8(0).str("");
    deliver(10260, negative);
    EXPECT_TRUE(screen->getRec());
    EXPECT_TRUE(screen->getSpoils().empty());
    EXPECT_EQ(screen->getObtainGameCoins(), 5);
    // Coins and experience differ here, 5 and 6, so reading them from the wrong place or in the
    // wrong order would show.
    EXPECT_EQ(screen->getObtainExp(), 6);
}

TEST_F(ClearingTest, AClearingReplyWithoutAResultScreenIsDropped) {
    test_support::SetUp s;
    s.channel = 0;
    ASSERT_NE(open(s), nullptr);
    const std::string before = test_support::digest(*GameData::getInstance());
    // 10733 is the reply that adds reputation to the hero, so handling it with no result screen
    // open would change the player record.
    deliver(10733, clearingReply(10733, Body{}));
    EXPECT_EQ(test_support::digest(*GameData::getInstance()), before);
    EXPECT_EQ(GameData::getInstance()->hero->reputationValue, hero.reputation);
}

TEST_F(ClearingTest, ReputationNearTheLimitSaturates) {
    // Room for 47 is left below the largest 32-bit value. Adding 1000 must stop at 2147483647, as
    // a plain int addition would overflow.
    hero.reputation = 2147483600;
    deliver(10100, test_support::headline(hero));
    ASSERT_NE(showResult(3), nullptr);
    Body b;
    b.reputation = 1000;
    deliver(10733, clearingReply(10733, b));
    EXPECT_EQ(GameData::getInstance()->hero->reputationValue, 2147483647);
}

} // namespace
