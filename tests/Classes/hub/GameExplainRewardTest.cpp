// The information panel's reward and result modes on a hub: the reward-list animation and when it closes,
// the rewards panel's rows, the achievement table from its packaged plist, and the sweep results' list.
#include "ExplainTestSupport.h"

#include "engine/LabelProtocol.h"
#include "engine/TableView.h"

#include <set>

using namespace test_support;
using engine::Node;

namespace {

// Only the kind, name, icon and count vary between tests; the leading 2 and the zeros are fixed.
// The kind is narrowed to eight bits, so it must stay within -128 to 127.
IntroduceStruct entry(int kind, const std::string& name, int icon, int count = 1) {
    IntroduceStruct e;
    e.headline = name;
    e.type = static_cast<std::int8_t>(kind);
    e.values = {2, icon, count, 0, 0, 0};
    return e;
}

std::string text(Node* node) {
    auto* label = dynamic_cast<engine::LabelProtocol*>(node);
    return label ? label->getString() : std::string("<none>");
}

// Animation tests put the panel on the world's cartoon form through openAnimation, and animationUp
// watches that form. The page tests use the inherited open and find their table through
// awardTable.
class GameExplainRewardTest : public ExplainTest {
protected:
    // Runs one frame before returning, so a caller that measures time from the opening must read
    // the clock before this call.
    GameExplain* openAnimation(const std::vector<IntroduceStruct>& entries) {
        GameExplain* panel = GameExplain::create();
        panel->setMenuHandlerPriorityAsRewrite(-129);
        panel->gameInit_ActionInfo(entries, 0);
        world->getShowingCartoonForm()->addChild(panel);
        stage.frame();
        return panel;
    }
    // Counts any child of the form, so a panel left over from an earlier case would also read as
    // up.
    bool animationUp() const { return world->getShowingCartoonForm()->getChildrenCount() > 0; }
    // The reward table inside the rewards and achievement pages.
    static Node* awardTable(GameExplain* panel) {
        return at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kRewardContentTag,
                          GameExplain::kContentScrollTag, GameExplain::kTableTag});
    }
};

TEST_F(GameExplainRewardTest, TheRewardListAnimationClosesItselfWhenItsLastViewEnds) {
    struct Case {
        const char* name;
        std::vector<IntroduceStruct> entries;
        double stillUp;
        double gone;
    };
    // Each pair of times brackets the expected close by 0.1 s or less. A card ends at 1.5 + 5.3 =
    // 6.8 s, so it is checked at 6.7 and 6.9; a card and an item take twice that, 13.6 s, checked
    // at 13.5 and 13.7.
    const Case cases[] = {
        // Effect, 1.5 s to the view, then the view's own time.
        {"a currency alone closes at 0.3 s", {entry(1, "金币", 20001, 500)}, 0.25, 0.35},
        {"a card plays its view for 5.3 s", {entry(5, "赵云", 30101)}, 1.5 + 5.2, 1.5 + 5.4},
        {"a currency does not cut the card short", {entry(1, "金币", 20001), entry(5, "赵云", 30101)}, 6.7, 6.9},
        {"an item plays its view for 5.3 s", {entry(4, "强化石", 40101)}, 6.7, 6.9},
        {"a card then an item, one after the other", {entry(5, "赵云", 30101), entry(4, "强化石", 40101)}, 13.5, 13.7},
        {"an empty list is a level-up of 3.7 s", {}, 1.5 + 3.6, 1.5 + 3.8},
        {"entries without pictures do not leave a grey panel", {entry(5, "空", 0), entry(4, "空", 0)}, 0.25, 0.35},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double start = stage.now();
        openAnimation(c.entries);
        // Advances only by what remains since start, so the frame spent in openAnimation is
        // counted and the second check does not add to the first.
        stage.advance(c.stillUp - (stage.now() - start));
        EXPECT_TRUE(animationUp());
        stage.advance(c.gone - (stage.now() - start));
        EXPECT_FALSE(animationUp());
        // Clears the form even when the case failed, so a panel that stayed up cannot spoil the
        // cases after it.
        world->getShowingCartoonForm()->removeAllChildrenWithCleanup(true);
    }
}

TEST_F(GameExplainRewardTest, ACardThenAnItemShowsEachNameInTurn) {
    GameExplain* panel = openAnimation({entry(5, "赵云", 30101), entry(4, "强化石", 40101)});
    // Looks the label up afresh on each call, so no pointer to the first view's label is held once
    // the second view is due.
    auto shownName = [&]() {
        return text(at(panel, {GameExplain::kContentLayerTag, GameExplain::kCartoonNodeTag, 3}));
    };
    stage.advance(1.6);
    EXPECT_EQ(shownName(), "赵云");
    // Lands at 1.6 + 6.9 = 8.5 s. The card ends at 6.8 s and the item's view is due 1.5 s later,
    // at 8.3 s, so this is 0.2 s into it.
    stage.advance(5.3 + 1.6);
    EXPECT_EQ(shownName(), "强化石");
}

TEST_F(GameExplainRewardTest, SevenRewardsShowInRowsOfFiveAndTwoInATableOfTwoRows) {
    std::vector<IntroduceStruct> rewards;
    for (int i = 0; i < 7; ++i)
        rewards.push_back(entry(1, "奖励" + std::to_string(i), 20001 + i, 10 * (i + 1)));
    GameExplain* panel = open(-130, [&](GameExplain* p) { p->gameInit_ReWard(rewards, 1); });
    Node* table = awardTable(panel);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->getChildrenCount(), 7u);
    const float h = table->getChildByTag(0)->getContentSize().height;
    // Seven rewards at five to a row need two rows, each one cell high plus a gap of 4.
    EXPECT_FLOAT_EQ(table->getContentSize().height, 2 * (h + 4));
    std::vector<float> rowOf;
    for (int i = 0; i < 7; ++i)
        rowOf.push_back(table->getChildByTag(i)->getPositionY());
    for (int i = 1; i < 5; ++i)
        EXPECT_FLOAT_EQ(rowOf[i], rowOf[0]) << i;
    EXPECT_FLOAT_EQ(rowOf[5], rowOf[6]);
    // The y axis points up, so the second row has the smaller y and the difference is positive.
    EXPECT_FLOAT_EQ(rowOf[0] - rowOf[5], h + 4);
    // The last reward has i = 6, so its count is 10 * 7 = 70.
    EXPECT_EQ(text(at(table, {6, GameExplain::kIconCountTag})), "X70");
    EXPECT_EQ(text(at(table, {6, GameExplain::kIconNameTag})), "奖励6");

    // Both buttons close without touching the bars.
    setBars(false, true, false);
    // The bars were set to an uneven pattern beforehand, so closing that switched them all on or
    // all off would show in the check below.
    tapButton(at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kRewardSureTag}));
    EXPECT_FALSE(panelUp());
    EXPECT_EQ(bars(), "010");
}

TEST_F(GameExplainRewardTest, TheAchievementTableShowsThePackagedEntriesWithTheirRewards) {
    // The plist has to be in place before the page opens, since the rows are built from it.
    files.packaged("text/achievement.plist",
                   test_support::KitFiles::read(test_support::kAssets + "text/achievement.plist"));
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_achievement(); });
    Node* table = awardTable(panel);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getChildrenCount(), 6u);
    // The last entry has four rewards, the first two; an icon of 0 is no reward.
    EXPECT_NE(at(table, {5, 4}), nullptr);
    // Reward views are tagged from 1, so a tag 2 without a tag 3 means exactly two rewards.
    EXPECT_NE(at(table, {0, 2}), nullptr);
    EXPECT_EQ(at(table, {0, 3}), nullptr);
    EXPECT_GT(table->getChildByTag(0)->getPositionY(), table->getChildByTag(1)->getPositionY());
}

TEST_F(GameExplainRewardTest, AnAchievementCountPastTheEntriesIsBoundedAndAMissingEntrySkipped) {
    // The stated count is the largest 32-bit integer, while only entries 0 and 2 exist. Two rows
    // must result: the gap at 1 neither ends the list nor leaves a blank row, and entry 0 counts
    // although it has no rewards.
    files.packaged("text/achievement.plist", R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>value</key><string>2147483647</string>
<key>achievementReward_0</key><dict><key>signStr</key><string>一</string></dict>
<key>achievementReward_2</key><dict><key>signStr</key><string>三</string>
  <key>reward_0</key><dict><key>icon</key><string>20001</string><key>nums</key><string>5</string>
  <key>name</key><string>金币</string></dict></dict>
</dict></plist>)");
    GameExplain* panel = open(-129, [](GameExplain* p) { p->gameInit_achievement(); });
    Node* table = awardTable(panel);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->getChildrenCount(), 2u);

    // The second panel has to read the replaced file; two rows here would mean the earlier content
    // was still in use.
    files.packaged("text/achievement.plist", "not a plist");
    GameExplain* empty = open(-129, [](GameExplain* p) { p->gameInit_achievement(); });
    ASSERT_NE(awardTable(empty), nullptr) << "a broken table leaves the list empty, the page stands";
    EXPECT_EQ(awardTable(empty)->getChildrenCount(), 0u);
}

// Follows twelve runs from opening to close: the bars on entry, the cells while scrolling, and the
// bars put back at the end.
TEST_F(GameExplainRewardTest, SweepResultsScrollAndReusedCellsShowTheRightRun) {
    std::vector<WipeOutData> runs(12);
    for (int i = 0; i < 12; ++i) {
        // Titles count from 1 while indexes count from 0, so index 11 is titled 第12次扫荡.
        runs[i].title = "第" + std::to_string(i + 1) + "次扫荡";
        runs[i].exp = 10 * i;
        runs[i].money = 100 * i;
        runs[i].rewardVec = {entry(4, "强化石", 40101, i + 1)};
    }
    // All bars start off, so the "111" after opening and the "101" after closing must both come
    // from the panel's own settings below.
    setBars(false, false, false);
    GameExplain* panel = open(-129, [&](GameExplain* p) {
        p->setfullScreen(true, true, true);
        p->setOriginal(true, false, true);
        p->gameInit_WipeOut(runs, "");
    });
    EXPECT_EQ(bars(), "111");
    // The caller's list is emptied while the panel is open. Cells filled later during scrolling,
    // such as the twelfth run, must therefore come from data the panel holds itself.
    runs.clear();
    auto* table = dynamic_cast<engine::TableView*>(
        at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kListTag}));
    ASSERT_NE(table, nullptr);
    // A cell exists only while its run is in view, so a null cell is an expected answer here and
    // gets its own text, distinct from a missing label.
    auto title = [&](unsigned int index) {
        engine::TableViewCell* cell = table->cellAtIndex(index);
        return cell ? text(at(cell, {GameExplain::kRunRowTag, GameExplain::kRunViewTag, GameExplain::kRunTitleTag}))
                    : std::string("<not in view>");
    };
    EXPECT_EQ(title(0), "第1次扫荡");
    EXPECT_EQ(title(11), "<not in view>") << "more runs than fit";
    const unsigned int made = table->getUsedCellCount();
    // Reuse can only be shown if the first view needed fewer cells than there are runs.
    ASSERT_LT(made, 12u);

    // From the top (the lowest offset) down to the end in two steps.
    const engine::Point top = table->minContainerOffset();
    table->setContentOffset(engine::Point(0, top.y / 2));
    // A frame runs after each move, before the cells are looked at or moved again.
    stage.frame();
    table->setContentOffset(table->maxContainerOffset());
    stage.frame();
    EXPECT_EQ(title(0), "<not in view>");
    EXPECT_EQ(title(11), "第12次扫荡");
    EXPECT_EQ(title(10), "第11次扫荡");
    // Cells in use and cells waiting for reuse are added up, because both were created. A margin
    // of two is allowed over the first view; making a new cell for each run would push the sum
    // beyond it when the view holds few.
    EXPECT_LE(table->getUsedCellCount() + table->getFreeCellCount(), made + 2) << "cells are reused";

    tapButton(at(panel, {GameExplain::kContentLayerTag, GameExplain::kPageLayerTag, GameExplain::kSweepSureTag}));
    EXPECT_FALSE(panelUp());
    // Closing applies the setOriginal values, true, false, true, rather than the all-off state
    // from before the panel opened.
    EXPECT_EQ(bars(), "101");
}

} // namespace
