// The card screens end to end against the scripted game server on 127.0.0.1: the troop comes from the
// initial load, the lineup's requests go over the real link and the server's replies refresh it.
#include "CardsTestSupport.h"

#include "cards/GameCEvolve.h"
#include "cards/GameCIntensify.h"
#include "cards/GameTroopsDetails.h"
#include "support/ScriptedServer.h"

#include <gmock/gmock.h>

#include <algorithm>

using namespace test_support;
using test_support::ScriptedServer;
using ::testing::HasSubstr;

namespace {

class CardsIntegrationTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        // The hub's own request for the initial load went to the test hook; this one goes to the server.
        ASSERT_TRUE(enterWorldFrom(server.url())) << server.log();
    }

    TeamMember* member(int key) const {
        TroopsData* troop = gd()->troopsData.get();
        if (troop == nullptr)
            return nullptr;
        auto it = troop->members.find(key);
        return it != troop->members.end() ? it->second.get() : nullptr;
    }
    bool answered(int action) const { return server.log().find("answered " + std::to_string(action)) != npos; }
    bool settled(int action) const { return answered(action) && !GameGc::isShow(); }

    static constexpr auto npos = std::string::npos;
    ScriptedServer server{"returning_player"};
};

TEST_F(CardsIntegrationTest, TakingOffAMemberRefreshesTheLineupAndTheSeatTakesACardAgain) {
    ASSERT_NE(member(2), nullptr);
    ASSERT_EQ(member(2)->cID, 502);
    ASSERT_NE(openLineup(), nullptr);
    lineup()->setSelectSeat(2);
    lineup()->setSeatLinkShow(gd()->troopsData.get(), 2);
    EXPECT_THAT(largeCardName(), HasSubstr("貂蝉"));

    const TroopsData* before = gd()->troopsData.get();
    tapOperation(3);
    // The enrolment reply refreshes the seat and stores the order, which the server answers with the
    // lineup again. That answer replaces the troop here some frames after the server logs it: wait for
    // it to land, or it lands in the middle of the taps below.
    ASSERT_TRUE(frameUntil([&] { return settled(10162) && answered(10165) && gd()->troopsData.get() != before; }))
        << server.log();
    ASSERT_TRUE(frameUntil([&] { return member(2) != nullptr && member(2)->status != 1; })) << server.log();
    EXPECT_THAT(largeCardName(), ::testing::Not(HasSubstr("貂蝉")));
    EXPECT_EQ(member(0)->cID, 501);
    EXPECT_EQ(member(1)->cID, 503);

    // The seat is empty on the server too: its picker offers the two cards no seat holds.
    tapTableRow(seatIcon(0));
    tapTableRow(seatIcon(2));
    ASSERT_NE(picker(), nullptr);
    std::vector<int> offered;
    for (const AdditionItem& row : picker()->rows())
        offered.push_back(row.id);
    EXPECT_THAT(offered, ::testing::UnorderedElementsAre(502, 504));
    const auto chosen = std::find(offered.begin(), offered.end(), 504) - offered.begin();
    picker()->tapRow(static_cast<int>(chosen));
    picker()->onSureItemCallback(nullptr);
    ASSERT_TRUE(frameUntil([&] { return member(2) != nullptr && member(2)->status == 1; })) << server.log();
    EXPECT_EQ(member(2)->cID, 504);
    EXPECT_THAT(largeCardName(), HasSubstr("诸葛亮"));
    EXPECT_TRUE(frameUntil([&] { return !GameGc::isShow(); }));
}

TEST_F(CardsIntegrationTest, AnotherPlayersLineupOpensFromTheServersReply) {
    GameGc::show(10820);
    GameApp::send_Troops_View(10033);
    ASSERT_TRUE(frameUntil([&] { return panelOnHub<GameTroopsDetails>() != nullptr; })) << server.log();
    GameTroopsDetails* view = panelOnHub<GameTroopsDetails>();
    EXPECT_FALSE(GameGc::isShow());
    auto* name = dynamic_cast<engine::LabelTTF*>(
        at(view->cardTable(), {GameTroopsDetails::kLargeCardTag, GameTroopsDetails::kCardPlateTag, 0}));
    ASSERT_NE(name, nullptr);
    EXPECT_THAT(name->getString(), HasSubstr("关羽"));
    for (int seat = 0; seat < 6; ++seat)
        EXPECT_NE(view->strip()->getChildByTag(seat), nullptr) << "seat " << seat;
    // The player's own troop is not touched.
    ASSERT_NE(member(0), nullptr);
    EXPECT_EQ(member(0)->cID, 501);
}

TEST_F(CardsIntegrationTest, StrengtheningFeedsTheAutoAddedCardOnTheServer) {
    registerGameCIntensifyScreen();
    world->gotoCIntensify(gd()->getOneCard(501), 0);
    auto* screen = dynamic_cast<GameCIntensify*>(world->getScreen(screen_tag::GameCIntensify));
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(frameUntil([&] { return answered(10600) && gd()->getOneCard(501)->expNext == 1000; })) << server.log();
    screen->onAddAutoCallback(nullptr);
    ASSERT_TRUE(frameUntil([&] { return settled(10602); })) << server.log();
    EXPECT_EQ(screen->materials(), std::vector<std::int32_t>{504});
    screen->onIntensifySureCallback(nullptr);
    // The fed card's removal and the new experience come in the same answer, before the result.
    ASSERT_TRUE(frameUntil([&] { return screen->materials().empty() && !GameGc::isShow(); })) << server.log();
    // The fed card is gone and the record shows the level and experience the server gave it.
    EXPECT_EQ(gd()->getOneCard(504), nullptr);
    EXPECT_EQ(gd()->getOneCard(501)->level, 21);
    EXPECT_EQ(gd()->getOneCard(501)->exp, 700);
    // The feeding animation runs to its end.
    stage.advance(1.1);
    EXPECT_EQ(screen->getCallBackNo(), 5);
    EXPECT_FALSE(screen->getCartoon());
}

TEST_F(CardsIntegrationTest, EvolvingOpensFromTheServersOfferAndTakesTheStones) {
    registerGameCEvolveScreen();
    GameGc::show(10610);
    GameApp::send_Card_Evolve_Open(502, 0);
    ASSERT_TRUE(frameUntil([&] { return world->getScreen(screen_tag::GameCEvolve) != nullptr && !GameGc::isShow(); }))
        << server.log();
    auto* screen = dynamic_cast<GameCEvolve*>(world->getScreen(screen_tag::GameCEvolve));
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(screen->preview(), nullptr);
    EXPECT_EQ(screen->preview()->grade, 3);
    EXPECT_EQ(screen->materials()[0].values[2], 36);
    screen->onEvolveSureCallback(nullptr);
    ASSERT_TRUE(frameUntil([&] { return !GameGc::isShow() && screen->preview()->grade == 4; })) << server.log();
    // The card's record and the stones come back from the server's pushes.
    EXPECT_EQ(gd()->getOneCard(502)->grade, 3);
    EXPECT_EQ(screen->materials()[0].values[2], 26);
    EXPECT_EQ(screen->getSustainable(), 1);
    stage.advance(3.1);
    EXPECT_FALSE(screen->getCartoon());
}

} // namespace
