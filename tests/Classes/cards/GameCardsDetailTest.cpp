// The card detail view: which operations each opener gets, the merged attributes, the skill rows, the
// column's clamp, the priority rule and the requests of its operations.
#include "CardsTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"

using namespace test_support;

namespace {

// Most tests build the view directly on the hub's popup form, so each can choose the flags an
// opener would pass; the attribute test goes through the lineup instead. Card 11 sits in seat 0
// and is the leader, which changes what taking it off does.
class GameCardsDetailTest : public CardsTest {
protected:
    void SetUp() override {
        CardsTest::SetUp();
        // The table id differs from the card id on purpose: the drop query has to send 700, not
        // 11. The three attributes are the base that the worn item is merged into.
        loadCards({{.cid = 11, .tableId = 700, .name = "Leader", .attributes = 3}, {.cid = 12}});
        loadTroop({seated(0, 11), seated(1, 12), seated(2, 0), emptySeat(3)});
        sent.clear();
    }

    // `priorityFirst` only moves the priority call before or after `gameInit`. In both orders it
    // comes before `addChild`, the point at which the view enters the stage.
    GameCardsDetail* openDetail(char channel, char allOps, char seat, bool cardOps, bool priorityFirst = true) {
        GameCardsDetail* detail = GameCardsDetail::create();
        if (priorityFirst)
            detail->setMenuHandlerPriorityAsRewrite(-129);
        detail->gameInit(channel, gd()->getOneCard(11), allOps, seat, cardOps);
        if (!priorityFirst)
            detail->setMenuHandlerPriorityAsRewrite(-129);
        detail->setfullScreen(false, false, true);
        detail->setOriginal(true, false, true);
        world->getShowingExtForm()->addChild(detail);
        stage.frame();
        return detail;
    }
    // A missing button and a grey one both count as not enabled.
    static bool enabled(GameCardsDetail* detail, int code) {
        auto* button = dynamic_cast<Button*>(detail->operationButton(code));
        return button != nullptr && !button->isDisabled();
    }
    void tapOperation(GameCardsDetail* detail, int code) {
        stage.advance(0.5);
        tapButton(detail->operationButton(code));
    }
    engine::Node* section(GameCardsDetail* detail, int tag) {
        return at(detail->column(), {tag, GameCardsDetail::kSectionBodyTag});
    }
    // Anything that is not a label, null included, reads as "?", so a wrong tag fails the
    // comparison instead of crashing the test.
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        return label != nullptr ? label->getString() : std::string("?");
    }
};

TEST_F(GameCardsDetailTest, EachOpenerGetsItsOperations) {
    struct Case {
        const char* name;
        char allOps;
        bool cardOps;
        bool live[4];
    };
    // `allOps` unlocks all four operations. `cardOps` alone leaves codes 0 and 1, and with neither
    // flag all four are dead.
    const Case cases[] = {
        {"lineup", 1, true, {true, true, true, true}},
        {"bag and forge", 0, true, {true, true, false, false}},
        {"handbook, picker, tavern", 0, false, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCardsDetail* detail = openDetail(1, c.allOps, 0, c.cardOps);
        for (int code = 0; code < 4; ++code)
            EXPECT_EQ(enabled(detail, code), c.live[code]) << "operation " << code;
        // A grey button does nothing: the view stays and nothing is sent.
        tapOperation(detail, 3);
        // Code 3 is live only in the lineup case, where it closes the view; in the other two the
        // tap lands on a dead button and the view remains.
        EXPECT_EQ(panelOnHub<GameCardsDetail>() != nullptr, !c.live[3]);
        detail = panelOnHub<GameCardsDetail>();
        // Closes the view where the dead button left it open, so that the next case finds only its
        // own.
        if (detail != nullptr)
            detail->onCloseCallback(nullptr);
        GamePopUpManage::getInstance()->getGameCueDate().clear();
    }
    // Holds for the lineup case too: the card is the leader in seat 0, and taking the leader off
    // queues a notice instead of sending a request.
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameCardsDetailTest, OperationsSendTheirRequestsAndClose) {
    struct Case {
        const char* name;
        char channel;
        char seat;
        int code;
        int action;
        const char* body;
        bool notice;
    };
    // Evolve ends with the opener's channel, 00 from the lineup and 01 from the bag. An action of
    // 0 in the last row stands for no request at all.
    const Case cases[] = {
        {"evolve from the lineup", 0, 0, 1, 10610, "0000000b 00", false},
        {"evolve from the bag", 1, 0, 1, 10610, "0000000b 01", false},
        {"take off seat 2", 0, 2, 3, 10162, "02 0000000b 02", false},
        {"take off the leader queues a notice", 0, 0, 3, 0, "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        GameCardsDetail* detail = openDetail(c.channel, 1, c.seat, true);
        tapOperation(detail, c.code);
        // Each operation closes the view, even the refused one that only queues a notice.
        EXPECT_EQ(panelOnHub<GameCardsDetail>(), nullptr);
        EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), c.notice ? 1u : 0u);
        // The bars are back as the opener stored them.
        EXPECT_TRUE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHornFormTag})->isVisible());
        if (c.action == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        expectOnly(c.action, c.body);
        // No reply is delivered here, so the case drops the waiting overlay itself before the next
        // one starts.
        GameGc::disappear();
    }
}

TEST_F(GameCardsDetailTest, TheDropQueryAsksByTableIdAndTheViewStays) {
    GameCardsDetail* detail = openDetail(1, 0, 0, false);
    engine::Node* query = at(detail->column(), {GameCardsDetail::kValueFrameTag, GameCardsDetail::kQueryTag});
    ASSERT_NE(query, nullptr);
    stage.advance(0.5);
    tapButton(query);
    // 0x2bc is 700, the card's table id. The query works although this view was opened with no
    // operations at all.
    expectOnly(10910, "00 000002bc");
    EXPECT_EQ(panelOnHub<GameCardsDetail>(), detail);
}

TEST_F(GameCardsDetailTest, ButtonsTakeThePriorityCurrentWhenTheViewEntersTheStage) {
    for (bool first : {true, false}) {
        SCOPED_TRACE(first ? "set before gameInit" : "set after gameInit");
        GameCardsDetail* detail = openDetail(1, 1, 0, true, first);
        auto* button = dynamic_cast<Button*>(detail->operationButton(0));
        ASSERT_NE(button, nullptr);
        // One below the view's own -129, whichever order was used. A button that fixed its
        // priority during `gameInit` would miss a value set afterwards and fail the second round.
        EXPECT_EQ(button->getTouchPriority(), -130);
        detail->onCloseCallback(nullptr);
    }
}

TEST_F(GameCardsDetailTest, AttributesMergeTheWornEquipmentByIdInAscendingOrder) {
    // The leader wears an item whose extra attribute (id 2) the card has and whose hidden one (id 3) it lacks.
    loadItems({{.gid = 501,
                .type = 0,
                .useStatus = 1,
                .extras = {{.valueByte = 2, .name = "def", .amount = 3}},
                .hidden = {{.valueByte = 3, .name = "hp", .amount = 7}},
                .miniType = 0}});
    // Seat 0 now wears item 501; the merge takes its equipment from what the troop lists for the
    // card's seat.
    loadTroop({seated(0, 11, {501}), seated(1, 12)});
    openLineup();
    stage.advance(0.5);
    tapRow(lineup()->cardTable()->getChildByTag(GameTroops::kLargeCardTag));
    GameCardsDetail* detail = panelOnHub<GameCardsDetail>();
    ASSERT_NE(detail, nullptr);
    engine::Node* block = section(detail, GameCardsDetail::kAttributesTag);
    ASSERT_NE(block, nullptr);
    struct Row {
        const char* name;
        const char* value;
        bool bonusShown;
        const char* bonus;
    };
    // The card brings 10, 20 and 30. The item's 3 goes to the third as a visible bonus, while its
    // hidden attribute, which the card lacks, becomes a fourth row with 7 as the base value. Rows
    // without a bonus still hold "+0", only hidden, so both text and visibility are checked.
    const Row rows[] = {
        {"attr", "10", false, "+0"}, {"attr", "20", false, "+0"}, {"attr", "30", true, "+3"}, {"hp", "7", false, "+0"}};
    ASSERT_EQ(block->getChildrenCount(), 4u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        engine::Node* plate = block->getChildByTag(i);
        EXPECT_EQ(text(plate->getChildByTag(0)), rows[i].name);
        EXPECT_EQ(text(plate->getChildByTag(1)), rows[i].value);
        EXPECT_EQ(text(plate->getChildByTag(2)), rows[i].bonus);
        EXPECT_EQ(plate->getChildByTag(2)->isVisible(), rows[i].bonusShown);
    }
    // Two per line, from the top.
    EXPECT_LT(block->getChildByTag(0)->getPositionX(), block->getChildByTag(1)->getPositionX());
    EXPECT_FLOAT_EQ(block->getChildByTag(0)->getPositionY(), block->getChildByTag(1)->getPositionY());
    EXPECT_GT(block->getChildByTag(0)->getPositionY(), block->getChildByTag(2)->getPositionY());
}

TEST_F(GameCardsDetailTest, SkillRowsStackUpwardsAndActiveOnesAreGreen) {
    // A suit reply marks the leader's first skill active.
    ReplyWriter reply;
    // Card 11 followed by two suits; only the first has a destiny switched on.
    reply.i32(11).i8(2);
    SuitSpec active = suitWith({});
    active.destinies[0] = 1;
    test_support::writeSuit(reply, active);
    test_support::writeSuit(reply, suitWith({}));
    deliver(10163, reply);
    // Opened after the reply, so the view is built from the updated card.
    GameCardsDetail* detail = openDetail(1, 0, 0, false);
    engine::Node* block = section(detail, GameCardsDetail::kSkills1Tag);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->getChildrenCount(), 4u);
    // Row 0 is the lowest and each later one sits above it, since y grows upwards.
    for (int i = 1; i < 4; ++i)
        EXPECT_GT(block->getChildByTag(i)->getPositionY(), block->getChildByTag(i - 1)->getPositionY());
    // The fallback colour is neither green nor white, so a missing label fails both checks below.
    auto colour = [&](int row) {
        auto* name = dynamic_cast<engine::LabelTTF*>(at(block, {row, 0, 0}));
        return name != nullptr ? name->getColor() : engine::Color3B{1, 2, 3};
    };
    EXPECT_EQ(colour(0), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(colour(1), (engine::Color3B{255, 255, 255}));
    // The other list has its own section; the introduction is always there.
    EXPECT_NE(section(detail, GameCardsDetail::kSkills0Tag), nullptr);
    EXPECT_NE(section(detail, GameCardsDetail::kIntroTag), nullptr);
}

TEST_F(GameCardsDetailTest, TheColumnSnapsBackToItsEdges) {
    GameCardsDetail* detail = openDetail(1, 0, 0, false);
    engine::ScrollView* view = detail->scroll();
    engine::Node* column = detail->column();
    // The column is taller than the view by d, so its offset may run from -d, where the top edge
    // shows, to 0, where the bottom does.
    const float d = column->getContentSize().height - view->getViewSize().height;
    // Without a real overflow the three offsets below would not test separate edges.
    ASSERT_GT(d, 0);
    struct Case {
        float offset;
        float y;
    };
    // 80 too far up returns to 0, 80 too far down returns to -d, and the middle value stays as
    // set.
    const Case cases[] = {{80, 0}, {-d - 80, -d}, {-d / 2, -d / 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        view->setContentOffset(engine::Point(0, c.offset));
        EXPECT_FLOAT_EQ(column->getPositionX(), 0);
        EXPECT_FLOAT_EQ(column->getPositionY(), c.y);
    }
}

} // namespace

namespace {

// Stars and classes come from the server's tables: a value past the colour table or the art is clamped.
TEST_F(CardsTest, OutOfRangeStarsAndClassesAreClampedAndAMissingTroopOpensAnEmptyLineup) {
    // Nothing has been loaded yet, so this opens a lineup with no troop behind it: the screen must
    // appear with an empty strip.
    ASSERT_NE(openLineup(), nullptr);
    EXPECT_EQ(lineup()->strip()->getChildrenCount(), 0u);
    // Star 120 lies past the end of the colour table and class -3 lies before the first one, which
    // covers both directions of the clamp.
    loadCards({{.cid = 11, .name = "Odd", .star = 120, .step = -3}});
    loadTroop({seated(0, 11)});
    ASSERT_NE(openLineup(), nullptr);
    auto* name = dynamic_cast<engine::LabelTTF*>(
        at(lineup()->cardTable(), {GameTroops::kLargeCardTag, GameTroops::kCardPlateTag, GameTroops::kCardNameTag}));
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->getColor(), colours.back());
    GameCardsDetail* detail = GameCardsDetail::create();
    // The same card goes through the detail view, where the check is that it builds and gets
    // through a frame with these values.
    ASSERT_TRUE(detail->gameInit(1, gd()->getOneCard(11), 0, 0, false));
    world->getShowingExtForm()->addChild(detail);
    stage.frame();
}

} // namespace
