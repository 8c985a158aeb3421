// The bag opened through the hub on a model filled from reply bytes: its lists by tab and toggle, the sort
// popup, extending, the rows and what their buttons send, the replies that refresh it, and taps on rows
// whose record the model no longer holds.
#include "KnapsackTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/RichText/LabelExtHTML.h"
#include "cards/GameAddition.h"
#include "cards/GameAdditionExt.h"
#include "model/records/Card_Details.h"

#include "engine/ScrollView.h"

using namespace test_support;
using engine::Node;

namespace {

// Adds nothing to the shared bag fixture; it gives these tests a suite name of their own.
class GameKnapsackTest : public KnapsackTest {};

// An equipment record of type 0, appraised and not worn unless told otherwise. The optional
// arguments are positional, so a test that wants a level has to spell out the two before it:
// gear(1, 3, 1, 0, 9) is star 3, appraised, not worn, level 9.
ItemSpec gear(std::int32_t gid, int star, int authenticate = 1, int worn = 0, std::int32_t level = 5) {
    return {.gid = gid,
            .type = 0,
            .useStatus = worn,
            .star = star,
            .step = 1,
            .authenticate = authenticate,
            .level = level};
}

// A type 1 record for the materials tab. The used flag decides whether its row offers the use
// button; a call without a star gets 2, so several such records tie and fall back to the id order.
ItemSpec material(std::int32_t gid, int used, int star = 2) {
    return {.gid = gid, .type = 1, .star = star, .step = 0, .used = used};
}

// The lists are grouped first and sorted inside each group, so a low star can stand above a high
// one. In the first case unappraised 6 and 2 (stars 4 and 2) come before appraised 4 and 3 (stars
// 5 and 3), and worn 1 is left out in spite of its 6 stars. In the tie case step 2 puts item 2
// first although its level is 1, then level 20 beats level 9.
TEST_F(GameKnapsackTest, TheListsByTabGroupThenSortEachGroup) {
    struct Case {
        const char* name;
        std::vector<CardSpec> cards;
        std::vector<ItemSpec> items;
        char tab;
        bool showAll;
        std::vector<int> expected;
    };
    const std::vector<Case> cases = {
        {"equipment without the worn: unappraised, then appraised, each by key",
         {},
         {gear(1, 6, 1, 1), gear(2, 2, 0), gear(3, 3, 1), gear(4, 5, 1), gear(6, 4, 0)},
         GameKnapsack::kEquipmentTab,
         false,
         {6, 2, 4, 3}},
        {"equipment with the worn first",
         {},
         {gear(1, 2, 1, 1), gear(2, 2, 0), gear(3, 6, 1)},
         GameKnapsack::kEquipmentTab,
         true,
         {1, 2, 3}},
        {"equal keys: the later id first", {}, {gear(5, 3), gear(9, 3)}, GameKnapsack::kEquipmentTab, false, {9, 5}},
        {"step, then level break star ties",
         {},
         {gear(1, 3, 1, 0, 9), {.gid = 2, .type = 4, .star = 3, .step = 2, .level = 1}, gear(3, 3, 1, 0, 20)},
         GameKnapsack::kEquipmentTab,
         false,
         {2, 3, 1}},
        {"materials: usable first, never filtered",
         {},
         {material(1, 0, 5), material(2, 1, 1), material(3, 1, 4), gear(4, 6)},
         GameKnapsack::kMaterialsTab,
         false,
         {3, 2, 1}},
        {"cards without the lineup",
         {{.cid = 1, .star = 5, .inUse = 1}, {.cid = 2, .star = 2}, {.cid = 3, .star = 4}},
         {},
         GameKnapsack::kCardsTab,
         false,
         {3, 2}},
        {"cards with the lineup first",
         {{.cid = 1, .star = 1, .inUse = 1}, {.cid = 2, .star = 2}, {.cid = 3, .star = 4}},
         {},
         GameKnapsack::kCardsTab,
         true,
         {1, 3, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadCards(c.cards);
        loadItems(c.items);
        // The model is filled before the bag opens, because the rows are read straight after it.
        // Opening also starts over with the worn hidden: the case before may have left the toggle
        // at 0, yet the state is expected to be 1 again.
        openBag(c.tab);
        ASSERT_NE(bag(), nullptr);
        if (c.showAll)
            tapToggle();
        // The state reads backwards from what one might expect: 0 shows everything, 1 hides worn
        // equipment and lineup cards.
        EXPECT_EQ(bag()->showState(), c.showAll ? 0 : 1);
        EXPECT_EQ(rowIds(), c.expected);
    }
}

// Sorting drops the groups along with the filter. The order goes from 2, 3 to 1, 3, 2, which
// follows stars 5, 4, 3 across the whole list, so unappraised item 2 moves from first to last.
// Hiding the worn again also brings the grouped order back.
TEST_F(GameKnapsackTest, ASortMixesTheWornInAndTheNextToggleHidesThemAgain) {
    loadItems({gear(1, 5, 1, 1), gear(2, 3, 0), gear(3, 4, 1)});
    openBag(GameKnapsack::kEquipmentTab);
    EXPECT_EQ(rowIds(), (std::vector<int>{2, 3}));
    tapAfterGuard(info(GameKnapsack::kSortTag));
    auto* popup = dynamic_cast<GameAdditionExt*>(bag()->getChildByTag(GameKnapsack::kPopupTag));
    ASSERT_NE(popup, nullptr);
    tapAfterGuard(popup->optionButton(1));
    // Choosing an option closes the popup by itself; no separate confirmation is tapped.
    EXPECT_EQ(bag()->getChildByTag(GameKnapsack::kPopupTag), nullptr);
    // The sort moves the toggle's state to 0 as a tap would. That is why the single tap further
    // down hides the worn piece instead of showing it.
    EXPECT_EQ(bag()->showState(), 0);
    EXPECT_EQ(rowIds(), (std::vector<int>{1, 3, 2}));
    EXPECT_EQ(countText(), "3 / 50");
    tapToggle();
    EXPECT_EQ(bag()->showState(), 1);
    EXPECT_EQ(rowIds(), (std::vector<int>{2, 3}));
    // The toggle keeps its state across tabs.
    tapTab(GameKnapsack::kCardsTab);
    // Switching tabs stays inside the same bag, so the state survives here, unlike after a fresh
    // opening.
    EXPECT_EQ(bag()->getForGui(), GameKnapsack::kCardsTab);
    EXPECT_EQ(bag()->showState(), 1);
}

// The "nothing here" text follows the unfiltered list, while the rows and the count follow the
// filtered one. With one worn piece the rows are empty and the count is 0, but the text stays away
// because the player does own something on this tab.
TEST_F(GameKnapsackTest, AnEmptyTabSaysSoButAHiddenWornListDoesNot) {
    openBag(GameKnapsack::kMaterialsTab);
    EXPECT_TRUE(shown(nothingText()));
    EXPECT_EQ(countText(), "0 / 50");
    EXPECT_FALSE(shown(info(GameKnapsack::kDecomposeTag)));
    EXPECT_FALSE(shown(at(info(GameKnapsack::kToggleTag), {GameKnapsack::kToggleNodeTag})));

    // Star 3, appraised, worn: the one item is hidden by the state the bag opens with.
    loadItems({gear(1, 3, 1, 1)});
    openBag(GameKnapsack::kEquipmentTab);
    EXPECT_TRUE(rowIds().empty());
    EXPECT_FALSE(shown(nothingText()));
    EXPECT_TRUE(shown(info(GameKnapsack::kDecomposeTag)));
    EXPECT_EQ(countText(), "0 / 50");
}

// The count has two sources. Opening and refreshing count the filtered rows, which is 1 because
// the other piece is worn; the extension reply writes the size of the full list, 2, next to the
// new limit of 90. The later reply 10711 rebuilds the list, which brings back 1 and keeps the 90.
TEST_F(GameKnapsackTest, AnExtensionCountsTheFullListUntilTheNextRefresh) {
    loadItems({gear(1, 3, 1, 1), gear(2, 3)});
    openBag(GameKnapsack::kEquipmentTab);
    EXPECT_EQ(countText(), "1 / 50");
    tapAfterGuard(info(GameKnapsack::kExtendTag));
    expectOnly(10715, "01");
    EXPECT_TRUE(GameGc::isShow());
    deliver(10715, ReplyWriter().i8(1).i16(90));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(countText(), "2 / 90");
    deliver(10711, ReplyWriter());
    EXPECT_EQ(countText(), "1 / 90");
}

// The first button has two roles that depend on the record: it asks for an appraisal (10541) while
// the item is unappraised and opens the enhancement (10500) afterwards. The description and the
// attribute lines swap places at the same moment.
TEST_F(GameKnapsackTest, AnAppraisalTurnsTheStampIntoTheOperations) {
    loadItems({{.gid = 7, .type = 0, .attributes = {{0, "攻击", 30}}, .extras = {{2, "暴击", 4}}, .authenticate = 0}});
    openBag(GameKnapsack::kEquipmentTab);
    Node* row = rowOf(7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kFirstButtonTag})));
    EXPECT_FALSE(shown(at(row, {GameKnapsack::kSecondButtonTag})));
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kDescriptionTag})));
    EXPECT_FALSE(shown(at(row, {GameKnapsack::kAttributesTag})));
    tapRowButton(7, GameKnapsack::kFirstButtonTag);
    expectOnly(10541, "00000007");
    EXPECT_TRUE(GameGc::isShow());

    // The record has to change before the reply comes. Reply 10541 carries just the id, so the
    // redrawn row takes its appraised state and attributes from the model.
    pushItem({.gid = 7, .type = 0, .attributes = {{0, "攻击", 30}}, .extras = {{2, "暴击", 4}}, .authenticate = 1});
    deliver(10541, ReplyWriter().i32(7));
    EXPECT_FALSE(GameGc::isShow());
    // The row is looked up again because the refresh may have put another cell in its place; the
    // earlier pointer must not be used past this point.
    row = rowOf(7);
    ASSERT_NE(row, nullptr);
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kFirstButtonTag})));
    EXPECT_TRUE(shown(at(row, {GameKnapsack::kSecondButtonTag})));
    EXPECT_FALSE(shown(at(row, {GameKnapsack::kDescriptionTag})));
    ASSERT_TRUE(shown(at(row, {GameKnapsack::kAttributesTag})));
    auto* line = dynamic_cast<engine::LabelTTF*>(at(row, {GameKnapsack::kAttributesTag, 0}));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->getString(), "攻击:30");
    EXPECT_TRUE(line->isVisible());
    // The hidden kind of attribute is listed but not shown.
    EXPECT_FALSE(shown(at(row, {GameKnapsack::kAttributesTag, 1})));
    // Appraised already: the stamp is gone and nothing more is asked.
    tapRowButton(7, GameKnapsack::kFirstButtonTag);
    // One entry, and it is the enhancement request: the same button tag no longer sends an
    // appraisal.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, 10500);
}

// Request bodies are compared as hex with the id in four bytes, high byte first, so card 11 reads
// 0000000b. Items 3 and 4 differ in their appraisal alone, which is enough to turn the same button
// tag from 10500 into 10541.
TEST_F(GameKnapsackTest, TheRowButtonsSendTheirRequests) {
    struct Case {
        const char* name;
        char tab;
        int id;
        int tag;
        int action;
        const char* body;
    };
    loadCards({{.cid = 11, .star = 3}});
    loadItems({gear(3, 4), gear(4, 4, 0), material(5, 1), material(6, 0)});
    const std::vector<Case> cases = {
        {"enhance from the bag", GameKnapsack::kEquipmentTab, 3, GameKnapsack::kFirstButtonTag, 10500, "00000003 00"},
        {"appraise", GameKnapsack::kEquipmentTab, 4, GameKnapsack::kFirstButtonTag, 10541, "00000004"},
        {"use", GameKnapsack::kMaterialsTab, 5, GameKnapsack::kFirstButtonTag, 10711, "00000005"},
        {"discard, without a question", GameKnapsack::kMaterialsTab, 6, GameKnapsack::kSecondButtonTag, 10712,
         "00000006"},
        {"evolve a card", GameKnapsack::kCardsTab, 11, GameKnapsack::kEvolveTag, 10610, "0000000b 01"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        openBag(c.tab);
        // Drops whatever was recorded up to the opening, so that the check sees the button's
        // request alone.
        sent.clear();
        tapRowButton(c.id, c.tag);
        expectOnly(c.action, c.body);
        EXPECT_TRUE(GameGc::isShow());
        // No reply is delivered in this test, so the overlay is taken down by hand before the next
        // case opens its bag.
        GameGc::disappear();
    }
}

// A row without the use button gives the room to its description, 136 wide instead of 88. The icon
// of the stackable item 6 shows its count and no level, the sword's icon shows its level and no
// count, and a step of 0 is not drawn on either.
TEST_F(GameKnapsackTest, MaterialRowsShowWhatTheirFlagsAllow) {
    loadItems({material(5, 1),
               {.gid = 6, .type = 2, .sums = 12, .step = 0, .superposition = 1, .used = 0},
               {.gid = 8, .type = 0, .step = 0, .superposition = 0}});
    openBag(GameKnapsack::kMaterialsTab);
    Node* usable = rowOf(5);
    Node* plain = rowOf(6);
    ASSERT_NE(usable, nullptr);
    ASSERT_NE(plain, nullptr);
    EXPECT_TRUE(shown(at(usable, {GameKnapsack::kFirstButtonTag})));
    EXPECT_FALSE(shown(at(plain, {GameKnapsack::kFirstButtonTag})));
    EXPECT_TRUE(shown(at(plain, {GameKnapsack::kSecondButtonTag})));
    EXPECT_FLOAT_EQ(at(usable, {GameKnapsack::kDescriptionTag})->getContentSize().width, 88);
    EXPECT_FLOAT_EQ(at(plain, {GameKnapsack::kDescriptionTag})->getContentSize().width, 136);
    EXPECT_TRUE(shown(at(plain, {GameKnapsack::kIconTag, equipment_row::kIconCountTag})));
    EXPECT_FALSE(shown(at(plain, {GameKnapsack::kIconTag, equipment_row::kIconStepTag})));
    EXPECT_FALSE(shown(at(plain, {GameKnapsack::kIconTag, equipment_row::kIconLevelTag})));

    openBag(GameKnapsack::kEquipmentTab);
    Node* sword = rowOf(8);
    ASSERT_NE(sword, nullptr);
    EXPECT_TRUE(shown(at(sword, {GameKnapsack::kIconTag, equipment_row::kIconLevelTag})));
    EXPECT_FALSE(shown(at(sword, {GameKnapsack::kIconTag, equipment_row::kIconCountTag})));
    EXPECT_FALSE(shown(at(sword, {GameKnapsack::kIconTag, equipment_row::kIconStepTag})));
}

// The angle brackets of the name are replaced by their full-width forms, so the rich text finds no
// tags in it. Parsed markup would be missing from the joined runs, and the comparison would then
// yield less than the full name.
TEST_F(GameKnapsackTest, NamesFromTheServerAreEscapedInTheRichText) {
    loadItems({{.gid = 9, .type = 1, .name = "<html><t>x"}});
    openBag(GameKnapsack::kMaterialsTab);
    auto* name = dynamic_cast<LabelExtHTML*>(at(rowOf(9), {GameKnapsack::kNameTag}));
    ASSERT_NE(name, nullptr);
    std::string drawn;
    for (std::size_t i = 0; i < name->getJoinedRuns().size(); ++i)
        drawn += name->getJoinedRuns()[i].text;
    // One run of text: the markup in the name shows as text.
    EXPECT_EQ(drawn, "＜html＞＜t＞x");
}

// Item 4 is unappraised and item 3 appraised, so the taps cover the appraisal, the enhancement,
// the second button and the detail view. Each has to look its record up again and stop when it is
// gone: a request sent anyway would raise a wait overlay for an item the player no longer holds.
TEST_F(GameKnapsackTest, ARowWhoseRecordLeftTheModelDoesNothing) {
    loadCards({{.cid = 11}});
    loadItems({gear(4, 4, 0), gear(3, 4)});
    openBag(GameKnapsack::kEquipmentTab);
    // No bag reply follows: the rows stay drawn while the model has dropped the records.
    dropItem(4);
    dropItem(3);
    tapRowButton(4, GameKnapsack::kFirstButtonTag);
    tapRowButton(3, GameKnapsack::kFirstButtonTag);
    tapRowButton(3, GameKnapsack::kSecondButtonTag);
    tapView(3);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(panelOnHub<GameGoodsDetail>(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
}

// The overlay is raised directly, without a request, and the model has no item 999. The reply must
// still take the overlay down, or the player would stay locked behind it.
TEST_F(GameKnapsackTest, EveryReplyDismissesItsOwnOverlayEvenForAnUnknownItem) {
    openBag(GameKnapsack::kEquipmentTab);
    for (int action : {10541, 10711, 10712, 10710}) {
        SCOPED_TRACE(action);
        GameGc::show(action);
        deliver(action, action == 10541 ? ReplyWriter().i32(999) : ReplyWriter());
        EXPECT_FALSE(GameGc::isShow());
    }
}

// Offsets count up from the top position, which itself rises by one cell height when a row goes.
// Scrolled three rows down from top T, the view stands at T + 3 cells; with one row fewer the top
// is T + 1 cell, so staying three rows down means T + 4 cells, one more than before. A second
// removal adds another cell.
TEST_F(GameKnapsackTest, UseAndDiscardKeepTheRowsInViewADecompositionStartsAtTheTop) {
    std::vector<ItemSpec> items;
    for (int gid = 1; gid <= 12; ++gid)
        items.push_back(material(gid, 0, 2));
    loadItems(items);
    openBag(GameKnapsack::kMaterialsTab);
    engine::TableView* view = table();
    ASSERT_NE(view, nullptr);
    const engine::Point top = view->getContentOffset();
    view->setContentOffset(engine::Point(0, top.y + 3 * GameKnapsack::kCellHeight));
    const float before = view->getContentOffset().y;

    dropItem(12);
    deliver(10712, ReplyWriter());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, before + GameKnapsack::kCellHeight);
    dropItem(11);
    deliver(10711, ReplyWriter());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, before + 2 * GameKnapsack::kCellHeight);

    // The decomposition reply gives up the position instead: the offset ends at its minimum, where
    // the first row is at the top.
    dropItem(10);
    deliver(10710, ReplyWriter());
    EXPECT_FLOAT_EQ(view->getContentOffset().y, view->minContainerOffset().y);
}

// The picker offers pieces 2 and 3, and its first cell is 3, the one with the higher star, as the
// id at the end of the request body shows. The picker closes as soon as the choice is confirmed,
// before any reply.
TEST_F(GameKnapsackTest, DecomposingSendsThePickedEquipmentAndRefreshesFromTheTop) {
    loadItems({gear(1, 3, 1, 1), gear(2, 3), gear(3, 4)});
    openBag(GameKnapsack::kEquipmentTab);
    tapAfterGuard(info(GameKnapsack::kDecomposeTag));
    auto* picker = dynamic_cast<GameAddition*>(bag()->getChildByTag(GameKnapsack::kPopupTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getChannel(), GameAddition::kDecomposition);
    ASSERT_NE(picker->table(), nullptr);
    // The worn piece is not offered.
    EXPECT_EQ(picker->numberOfCellsInTableView(picker->table()), 2u);
    engine::TableViewCell* cell = picker->table()->cellAtIndex(0);
    ASSERT_NE(cell, nullptr);
    stage.advance(0.5);
    // The cell is hit through a point inside it, given in the cell's own coordinates and converted
    // to world space for the tap.
    stage.tap(cell->convertToWorldSpace(engine::Point(200, 20)));
    stage.frame();
    tapAfterGuard(at(picker, {GameAddition::kContentTag, GameAddition::kBottomTag, GameAddition::kSureTag}));
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, 10710);
    EXPECT_EQ(sent[0].body, hexString("01 0001 00000003"));
    sent.clear();
    EXPECT_EQ(bag()->getChildByTag(GameKnapsack::kPopupTag), nullptr);

    // The reply has no body, so the decomposed piece must leave the model first; the refreshed
    // list is then read from there, with worn item 1 still hidden.
    dropItem(3);
    deliver(10710, ReplyWriter());
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(rowIds(), (std::vector<int>{2}));
}

TEST_F(GameKnapsackTest, TheViewsOpenTheDetailPopups) {
    loadItems({gear(3, 4), material(5, 1)});
    openBag(GameKnapsack::kEquipmentTab);
    tapView(3);
    auto* detail = panelOnHub<GameGoodsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->itemId(), 3);
    // The first popup is removed so that the next lookup on the hub cannot find it in place of the
    // one for item 5.
    detail->removeFromParentAndCleanup(true);

    openBag(GameKnapsack::kMaterialsTab);
    tapView(5);
    detail = panelOnHub<GameGoodsDetail>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->itemId(), 5);
    // A material offers no change of equipment.
    auto* change = dynamic_cast<Button*>(detail->operationButton(GameGoodsDetail::kChangeTag));
    // Either outcome counts as no offer: the button is absent, or it is there but disabled.
    EXPECT_TRUE(change == nullptr || change->isDisabled());
}

// Both pieces are marked as worn, but they sit in different suits, and just the first suit counts
// here. Its piece 501 gives the hidden 命中 and then the extra 暴击; its plain 攻击 is not listed as a
// bonus, and neither is 闪避 from piece 502.
TEST_F(GameKnapsackTest, ACardInTheLineupTakesItsBonusFromTheActiveSuitOnly) {
    loadCards({{.cid = 11, .inUse = 1}});
    loadItems({{.gid = 501,
                .type = 0,
                .useStatus = 1,
                .attributes = {{0, "攻击", 30}},
                .extras = {{2, "暴击", 4}},
                .hidden = {{1, "命中", 7}}},
               {.gid = 502, .type = 0, .useStatus = 1, .hidden = {{1, "闪避", 9}}}});
    MemberSpec member = seated(0, 11);
    member.suits = {suitWith({501}), suitWith({502})};
    loadTroop({member});
    openBag(GameKnapsack::kCardsTab);
    // The card is in the lineup and therefore hidden at first, so its row exists only after the
    // toggle.
    tapToggle();
    EXPECT_TRUE(shown(at(rowOf(11), {GameKnapsack::kMarkerTag})));
    tapView(11);
    ASSERT_NE(panelOnHub<GameCardsDetail>(), nullptr);
    std::vector<std::string> bonus;
    for (const IntroduceStruct& entry : gd()->getOneCard(11)->attributeExtVec)
        bonus.push_back(entry.headline);
    EXPECT_EQ(bonus, (std::vector<std::string>{"命中", "暴击"}));
}

TEST_F(GameKnapsackTest, TheHubOpensTheBagOnItsTabAndTheCloseButtonGoesHome) {
    // Closing the bag asks for the home page; an empty layer stands in for it, so the test needs
    // none of that page's data.
    WorldScreens::instance().homePage = [](HomePageData*, bool, float) -> engine::Node* {
        return engine::Layer::create();
    };
    world->gotoKnapsack(GameKnapsack::kMaterialsTab);
    // It grows in from half size.
    ASSERT_NE(bag(), nullptr);
    // Has to be checked before any time passes, since the growing starts at once and is finished
    // half a second later.
    EXPECT_FLOAT_EQ(bag()->getScale(), 0.5f);
    stage.advance(0.5);
    EXPECT_FLOAT_EQ(bag()->getScale(), 1.0f);
    EXPECT_EQ(bag()->getForGui(), GameKnapsack::kMaterialsTab);
    tapAfterGuard(at(content(), {GameKnapsack::kTitleTag, GameKnapsack::kTitleCloseTag}));
    EXPECT_EQ(bag(), nullptr);
    EXPECT_TRUE(world->getHomePage());
}

} // namespace
