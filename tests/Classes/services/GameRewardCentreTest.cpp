// The reward centre opened from the home page's button with the list from a 10146 reply: one row per entry
// with its state, claiming one row and all of them, the bag check, the bars, and replies that do not fit.
#include "../hub/HomePageTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/records/Card_Details.h"
#include "model/records/Reward_Centre.h"
#include "services/GameRewardCentre.h"

#include "support/Hex.h"

using namespace test_support;

namespace {

// Plays the server for the reward dialog: a test encodes its entries as a 10146 body, opens the
// home page, taps its button and delivers that body, then reads rows, bars and captured requests.
// The lookup helpers search the scene afresh at each call, so they follow a rebuilt or closed
// dialog. Helpers that read a row dereference the dialog unchecked, so a test first asserts that
// openWith gave one. The model and the popup queue are shared singletons, which is why tests set
// or clear them before counting on them.
struct Waiting {
    int rid;
    std::string title;
    int state;
    int rewards;
};

// A 10146 body: per entry id, title, text, state and its rewards.
ReplyWriter centreList(const std::vector<Waiting>& entries) {
    ReplyWriter w;
    w.i8(static_cast<int>(entries.size()));
    for (const Waiting& e : entries) {
        w.i32(e.rid).str(e.title).str("说明").i8(e.state).i8(e.rewards);
        // Amounts grow with the position, so three rewards carry 100, 200 and 300 and a swapped or
        // repeated icon would show in its count.
        for (int i = 0; i < e.rewards; ++i)
            w.reward(1, "金币", 100 * (i + 1));
    }
    return w;
}

class GameRewardCentreTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        test_support::GameHomePageTest::SetUp();
        registerGameRewardCentreScreen();
    }
    // The dialog as the player opens it: the home page's button, then the list.
    GameRewardCentre* openWith(const std::vector<Waiting>& entries) {
        GameData::getInstance()->reward_Centre = std::make_unique<Reward_Centre>();
        // A page that fails to open ends here with null, which the caller's ASSERT_NE reports
        // before anything is dereferenced.
        if (open() == nullptr)
            return nullptr;
        tapButton(at(content(GameHomePage::kRewardCentreTag), {0}));
        deliver(10146, centreList(entries));
        stage.frame();
        return centre();
    }
    GameRewardCentre* centre() const {
        // Null when no child has tag 0 or when it is another type; the tests use that null as
        // proof that the dialog has closed.
        return dynamic_cast<GameRewardCentre*>(world->getShowingExtForm()->getChildByTag(0));
    }
    engine::Node* row(unsigned int index) const {
        engine::TableViewCell* cell = centre()->list()->cellAtIndex(index);
        return cell ? cell->getChildByTag(GameRewardCentre::kRowTag) : nullptr;
    }
    Button* receive(unsigned int index) const {
        return dynamic_cast<Button*>(at(row(index), {GameRewardCentre::kReceiveTag}));
    }
    std::string title(unsigned int index) const {
        return textOf(at(row(index), {GameRewardCentre::kPlateTag, GameRewardCentre::kPlateTitleTag}));
    }
    std::string bars() const {
        std::string shown;
        // One digit per bar in the order horn, headline, operation, so "101" means that just the
        // headline bar is hidden.
        for (int tag : {GameWorld::kHornFormTag, GameWorld::kHeadLineFormTag, GameWorld::kOperationFormTag})
            shown += at(world, {GameWorld::kFormLayerTag, tag})->isVisible() ? '1' : '0';
        return shown;
    }
    void fillTheCardBag() {
        deliver(10130, ReplyWriter().i16(1).i16(50).i16(50).i16(0).i16(0));
        auto card = std::make_unique<Card_Details>();
        card->cid = 900;
        GameData::getInstance()->putInmyCardsKnapsack(std::move(card));
        // Cues queued so far are dropped, so a size of 1 after a later tap counts that tap's cue
        // alone.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
    }
};

// The entries arrive as 7, 8, 9 with states 2, 1, 0 and show as 8, 7, 9: the one in state 1 moves
// to the front, and it alone has an enabled button.
TEST_F(GameRewardCentreTest, TheListShowsClaimableRowsFirstWithTheirState) {
    ASSERT_NE(openWith({{7, "登录奖励", 2, 1}, {8, "补偿", 1, 3}, {9, "活动", 0, 0}}), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(bars(), "111");
    EXPECT_EQ(centre()->getMenuHandlerPriorityAsRewrite(), -129);
    struct Row {
        std::string title;
        bool claimable;
        std::size_t icons;
        std::string rid;
    };
    const Row rows[] = {{"补偿", true, 3, "8"}, {"登录奖励", false, 1, "7"}, {"活动", false, 0, "9"}};
    for (unsigned int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        // Has to be an ASSERT, since the lines below read through this row.
        ASSERT_NE(row(i), nullptr);
        EXPECT_EQ(title(i), rows[i].title);
        EXPECT_EQ(receive(i)->isDisabled(), !rows[i].claimable);
        EXPECT_EQ(at(row(i), {GameRewardCentre::kIconsTag})->getChildrenCount(), rows[i].icons);
        EXPECT_EQ(textOf(at(row(i), {GameRewardCentre::kRidTag})), rows[i].rid);
    }
    // Index 2 is the third reward of entry 8, whose amount is 100 * 3, hence "X300".
    engine::Node* icon = at(row(0), {GameRewardCentre::kIconsTag})->getChildren()[2];
    EXPECT_EQ(textOf(icon->getChildByTag(GameRewardCentre::kIconCountTag)), "X300");
    EXPECT_EQ(textOf(icon->getChildByTag(GameRewardCentre::kIconNameTag)), "金币");
}

TEST_F(GameRewardCentreTest, ClaimingTheSecondOfThreeDisablesOnlyThatRow) {
    // All three share state 1, so they keep the order sent and row 1 is id 12, which the claim
    // carries as 0000000C.
    ASSERT_NE(openWith({{11, "一", 1, 1}, {12, "二", 1, 1}, {13, "三", 1, 1}}), nullptr);
    sent.clear();
    tapButton(receive(1));
    const Sent* claim = lastSent(10148);
    ASSERT_NE(claim, nullptr);
    EXPECT_EQ(claim->body, test_support::hexString("0000000C"));
    // The wait overlay holds the number of the awaited reply, the same 10148 that is delivered
    // next.
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10148);

    // The reply names the entry by id and gives its new state; 2 disables the button of row 1 and
    // is stored in the dialog's own entry.
    deliver(10148, ReplyWriter().i32(12).i8(2));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_FALSE(receive(0)->isDisabled());
    EXPECT_TRUE(receive(1)->isDisabled());
    EXPECT_FALSE(receive(2)->isDisabled());
    EXPECT_EQ(centre()->entries()[1].istaus, 2);

    // A confirmation for an id the list does not hold, or a cut one, changes nothing but frees the page.
    for (const ReplyWriter& reply : {ReplyWriter().i32(99).i8(2), ReplyWriter().i16(0)}) {
        // The earlier reply took the overlay down, so it is raised again; otherwise the check
        // after the delivery would hold without the reply doing anything. The second reply has two
        // bytes where the id alone needs four.
        GameGc::show(10148);
        deliver(10148, reply);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_FALSE(receive(0)->isDisabled());
    }
}

TEST_F(GameRewardCentreTest, ReceiveAllSendsItsRequestAndClosesEvenWhenEmpty) {
    ASSERT_NE(openWith({}), nullptr);
    // Hides one bar first, so the "111" after closing shows a real restore and not a state that
    // never changed.
    world->setHornFormVisible(false);
    sent.clear();
    tapButton(at(centre(), {GameRewardCentre::kPanelTag, GameRewardCentre::kReceiveAllTag}));
    ASSERT_NE(lastSent(10149), nullptr);
    EXPECT_EQ(lastSent(10149)->body, "");
    // The dialog is gone right after the tap, before the server has answered.
    EXPECT_EQ(centre(), nullptr);
    // Closing restores all three bars.
    EXPECT_EQ(bars(), "111");
    // The answer finds no dialog any more, and the overlay must still be down after it.
    deliver(10149, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameRewardCentreTest, AFullBagSendsNoClaimButReceiveAllStillCloses) {
    ASSERT_NE(openWith({{21, "一", 1, 1}}), nullptr);
    // The bag is filled after the dialog is open, and the request list cleared after that, so what
    // follows comes from the taps alone.
    fillTheCardBag();
    sent.clear();
    tapButton(receive(0));
    EXPECT_EQ(lastSent(10148), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    // The hub offers the extension; that popup would cover the dialog once shown.
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
    GamePopUpManage::getInstance()->getGameCueDate().clear();
    tapButton(at(centre(), {GameRewardCentre::kPanelTag, GameRewardCentre::kReceiveAllTag}));
    // With a full bag neither button sends a request, but they differ in the dialog: a refused
    // single claim leaves it open, while receive all closes it.
    EXPECT_EQ(lastSent(10149), nullptr);
    EXPECT_EQ(centre(), nullptr);
}

TEST_F(GameRewardCentreTest, TheDialogKeepsItsRowsWhenTheModelDropsItsList) {
    ASSERT_NE(openWith({{31, "一", 1, 2}}), nullptr);
    // The count reply of 0 empties the model's list while the dialog is up.
    deliver(10147, ReplyWriter().i16(0));
    EXPECT_EQ(GameData::getInstance()->reward_Centre, nullptr);
    // Forces the rows to be built again with the model's list already null, so the title and the
    // two icons can come only from what the dialog itself holds.
    centre()->list()->reloadData();
    EXPECT_EQ(title(0), "一");
    EXPECT_EQ(at(row(0), {GameRewardCentre::kIconsTag})->getChildrenCount(), 2u);
    // The first row's receive button, drawn later, covers the close button's left edge: the tap goes right of
    // its middle.
    engine::Node* close = at(centre(), {GameRewardCentre::kPanelTag, GameRewardCentre::kCloseTag});
    ASSERT_NE(close, nullptr);
    stage.tap(close->convertToWorldSpace(engine::Point(close->getContentSize().width / 4, 0)));
    stage.frame();
    EXPECT_EQ(centre(), nullptr);
}

TEST_F(GameRewardCentreTest, ACutListOpensNoDialog) {
    GameData::getInstance()->reward_Centre = std::make_unique<Reward_Centre>();
    ASSERT_NE(open(), nullptr);
    const ReplyWriter list = centreList({{41, "一", 1, 1}});
    // Calls the button's handler directly, because openWith would deliver the whole list; here the
    // last byte is left off.
    page()->onRewardCentreCallback(nullptr);
    deliver(10146, list, list.size() - 1);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(centre(), nullptr);
}

TEST_F(GameRewardCentreTest, TheTutorialPointsAtReceiveAllInChapterSix) {
    // The step is set before the dialog opens, because opening it is what should fill the slot and
    // move the tutorial on.
    tutorial->standAt(GuideStep::Step6_2);
    ASSERT_NE(openWith({{51, "一", 1, 1}}), nullptr);
    engine::Node* all = at(centre(), {GameRewardCentre::kPanelTag, GameRewardCentre::kReceiveAllTag});
    EXPECT_TRUE(
        tutorial->rect(GuideSlot::RewardCentreReceiveAll).containsPoint(all->convertToWorldSpaceAR(engine::Point())));
    // Step6_3 may stand anywhere among the entered steps; it need not be the last.
    const std::vector<GuideStep>& entered = tutorial->entered();
    EXPECT_NE(std::find(entered.begin(), entered.end(), GuideStep::Step6_3), entered.end());
    // Leaving out the home page's own slots, the filled ones must match the dialog's set exactly,
    // so an extra slot fails as well as a missing one.
    EXPECT_EQ(filledBesides(*tutorial, {"GameHomePage"}), slotsFilledBy({"GameRewardCentre"}));
}

} // namespace
