// Equipment enchant: the switches on the extra attributes (at most two) with the cost following them, the
// request with every flag and type in the item's order, the reply's new values with their changes, and
// replies that are short, empty, longer than the rows or for another item.
#include "EquipUpgradeTestSupport.h"

#include "equipment/GameEnchant.h"
#include "model/records/Item_Details.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"

using namespace test_support;

namespace {

class GameEnchantTest : public EquipUpgradeTest {
protected:
    using S = GameEnchant;

    void SetUp() override {
        // The base set-up comes first, then the screen is registered, so that the world can build
        // it when gotoEnchant asks for it.
        EquipUpgradeTest::SetUp();
        registerGameEnchantScreen();
        // Three extra attributes of types 4, 5 and 6.
        loadItems({gear(601, {{1, "攻击", 120}}, {{7, "暴击", 3}}, {{4, "命中", 8}, {5, "闪避", 6}, {6, "韧性", 2}}),
                   gear(602, {{1, "防御", 50}})});
        // Drops what set-up may have sent, so each test sees just the requests made by its own
        // steps.
        sent.clear();
    }

    GameEnchant* open(std::int32_t gid = 601, char channel = 2) {
        world->gotoEnchant(gd()->getOneGoods(gid), channel);
        stage.advance(0.5);
        return screen();
    }
    GameEnchant* screen() const { return dynamic_cast<GameEnchant*>(world->getScreen(screen_tag::GameEnchant)); }
    engine::Node* form(std::initializer_list<int> path) const { return formOf(screen(), path); }
    // The table's rows are tagged by their index, which lets the loops below stop at the first
    // index without a row. Called with no screen open this would dereference null.
    engine::Node* row(int i) const { return at(screen()->table(), {i}); }
    void tapSwitch(int i) { tapTableRow(row(i)); }
    std::string cost() const { return shown(form({S::kCostTag})); }
    static std::string costOf(int value) { return filled("Equipment_Enchant_Enchant_Cost_Str", value); }
    // Each row's selection flag as its hidden label holds it.
    std::vector<std::string> flags() const {
        std::vector<std::string> out;
        // Reads to the first missing row, so the length of the list also checks how many rows the
        // table has.
        for (int i = 0; row(i) != nullptr; ++i)
            out.push_back(shown(at(row(i), {S::kRowFlagTag})));
        return out;
    }
    std::vector<std::string> rowTexts() const {
        std::vector<std::string> out;
        for (int i = 0; row(i) != nullptr; ++i)
            out.push_back(shown(at(row(i), {S::kRowTextTag})));
        return out;
    }
    struct NewValue {
        int type;
        std::string name;
        int value;
        int change;
    };
    static ReplyWriter enchantReply(std::int32_t gid, const std::vector<NewValue>& values) {
        ReplyWriter w;
        // Body order: the item's gid, a one-byte count, then for each entry a type byte, the name,
        // the new value and the signed change.
        w.i32(gid).i8(static_cast<int>(values.size()));
        for (const NewValue& v : values)
            w.i8(v.type).str(v.name).i32(v.value).i32(v.change);
        return w;
    }
};

TEST_F(GameEnchantTest, AtMostTwoSwitchesGoOnAndTheCostFollowsThem) {
    ASSERT_NE(open(), nullptr);
    EXPECT_TRUE(sent.empty());
    // Before an enchant a row's text ends in a space where the change will later stand.
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"命中: 8 ", "闪避: 6 ", "韧性: 2 "}));
    EXPECT_EQ(cost(), costOf(0));
    struct Step {
        int row;
        std::vector<std::string> flags;
        int cost;
    };
    // The steps build on each other in one screen. Each selected row costs 100: rows 0 and 2 make
    // 200, the tap on row 1 is then refused and changes nothing, and once row 0 is off the same
    // tap on row 1 succeeds.
    const Step steps[] = {
        {0, {"1", "0", "0"}, 100},
        {2, {"1", "0", "1"}, 200},
        // Full: a third row stays off, a selected one goes off.
        {1, {"1", "0", "1"}, 200},
        {0, {"0", "0", "1"}, 100},
        {1, {"0", "1", "1"}, 200},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.row);
        tapSwitch(s.row);
        EXPECT_EQ(flags(), s.flags);
        EXPECT_EQ(cost(), costOf(s.cost));
        // The screen's own count of selected rows must agree with the flags: a cost of 200 means
        // 2.
        EXPECT_EQ(screen()->getMemberNum(), s.cost / 100);
    }
    // Every extra attribute goes with its flag and type, in the item's order.
    tap(form({S::kStripTag, S::kSureTag}));
    // Hex 259 is gid 601 and 03 the number of pairs. Each pair is flag then type: 00 04, 01 05, 01
    // 06, so type 4 goes along although it is switched off.
    expectOnly(10521, "00000259 03 00 04 01 05 01 06");
    EXPECT_EQ(waitingFor(), 10521);
}

TEST_F(GameEnchantTest, AnItemWithoutExtraAttributesShowsAnEmptyTableAndSendsNone) {
    open(602);
    EXPECT_EQ(screen()->table()->getChildrenCount(), 0u);
    EXPECT_EQ(panelExtras(screen()), std::vector<std::string>{});
    tap(form({S::kStripTag, S::kSureTag}));
    // An item with no extra attributes still sends its request: hex 25a is 602, followed by a
    // count of 0 and no pairs.
    expectOnly(10521, "0000025a 00");
}

TEST_F(GameEnchantTest, TheReplyShowsNewValuesWithTheirChangesAndWritesThemIntoTheItem) {
    open();
    // One row is switched on so that the zero flags and zero cost after the reply show a real
    // reset.
    tapSwitch(0);
    tap(form({S::kStripTag, S::kSureTag}));
    sent.clear();
    // Entries belong to rows by position, not by type: the third one has type 9 and replaces the
    // row that held type 6. The value is already the new total, so 13 with a change of 5 means the
    // old 8 plus 5.
    deliver(10521, enchantReply(601, {{4, "命中", 13, 5}, {5, "闪避", 6, 0}, {9, "破甲", 1, -3}}));
    EXPECT_EQ(waitingFor(), 0);
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"命中: 13 (+5)", "闪避: 6 (+0)", "破甲: 1  (-3)"}));
    EXPECT_EQ(runColour(row(0)->getChildByTag(S::kRowTextTag), " (+5)"), (engine::Color3B{0, 255, 0}));
    // A change of zero is written with a plus and drawn green like a gain. Red is left for the
    // negative change of the third row.
    EXPECT_EQ(runColour(row(1)->getChildByTag(S::kRowTextTag), " (+0)"), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(runColour(row(2)->getChildByTag(S::kRowTextTag), " (-3)"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "0"}));
    EXPECT_EQ(cost(), costOf(0));
    EXPECT_EQ(panelExtras(screen()), (std::vector<std::string>{"命中 13 | 闪避 6", "破甲 1 |"}));
    const Item_Details* item = gd()->getOneGoods(601);
    // The sizes must match before the third element is read, hence the assertion that stops the
    // test.
    ASSERT_EQ(item->attHideVec.size(), 3u);
    EXPECT_EQ(item->attHideVec[2].headline, "破甲");
    // In an extra attribute values[0] holds the value and values[1] the type byte, which the next
    // request reads back.
    EXPECT_EQ(item->attHideVec[2].values[1], 9);
    EXPECT_EQ(item->attHideVec[2].type, 1);
    // The next enchant sends the new types.
    tap(form({S::kStripTag, S::kSureTag}));
    expectOnly(10521, "00000259 03 00 04 00 05 00 09");
}

TEST_F(GameEnchantTest, RowsTheReplyDoesNotCoverKeepTheirValueAndTheirSwitch) {
    open();
    // Row 2 is selected while the reply covers just row 0, so its switch must outlive the reply
    // and the cost stays at 100 for that one row.
    tapSwitch(2);
    deliver(10521, enchantReply(601, {{4, "命中", 10, 2}}));
    EXPECT_EQ(rowTexts(), (std::vector<std::string>{"命中: 10 (+2)", "闪避: 6 ", "韧性: 2 "}));
    EXPECT_EQ(flags(), (std::vector<std::string>{"0", "0", "1"}));
    EXPECT_EQ(cost(), costOf(100));
    EXPECT_EQ(gd()->getOneGoods(601)->attHideVec[1].values[0], 6);
    tap(form({S::kStripTag, S::kSureTag}));
    // The request still lists three pairs, and the surviving switch shows as the 01 before type 6.
    expectOnly(10521, "00000259 03 00 04 00 05 01 06");
}

TEST_F(GameEnchantTest, AReplyThatDoesNotFitOrNamesAnotherItemChangesNothingButEndsTheWait) {
    open();
    tapSwitch(1);
    // Both entries carry 99, a value no row has, so even a partly applied reply would be seen.
    const ReplyWriter whole = enchantReply(601, {{4, "命中", 99, 1}, {5, "闪避", 99, 1}});
    struct Case {
        const char* name;
        ReplyWriter body;
        std::size_t keep;
    };
    // Cutting two bytes leaves the first entry whole and the second unfinished. Row 0 must still
    // read 8, so the reply is checked to its end before anything is written. The last case claims
    // 90 entries and has one byte after the count.
    const Case cases[] = {
        {"cut inside an entry", whole, whole.size() - 2},
        {"no body", ReplyWriter(), SIZE_MAX},
        {"another item", enchantReply(602, {{4, "命中", 99, 1}}), SIZE_MAX},
        {"a count past the body", ReplyWriter().i32(601).i8(90).i8(4), SIZE_MAX},
    };
    // The screen is not rebuilt between cases, so the same three rows, the one switch and the
    // model's value must survive each of them in turn.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::show(10521);
        deliver(10521, c.body, c.keep);
        EXPECT_EQ(waitingFor(), 0);
        EXPECT_EQ(rowTexts(), (std::vector<std::string>{"命中: 8 ", "闪避: 6 ", "韧性: 2 "}));
        EXPECT_EQ(flags(), (std::vector<std::string>{"0", "1", "0"}));
        EXPECT_EQ(gd()->getOneGoods(601)->attHideVec[0].values[0], 8);
    }
    // Entries past the rows are never written anywhere.
    deliver(10521, enchantReply(601, {{4, "命中", 9, 1}, {5, "闪避", 7, 1}, {6, "韧性", 3, 1}, {8, "多余", 1, 1}}));
    // Four entries meet three rows, and neither the item's list nor the table may grow to hold the
    // fourth.
    EXPECT_EQ(gd()->getOneGoods(601)->attHideVec.size(), 3u);
    EXPECT_EQ(rowTexts().size(), 3u);
}

} // namespace
