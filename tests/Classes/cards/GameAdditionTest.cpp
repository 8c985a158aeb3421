// The picker: what it lists and in which order, the tick rules, quick select, and the bytes of every
// purpose's confirm.
#include "CardsTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "cards/GameAdditionExt.h"
#include "support/TutorialGuideDouble.h"

#include <functional>

using namespace test_support;

namespace {

// Drives the picker as a child of the hub's panel layer: the bag is filled through replies, a
// picker is opened, then rows or buttons are tapped and the row ids, tick marks and request bytes
// are compared. Filters, targets and extra rows are set between creation and gameInit(), so the
// list is built with them in place. A closed picker is recognised by openPicker() finding nothing
// under its tag. Cases in a loop share one world, so each picker is closed before the next one
// opens under the same tag.
class GameAdditionTest : public CardsTest {
protected:
    // The configure step runs before gameInit(), because the rows read right after opening must
    // already reflect the filters, the kept-out record and the user row. The frame at the end lets
    // the new child be laid out before a test taps it.
    GameAddition* open(char forGui, char channel, short maxNums,
                       const std::function<void(GameAddition&)>& configure = {}) {
        GameAddition* picker = GameAddition::create();
        picker->setMenuHandlerPriorityAsRewrite(-131);
        if (configure)
            configure(*picker);
        picker->gameInit(forGui, channel, maxNums);
        world->getShowingExtForm()->addChild(picker, 0, kPickerTag);
        stage.frame();
        return picker;
    }
    GameAddition* openPicker() const {
        return dynamic_cast<GameAddition*>(world->getShowingExtForm()->getChildByTag(kPickerTag));
    }
    // Keeps the list's order, so comparing with an expected vector checks sorting as well as
    // filtering. The user-defined row appears here as id 0.
    static std::vector<int> ids(const GameAddition* picker) {
        std::vector<int> listed;
        for (const AdditionItem& row : picker->rows())
            listed.push_back(row.id);
        return listed;
    }
    // Gives the ticked ids in list order, not in the order of the taps.
    static std::vector<int> ticked(const GameAddition* picker) {
        std::vector<int> on;
        for (const AdditionItem& row : picker->rows())
            if (row.selected)
                on.push_back(row.id);
        return on;
    }
    // Takes plain ints and narrows them to the field widths, so values must fit 8 and 16 bits.
    // Which fields reach the server depends on the purpose: enrolment sends seat and kind,
    // strengthening the target, equipment all three.
    static BundledVariate variate(int kind, int seat, int target) {
        BundledVariate v;
        v.kind = static_cast<std::int8_t>(kind);
        v.seat = static_cast<std::int16_t>(seat);
        v.targetId = target;
        return v;
    }

    // Looked up directly under the panel layer; the lineup's own picker is found under another
    // parent by GameTroops::kPickerTag.
    static constexpr int kPickerTag = 77;
};

// A status of 0 lists free cards, 1 those in use, and -1 switches the filter off. The three cards
// have equal sort keys, so the higher id comes first, as in 3, 2, 1.
TEST_F(GameAdditionTest, CardsAreFilteredByUseAndKeptOutCards) {
    loadCards({{.cid = 1}, {.cid = 2, .inUse = 1}, {.cid = 3}});
    struct Case {
        const char* name;
        int iStatus;
        bool keepOutThree;
        std::vector<int> listed;
    };
    const Case cases[] = {
        {"not in use", 0, false, {3, 1}},
        {"only in use", 1, false, {2}},
        {"all", -1, false, {3, 2, 1}},
        {"kept out", -1, true, {2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The bundled card is the one being worked on, so it must not be offered as a choice: with
        // card 3 bundled and no status filter, 2 and 1 remain. The second member of the bundle
        // takes a card, the first an item.
        GameAddition* picker = open(0, GameAddition::kEnrollment, 1, [&](GameAddition& p) {
            p.setIStatus(static_cast<std::int8_t>(c.iStatus));
            if (c.keepOutThree)
                p.setBundled(BundledObject{nullptr, gd()->getOneCard(3)});
        });
        EXPECT_EQ(ids(picker), c.listed);
        picker->onCloseCallback(nullptr);
    }
}

TEST_F(GameAdditionTest, ItemsAreFilteredByFamilyKindAppraisalAndUse) {
    // The items differ from item 1 in one or two fields each, so a wrong result points at the
    // filter that failed. Item 7 has type 5 and must stay out of every list, even the one for any
    // type.
    loadItems({{.gid = 1, .type = 0, .miniType = 2},
               {.gid = 2, .type = 4, .miniType = 3},
               {.gid = 3, .type = 1, .miniType = 2},
               {.gid = 4, .type = 0, .useStatus = 1, .miniType = 2},
               {.gid = 5, .type = 0, .miniType = 2, .authenticate = 0},
               {.gid = 6, .type = 2, .miniType = 9},
               {.gid = 7, .type = 5, .miniType = 2}});
    struct Case {
        const char* name;
        int type;
        int astrict;
        int authenticate;
        int iStatus;
        std::vector<int> listed;
    };
    // For kind, appraisal and use, -1 means no filter. Type 4 accepts gear of types 0 and 4, hence
    // items 5, 2 and 1, with item 4 dropped as in use. Type -1 ignores the kind filter: items 2
    // and 6 have kinds 3 and 9 yet are listed while kind 2 is asked for.
    const Case cases[] = {
        {"gear of kind 2, appraised, free", 0, 2, 1, 0, {1}},
        {"gear of kind 2, not appraised", 0, 2, 0, 0, {5}},
        {"gear of any kind", 4, -1, -1, 0, {5, 2, 1}},
        {"family 1 of kind 2", 1, 2, -1, -1, {3}},
        {"any type lists gear and families 1 to 3", -1, 2, -1, -1, {6, 5, 4, 3, 2, 1}},
        {"only in use", 0, -1, -1, 1, {4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAddition* picker = open(1, GameAddition::kEquipment, 1, [&](GameAddition& p) {
            p.setType(static_cast<std::int8_t>(c.type));
            p.setAstrict(static_cast<std::int8_t>(c.astrict));
            p.setAuthenticate(static_cast<std::int8_t>(c.authenticate));
            p.setIStatus(static_cast<std::int8_t>(c.iStatus));
        });
        EXPECT_EQ(ids(picker), c.listed);
        picker->onCloseCallback(nullptr);
    }
}

// The sort key is star * 10000 + step * 1000 + level, so card 3 gets 2 * 10000 + 1 * 1000 + 1 =
// 21001 and beats card 4 at level 9 with 20009.
TEST_F(GameAdditionTest, RowsSortByStarStepAndLevelHigherIdFirstAndTheUserRowStaysOnTop) {
    loadCards({{.cid = 1, .level = 9, .star = 2, .step = 0},
               {.cid = 2, .level = 1, .star = 3, .step = 0},
               {.cid = 3, .level = 1, .star = 2, .step = 1},
               {.cid = 4, .level = 9, .star = 2, .step = 0},
               {.cid = 5, .level = 1, .star = 5, .step = 0}});
    GameAddition* picker = open(0, GameAddition::kEnrollment, 1);
    // Keys: 5 -> 50001, 2 -> 30001, 3 -> 21001, 4 and 1 -> 20009 (the higher id first).
    EXPECT_EQ(ids(picker), (std::vector<int>{5, 2, 3, 4, 1}));
    picker->onCloseCallback(nullptr);

    loadItems({{.gid = 7, .type = 0, .star = 1, .level = 1}, {.gid = 8, .type = 0, .star = 5, .level = 1}});
    picker = open(1, GameAddition::kEquipment, 1, [&](GameAddition& p) {
        // The extra row carries item 7, yet item 7 also keeps its ordinary row, so the list has
        // three rows for two items.
        AdditionItem takeOff;
        takeOff.kind = AdditionItem::kAttributeItem;
        takeOff.item = gd()->getOneGoods(7);
        takeOff.tag = "undown";
        p.setUserDefined(takeOff);
    });
    ASSERT_EQ(picker->rows().size(), 3u);
    EXPECT_TRUE(picker->rows()[0].userDefined);
    // Star 99 is far above the 5 of item 8, in keeping with the row's place at the top. Its id is
    // 0, which tells it apart from the real row of item 7.
    EXPECT_EQ(picker->rows()[0].star, 99);
    EXPECT_EQ(ids(picker), (std::vector<int>{0, 8, 7}));
}

TEST_F(GameAdditionTest, TicksStopAtTheLimitWithATipAndASingleChoiceMoves) {
    loadCards({{.cid = 1}, {.cid = 2}, {.cid = 3}, {.cid = 4}, {.cid = 5}, {.cid = 6}});
    GameAddition* picker = open(0, GameAddition::kIntensify, 5);
    // With equal keys the rows run from card 6 down to card 1, so rows 0 to 4 tick cards 6 to 2
    // and reach the limit of five.
    for (int i = 0; i < 5; ++i)
        picker->tapRow(i);
    EXPECT_EQ(picker->getMemberNum(), 5);
    // Card 1 would be the sixth tick: the count and the ticks stay as they are and a tip appears
    // on the hub.
    picker->tapRow(5);
    EXPECT_EQ(picker->getMemberNum(), 5);
    EXPECT_EQ(ticked(picker), (std::vector<int>{6, 5, 4, 3, 2}));
    EXPECT_NE(panelOnHub<GameTip>(), nullptr);
    // A ticked row can still be cleared at the limit; card 6 loses its tick and the counter must
    // follow, from five to four.
    picker->tapRow(0);
    EXPECT_EQ(ticked(picker), (std::vector<int>{5, 4, 3, 2}));
    auto* counter = dynamic_cast<engine::LabelTTF*>(
        at(picker, {GameAddition::kContentTag, GameAddition::kCounterTag, GameAddition::kCounterTextTag}));
    ASSERT_NE(counter, nullptr);
    EXPECT_EQ(counter->getString(), "4 / 5");
    picker->onCloseCallback(nullptr);

    // One at most: quick select ticks the first row, a tap on the last takes the tick over.
    picker = open(0, GameAddition::kEnrollment, 1);
    // Option 2 selects everything, but the limit of one leaves just row 0, which is card 6.
    picker->onScreeningOptionCallback(static_cast<char>(2));
    EXPECT_EQ(ticked(picker), (std::vector<int>{6}));
    // With a limit of one, a tap on another row moves the tick instead of being refused with a tip
    // as it is with a limit of five.
    picker->tapRow(5);
    EXPECT_EQ(ticked(picker), (std::vector<int>{1}));
    // A second tap on the ticked row clears it, so a single choice can be left empty.
    picker->tapRow(5);
    EXPECT_TRUE(ticked(picker).empty());
}

TEST_F(GameAdditionTest, ATapOnAListedRowTicksIt) {
    loadCards({{.cid = 1}, {.cid = 2}});
    GameAddition* picker = open(0, GameAddition::kIntensify, 5);
    engine::TableView* list = picker->table();
    ASSERT_NE(list, nullptr);
    // Index 1 is card 1, since the higher id is listed first.
    engine::TableViewCell* cell = list->cellAtIndex(1);
    ASSERT_NE(cell, nullptr);
    // Away from the icon's view button.
    stage.tap(cell->convertToWorldSpace(engine::Point(200, 20)));
    stage.frame();
    EXPECT_EQ(ticked(picker), (std::vector<int>{1}));
    // The row data and the drawn cell are checked separately, because a tick that is stored but
    // not redrawn would pass the first check alone.
    engine::Node* mark = at(cell, {GameAddition::kRowFormTag, GameAddition::kRowTickTag, 1});
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->isVisible());
}

TEST_F(GameAdditionTest, TheRowIconOpensAReadOnlyDetailThatStaysModalOverTheList) {
    loadCards({{.cid = 1}, {.cid = 2}});
    GameAddition* picker = open(0, GameAddition::kIntensify, 5);
    engine::TableViewCell* cell = picker->table()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    // Half a second has to pass before the tap, or the tap guard could swallow it.
    stage.advance(0.5);
    tapButton(at(cell, {GameAddition::kRowFormTag, GameAddition::kIconButtonTag}));
    auto* detail = panelOnHub<GameCardsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->getPTO(), gd()->getOneCard(2));
    // Operation codes 0 to 3 must all be disabled, since a card viewed from the picker may be
    // looked at but not acted on.
    for (int code = 0; code < 4; ++code)
        EXPECT_TRUE(dynamic_cast<Button*>(detail->operationButton(code))->isDisabled());
    // A tap on the row under the view reaches the view, not the list.
    stage.advance(0.5);
    // This is the same offset that ticks a row in the test above, so an empty result shows that
    // the detail view took the touch.
    stage.tap(cell->convertToWorldSpace(engine::Point(200, 20)));
    stage.frame();
    EXPECT_TRUE(ticked(picker).empty());
}

TEST_F(GameAdditionTest, QuickSelectTicksByStarUpToTheLimitAndNeverTheUserRow) {
    std::vector<CardSpec> cards;
    for (int id = 1; id <= 7; ++id)
        cards.push_back({.cid = id, .star = 4});
    // Three stars sort card 8 below the seven four-star cards, which puts it at row 7.
    cards.push_back({.cid = 8, .star = 3});
    loadCards(cards);
    struct Case {
        const char* name;
        int option;
        std::vector<int> ticked;
    };
    // Seven cards qualify for the first option, but the limit of five keeps the top rows, 7 to 3.
    const Case cases[] = {
        {"four stars or more", 0, {7, 6, 5, 4, 3}},
        {"three stars or less", 1, {8}},
        {"all", 2, {7, 6, 5, 4, 3}},
        {"unknown option", 9, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAddition* picker = open(0, GameAddition::kIntensify, 5);
        // Card 8 is ticked beforehand to show that quick select replaces earlier ticks: it is gone
        // from the results of options 0 and 2, and the unknown option leaves nothing ticked.
        picker->tapRow(7);
        stage.advance(0.5);
        tapButton(at(picker, {GameAddition::kContentTag, GameAddition::kBottomTag, GameAddition::kScreeningTag}));
        auto* popup = dynamic_cast<GameAdditionExt*>(picker->getChildByTag(GameAddition::kQuickSelectTag));
        ASSERT_NE(popup, nullptr);
        if (c.option < 3) {
            stage.advance(0.5);
            tapButton(popup->optionButton(c.option));
        } else {
            // Option 9 is outside the three buttons tapped here, so the callback is called
            // directly with the popup; the popup must close for it as well.
            picker->onScreeningOptionCallback(popup, c.option);
        }
        EXPECT_EQ(picker->getChildByTag(GameAddition::kQuickSelectTag), nullptr);
        EXPECT_EQ(ticked(picker), c.ticked);
        picker->onCloseCallback(nullptr);
    }
}

TEST_F(GameAdditionTest, EachPurposeSendsItsBytesUnderItsOverlayAndCloses) {
    // Card 2 sorts above card 1 by its four stars. The items sort as 40, 31, 30, and the row
    // numbers tapped below rely on both orders.
    loadCards({{.cid = 1}, {.cid = 2, .star = 4}});
    loadItems({{.gid = 30, .type = 0}, {.gid = 31, .type = 0, .star = 4}, {.gid = 40, .type = 0, .star = 5}});
    struct Case {
        const char* name;
        char forGui;
        char channel;
        short maxNums;
        std::function<void(GameAddition&)> configure;
        std::vector<int> taps;
        // An action of 0 marks a case in which no request and no overlay are expected.
        int action;
        const char* body;
    };
    // Refining and strengthening write the limit as the count and pad the ids with zeros, so two
    // ticks out of five give 05, two ids and three zeros. Decomposing writes the true number of
    // ticks, 0002, without padding. Enrolment sends seat 3, card 1 and kind 1, and leaves out the
    // target 9.
    const Case cases[] = {
        {"refine: target, then five ids",
         1,
         GameAddition::kRefine,
         5,
         [](GameAddition& p) {
             // Bundling item 40 gives the leading 00000028 and also takes it off the list, so rows
             // 0 and 1 are items 31 and 30. In the equipment case nothing is bundled, and item 30
             // is at row 2.
             p.setBundled(BundledObject{gd()->getOneGoods(40), nullptr});
         },
         {0, 1},
         10511,
         "00000028 05 0000001f 0000001e 00000000 00000000 00000000"},
        {"refine with nothing ticked still sends",
         1,
         GameAddition::kRefine,
         2,
         [](GameAddition& p) {
             p.setBundled(BundledObject{gd()->getOneGoods(40), nullptr});
         },
         {},
         10511,
         "00000028 02 00000000 00000000"},
        {"strengthen: two ids and three zeros",
         0,
         GameAddition::kIntensify,
         5,
         [](GameAddition& p) { p.setBundledVariate(variate(0, 0, 77)); },
         {0, 1},
         10601,
         "0000004d 05 00000002 00000001 00000000 00000000 00000000"},
        {"enrolment uses the seat and the kind",
         0,
         GameAddition::kEnrollment,
         1,
         [](GameAddition& p) { p.setBundledVariate(variate(1, 3, 9)); },
         {1},
         10162,
         "03 00000001 01"},
        {"equipment puts the item on",
         1,
         GameAddition::kEquipment,
         1,
         [](GameAddition& p) { p.setBundledVariate(variate(0, 1, 12)); },
         {2},
         10550,
         "00 01 0000000c 0000001e"},
        {"decompose: a 16-bit count",
         0,
         GameAddition::kDecomposition,
         5,
         [](GameAddition& p) { p.setBundledVariate(variate(0, 0, 0)); },
         {0, 1},
         10710,
         "00 0002 00000002 00000001"},
        {"decompose with nothing ticked sends nothing", 0, GameAddition::kDecomposition, 5, {}, {}, 0, ""},
        {"enrolment with nothing ticked sends nothing", 0, GameAddition::kEnrollment, 1, {}, {}, 0, ""},
        {"an unknown purpose sends nothing", 0, 4, 1, {}, {0}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameAddition* picker = open(c.forGui, c.channel, c.maxNums, c.configure);
        for (int row : c.taps)
            picker->tapRow(row);
        stage.advance(0.5);
        tapButton(at(picker, {GameAddition::kContentTag, GameAddition::kBottomTag, GameAddition::kSureTag}));
        // Confirming closes the picker whether or not anything was sent.
        EXPECT_EQ(openPicker(), nullptr);
        EXPECT_EQ(GameGc::isShow(), c.action != 0);
        if (c.action == 0) {
            EXPECT_TRUE(sent.empty());
            continue;
        }
        expectOnly(c.action, c.body);
        // No reply arrives in this test to take the overlay down, and one left over would make the
        // cases that send nothing fail their overlay check.
        GameGc::disappear();
        stage.frame();
    }
}

TEST_F(GameAdditionTest, AnEmptyListShowsTheNoticeAndClosingRestoresTheBars) {
    // The horn form starts visible, so the check after closing tests that it is visible again
    // under the bars' original state given through setOriginal().
    world->setHornFormVisible(true);
    GameAddition* picker =
        open(0, GameAddition::kEnrollment, 1, [](GameAddition& p) { p.setOriginal(true, false, true); });
    picker->setfullScreen(false, false, true);
    EXPECT_TRUE(picker->rows().empty());
    // An empty list builds no table; a label stands under the list's tag instead, so code that
    // uses table() has to allow for null.
    EXPECT_EQ(picker->table(), nullptr);
    EXPECT_NE(dynamic_cast<engine::LabelTTF*>(at(picker, {GameAddition::kContentTag, GameAddition::kListTag})),
              nullptr);
    stage.advance(0.5);
    tapButton(at(picker, {GameAddition::kContentTag, GameAddition::kTitleTag, GameAddition::kCloseTag}));
    EXPECT_EQ(openPicker(), nullptr);
    EXPECT_TRUE(at(world, {GameWorld::kFormLayerTag, GameWorld::kHornFormTag})->isVisible());
    EXPECT_TRUE(sent.empty());
}

// Rows hold ids: a card freed while the picker is up is never read; its id still goes to the server.
TEST_F(GameAdditionTest, ARowWhoseCardWentIsRedrawnWithoutItsRecord) {
    loadCards({{.cid = 1}, {.cid = 2}});
    GameAddition* picker =
        open(0, GameAddition::kEnrollment, 1, [](GameAddition& p) { p.setBundledVariate(variate(0, 1, 0)); });
    // Row 0 is card 2, ticked while its record still exists.
    picker->tapRow(0);
    // The bag is reloaded without card 2 while the picker is up.
    loadCards({{.cid = 1}});
    // Reloading forces the row to be drawn again after its record has left the bag; a row that
    // kept a pointer to the card would read freed memory here.
    picker->table()->reloadData();
    stage.frame();
    picker->onSureItemCallback(nullptr);
    // The body is seat 1, card id 2 and kind 0, so the id comes from the row and not from the
    // reloaded bag.
    expectOnly(10162, "01 00000002 00");
}

} // namespace

namespace {

// The tutorial's card steps: a picker built while chapter 10 or 15 waits at its fifth step hands over to its
// sixth; chapter 21 waits at its fourteenth step for any picker; an empty list hands over to no card step.
TEST_F(GameAdditionTest, ThePickerHandsOverToTheTutorialsWaitingCardStep) {
    loadCards({{.cid = 1}, {.cid = 3}});
    struct Case {
        GuideStep at;
        bool empty;
        std::vector<GuideStep> entered;
    };
    // Each entry pairs the step the tutorial waits at with the steps it must enter. Step9_0 waits
    // for no picker, so nothing may be entered there.
    const Case cases[] = {
        {GuideStep::Step10_5, false, {GuideStep::Step10_6}},
        {GuideStep::Step15_5, false, {GuideStep::Step15_6}},
        {GuideStep::Step21_14, false, {GuideStep::Step21_15}},
        {GuideStep::Step10_5, true, {}},
        {GuideStep::Step9_0, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.at));
        // The double is made anew for each case, so its record of entered steps starts empty, and
        // it takes its position before the picker opens because opening triggers the handover.
        TutorialGuideDouble tutorial;
        tutorial.standAt(c.at);
        GameAddition* picker = open(0, GameAddition::kEnrollment, 1, [&](GameAddition& p) {
            // Both cards are free, so asking for cards in use leaves the list empty.
            if (c.empty)
                p.setIStatus(1);
        });
        EXPECT_EQ(tutorial.entered(), c.entered);
        picker->onCloseCallback(nullptr);
    }
}

} // namespace
