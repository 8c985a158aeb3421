// The achievements screen opened through the hub on the model filled from a 10190 reply: the category
// column as an accordion, the rows of an open category, the points icons, the claim's exact bytes and the
// redraw after its reply, and claim replies that do not fit.
#include "../hub/WorldTestSupport.h"

#include "services/GameAchievement.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "hub/GameExplain.h"
#include "hub/GameHomePage.h"
#include "model/GameData.h"
#include "model/records/Achievement.h"

#include "support/Hex.h"

#include "engine/ScrollView.h"
#include "engine/Sprite.h"
#include "engine/Texture2D.h"

using namespace test_support;

namespace {

// Field order matters, because the tests fill this by position: {30, 0, 10, "甲", 3, 9} is id 30,
// state 0, 10 points, the text, then progress 3 of 9. In these tests state 1 gives a row a claim
// button, state 0 a progress text, and state 2 keeps the achievement out of the list.
struct Goal {
    int id;
    int state;
    int points = 10;
    std::string content = "达成目标";
    int schedule = 1;
    int target = 5;
};

// The order of goals is the order in the reply, so a test can send them unsorted and check the
// order that the screen makes of them.
struct Category {
    int id;
    std::vector<Goal> goals;
};

// A 10190 body: categories with their achievements, then the finished and total counts.
ReplyWriter achievements(const std::vector<Category>& categories, int finished = 4, int total = 30) {
    // The category count and id take one byte each and the count of achievements two. Each
    // achievement goes out as id, content, schedule, target, state, points, which is not the field
    // order of Goal, so a field added there needs its place chosen here as well.
    ReplyWriter w;
    w.i8(static_cast<int>(categories.size()));
    for (const Category& c : categories) {
        w.i8(c.id).str("分类").i16(static_cast<int>(c.goals.size()));
        for (const Goal& g : c.goals)
            w.i32(g.id).str(g.content).i32(g.schedule).i32(g.target).i8(g.state).i32(g.points);
    }
    return w.i32(finished).i32(total);
}

// A 10192 body of one claimed entry.
ReplyWriter claimed(int category, int id) {
    // The body is 22 bytes long: 1 for the category, 4 for the id, 4 + 4, 1, then 4 + 4. The cut
    // replies further down rely on that length, so a change here shifts where they are cut.
    return ReplyWriter().i8(category).i32(id).i32(0).i32(0).i8(2).i32(0).i32(0);
}

// States alternate from 0, so goals(2, 50) yields 50 in state 0 and 51 in state 1. Any n of two or
// more therefore gives a list with both kinds of row.
std::vector<Goal> goals(int n, int firstId = 100) {
    std::vector<Goal> out;
    for (int i = 0; i < n; ++i)
        out.push_back({firstId + i, i % 2});
    return out;
}

// The helpers look their nodes up again on every call instead of keeping them, since a tap or a
// reply may rebuild the column and leave a kept pointer behind.
class GameAchievementTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        registerGameAchievementScreen();
        // The hub's own timed data request is taken off before the clock runs past its first
        // second. Otherwise it could land in sent, and the checks that nothing was sent would no
        // longer be about this screen.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
    }
    // The model is filled first, because gotoAchievement is handed the record that the 10190 reply
    // created. Clearing sent last means that anything a test finds there was caused by its own
    // taps. The result is null if the screen did not open, so callers assert on it before using
    // the other helpers.
    GameAchievement* openWith(const std::vector<Category>& categories, int finished = 4, int total = 30) {
        deliver(10190, achievements(categories, finished, total));
        world->gotoAchievement(GameData::getInstance()->achievement.get());
        stage.frame();
        sent.clear();
        return screen();
    }
    GameAchievement* screen() const { return world->openScreen<GameAchievement>(); }
    Achievement* model() const { return GameData::getInstance()->achievement.get(); }
    engine::Node* panel() const { return at(screen(), {GameAchievement::kPanelTag}); }
    engine::Node* column() const { return at(panel(), {GameAchievement::kColumnTag}); }
    engine::Node* category(int i) const { return screen()->category(i); }
    // A closed category has no list node at all, so its presence is the open state.
    bool isOpen(int i) const { return at(category(i), {GameAchievement::kListTag}) != nullptr; }
    // One digit per category from the top: "010" means that only the second of three is open.
    std::string openState(int n) const {
        std::string shown;
        for (int i = 0; i < n; ++i)
            shown += isOpen(i) ? '1' : '0';
        return shown;
    }
    // Past the buttons' double-tap guard.
    void tapCategory(int i) {
        tapButton(at(category(i), {GameAchievement::kCategoryButtonTag}));
        stage.advance(0.3);
    }
    // The scroll view is taken to be the list's first child. A closed category, an empty list or a
    // first child of another type all give null.
    engine::ScrollView* scroll(int i) const {
        engine::Node* list = at(category(i), {GameAchievement::kListTag});
        return list && !list->getChildren().empty() ? dynamic_cast<engine::ScrollView*>(list->getChildren()[0])
                                                    : nullptr;
    }
    // The table is the scroll view's container and so has the full height of its rows, while the
    // scroll view has the height that is visible.
    GameTableView* table(int i) const {
        engine::ScrollView* view = scroll(i);
        return view ? dynamic_cast<GameTableView*>(view->getContainer()) : nullptr;
    }
    engine::Node* row(int i, int j) const { return at(table(i), {j}); }
    // Rows carry their position as tag, so the walk ends at the first position without a row. A
    // gap in the tags would cut the result short.
    std::vector<std::string> rowIds(int i) const {
        std::vector<std::string> ids;
        for (int j = 0; engine::Node* one = row(i, j); ++j)
            ids.push_back(textOf(at(one, {GameAchievement::kAchievementIdTag})));
        return ids;
    }
    // A node that is missing, is no sprite or has no texture gives an empty name, so a comparison
    // fails with a readable message instead of crashing.
    static std::string nameOf(engine::Node* node) {
        auto* sprite = dynamic_cast<engine::Sprite*>(node);
        return sprite && sprite->getTexture() ? sprite->getTexture()->getName() : "";
    }
    static std::string caseOf(engine::Node* icon) { return nameOf(at(icon, {GameAchievement::kCaseTag})); }
    static std::string pointOf(engine::Node* icon) { return nameOf(at(icon, {GameAchievement::kPointTag})); }
    // False both when the category is unknown and when it lacks the id. Inside this method the
    // parameter hides the category() helper, and the value is the category's id, not its position
    // in the column.
    bool held(int category, int id) const {
        const Achievement_Label* label = GameData::getOneAchievement_Label(model()->labels, category);
        return label && GameData::getOneAchievement_Node(label->nodes, id);
    }
};

// The categories arrive as 3, 1, 2 and must show as 1, 2, 3. Category 2 has no achievements and
// still gets its button, and a position past the last one gives null.
TEST_F(GameAchievementTest, OpensWithOneClosedButtonPerCategoryInIdOrderAndTheTotals) {
    ASSERT_NE(openWith({{3, goals(1)}, {1, goals(2)}, {2, {}}}, 7, 42), nullptr);
    EXPECT_EQ(screen()->getTag(), 21);
    EXPECT_EQ(screen()->getType(), 0);
    EXPECT_NE(at(column(), {GameAchievement::kRewardsTag}), nullptr);
    EXPECT_EQ(category(3), nullptr);
    const std::string ids[] = {"1", "2", "3"};
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(textOf(at(category(i), {GameAchievement::kCategoryIdTag})), ids[i]);
    EXPECT_EQ(openState(3), "000");
    // Stacked downward 8 points apart, the first 8 under the rewards button.
    const float top =
        column()->getContentSize().height - at(column(), {GameAchievement::kRewardsTag})->getContentSize().height - 8;
    // Positions are those of the centre and a closed category is 40 high. The first centre is thus
    // 20 below top, and the second is 40 + 8 + 20 = 68 below it.
    EXPECT_FLOAT_EQ(category(0)->getPositionY(), top - 20);
    EXPECT_FLOAT_EQ(category(1)->getPositionY(), top - 68);
    EXPECT_NE(textOf(at(panel(), {GameAchievement::kTotalsTag})).find("7 / 42"), std::string::npos);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAchievementTest, ATapOpensOneCategoryAtATimeAndATapOnTheOpenOneClosesIt) {
    ASSERT_NE(openWith({{1, goals(2)}, {2, goals(2, 200)}, {3, goals(1, 300)}}), nullptr);
    struct Step {
        int tapped;
        std::string open;
    };
    // The steps build on each other: the second tap on 1 closes what the first opened, and the
    // last one moves from 2 straight to 0. That leaves category 0 open for the position check
    // after the loop.
    const Step steps[] = {{0, "100"}, {1, "010"}, {1, "000"}, {2, "001"}, {0, "100"}};
    for (const Step& step : steps) {
        SCOPED_TRACE(step.tapped);
        tapCategory(step.tapped);
        EXPECT_EQ(openState(3), step.open);
    }
    // The closed ones below the open one move down under its list.
    const float bottomOfOpen = category(0)->getPositionY() - category(0)->getContentSize().height / 2;
    // From the lower edge of the open category it is the gap of 8 and then half of the closed
    // one's 40 to the next centre.
    EXPECT_FLOAT_EQ(category(1)->getPositionY(), bottomOfOpen - 8 - 20);
}

TEST_F(GameAchievementTest, AnOpenCategoryListsCompletedFirstAndLeavesOtherStatesOut) {
    // The content carries tags on purpose, to see what becomes of them in the row's text.
    Goal finished{12, 1, 10, "<b>击败</b>"};
    ASSERT_NE(openWith({{1, {{30, 0, 10, "甲", 3, 9}, {20, 2}, finished, {5, 0}, {40, 1}}}}), nullptr);
    tapCategory(0);
    // State 1 comes first as 12, 40, then state 0 as 5, 30, each group by ascending id.
    // Achievement 20 is in state 2 and gets no row.
    EXPECT_EQ(rowIds(0), (std::vector<std::string>{"12", "40", "5", "30"}));
    struct Shown {
        bool progress;
        bool claim;
    };
    // A row shows either its progress or a claim button, never both: rows 0 and 1 are in state 1,
    // rows 2 and 3 in state 0.
    const Shown shown[] = {{false, true}, {false, true}, {true, false}, {true, false}};
    for (int j = 0; j < 4; ++j) {
        SCOPED_TRACE(j);
        EXPECT_EQ(at(row(0, j), {GameAchievement::kProgressTag})->isVisible(), shown[j].progress);
        EXPECT_EQ(GameAchievement::claimButton(row(0, j)) != nullptr, shown[j].claim);
    }
    EXPECT_NE(textOf(at(row(0, 3), {GameAchievement::kProgressTag})).find("3/9"), std::string::npos);
    // The server's text cannot open markup of its own.
    const std::string content = textOf(at(row(0, 0), {GameAchievement::kContentTag}));
    EXPECT_EQ(content.find("<b>"), std::string::npos);
    EXPECT_NE(content.find("击败"), std::string::npos);
}

TEST_F(GameAchievementTest, AShortListShrinksToItsRowsAndALongOneScrollsFromItsFirstRow) {
    ASSERT_NE(openWith({{1, goals(2)}, {2, goals(20, 200)}}), nullptr);
    tapCategory(0);
    const float buttonHeight = at(category(0), {GameAchievement::kCategoryButtonTag})->getContentSize().height;
    // Two rows of 56 with 4 each, and 8 more for the list.
    EXPECT_FLOAT_EQ(category(0)->getContentSize().height, 2 * 60 + 8 + buttonHeight);
    EXPECT_FLOAT_EQ(table(0)->getContentSize().height, 120);

    tapCategory(1);
    engine::ScrollView* view = scroll(1);
    ASSERT_NE(view, nullptr);
    const float tableHeight = table(1)->getContentSize().height;
    EXPECT_FLOAT_EQ(tableHeight, 20 * 60);
    EXPECT_LT(view->getViewSize().height, tableHeight);
    // Offsets count from the bottom, so showing the first row needs a negative one. With a view
    // 300 high, for example, it would be 300 - 1200 = -900.
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->getViewSize().height - tableHeight);
    // The first row's top sits at the view's top.
    engine::Node* first = row(1, 0);
    const float firstTop = first->getPositionY() + first->getContentSize().height / 2 + view->getContentOffset().y;
    // Each row of 56 sits in a slot of 60, leaving 2 above it. The first row's centre is at 1170
    // and its top at 1198, which the offset moves to 2 below the view's upper edge.
    EXPECT_FLOAT_EQ(firstTop, view->getViewSize().height - 2);
}

TEST_F(GameAchievementTest, PointsChooseTheIconCaseAndPointPicture) {
    struct Case {
        int points;
        int box;
    };
    // With placeholder art a texture carries the name of the picture that was asked for, which is
    // what caseOf and pointOf read.
    stage.director()->setPlaceholderArtEnabled(true);
    // The values sit on both sides of each limit: 19 is the last of case 0, 20 and 35 are the ends
    // of case 1, and 36 is the first of case 2.
    const Case cases[] = {{19, 0}, {20, 1}, {35, 1}, {36, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.points);
        IntroduceStruct reward;
        // The points are read from entry 1 of values.
        reward.values[1] = c.points;
        engine::Node* icon = GameAchievement::makeIconFrom(&reward);
        EXPECT_EQ(caseOf(icon), "achievement_Case_" + std::to_string(c.box) + ".png");
    }
    IntroduceStruct twenty;
    twenty.values[1] = 20;
    EXPECT_EQ(pointOf(GameAchievement::makeIconFrom(&twenty)), "achievement_Point_3.png");
    // No points entry: the lowest case, no crash.
    EXPECT_EQ(caseOf(GameAchievement::makeIconFrom(nullptr)), "achievement_Case_0.png");
}

TEST_F(GameAchievementTest, AClaimSendsCategoryAndIdAndItsReplyRemovesTheAchievement) {
    // The second category has id 4 but position 1, so the claim below shows that the id goes out
    // and not the position.
    ASSERT_NE(openWith({{0, goals(2, 50)}, {4, {{301, 1}, {302, 0}}}}), nullptr);
    tapCategory(1);
    tapButton(GameAchievement::claimButton(row(1, 0)));
    const Sent* claim = lastSent(10192);
    ASSERT_NE(claim, nullptr);
    // One byte for the category, 04, then the id in four bytes with the highest first: 301 is
    // 0x0000012D.
    EXPECT_EQ(claim->body, test_support::hexString("040000012D"));
    // The wait that the claim puts up is tied to the id of the reply that has to end it.
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10192);

    deliver(10192, claimed(4, 301));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_FALSE(held(4, 301));
    EXPECT_TRUE(held(4, 302));
    // The redraw is for category 0: the claimed one closes.
    EXPECT_EQ(openState(2), "00");
    // The claim's reply closed the category, so it has to be opened again before its rows can be
    // read.
    tapCategory(1);
    EXPECT_EQ(rowIds(1), (std::vector<std::string>{"302"}));
}

TEST_F(GameAchievementTest, TheRedrawAfterAClaimRebuildsCategoryZeroWhenItIsOpen) {
    // Category 0 is the one that the redraw opens, so here the claimed category stays open and its
    // rows can be read without another tap.
    ASSERT_NE(openWith({{0, {{7, 1}, {8, 1}}}, {1, goals(1)}}), nullptr);
    tapCategory(0);
    tapButton(GameAchievement::claimButton(row(0, 0)));
    EXPECT_EQ(lastSent(10192)->body, test_support::hexString("0000000007"));
    deliver(10192, claimed(0, 7));
    EXPECT_EQ(openState(2), "10");
    EXPECT_EQ(rowIds(0), (std::vector<std::string>{"8"}));
}

// Each bad reply is checked for three things: the wait ends, the model keeps 301, and the open
// list is not redrawn.
TEST_F(GameAchievementTest, AClaimReplyThatDoesNotFitChangesNothingButClosesTheWait) {
    ASSERT_NE(openWith({{4, {{301, 1}, {302, 0}}}}), nullptr);
    tapCategory(0);
    struct Bad {
        const char* what;
        ReplyWriter body;
        std::size_t keep;
    };
    // The last field is how many bytes of the body are delivered. Of the 22, 10 ends inside the
    // second number after the id and 21 lacks just the final byte. SIZE_MAX cuts nothing, as that
    // body is already empty.
    const Bad replies[] = {
        {"short", claimed(4, 301), 10}, {"empty", ReplyWriter(), SIZE_MAX}, {"one byte short", claimed(4, 301), 21}};
    for (const Bad& bad : replies) {
        SCOPED_TRACE(bad.what);
        // No claim was tapped here, so the wait is put up by hand. Without it the check that the
        // reply closes it would pass for no reason.
        GameGc::show(10192);
        deliver(10192, bad.body, bad.keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(held(4, 301));
        EXPECT_EQ(openState(1), "1");
        EXPECT_EQ(rowIds(0), (std::vector<std::string>{"301", "302"}));
    }
    // A category the model does not hold is skipped; the rest of the reply still redraws.
    deliver(10192, claimed(9, 301));
    EXPECT_TRUE(held(4, 301));
    // The redraw opens category 0, which this model lacks, so category 4 ends up closed. That is
    // how the test tells a redraw from a reply that was dropped.
    EXPECT_EQ(openState(1), "0");
}

TEST_F(GameAchievementTest, AClaimOnARowWhoseRecordIsGoneSendsNothing) {
    ASSERT_NE(openWith({{4, {{301, 1}}}}), nullptr);
    tapCategory(0);
    Button* button = GameAchievement::claimButton(row(0, 0));
    // The record is removed behind the screen's back: no reply arrives, so the row and its button
    // stay up. The tap must look the id up in the model at that moment, find nothing and neither
    // send nor put up the wait.
    GameData::getOneAchievement_Label(model()->labels, 4)->nodes.clear();
    tapButton(button);
    EXPECT_EQ(lastSent(10192), nullptr);
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameAchievementTest, ANewListWhileTheScreenIsUpIsWhatItShowsAndClaimsFromThen) {
    ASSERT_NE(openWith({{1, {{301, 1}}}}), nullptr);
    tapCategory(0);
    // Fetched before the new list arrives, so that it is the button of 301, which the new record
    // no longer has.
    Button* stale = GameAchievement::claimButton(row(0, 0));
    // The model replaces its record; the screen must not read the freed one.
    deliver(10190, achievements({{1, {{400, 1}}}}, 9, 30));
    tapButton(stale);
    EXPECT_EQ(lastSent(10192), nullptr);
    // The first tap closes the category that was still open and the second opens it again, now
    // with rows built from the new record.
    tapCategory(0);
    tapCategory(0);
    EXPECT_EQ(rowIds(0), (std::vector<std::string>{"400"}));
    tapButton(GameAchievement::claimButton(row(0, 0)));
    ASSERT_NE(lastSent(10192), nullptr);
    // Category 1 and then 400, which is 0x00000190.
    EXPECT_EQ(lastSent(10192)->body, test_support::hexString("0100000190"));
    deliver(10192, claimed(1, 400));
    EXPECT_FALSE(held(1, 400));
    // The 9 comes from the second list, as the first one was sent with the default of 4. It also
    // shows that the claim's redraw leaves the totals as they were.
    EXPECT_NE(textOf(at(panel(), {GameAchievement::kTotalsTag})).find("9 / 30"), std::string::npos);
}

TEST_F(GameAchievementTest, TheRewardsButtonOpensTheRewardTableAndCloseGoesHome) {
    // Closing goes to the home page, so that screen has to be registered for the hub to open it.
    registerGameHomePageScreen();
    ASSERT_NE(openWith({{1, goals(1)}}), nullptr);
    // The reward table is added beside whatever the form already holds, so the test compares
    // counts and then takes the last child.
    const std::size_t before = world->getShowingExtForm()->getChildrenCount();
    tapButton(at(column(), {GameAchievement::kRewardsTag}));
    ASSERT_EQ(world->getShowingExtForm()->getChildrenCount(), before + 1);
    auto* explain = dynamic_cast<GameExplain*>(world->getShowingExtForm()->getChildren().back());
    ASSERT_NE(explain, nullptr);
    EXPECT_EQ(explain->getMenuHandlerPriorityAsRewrite(), -129);
    // Taken down by hand, so that only the achievements screen is left for the close step.
    explain->removeFromParentAndCleanup(true);

    tapButton(at(panel(), {GameAchievement::kTitleTag, GameAchievement::kCloseTag}));
    stage.frame();
    EXPECT_EQ(world->openScreen<GameAchievement>(), nullptr);
    EXPECT_NE(world->getScreen(screen_tag::GameHomePage), nullptr);
}

} // namespace
