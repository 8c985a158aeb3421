// The card-flip lottery end to end against the scripted game server on 127.0.0.1: a draw goes out through
// the real link with the item the client placed under the tapped card, and the server's answer turns it.
#include "ActivityTestSupport.h"

#include "services/ActivityWagerPage.h"

#include "net/GameApp.h"
#include "support/ScriptedServer.h"

using namespace test_support;
using test_support::ScriptedServer;

namespace {

// The scenario's first six cards, as its 10180 brings them.
std::vector<EventCard> scenarioCards() {
    const int items[] = {2001, 2101, 3001, 3002, 3003, 3004};
    std::vector<EventCard> cards;
    for (int i = 0; i < 6; ++i)
        cards.push_back({0, items[i], 1001 + i, "奖品" + std::to_string(i), 1 + i % 5});
    return cards;
}

class ActivityIntegrationTest : public GameActivityTest {
protected:
    void SetUp() override {
        GameActivityTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        GameApp::setSendHookForTest({});
        link->setServerURL(server.url().c_str());
        link->startThread();
    }

    ScriptedServer server{"default"};
};

TEST_F(ActivityIntegrationTest, TheServerDrawsThePrizeTheClientPlacedUnderTheTappedCard) {
    GameActivity* events = openFromBar(eventsWith(scenarioCards()));
    ASSERT_NE(events, nullptr);
    tapButton(at(content(), {GameActivity::kPageOperationsTag, wager_page::kStartButtonTag}));
    stage.advance(1.6);
    const int item = eventsModel()->wager->lotteries[3]->prize->tableId;
    stage.advance(0.45);
    tapRow(at(content(), {GameActivity::kPageBodyTag, 3}));
    ASSERT_TRUE(frameUntil([&] { return eventsModel()->wager->lotteries[3]->status == 1 && !GameGc::isShow(); }))
        << server.log();
    EXPECT_EQ(eventsModel()->wager->lotteries[3]->prize->tableId, item);
    stage.advance(0.7);
    EXPECT_TRUE(at(content(), {GameActivity::kPageBodyTag, 3, wager_page::kPrizeCaseTag})->isVisible());
}

} // namespace
