// The daily tasks opened from the home page's menu on the record of a 10195 reply: the groups by tab with
// completed tasks first and their badges, the one-key collection's request and bag check, collected and
// pushed tasks, and replies that are cut or lying leaving the screen and the model as they were.
#include "../hub/HomePageTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "model/GameData.h"
#include "model/records/Card_Details.h"
#include "model/records/Debriefing.h"
#include "services/GameTask.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Drives the daily tasks screen with replies built from small Task and Group values. The writers
// turn these into the bodies of 10195, 10199 and 10198, the fixture opens the screen through the
// home page, and its helpers read rows and badges back from the drawn nodes. Delivered replies
// change the record in GameData, which the screen reads, so many tests check both sides. The
// record has to be delivered before the screen is opened, and openWith keeps that order and then
// clears sent.
struct Task {
    int id;
    // 0 is in progress, 1 is completed and waiting to be collected, and 2 is past waiting: it
    // shows the stamp but isn't counted in the badge.
    int state;
    int rewards = 1;
    // The row of a task in progress shows these two as "schedule / target". With {15, 0, 2, 2, 5}
    // the task has two rewards and reads "2 / 5".
    int schedule = 1;
    int target = 3;
};

struct Group {
    // The key orders the groups into tabs: of the keys 7, 2 and 4, tab 0 shows group 2.
    int key;
    std::vector<Task> tasks;
};

// Writes what follows a task's id. The id is left to the caller because a 10199 entry puts the
// group key between the id and this part, while a 10195 entry does not.
ReplyWriter& taskBody(ReplyWriter& w, const Task& t) {
    w.i32(0).str("任务" + std::to_string(t.id)).i32(t.schedule).i32(t.target).i8(t.state).i8(t.rewards);
    // The amounts rise by 100 with each reward, so a test can tell them apart: the second one
    // shows as X200.
    for (int k = 0; k < t.rewards; ++k)
        w.reward(1, "金币", 100 * (k + 1));
    return w;
}

// A 10195 body.
ReplyWriter taskList(const std::vector<Group>& groups) {
    ReplyWriter w;
    w.i8(static_cast<int>(groups.size()));
    for (const Group& g : groups) {
        // The number of groups is one byte, but the number of tasks in a group is two. Groups and
        // tasks are written in the order given, so a test can pass them unsorted.
        w.i8(g.key).str("每日").i16(static_cast<int>(g.tasks.size()));
        for (const Task& t : g.tasks)
            taskBody(w.i32(t.id), t);
    }
    return w;
}

// A 10199 body: each task with its group key after its id.
ReplyWriter added(const std::vector<std::pair<int, Task>>& tasks) {
    ReplyWriter w;
    // This count takes two bytes, unlike the one-byte count of a 10198 body.
    w.i16(static_cast<int>(tasks.size()));
    for (const auto& [key, t] : tasks)
        taskBody(w.i32(t.id).i8(key), t);
    return w;
}

// A 10198 body: the collected {group key, task id} entries.
ReplyWriter collected(const std::vector<std::pair<int, int>>& entries) {
    ReplyWriter w;
    // An entry is ten bytes wide after the one-byte... count: key, id, two zero numbers and a flag
    // of 1.
    w.i8(static_cast<int>(entries.size()));
    for (const auto& [key, id] : entries)
        w.i8(key).i32(id).i32(0).i32(0).i8(1);
    return w;
}

class GameTaskTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        test_support::GameHomePageTest::SetUp();
        registerGameTaskScreen();
        // Past the hub's own first request at 1 s.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
    }
    // The screen as the player opens it: the record, then the home page's task button.
    GameTask* openWith(const std::vector<Group>& groups) {
        deliver(10195, taskList(groups));
        if (open() == nullptr)
            return nullptr;
        tapUnfolded(GameHomePage::kLandscapeColumnTag, 2);
        stage.advance(0.2);
        // Opening the hub and the screen may send requests of its own; clearing them leaves each
        // test with what its own taps send.
        sent.clear();
        return screen();
    }
    GameTask* screen() const { return world->openScreen<GameTask>(); }
    engine::Node* panel() const { return at(screen(), {GameTask::kPanelTag}); }
    ScrollMenu* tabs() const { return dynamic_cast<ScrollMenu*>(at(panel(), {GameTask::kTabsTag})); }
    // The ids of the rows the list shows, in order.
    std::vector<std::string> shownIds() const {
        std::vector<std::string> ids;
        // The count comes from the screen as the table's data source, so it follows the selected
        // tab.
        const unsigned int count = screen()->numberOfCellsInTableView(screen()->table());
        for (unsigned int i = 0; i < count; ++i)
            ids.push_back(textOf(at(row(i), {GameTask::kRowIdTag})));
        return ids;
    }
    // Row i as the player sees it, the list scrolled to the end that holds it.
    engine::Node* row(unsigned int i) const {
        // A table view holds cells just for the part in view, so a row is looked for from the top
        // and then from the bottom. The list stays scrolled where the row was found, and a row out
        // of reach from both ends gives null.
        engine::TableView* list = screen()->table();
        for (bool top : {true, false}) {
            list->setContentOffset(top ? list->minContainerOffset() : list->maxContainerOffset());
            if (engine::TableViewCell* cell = list->cellAtIndex(i))
                return cell->getChildByTag(GameTask::kRowTag);
        }
        return nullptr;
    }
    // The badge of a tab as shown: its number, or "" while hidden; both images agree.
    std::string badge(int tab) const {
        // A tab button has one image for each state, each with its own badge, so a change made to
        // one of them alone would show when the button is pressed.
        std::string shown[2];
        int k = 0;
        for (unsigned int state : {ScrollButton::kStateNormal, ScrollButton::kStatePressed}) {
            engine::Node* b = at(tabs()->getMenuItems(tab)->imageForState(state), {GameTask::kBadgeTag});
            shown[k++] = b->isVisible() ? textOf(b->getChildByTag(GameTask::kBadgeDigitsTag)) : "";
        }
        EXPECT_EQ(shown[0], shown[1]) << tab;
        return shown[0];
    }
    void tapTab(int tab) {
        tapButton(tabs()->getMenuItems(tab));
        stage.advance(0.3);
    }
    void tapOneKey() { tapButton(at(panel(), {GameTask::kButtonBarTag, GameTask::kOneKeyTag})); }
    void fillTheCardBag() {
        // The first number of the reply is 1, so the single card added below is enough to fill the
        // bag.
        deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
        auto card = std::make_unique<Card_Details>();
        card->cid = 900;
        GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
        // Messages queued so far are dropped, so that a test can count the prompt its own tap
        // brings.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
    }
    // Counts the tasks in the model and not on the screen. A missing record, a missing group and
    // an empty group give 0 alike.
    static std::size_t tasksIn(int key) {
        const Debriefing* record = GameData::getInstance()->debriefing.get();
        if (record == nullptr)
            return 0;
        auto found = record->labels.find(static_cast<std::int8_t>(key));
        return found == record->labels.end() ? 0 : found->second->nodes.size();
    }
};

// Ids run up from 1000, the state is 1, and no rewards are written. With 120 tasks the number
// passes 99, the highest a badge shows.
std::vector<Task> completedMany(int count) {
    std::vector<Task> tasks;
    for (int id = 0; id < count; ++id)
        tasks.push_back({1000 + id, 1, 0});
    return tasks;
}

TEST_F(GameTaskTest, CompletedTasksComeFirstAndTheBadgesCountThem) {
    ASSERT_NE(
        openWith(
            {{7, completedMany(120)}, {2, {{15, 0, 2, 2, 5}, {12, 1}, {19, 1}, {11, 0}, {17, 1}}}, {4, {{40, 2}}}}),
        nullptr);
    EXPECT_EQ(screen()->getType(), 0);
    // Key order, not reply order: tab 0 is group 2.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"12", "17", "19", "11", "15"}));
    EXPECT_EQ(badge(0), "3");
    EXPECT_EQ(badge(1), "") << "state 2 shows the stamp but waits for nothing";
    EXPECT_EQ(badge(2), "99") << "a hundred and more";

    // A completed row carries the stamp, one in progress its progress.
    EXPECT_EQ(textOf(at(row(0), {GameTask::kRowContentTag})), "任务12");
    EXPECT_EQ(at(row(0), {GameTask::kRowStateTag, GameTask::kProgressTextTag}), nullptr);
    // Row 4 is task 15, the one built with schedule 2 and target 5.
    EXPECT_EQ(textOf(at(row(4), {GameTask::kRowStateTag, GameTask::kProgressTextTag})), "2 / 5");
    engine::Node* rewards = at(row(4), {GameTask::kRowRewardsTag});
    ASSERT_EQ(rewards->getChildrenCount(), 2u);
    EXPECT_EQ(textOf(rewards->getChildren()[1]->getChildByTag(GameTask::kIconCountTag)), "X200");
    EXPECT_FALSE(rewards->getChildren()[1]->getChildByTag(GameTask::kIconNameTag)->isVisible());
}

TEST_F(GameTaskTest, TheLayoutHangsFromTheTitleAndTheTabStrip) {
    ASSERT_NE(openWith({{1, {{11, 0}}}}), nullptr);
    const engine::Size window = stage.director()->getWinSize();
    const engine::Size size = panel()->getContentSize();
    EXPECT_EQ(size, engine::Size(window.width, window.height - 79));
    // The panel is 79 shorter than the window and its centre sits 39.5 above the window's, so its
    // top meets the window's top. In a window 480 high it would span 79 to 480.
    EXPECT_EQ(panel()->getPosition(), engine::Point(window.width / 2, window.height / 2 + 39.5f));
    engine::Node* title = at(panel(), {GameTask::kTitleTag});
    // The strip lies 60 below the middle of the title, and the list below takes its height from
    // this value, so a title image of another height moves them together.
    const float stripBottom = size.height - title->getContentSize().height / 2 - 60;
    EXPECT_EQ(title->getPosition(), engine::Point(size.width / 2, size.height - title->getContentSize().height / 2));
    EXPECT_EQ(at(panel(), {GameTask::kTabsTag})->getPosition(), engine::Point(24, stripBottom));
    engine::Node* list = at(panel(), {GameTask::kListTag});
    EXPECT_EQ(list->getPosition(), engine::Point((size.width - 285) / 2, 40));
    EXPECT_EQ(list->getContentSize(), engine::Size(285, stripBottom - 36));
    // The table's view is 4 higher than the node that holds it.
    EXPECT_EQ(screen()->table()->getViewSize(), engine::Size(285, stripBottom - 32));
    EXPECT_EQ(screen()->table()->getTouchPriority(), -129);
    EXPECT_EQ(screen()->tableCellSizeForIndex(screen()->table(), 0), engine::Size(280, 76));
    engine::Node* bar = at(panel(), {GameTask::kButtonBarTag});
    EXPECT_EQ(bar->getPosition(), engine::Point(size.width / 2, 0));
    EXPECT_EQ(at(bar, {GameTask::kOneKeyTag})->getPosition(), engine::Point(size.width / 4, 33));
    EXPECT_EQ(at(bar, {GameTask::kCloseTag})->getPosition(), engine::Point(size.width * 3 / 4, 33));
    engine::Node* floor = at(panel(), {GameTask::kFloorTag});
    EXPECT_EQ(floor->getPosition(), engine::Point(size.width / 2, 36 + floor->getContentSize().height / 2));
}

TEST_F(GameTaskTest, ATabShowsItsGroupAndWritesItsIndexIntoEveryGroup) {
    ASSERT_NE(openWith({{3, {{31, 0}}}, {5, {{51, 1}, {52, 0}}}}), nullptr);
    tapTab(1);
    EXPECT_EQ(screen()->getType(), 1);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"51", "52"}));
    // The tab index goes into the type of both groups, also the one not shown, and the collection
    // request sends that type.
    for (const auto& [key, label] : GameData::getInstance()->debriefing->labels)
        EXPECT_EQ(label->type, 1) << int{key};
    tapOneKey();
    ASSERT_NE(lastSent(GameTask::kOneKeyReply), nullptr);
    // The byte is the tab index 1 and not the key 5 of the group shown.
    EXPECT_EQ(lastSent(GameTask::kOneKeyReply)->body, test_support::hexString("01"));
    EXPECT_EQ(GameGc::getInstance()->getanID(), GameTask::kOneKeyReply);
    // A reply that names no task is still a full answer, so it closes the wait.
    deliver(GameTask::kOneKeyReply, collected({}));
    EXPECT_FALSE(GameGc::isShow());

    // Only two groups: the third tab lists nothing, and nothing is there to collect.
    sent.clear();
    tapTab(2);
    EXPECT_EQ(screen()->getType(), 2);
    EXPECT_TRUE(shownIds().empty());
    tapOneKey();
    // With no group behind the tab there is no type to send, so the tap ends without a request or
    // a wait.
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameTaskTest, CollectingRemovesTheNamedTasksAndSkipsUnknownGroups) {
    ASSERT_NE(openWith({{1, {{11, 1}, {12, 1}, {13, 0}}}, {2, {{21, 1}}}}), nullptr);
    tapOneKey();
    ASSERT_NE(lastSent(GameTask::kOneKeyReply), nullptr);
    // Before any tab change the group's type is still its key.
    EXPECT_EQ(lastSent(GameTask::kOneKeyReply)->body, test_support::hexString("01"));
    // Group 9 does not exist and task 99 is not in group 2. Neither entry stops the reading: {1,
    // 12} comes after the unknown group and is still removed.
    deliver(GameTask::kOneKeyReply, collected({{1, 11}, {9, 12}, {1, 12}, {2, 99}}));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(shownIds(), std::vector<std::string>{"13"});
    EXPECT_EQ(badge(0), "");
    // Task 21 still waits, so the entry for the unknown task 99 took nothing from group 2.
    EXPECT_EQ(badge(1), "1");

    // A single claim (10197) carries one entry without a count.
    deliver(10197, ReplyWriter().i8(2).i32(21).i32(0).i32(0).i8(1));
    EXPECT_EQ(tasksIn(2), 0u);
    EXPECT_EQ(badge(1), "");
}

TEST_F(GameTaskTest, CutOrLyingCollectionRepliesChangeNothing) {
    ASSERT_NE(openWith({{1, {{11, 1}, {12, 0}}}}), nullptr);
    const ReplyWriter two = collected({{1, 11}, {1, 12}});
    struct Case {
        const char* what;
        int action;
        ReplyWriter body;
        // How many bytes of the body are delivered. SIZE_MAX is above the size of each body here
        // and stands for the whole of it.
        std::size_t keep;
    };
    // The count of 40 comes with no more than the start of one entry, and the single claim ends
    // before its second number and its flag. In each case the reply has to be read to its end
    // before a task is removed.
    const Case cases[] = {
        {"empty", GameTask::kOneKeyReply, ReplyWriter(), SIZE_MAX},
        {"second entry cut", GameTask::kOneKeyReply, two, two.size() - 1},
        {"count above the entries", GameTask::kOneKeyReply, ReplyWriter().i8(40).i8(1).i32(11), SIZE_MAX},
        {"single claim cut", 10197, ReplyWriter().i8(1).i32(11).i32(0), SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        GameGc::show(c.action);
        deliver(c.action, c.body, c.keep);
        EXPECT_FALSE(GameGc::isShow()) << "the wait closes on a reply it cannot use";
        EXPECT_EQ(tasksIn(1), 2u);
        EXPECT_EQ(shownIds(), (std::vector<std::string>{"11", "12"}));
        // Task 11 alone is completed, so a badge of 1 shows that it wasn't collected by a reply
        // whose first entry was whole.
        EXPECT_EQ(badge(0), "1");
    }
}

TEST_F(GameTaskTest, AFullBagSendsNothingAndShowsNoWait) {
    ASSERT_NE(openWith({{1, {{11, 1}}}}), nullptr);
    fillTheCardBag();
    sent.clear();
    tapOneKey();
    // The bag is checked before the request is built, so neither the request nor its wait is left
    // behind.
    EXPECT_EQ(lastSent(GameTask::kOneKeyReply), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u) << "the hub's bag prompt";
}

TEST_F(GameTaskTest, PushedTasksShowWhileOpenAndAreDroppedWhenClosed) {
    ASSERT_NE(openWith({{1, {{11, 0}}}}), nullptr);
    GameGc::show(GameTask::kAddReply);
    deliver(GameTask::kAddReply, added({{1, {14, 1}}, {6, {61, 1}}}));
    EXPECT_FALSE(GameGc::isShow());
    // Task 14 came last but is completed, so it goes above 11, which is in progress.
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"14", "11"}));
    EXPECT_EQ(badge(0), "1");
    EXPECT_EQ(badge(1), "1") << "a new group gets the next tab";

    // A cut push adds none of its tasks.
    const ReplyWriter two = added({{1, {15, 1}}, {1, {16, 1}}});
    // Two bytes are missing from the end, inside the reward of task 16. Task 15 is complete in the
    // body and must still not be added.
    deliver(GameTask::kAddReply, two, two.size() - 2);
    EXPECT_EQ(tasksIn(1), 2u);
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"14", "11"}));

    // Either close button goes home; a push then reaches nobody.
    tapButton(at(panel(), {GameTask::kTitleTag, GameTask::kTitleCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_NE(page(), nullptr);
    deliver(GameTask::kAddReply, added({{1, {17, 1}}}));
    // The pushed task reaches the model through the open screen; with the screen closed the group
    // keeps its two tasks.
    EXPECT_EQ(tasksIn(1), 2u);
}

TEST_F(GameTaskTest, TheScreenFollowsARecordTheModelReplaces) {
    ASSERT_NE(openWith({{1, {{11, 0}}}}), nullptr);
    // The reply puts a new record in place of the one the screen was opened with. The screen has
    // to look the record up again for each reload, as a kept pointer to the old groups would not
    // show 41 and 42.
    deliver(10195, taskList({{4, {{41, 1}, {42, 0}}}}));
    screen()->table()->reloadData();
    EXPECT_EQ(shownIds(), (std::vector<std::string>{"41", "42"}));
    tapButton(at(panel(), {GameTask::kButtonBarTag, GameTask::kCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(screen(), nullptr);
}

} // namespace
