// The events screen's frame opened from the home page's event bar on a 10180 record: the page each bar
// button opens, the tabs by position, what a tab change ends, the backdrop kept by pages 0 and 1, and the
// tutorial's targets and hooks.
#include "ActivityTestSupport.h"

#include "services/ActivityWagerPage.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"

using namespace test_support;

namespace {

// Adds nothing of its own; it gives the frame's tests a suite name while they share the helpers of
// GameActivityTest.
class GameActivityFrameTest : public GameActivityTest {};

TEST_F(GameActivityFrameTest, EachEventBarButtonOpensItsOwnPage) {
    // Bar buttons and pages are numbered differently. Buttons 0 and 1 both lead to page 0, so
    // button 2 opens page 1, and from button 5 on the page is two lower. Button 4 is not covered
    // here.
    const struct {
        int button;
        int page;
    } cases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 2}, {5, 3}, {6, 4}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        GameActivity* events = openFromBar(eventsWith(sixCards()), c.button);
        ASSERT_NE(events, nullptr);
        EXPECT_EQ(events->getSelectAD(), c.page);
        EXPECT_EQ(tabs()->getMenuItemSelected(), c.page);
        EXPECT_EQ(titleText(), tabName(c.page));
        const bool panelShown = c.page < GameActivity::kSourcePage;
        EXPECT_EQ(contentChild(GameActivity::kPagePanelTag)->isVisible(), panelShown);
        // Page 0 is the one whose body is a table view, so the cast tells it from the others.
        EXPECT_EQ(dynamic_cast<GameTableView*>(contentChild(GameActivity::kPageBodyTag)) != nullptr, c.page == 0);
        // Back home for the next button.
        tapButton(at(content(), {GameActivity::kTitleBarTag, GameActivity::kTitleCloseTag}));
        stage.advance(0.3);
        // The next round taps the event bar again, so the loop stops if the screen is still up.
        ASSERT_EQ(screen(), nullptr);
    }
}

TEST_F(GameActivityFrameTest, TheTabRowHasOneTabPerEventAndATabsPositionPicksItsPage) {
    GameActivity* events = openFromBar(eventsWith(sixCards(), 3));
    ASSERT_NE(events, nullptr);
    // Three events give tabs 0 to 2, and asking for the one after gives null.
    EXPECT_EQ(tabs()->getMenuItems(2) != nullptr, true);
    EXPECT_EQ(tabs()->getMenuItems(3), nullptr) << "three events: no altar page, no exchange pages";
    tapTab(1);
    EXPECT_EQ(events->getSelectAD(), 1);
    EXPECT_EQ(titleText(), tabName(1));
    EXPECT_EQ(dynamic_cast<GameTableView*>(contentChild(GameActivity::kPageBodyTag)), nullptr);
    tapTab(0);
    EXPECT_EQ(events->getSelectAD(), 0);
    EXPECT_NE(dynamic_cast<GameTableView*>(contentChild(GameActivity::kPageBodyTag)), nullptr);
}

TEST_F(GameActivityFrameTest, ATabChangeEndsACardRoundAndBuildsThePageAfresh) {
    GameActivity* events = openFromBar(eventsWith(sixCards()));
    ASSERT_NE(events, nullptr);
    tapButton(at(content(), {GameActivity::kPageOperationsTag, wager_page::kStartButtonTag}));
    // Asserted first, since the checks for false below would prove nothing if the round had never
    // begun.
    ASSERT_TRUE(events->getShuffling());
    tapTab(1);
    tapTab(0);
    EXPECT_FALSE(events->getDrawPrize());
    EXPECT_FALSE(events->getShuffling());
    EXPECT_TRUE(at(content(), {GameActivity::kPageOperationsTag, wager_page::kStartButtonTag})->isVisible());
    // All six cards have to show their prize again, as they do before a round is started.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(at(content(), {GameActivity::kPageBodyTag, i, wager_page::kPrizeCaseTag})->isVisible()) << i;
}

TEST_F(GameActivityFrameTest, PagesTwoToFiveChangeTheBackdropAndTheOthersKeepTheLastOne) {
    ASSERT_NE(openFromBar(eventsWith(sixCards())), nullptr);
    // Looks the picture up on each call, so comparing two results tells whether the node was
    // replaced in between.
    auto picture = [this] { return at(content(), {GameActivity::kBackdropTag, GameActivity::kBackdropPictureTag}); };
    engine::Node* first = picture();
    ASSERT_NE(first, nullptr);
    first->retain(); // so a new picture never takes its address
    tapTab(1);
    EXPECT_EQ(picture(), first);
    tapTab(4);
    engine::Node* monthCard = picture();
    EXPECT_NE(monthCard, first);
    tapTab(0);
    EXPECT_EQ(picture(), monthCard) << "page 0 keeps the month card's backdrop";
    EXPECT_TRUE(contentChild(GameActivity::kPagePanelTag)->isVisible());
    first->release();
}

TEST_F(GameActivityFrameTest, TheTutorialGetsTheLotterysTargetsAndItsHooksRunAtTheirSteps) {
    ASSERT_NE(openFromBar(eventsWith(sixCards())), nullptr);
    // A slot with a width above 0 has been given a target by the page.
    for (GuideSlot slot : {GuideSlot::CardFlipRefresh, GuideSlot::CardFlipStart, GuideSlot::CardFlipCard3})
        EXPECT_GT(tutorial->rect(slot).size.width, 0) << static_cast<int>(slot);
    const engine::Rect card3 = tutorial->rect(GuideSlot::CardFlipCard3);
    engine::Node* card = at(content(), {GameActivity::kPageBodyTag, 3});
    // The card's centre is converted to world coordinates, because the tutorial's rect is in
    // those.
    EXPECT_TRUE(card3.containsPoint(
        card->convertToWorldSpace(engine::Point(card->getContentSize().width / 2, card->getContentSize().height / 2))));

    // The order counts, because each action starts from the page the one before left open: tab 4
    // first, then back to tab 0 to start a round, then the card reply while page 0 is up.
    const struct {
        GuideStep at;
        GuideStep entered;
        std::function<void()> act;
    } hooks[] = {
        {GuideStep::Step13_2, GuideStep::Step13_3, [this] { tapTab(4); }},
        {GuideStep::Step16_7, GuideStep::Step16_8,
         [this] {
             tapTab(0);
             tapButton(at(content(), {GameActivity::kPageOperationsTag, wager_page::kStartButtonTag}));
         }},
        {GuideStep::Step16_4, GuideStep::Step16_5, [this] { deliver(10182, cardsReply(sixCards(), 2)); }},
    };
    for (const auto& h : hooks) {
        tutorial->standAt(h.at);
        // Steps entered by earlier actions are dropped, so the comparison holds exactly the one
        // step that this action caused.
        tutorial->clearEntered();
        h.act();
        EXPECT_EQ(tutorial->entered(), std::vector<GuideStep>{h.entered}) << static_cast<int>(h.at);
    }
    // These two were filled by the visit to tab 4 and must still be there although page 0 is
    // showing now.
    EXPECT_TRUE(tutorial->filled(GuideSlot::MonthCardPanel));
    EXPECT_TRUE(tutorial->filled(GuideSlot::MonthCardClaim));
}

TEST_F(GameActivityFrameTest, TheLotteryAndBoardRepliesForAClosedScreenLeaveTheModel) {
    deliver(10180, eventsBody(eventsWith(sixCards())));
    for (int id : {10182, 10183, 10184}) {
        SCOPED_TRACE(id);
        // The same six bytes serve all three ids. No screen has been opened in this test, so the
        // model has to come through with its six lotteries, the first one's status 0 and no board
        // lines.
        deliver(id, ReplyWriter().i8(0).i32(3001).i8(1));
        EXPECT_EQ(eventsModel()->wager->lotteries.size(), 6u);
        EXPECT_EQ(eventsModel()->wager->lotteries[0]->status, 0);
        EXPECT_EQ(eventsModel()->darkToken->lines.size(), 0u);
    }
}

} // namespace
