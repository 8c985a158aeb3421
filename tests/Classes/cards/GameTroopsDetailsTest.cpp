// Another player's lineup, opened by reply 10820 through the real dispatch.
#include "CardsTestSupport.h"

#include "../hub/WorldTestSupport.h"

#include "cards/GameTroopsDetails.h"

#include "engine/Log.h"

#include <algorithm>

using namespace test_support;

namespace {

// A 10820 body: each member is seat, text, status and, when seated, a whole card and its suits.
ReplyWriter otherTeam(const std::vector<std::pair<int, std::string>>& members) {
    ReplyWriter w;
    w.i8(static_cast<int>(members.size()));
    int seat = 0;
    for (const auto& [status, name] : members) {
        w.i8(seat++).str("closed").i8(status);
        // Only status 1 carries a card. For 0 (empty) and 2 (closed) the member ends right after
        // its status byte.
        if (status != 1)
            continue;
        // The seat counter has already moved on, so the member at seat 0 gets card id 901.
        test_support::writeCard(w, {.cid = 900 + seat, .name = name});
        w.i8(0).i8(1);
        test_support::writeSuit(w, suitWith({}, 300, 30));
    }
    return w;
}

class GameTroopsDetailsTest : public CardsTest {
protected:
    GameTroopsDetails* view() const { return panelOnHub<GameTroopsDetails>(); }
    // Gives "?" when no label is found, so a missing node can't pass for an empty seat, whose
    // label is expected to read "".
    std::string shownName() const {
        auto* name = dynamic_cast<engine::LabelTTF*>(
            at(view()->cardTable(), {GameTroopsDetails::kLargeCardTag, GameTroopsDetails::kCardPlateTag, 0}));
        return name != nullptr ? name->getString() : std::string("?");
    }
    // Drags 60 points to the left, starting from a point in the table's own space, so the drag
    // begins on the table wherever the view is laid out.
    void swipeLeft() {
        stage.advance(0.5);
        const engine::Point from = view()->cardTable()->convertToWorldSpace(engine::Point(160, 40));
        stage.drag(from, engine::Point(from.x - 60, from.y));
        stage.frame();
    }
};

TEST_F(GameTroopsDetailsTest, TheReplyOpensTheViewWithThePlayersNameAndEverySeatByTapOrSwipe) {
    test_support::HeroBytes player;
    // The "<c>" must reach the title as plain text, so the label has to show the name unchanged.
    player.name = "铁壁<c>";
    deliver(10100, test_support::headline(player));
    // Raised by hand so that the isShow check after delivery proves the reply took it down.
    GameGc::show(10820);
    deliver(10820, otherTeam({{1, "A"}, {1, "B"}, {0, ""}, {2, ""}, {1, "E"}, {1, "F"}}));
    ASSERT_NE(view(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    auto* title = dynamic_cast<engine::LabelTTF*>(
        at(view(), {GameTroopsDetails::kContentTag, GameTroopsDetails::kTitleTag, GameTroopsDetails::kTitleNameTag}));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "铁壁<c>");
    EXPECT_EQ(shownName(), "A");
    // A swipe reaches every open seat, the sixth too, and skips the closed one.
    const std::vector<std::string> swiped = {"B", "", "E", "F", "A"};
    for (const std::string& expected : swiped) {
        swipeLeft();
        EXPECT_EQ(shownName(), expected) << "at seat " << view()->getSelectSeat();
    }
    // A tap on a closed seat selects it and shows its empty card.
    stage.advance(0.5);
    // The strip's children are tagged with their seat number, so tag 3 is the closed seat.
    tapRow(view()->strip()->getChildByTag(3));
    EXPECT_EQ(view()->getSelectSeat(), 3);
    // The plate stays in the tree and is only hidden, which is why the node is looked up and asked
    // for its visibility.
    EXPECT_FALSE(
        at(view()->cardTable(), {GameTroopsDetails::kLargeCardTag, GameTroopsDetails::kCardPlateTag})->isVisible());
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameTroopsDetailsTest, AnEmptySeatGetsOneDefaultSuitWithSixDefaultSlots) {
    deliver(10820, otherTeam({{1, "A"}, {0, ""}}));
    ASSERT_NE(view(), nullptr);
    // A plain pointer into a member that the troop owns, good only while the view is open.
    const TeamMember* empty = view()->troop()->members.at(1).get();
    EXPECT_EQ(empty->cID, 0);
    ASSERT_NE(empty->card, nullptr);
    EXPECT_EQ(empty->suits.size(), 1u);
    ASSERT_EQ(empty->dressings.size(), 6u);
    for (int slot = 0; slot < 6; ++slot) {
        EXPECT_EQ(empty->dressings[static_cast<std::size_t>(slot)]->slot, slot);
        EXPECT_EQ(empty->dressings[static_cast<std::size_t>(slot)]->name, "equipName");
    }
}

TEST_F(GameTroopsDetailsTest, ClosingFreesTheViewAndTheTeamItOwns) {
    deliver(10820, otherTeam({{1, "A"}, {0, ""}}));
    ASSERT_NE(view(), nullptr);
    EXPECT_EQ(view()->troop()->members.size(), 2u);
    // Cleared just before closing, so the destructor line found below must come from this close.
    engine::clearLogRecord();
    stage.advance(0.5);
    tapButton(at(view(), {GameTroopsDetails::kContentTag, GameTroopsDetails::kTitleTag, GameTroopsDetails::kCloseTag}));
    stage.frame();
    EXPECT_EQ(view(), nullptr);
    const std::vector<std::string> lines = engine::logRecord();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "~~GameTroopsDetails"), lines.end());
}

TEST_F(GameTroopsDetailsTest, AReplyCutShortShowsNothingAndANullOneAnEmptyTeam) {
    const ReplyWriter whole = otherTeam({{1, "A"}, {1, "B"}});
    // The lengths 0, 7, 14 and so on stay below the full size, so each delivery is a true prefix
    // of the body, starting with no bytes at all.
    for (std::size_t keep = 0; keep < whole.size(); keep += 7) {
        SCOPED_TRACE(keep);
        GameGc::show(10820);
        deliver(10820, whole, keep);
        EXPECT_EQ(view(), nullptr);
        EXPECT_FALSE(GameGc::isShow());
    }
    // Calls the handler directly with no reply. No view was open up to here, so the one found next
    // comes from this call.
    world->recv_Data_TroopsDetails(nullptr, 10820);
    ASSERT_NE(view(), nullptr);
    EXPECT_TRUE(view()->troop()->members.empty());
}

} // namespace
