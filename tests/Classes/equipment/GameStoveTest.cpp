// The forge opened through the hub on a model filled from reply bytes: its worn, unappraised and appraised
// parts, the hide switch, appraising a piece and the reply that moves it, enchanting, the detail popup, and
// rows whose record left the model.
#include "ForgeTestSupport.h"

#include "equipment/GameGoodsDetail.h"

using namespace test_support;
using engine::Node;

namespace {

// Checks the forge's list and the actions of its rows. Items are loaded into the model, the forge
// is opened through the hub, and rows are found by item id before their parts are tapped. The list
// is built from the model in three parts: worn pieces, present only while the switch shows them,
// then unappraised ones, then appraised ones. One action button serves both kinds of row: it sends
// 10541 for an unappraised piece and opens enchanting for an appraised one.
class GameStoveTest : public ForgeTest {};

// Defaults to an appraised piece that is not worn, so a case spells out only what differs.
ItemSpec piece(std::int32_t gid, int star, int step, std::int32_t level, int authenticate = 1, int worn = 0) {
    return {.gid = gid,
            .type = 0,
            .useStatus = worn,
            .star = star,
            .step = step,
            .authenticate = authenticate,
            .level = level};
}

TEST_F(GameStoveTest, TheListsAreWornThenUnappraisedThenAppraisedEachSorted) {
    struct Case {
        const char* name;
        std::vector<ItemSpec> items;
        bool showWorn;
        std::vector<int> expected;
    };
    // In the first case the worn 1 is hidden, the unappraised 6 (star 4) precedes 2 (star 2), and
    // the appraised 4 (star 5) precedes 3 (star 3). In the star, step and level case, 2 wins on
    // step despite its lower level, and 3 comes last on star despite step 9.
    const std::vector<Case> cases = {
        {"the three parts, the worn left out while hidden",
         {piece(1, 6, 1, 5, 1, 1), piece(2, 2, 1, 5, 0), piece(3, 3, 1, 5), piece(4, 5, 1, 5), piece(6, 4, 1, 5, 0)},
         false,
         {6, 2, 4, 3}},
        {"with the worn part first",
         {piece(1, 2, 1, 5, 1, 1), piece(2, 2, 1, 5, 0), piece(3, 6, 1, 5)},
         true,
         {1, 2, 3}},
        {"equal keys: the later in the model's order first", {piece(5, 3, 1, 5), piece(9, 3, 1, 5)}, false, {9, 5}},
        {"star, then step, then level",
         {piece(1, 3, 1, 999), piece(2, 3, 2, 15), piece(3, 2, 9, 999)},
         false,
         {2, 1, 3}},
        {"an appraised worn piece listed once, in the worn part",
         {piece(1, 3, 1, 5, 1, 1), piece(2, 4, 1, 5)},
         true,
         {1, 2}},
        {"goods of other types are not listed",
         {{.gid = 1, .type = 1}, {.gid = 2, .type = 4, .star = 2}, {.gid = 3, .type = 3}},
         false,
         {2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        loadItems(c.items);
        // The forge is opened anew for each case and starts with worn pieces hidden, even after a
        // case that showed them. A single tap on the switch therefore always means show.
        ASSERT_NE(openForge(), nullptr);
        if (c.showWorn)
            tapForgeSwitch();
        // State 0 means the worn pieces are shown, 1 that they are hidden.
        EXPECT_EQ(forge()->showState(), c.showWorn ? 0 : 1);
        EXPECT_EQ(forgeRowIds(), c.expected);
    }
}

TEST_F(GameStoveTest, NoEquipmentSaysSoButOnlyWornEquipmentDoesNot) {
    ASSERT_NE(openForge(), nullptr);
    EXPECT_TRUE(shown(forgeNothing()));
    EXPECT_EQ(forgeCount(), "0 / 50");

    loadItems({piece(1, 3, 1, 5, 1, 1)});
    openForge();
    EXPECT_TRUE(forgeRowIds().empty());
    // The empty notice depends on whether equipment is held and not on whether rows are visible,
    // so a hidden worn piece is enough to suppress it.
    EXPECT_EQ(forgeNothing(), nullptr);
    EXPECT_EQ(forgeCount(), "0 / 50");
    tapForgeSwitch();
    EXPECT_EQ(forgeRowIds(), (std::vector<int>{1}));
    // The count follows the visible rows: the same model gives 0 while the worn piece is hidden
    // and 1 once it is shown.
    EXPECT_EQ(forgeCount(), "1 / 50");
}

TEST_F(GameStoveTest, AnAppraisalMovesTheRowToTheAppraisedPartWithAnEnchantButton) {
    loadItems({piece(7, 3, 1, 5, 0), piece(8, 4, 1, 5)});
    ASSERT_NE(openForge(), nullptr);
    EXPECT_EQ(forgeRowIds(), (std::vector<int>{7, 8}));
    // An unappraised row is recognised by its button, tilted by 20 degrees, and by the absence of
    // an attributes node.
    EXPECT_FLOAT_EQ(at(forgeRowOf(7), {GameStove::kActionTag})->getRotation(), 20);
    EXPECT_EQ(at(forgeRowOf(7), {GameStove::kAttributesTag}), nullptr);

    tapAfterGuard(at(forgeRowOf(7), {GameStove::kActionTag}));
    expectOnly(10541, "00000007");
    EXPECT_TRUE(GameGc::isShow());

    // The model learns of the appraisal, then the reply refreshes the forge.
    ItemSpec appraised = piece(7, 3, 1, 5, 1);
    appraised.attributes = {{0, "atk", 30}};
    // The item has to be pushed before the reply, since 10541 brings back only the id and the
    // refreshed row takes its state from the model.
    pushItem(appraised);
    deliver(10541, ReplyWriter().i32(7));
    EXPECT_FALSE(GameGc::isShow());
    // Piece 7 has left the unappraised part, and among the appraised ones its star 3 sorts behind
    // the star 4 of piece 8.
    EXPECT_EQ(forgeRowIds(), (std::vector<int>{8, 7}));
    Node* row = forgeRowOf(7);
    EXPECT_FLOAT_EQ(at(row, {GameStove::kActionTag})->getRotation(), 0);
    EXPECT_TRUE(shown(at(row, {GameStove::kAttributesTag})));

    // Tapping the new button enchants from the forge.
    std::vector<std::pair<int, int>> enchanted;
    // The hook records the item and channel it was given and returns null, so no enchant screen is
    // needed.
    WorldScreens::instance().enchant = [&](Item_Details* item, char channel) -> Node* {
        enchanted.emplace_back(item != nullptr ? item->gid : 0, channel);
        return nullptr;
    };
    tapAfterGuard(at(forgeRowOf(7), {GameStove::kActionTag}));
    EXPECT_EQ(enchanted, (std::vector<std::pair<int, int>>{{7, GameStove::kChannel}}));
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameStoveTest, TheIconOpensTheDetailPopupOnTheForgeChannel) {
    loadItems({piece(3, 4, 1, 5)});
    ASSERT_NE(openForge(), nullptr);
    tapAfterGuard(at(forgeRowOf(3), {GameStove::kIconTag, equipment_row::kIconViewTag}));
    GameGoodsDetail* popup = panelOnHub<GameGoodsDetail>();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getChannel(), GameStove::kChannel);
    // The popup lies over the forge, which must remain the hub's screen.
    EXPECT_EQ(forge(), world->getScreen(screen_tag::GameStove));
}

TEST_F(GameStoveTest, ARowWhoseRecordLeftTheModelDoesNothing) {
    loadItems({piece(4, 4, 1, 5, 0), piece(3, 4, 1, 5)});
    ASSERT_NE(openForge(), nullptr);
    int enchants = 0;
    WorldScreens::instance().enchant = [&](Item_Details*, char) -> Node* {
        ++enchants;
        return nullptr;
    };
    // The nodes are taken while the records still exist, so the taps below land on rows whose ids
    // no longer resolve.
    Node* stamp = at(forgeRowOf(4), {GameStove::kActionTag});
    Node* enchant = at(forgeRowOf(3), {GameStove::kActionTag});
    Node* view = at(forgeRowOf(3), {GameStove::kIconTag, equipment_row::kIconViewTag});
    dropItem(4);
    dropItem(3);
    tapAfterGuard(stamp);
    tapAfterGuard(enchant);
    tapAfterGuard(view);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(enchants, 0);
    EXPECT_EQ(panelOnHub<GameGoodsDetail>(), nullptr);
}

TEST_F(GameStoveTest, TheCloseButtonGoesHome) {
    // A bare layer stands in for the home page, giving the hub something to show when the forge
    // closes.
    WorldScreens::instance().homePage = [](HomePageData*, bool, float) -> engine::Node* {
        return engine::Layer::create();
    };
    ASSERT_NE(openForge(), nullptr);
    tapAfterGuard(at(forgeContent(), {GameStove::kTitleTag, GameStove::kTitleCloseTag}));
    EXPECT_EQ(forge(), nullptr);
    EXPECT_TRUE(world->getHomePage());
}

} // namespace
