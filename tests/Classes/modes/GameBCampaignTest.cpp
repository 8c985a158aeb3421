// The world boss: the open reply's state with its countdowns in virtual time (the invade countdown asking
// for the boss again at 0, the revive countdown fighting by itself in automatic fight), the pushed damage
// feed bounded at twenty, the number frames, the health bar, automatic fight and the rankings.
#include "../hub/WorldTestSupport.h"

#include "modes/GameBCampaign.h"
#include "modes/GameBCampaignExt.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"

#include "engine/Sprite.h"

using namespace test_support;

namespace {

// Tests name just the fields that differ, as in {.revive = 1, .iAuto = 1}. Designated initializers
// must follow the declaration order, so moving a field can break the calls.
struct Boss {
    int type = 1;
    int key = 105;
    // Seconds until the boss comes: 300 shows as 00:05:00, and 0 means it is here.
    int countDown = 0;
    // Seconds the player waits before fighting again, with 0 for no wait.
    int revive = 0;
    int iAuto = 0;
    // Health in percent, so 50 cuts the bar to half its width.
    int ratio = 80;
    std::vector<std::pair<int, std::string>> harms = {};
};

// Writes the boss's state, then the damage feed as a count with damage and name per hit, then a
// fixed tail that no test varies.
ReplyWriter openReply(const Boss& b) {
    ReplyWriter w;
    w.i8(b.type).i32(b.key).i32(b.countDown).i32(b.revive).i8(b.iAuto).str("魔王").i8(b.ratio).str("吕布");
    w.i8(static_cast<int>(b.harms.size()));
    for (const auto& [damage, name] : b.harms)
        w.i32(damage).str(name);
    return w.i16(3).i8(2).i32(17).i32(99000);
}

class GameBCampaignTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameBCampaignScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        world->gotoBCampaign(0);
        stage.advance(0.2);
        // This flag lives in the GameData singleton. If it were left on, the first 10750 reply
        // would send a 10753 that the test didn't ask for.
        GameData::getInstance()->setBFAuto(false);
        sent.clear();
    }
    void TearDown() override {
        // Leaving sends the automatic-fight switch-off: it must go out while the test's link is up.
        if (GameBCampaign* open = boss())
            open->removeFromParentAndCleanup(true);
        // Cleared again after leaving, because the singleton can carry the player's choice over
        // into the next test.
        GameData::getInstance()->setBFAuto(false);
        WorldTest::TearDown();
    }
    GameBCampaign* boss() const { return world->openScreen<GameBCampaign>(); }
    // Walks down from the content node one tag at a time; once a step is missing the result stays
    // null, so callers can test for absence.
    engine::Node* node(std::initializer_list<int> tags) const {
        engine::Node* at = boss() ? boss()->getChildByTag(GameBCampaign::kContentTag) : nullptr;
        for (int tag : tags)
            at = at ? at->getChildByTag(tag) : nullptr;
        return at;
    }
    // A missing button counts as not enabled, so a false here doesn't prove that the button
    // exists.
    bool enabled(std::initializer_list<int> tags) const {
        auto* button = dynamic_cast<Button*>(node(tags));
        return button != nullptr && !button->isDisabled();
    }
    // The order is fight, auto, inspire, rankings, and the tests compare whole vectors: {false,
    // true, false, false} means that just the auto button can be pressed.
    std::vector<bool> controls() const {
        return {enabled({GameBCampaign::kOperationTag, GameBCampaign::kFightTag}),
                enabled({GameBCampaign::kOperationTag, GameBCampaign::kAutoTag}),
                enabled({GameBCampaign::kMiddleTag, GameBCampaign::kInspireCoinsTag}),
                enabled({GameBCampaign::kBossStripTag, GameBCampaign::kRankingTag})};
    }
    std::string time(int form) const { return textOf(node({form, GameBCampaign::kCountTimeTag})); }
    void fillBag() {
        deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
        auto card = std::make_unique<Card_Details>();
        card->cid = 1000;
        GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
    }
};

TEST_F(GameBCampaignTest, TheInvadeCountdownRunsAndAsksForTheBossAgainAtZero) {
    // The overlay is put up by hand, since no request was sent here; the reply has to take it
    // down.
    GameGc::show(10750);
    deliver(10750, openReply({.countDown = 300}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(node({GameBCampaign::kInvadeTag})->isVisible());
    EXPECT_EQ(time(GameBCampaign::kInvadeTag), "00:05:00");
    EXPECT_EQ(controls(), std::vector<bool>(4, false)) << "fight, auto, inspire and rankings wait for the boss";
    stage.advance(1.0);
    EXPECT_EQ(time(GameBCampaign::kInvadeTag), "00:04:59");
    EXPECT_TRUE(sent.empty());
    // With the second already gone this makes 300, so the countdown reaches 0 exactly here.
    stage.advance(299.0);
    ASSERT_NE(lastSent(10750), nullptr);
    // The type and key from the open reply are sent back, so the request names the same boss.
    EXPECT_EQ(lastSent(10750)->body, ReplyWriter().i8(1).i32(105).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10750);
    EXPECT_FALSE(node({GameBCampaign::kInvadeTag})->isVisible());
    // Three more seconds would let a countdown that kept ticking ask again, and the count would
    // rise above 1.
    stage.advance(3.0);
    EXPECT_EQ(sentCount(10750), 1) << "the tick stops at 0";
}

TEST_F(GameBCampaignTest, WithBothCountdownsDoneTheFightButtonFollowsAutomaticFight) {
    deliver(10750, openReply({}));
    EXPECT_FALSE(node({GameBCampaign::kInvadeTag})->isVisible());
    EXPECT_FALSE(node({GameBCampaign::kReviveTag})->isVisible());
    EXPECT_EQ(controls(), std::vector<bool>(4, true));
    deliver(10750, openReply({.iAuto = 1}));
    // In automatic fight the auto button stays enabled, as it is the way to switch back.
    EXPECT_EQ(controls(), (std::vector<bool>{false, true, false, false}));

    // With the boss here and no revive wait, the auto button fights.
    deliver(10750, openReply({}));
    tapButton(node({GameBCampaign::kOperationTag, GameBCampaign::kAutoTag}));
    ASSERT_NE(lastSent(10754), nullptr);
    EXPECT_EQ(lastSent(10754)->body, ReplyWriter().i8(5).i8(1).i32(105).text());
}

TEST_F(GameBCampaignTest, TheReviveWaitSwitchesAutomaticFightAndItsEndFightsByItself) {
    deliver(10750, openReply({.revive = 5}));
    // While the revive wait runs, this button sends the switch request 10753; with no wait the
    // same button sends the fight 10754.
    tapButton(node({GameBCampaign::kOperationTag, GameBCampaign::kAutoTag}));
    ASSERT_NE(lastSent(10753), nullptr);
    // The first byte is the wanted state, not the boss type: it is 1 here and 0 on the next tap,
    // once automatic fight is on.
    EXPECT_EQ(lastSent(10753)->body, ReplyWriter().i8(1).i32(105).text());
    deliver(10753, ReplyWriter().i8(1));
    EXPECT_TRUE(GameData::getInstance()->getBFAuto());
    EXPECT_TRUE(node({GameBCampaign::kReviveTag, GameBCampaign::kCountAutoTag})->isVisible());
    stage.advance(0.3);
    tapButton(node({GameBCampaign::kOperationTag, GameBCampaign::kAutoTag}));
    EXPECT_EQ(lastSent(10753)->body, ReplyWriter().i8(0).i32(105).text());
    // The reply carries 1 although the request asked for 0, and the checks below expect the end of
    // the wait to fight.
    deliver(10753, ReplyWriter().i8(1));

    sent.clear();
    // With the 0.3 seconds from before, about 4.3 of the 5 have passed, so nothing may be sent
    // yet; the next full second ends the wait.
    stage.advance(4.0);
    EXPECT_TRUE(sent.empty());
    stage.advance(1.0);
    EXPECT_FALSE(node({GameBCampaign::kReviveTag})->isVisible());
    ASSERT_NE(lastSent(10754), nullptr) << "the revive wait's end fights in automatic fight";
    EXPECT_EQ(lastSent(10754)->body, ReplyWriter().i8(5).i8(1).i32(105).text());

    // A full bag stops the automatic fight too.
    GameGc::disappear();
    fillBag();
    // A one-second wait with automatic fight already on, so the full bag is the one thing left to
    // stop the request.
    deliver(10750, openReply({.revive = 1, .iAuto = 1}));
    sent.clear();
    stage.advance(1.1);
    EXPECT_EQ(lastSent(10754), nullptr);
}

TEST_F(GameBCampaignTest, TheFeedKeepsTheNewestTwentyHitsAndTheirTips) {
    deliver(10750, openReply({.harms = {{100, "甲"}, {200, "乙"}}}));
    engine::Node* tips = node({GameBCampaign::kMiddleTag, GameBCampaign::kTipsTag});
    EXPECT_EQ(tips->getChildrenCount(), 2u);
    // Two hits from the open reply and 23 pushes make 25. Keeping twenty drops the first five:
    // both opening hits and pushes 0 to 2, which leaves "打手3" in front.
    for (int i = 0; i < 23; ++i)
        deliver(10751, ReplyWriter().i32(-1000 - i).str("打手" + std::to_string(i)));
    stage.advance(0.5);
    ASSERT_EQ(boss()->harms().size(), 20u);
    EXPECT_EQ(boss()->harms().front().headline, "打手3");
    EXPECT_EQ(boss()->harms().back().headline, "打手22");
    EXPECT_EQ(tips->getChildrenCount(), 20u);
    // A cut push changes nothing.
    deliver(10751, ReplyWriter().i32(5).str("丙"), 6);
    // The push ends after six bytes: four for the damage and two of the name field. The damage
    // alone could be read, but no half-filled hit may join the feed.
    EXPECT_EQ(boss()->harms().back().headline, "打手22");
}

TEST_F(GameBCampaignTest, NumberFramesShowTheSignThenTheDigitsOfTheAbsoluteValue) {
    stage.director()->setPlaceholderArtEnabled(true);
    struct Case {
        int value;
        std::size_t cells;
    };
    // The sign takes a cell even for 0, so 0 and 7 need two and -1234 needs five. Sign and digits
    // of 123456789 would need ten, yet nine are expected, so one of them gets no cell.
    for (const Case& c : {Case{-1234, 5}, Case{0, 2}, Case{7, 2}, Case{123456789, 9}}) {
        engine::Node* number = GameBCampaign::makeNumberFrame("forGui/no01", c.value, 12, true);
        EXPECT_EQ(number->getChildrenCount(), c.cells) << c.value;
    }
}

TEST_F(GameBCampaignTest, TheHealthBarIsCutToTheRatio) {
    stage.director()->setPlaceholderArtEnabled(true);
    // Opened again because the screen from SetUp was built before placeholder art was on, and the
    // bar needs a texture with a width.
    world->gotoBCampaign(0);
    stage.advance(0.2);
    auto* bar = dynamic_cast<engine::Sprite*>(node({GameBCampaign::kBossStripTag, GameBCampaign::kHealthTag}));
    ASSERT_NE(bar, nullptr);
    // The full width is taken before any ratio arrives. The bar's pointer is used across both
    // replies, as they update the open screen in place.
    const float whole = bar->getContentSize().width;
    deliver(10750, openReply({.ratio = 50}));
    EXPECT_FLOAT_EQ(bar->getContentSize().width, whole / 2);
    deliver(10750, openReply({.ratio = 0}));
    EXPECT_FLOAT_EQ(bar->getContentSize().width, 0);
}

TEST_F(GameBCampaignTest, APreferenceForAutomaticFightIsReArmedOnOpeningAndLeavingSwitchesItOff) {
    // Set before the reply, because the open reply is the moment when the screen looks at the
    // saved choice and asks for automatic fight.
    GameData::getInstance()->setBFAuto(true);
    deliver(10750, openReply({}));
    ASSERT_NE(lastSent(10753), nullptr);
    EXPECT_EQ(lastSent(10753)->body, ReplyWriter().i8(1).i32(105).text());
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10753);
    // No reply to 10753 follows here, so the overlay is taken down by hand before the next steps.
    GameGc::disappear();

    sent.clear();
    // Marks the screen as leaving. A reply of 0 then reaches its own state but not the saved
    // choice, which a later opening uses to switch automatic fight on again.
    boss()->setExit(true);
    deliver(10753, ReplyWriter().i8(0));
    EXPECT_EQ(boss()->getIAuto(), 0);
    EXPECT_TRUE(GameData::getInstance()->getBFAuto()) << "a reply while leaving keeps the player's choice";
    boss()->setExit(false);

    // Closing goes back to the home page, so the hub needs something to build it with; an empty
    // layer is enough.
    WorldScreens::instance().homePage = [](HomePageData*, bool, float) -> engine::Node* {
        return engine::createAutoreleased<engine::Layer>();
    };
    tapButton(node({GameBCampaign::kTitleTag, GameBCampaign::kCloseTag}));
    EXPECT_EQ(boss(), nullptr);
    ASSERT_NE(lastSent(10753), nullptr);
    EXPECT_EQ(lastSent(10753)->body, ReplyWriter().i8(0).i32(105).text());
    // The switch-off sent on leaving puts up no overlay, since the screen that would wait for its
    // answer is gone.
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameBCampaignTest, RankingsOpenTheirPopupsWithTheAbsoluteDamage) {
    deliver(10750, openReply({}));
    tapButton(node({GameBCampaign::kBossStripTag, GameBCampaign::kRankingTag}));
    ASSERT_NE(lastSent(10756), nullptr);
    EXPECT_EQ(lastSent(10756)->body, ReplyWriter().i32(105).text());
    // Each entry is rank, name and damage. The damage of -5000 must appear in the list as 5000.
    deliver(10756, ReplyWriter().i8(2).i32(1).str("吕布").i32(-5000).i32(2).str("貂蝉").i32(3000));
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_EQ(boss()->rankings().size(), 2u);
    GameBCampaignExt* popup = nullptr;
    for (engine::Node* child : world->getShowingExtForm()->getChildren())
        if (auto* made = dynamic_cast<GameBCampaignExt*>(child))
            popup = made;
    ASSERT_NE(popup, nullptr);
    engine::Node* list = at(popup->backdrop(GameBCampaignExt::kPreviousTag), {GameBCampaignExt::kListTag});
    ASSERT_NE(list, nullptr);
    std::vector<std::string> texts;
    for (engine::Node* child : list->getChildren())
        texts.push_back(textOf(child));
    EXPECT_NE(std::find(texts.begin(), texts.end(), "5000"), texts.end());
    EXPECT_NE(at(popup->backdrop(GameBCampaignExt::kPreviousTag), {GameBCampaignExt::kBottomBoxTag}), nullptr);

    // An empty ranking still opens a popup, and the one from 10756 stays under it, which makes
    // two.
    deliver(10757, ReplyWriter().i8(0));
    int popups = 0;
    for (engine::Node* child : world->getShowingExtForm()->getChildren())
        popups += dynamic_cast<GameBCampaignExt*>(child) != nullptr;
    EXPECT_EQ(popups, 2) << "replies stack their popups";
    tapButton(at(popup->backdrop(GameBCampaignExt::kPreviousTag), {GameBCampaignExt::kCloseTag}));
}

} // namespace
