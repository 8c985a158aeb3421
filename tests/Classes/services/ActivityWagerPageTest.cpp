// The card-flip lottery through the stage: idle, the 1.5 s shuffle that refuses taps, drawing with the
// item id the client placed under the tapped card, the turned card, giving up, new cards when every card is
// drawn, the requests' exact bytes, and draw or refresh replies that are cut or name no card.
#include "ActivityTestSupport.h"

#include "services/ActivityWagerPage.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "model/records/Activity_Lottery.h"

#include "support/Hex.h"

#include "engine/LabelTTF.h"
#include "engine/Log.h"

#include <algorithm>
#include <cstdio>

using namespace test_support;

namespace {

// Plays lottery rounds with taps, stage time and delivered replies, then compares the drawn cards,
// the model's entries and the sent bytes. Start leads from idle into the shuffle, which ends in
// drawing; refresh gives up a round in the drawing state, and asks for new cards when idle.
// openLottery fixes the clock before the page opens, so the shuffle is repeatable. The helpers
// look up the page content and the global model anew on each call, so they can be used after a
// reply has changed the cards.
constexpr const char* kNotShuffled = "------洗牌没完毕 不可以抽奖-------";

// Keeps two views apart: faceUp and shown read the nodes on display, entry and itemOrder the
// model. The two can differ on purpose, as a turned card shows status 0 while its entry holds 1.
class ActivityWagerPageTest : public GameActivityTest {
protected:
    GameActivity* openLottery(const std::vector<EventCard>& cards) {
        fixClock(1700000000);
        return openFromBar(eventsWith(cards));
    }
    engine::Node* table() const { return contentChild(GameActivity::kPageBodyTag); }
    engine::Node* card(int index) const { return at(table(), {index}); }
    engine::Node* stripButton(int tag) const { return at(content(), {GameActivity::kPageOperationsTag, tag}); }
    // Also false when the card or its prize node is missing, so a false result alone does not
    // prove that a card lies face down.
    bool faceUp(int index) const {
        engine::Node* prize = at(card(index), {wager_page::kPrizeCaseTag});
        return prize != nullptr && prize->isVisible();
    }
    // The refresh button serves both purposes; a give-up face inside its normal image tells which
    // one it has now.
    bool givingUpFace() const {
        auto* refresh = dynamic_cast<Button*>(stripButton(wager_page::kRefreshButtonTag));
        return refresh && at(refresh->imageForState(Button::kStateNormal), {wager_page::kGiveUpFaceTag}) != nullptr;
    }
    wager_page::CardData shown(int index) const {
        auto* data = dynamic_cast<engine::LabelTTF*>(at(card(index), {wager_page::kCardDataTag}));
        return wager_page::unpackCardData(data ? data->getString() : "");
    }
    const Activity_Lottery& entry(int index) const { return *eventsModel()->wager->lotteries[std::size_t(index)]; }
    void tapCard(int index) {
        // The table lets a tap through only 400 ms after the one before.
        stage.advance(0.45);
        tapRow(card(index));
    }
    void tapStart() { tapButton(stripButton(wager_page::kStartButtonTag)); }
    void tapRefresh() { tapButton(stripButton(wager_page::kRefreshButtonTag)); }
    std::vector<int> itemOrder() const {
        std::vector<int> ids;
        for (const auto& one : eventsModel()->wager->lotteries)
            ids.push_back(one->prize->tableId);
        return ids;
    }
    // One byte of index, then the item as four big-endian bytes: index 4 with item 3001 gives 04
    // 00 00 0b b9.
    static std::string drawBytes(int index, int item) {
        char text[32];
        std::snprintf(text, sizeof text, "%02x%08x", index, item);
        return hexString(text);
    }
};

TEST_F(ActivityWagerPageTest, ARoundGoesFromIdleThroughTheShuffleToDrawingTheCardTapped) {
    GameActivity* events = openLottery(sixCards());
    ASSERT_NE(events, nullptr);

    // Idle: every card face up, taps refused.
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(faceUp(i)) << i;
    // Clears earlier log lines, so the message found below comes from this tap.
    engine::clearLogRecord();
    tapCard(2);
    EXPECT_TRUE(engine::logContains(kNotShuffled));
    EXPECT_TRUE(sent.empty());

    // Shuffling: 1.5 s of refused taps; the refresh button does nothing.
    tapStart();
    EXPECT_TRUE(events->getDrawPrize());
    EXPECT_TRUE(events->getShuffling());
    EXPECT_FALSE(stripButton(wager_page::kStartButtonTag)->isVisible());
    EXPECT_TRUE(givingUpFace());
    for (int i = 0; i < 6; ++i)
        EXPECT_FALSE(faceUp(i)) << i;
    engine::clearLogRecord();
    tapCard(4);
    EXPECT_TRUE(engine::logContains(kNotShuffled));
    tapRefresh();
    EXPECT_TRUE(events->getDrawPrize()) << "no give-up while the cards move";
    EXPECT_TRUE(sent.empty());
    // tapCard has already used 0.45 s of the shuffle, so this step reaches about 0.85 s, and the
    // 0.7 s after it about 1.55 s, just past the 1.5 s.
    stage.advance(0.4);
    EXPECT_TRUE(events->getShuffling());
    stage.advance(0.7);
    EXPECT_FALSE(events->getShuffling());

    // Drawing: the request names the prize the shuffle placed at the tapped position.
    tapCard(4);
    ASSERT_EQ(sentActions(), std::vector<int>{10183});
    EXPECT_EQ(sent.back().body, drawBytes(4, entry(4).prize->tableId));
    // Copied before the reply, so the later checks compare with what the client had placed there.
    const int drawnItem = entry(4).prize->tableId;
    const std::string drawnName = entry(4).prize->nickName;
    deliver(10183, ReplyWriter().i8(4).i32(drawnItem).i8(1));
    EXPECT_EQ(entry(4).status, 1);
    stage.advance(0.7);
    EXPECT_TRUE(faceUp(4));
    EXPECT_EQ(shown(4).name, drawnName);
    EXPECT_EQ(shown(4).status, 0) << "the turned card shows what the client placed there";
    // A neighbour stays face down: the reply turns only the card it names.
    EXPECT_FALSE(faceUp(3));

    // A drawn card is not drawn again.
    sent.clear();
    engine::clearLogRecord();
    tapCard(4);
    EXPECT_TRUE(engine::logContains("-------已打开过--------"));
    EXPECT_TRUE(sent.empty());
}

TEST_F(ActivityWagerPageTest, TheShuffleIsAPermutationAndDrawnCardsStayFaceUp) {
    GameActivity* events = openLottery(sixCards(2));
    ASSERT_NE(events, nullptr);
    const std::vector<int> before = itemOrder();
    tapStart();
    std::vector<int> after = itemOrder();
    // One of the 720 orders of six cards is the unchanged one; the fixed clock keeps this check
    // from failing by chance.
    EXPECT_NE(after, before);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(faceUp(i), entry(i).status != 0) << i;
    // The record lists its items in ascending order, so sorting the shuffled ids must give it
    // back, with none lost or doubled.
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
}

TEST_F(ActivityWagerPageTest, GivingUpTurnsEveryCardUpAndASecondShuffleWaitsForAllCardsAgain) {
    GameActivity* events = openLottery(sixCards());
    ASSERT_NE(events, nullptr);
    tapStart();
    // Past the 1.5 s shuffle, as refresh is ignored while the cards move.
    stage.advance(1.6);
    tapRefresh();
    EXPECT_FALSE(events->getDrawPrize());
    EXPECT_FALSE(givingUpFace());
    EXPECT_TRUE(stripButton(wager_page::kStartButtonTag)->isVisible());
    for (int i = 0; i < 6; ++i)
        EXPECT_TRUE(faceUp(i)) << i;
    EXPECT_TRUE(sent.empty());

    tapStart();
    // The count is back at 0, so the six cards of the first round do not count towards this
    // shuffle.
    EXPECT_EQ(events->getShuffleCount(), 0);
    // Just short of 1.5 s; the next 0.2 s carries it over the end.
    stage.advance(1.45);
    EXPECT_TRUE(events->getShuffling());
    stage.advance(0.2);
    EXPECT_FALSE(events->getShuffling());
    EXPECT_EQ(events->getShuffleCount(), 6);
}

TEST_F(ActivityWagerPageTest, WithEveryCardDrawnTheStartButtonAsksForNewCardsThatComeFaceUp) {
    GameActivity* events = openLottery(sixCards(6));
    ASSERT_NE(events, nullptr);
    tapStart();
    EXPECT_FALSE(events->getDrawPrize()) << "nothing to shuffle";
    ASSERT_EQ(sentActions(), std::vector<int>{10182});
    EXPECT_EQ(sent.back().body, "");
    ASSERT_NE(GameGc::getInstance(), nullptr);
    EXPECT_EQ(GameGc::getInstance()->getanID(), 10182);

    std::vector<EventCard> fresh = sixCards();
    // Fewer cards than before, so a card left over from the old six would show at index 3.
    fresh.resize(3);
    fresh[1].name = "新&奖品";
    deliver(10182, cardsReply(fresh, 9));
    EXPECT_EQ(events->getSelectAD(), 0);
    ASSERT_EQ(eventsModel()->wager->lotteries.size(), 3u);
    EXPECT_EQ(eventsModel()->wager->time, 9);
    EXPECT_EQ(card(3), nullptr);
    for (int i = 0; i < 3; ++i)
        EXPECT_TRUE(faceUp(i)) << i;
    EXPECT_EQ(shown(1).name, "新&奖品") << "a name holding the separator stays whole";
    EXPECT_EQ(shown(1).frame, fresh[1].frame);
}

TEST_F(ActivityWagerPageTest, TheRefreshButtonOfAnIdleLotteryAsksForNewCards) {
    ASSERT_NE(openLottery(sixCards()), nullptr);
    // The same button that gives up during a round sends the empty 10182 here, because no round is
    // running.
    tapRefresh();
    EXPECT_EQ(sentActions(), std::vector<int>{10182});
    EXPECT_EQ(sent.back().body, "");
}

TEST_F(ActivityWagerPageTest, RepliesThatAreCutOrNameNoCardLeaveTheCardsWhole) {
    GameActivity* events = openLottery(sixCards());
    ASSERT_NE(events, nullptr);
    tapStart();
    stage.advance(1.6);
    // The shuffled order is the baseline. The refresh body below lists the items in ascending
    // order, so applying it would show as a changed order.
    const std::vector<int> order = itemOrder();
    const ReplyWriter refresh = cardsReply(sixCards(), 1);
    // The cut refresh lacks only its last byte, the time, so all six cards arrive whole. The lying
    // count promises 200 cards with one byte behind it. The cut draw keeps five of its six bytes,
    // index and item, but no status.
    const struct {
        const char* name;
        int id;
        ReplyWriter body;
        std::size_t keep;
    } cases[] = {
        {"cut refresh", 10182, refresh, refresh.size() - 1},
        {"lying count", 10182, ReplyWriter().i8(200).i8(0), SIZE_MAX},
        {"cut draw", 10183, ReplyWriter().i8(1).i32(order[1]).i8(1), 5},
        {"index past the cards", 10183, ReplyWriter().i8(40).i32(777).i8(1), SIZE_MAX},
        {"negative index", 10183, ReplyWriter().i8(-1).i32(777).i8(1), SIZE_MAX},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::show(c.id);
        deliver(c.id, c.body, c.keep);
        // Leaves time for a card turn, so a turn started by a bad reply would have finished before
        // the checks.
        stage.advance(0.7);
        EXPECT_EQ(itemOrder(), order);
        for (int i = 0; i < 6; ++i) {
            EXPECT_EQ(entry(i).status, 0) << i;
            EXPECT_NE(card(i), nullptr) << i;
        }
        EXPECT_FALSE(GameGc::isShow()) << "the overlay is dismissed";
    }
    // An index holding another item marks the entry that holds the item, and turns the card tapped.
    deliver(10183, ReplyWriter().i8(0).i32(order[5]).i8(1));
    EXPECT_EQ(entry(5).status, 1);
    EXPECT_EQ(entry(0).status, 0);
}

} // namespace
