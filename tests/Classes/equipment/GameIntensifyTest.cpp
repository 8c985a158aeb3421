// Equipment enhance: opened by reply 10500 with the next step's preview, the requests of the two buttons,
// the replies that write the new level and attributes (new ones first, hidden ones after) with the success
// float-up, and replies that are short, empty or for another item.
#include "EquipUpgradeTestSupport.h"

#include "equipment/GameIntensify.h"
#include "model/records/Item_Details.h"

using namespace test_support;

namespace {

class GameIntensifyTest : public EquipUpgradeTest {
protected:
    using S = GameIntensify;

    void SetUp() override {
        EquipUpgradeTest::SetUp();
        registerGameIntensifyScreen();
        // One attribute and one hidden attribute.
        loadItems({gear(601, {{1, "攻击", 120}}, {{7, "暴击", 3}}), gear(602, {{1, "防御", 50}})});
        sent.clear();
    }

    // Reply 10500 as the server sends it: item, channel, the next level gain, the gains and the cost.
    GameIntensify* open(int levelGain, const std::vector<int>& gains, int cost, std::int32_t gid = 601,
                        char channel = 0) {
        ReplyWriter w;
        w.i32(gid).i8(channel).i8(levelGain).i8(static_cast<int>(gains.size()));
        for (int gain : gains)
            w.i32(gain);
        deliver(10500, w.i32(cost));
        stage.advance(0.5);
        return screen();
    }
    GameIntensify* screen() const { return dynamic_cast<GameIntensify*>(world->getScreen(screen_tag::GameIntensify)); }
    engine::Node* form(std::initializer_list<int> path) const { return formOf(screen(), path); }
    engine::Node* button(int tag) const { return form({S::kStripTag, tag}); }
    std::string preview(int tag) const { return shown(form({S::kPreviewTag, tag})); }
    std::string previewRow(int column, int row) const { return shown(form({S::kPreviewTag, column, row})); }
    bool previewRowShown(int column, int row) const {
        engine::Node* node = form({S::kPreviewTag, column, row});
        return node != nullptr && node->isVisible();
    }
    std::string cost() const { return shown(form({S::kCostBarTag, S::kCostLabelTag})); }

    struct NewValue {
        std::string name;
        int value;
        int gain;
    };
    // Reply 10501 or 10502.
    static ReplyWriter stepReply(std::int32_t gid, int level, int levelGain, const std::vector<NewValue>& values,
                                 int cost, int upgrade) {
        ReplyWriter w;
        w.i32(gid).i32(level).i8(levelGain).i8(static_cast<int>(values.size()));
        for (const NewValue& v : values)
            w.str(v.name).i32(v.value).i32(v.gain);
        return w.i32(cost).i8(upgrade);
    }
    static std::string costOf(int value) { return filled("Equipment_Intensify_Intensify_Cost_Str", value); }
};

TEST_F(GameIntensifyTest, TheOpeningReplyShowsTheNextStepAndItsCost) {
    ASSERT_NE(open(3, {15}, 2000), nullptr);
    EXPECT_EQ(screen()->itemId(), 601);
    EXPECT_EQ(preview(S::kLevelNowTag), "Lev: 10 (+3)");
    EXPECT_EQ(runColour(form({S::kPreviewTag, S::kLevelNowTag}), " (+3)"), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(preview(S::kLevelNextTag), "Lev: 13");
    EXPECT_EQ(previewRow(S::kNowValuesTag, 0), "攻击 : 120 (+15)");
    EXPECT_EQ(previewRow(S::kNextValuesTag, 0), "攻击: 135");
    // The hidden attribute has its rows, never shown.
    EXPECT_FALSE(previewRowShown(S::kNowValuesTag, 1));
    EXPECT_FALSE(previewRowShown(S::kNextValuesTag, 1));
    EXPECT_EQ(cost(), costOf(2000));
    EXPECT_EQ(panelAttributes(screen()), (std::vector<std::string>{"攻击: 120", "暴击: 3"}));
    // The opening plays nothing.
    EXPECT_EQ(form({S::kCardTag, S::kCardSuccessTag})->getChildrenCount(), 0u);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameIntensifyTest, TheButtonsSendTheItemUnderTheirWaitOverlay) {
    open(1, {5}, 100);
    struct Case {
        int tag;
        int action;
    };
    for (const Case& c : {Case{S::kSureTag, 10501}, Case{S::kAutoTag, 10502}}) {
        SCOPED_TRACE(c.action);
        tap(button(c.tag));
        expectOnly(c.action, "00000259");
        EXPECT_EQ(waitingFor(), c.action);
        deliver(c.action, stepReply(601, 11, 1, {{"攻击", 125, 5}}, 120, 0));
        EXPECT_EQ(waitingFor(), 0);
    }
}

TEST_F(GameIntensifyTest, AStepWritesTheLevelAndPutsTheNewAttributesBeforeTheHiddenOne) {
    open(1, {5}, 100);
    tap(button(S::kSureTag));
    sent.clear();
    deliver(10501, stepReply(601, 11, 2, {{"攻击", 130, 6}, {"生命", 400, 20}}, 150, 1));
    const Item_Details* item = gd()->getOneGoods(601);
    EXPECT_EQ(item->level, 11);
    EXPECT_EQ(item->EDU[2], 1);
    EXPECT_EQ(kinds(item->attributeVec), (std::vector<std::string>{"攻击/0", "生命/0", "暴击/2"}));
    EXPECT_EQ(shown(form({S::kCardTag, S::kCardPlateTag, S::kPlateLevelTag})), "11");
    // The panel keeps the rows it was built with; the list grew past them.
    EXPECT_EQ(panelAttributes(screen()), (std::vector<std::string>{"攻击: 130", "生命: 400"}));
    EXPECT_EQ(preview(S::kLevelNowTag), "Lev: 11 (+2)");
    EXPECT_EQ(preview(S::kLevelNextTag), "Lev: 13");
    EXPECT_EQ(previewRow(S::kNowValuesTag, 0), "攻击 : 130 (+6)");
    EXPECT_EQ(previewRow(S::kNextValuesTag, 0), "攻击: 136");
    // The second row was the hidden one's: it takes the new attribute's values but stays hidden.
    EXPECT_EQ(previewRow(S::kNowValuesTag, 1), "生命 : 400 (+20)");
    EXPECT_FALSE(previewRowShown(S::kNowValuesTag, 1));
    EXPECT_EQ(cost(), costOf(150));
    // The float-up runs in the card and is gone after its 0.8 seconds.
    engine::Node* success = form({S::kCardTag, S::kCardSuccessTag});
    EXPECT_EQ(success->getChildrenCount(), 1u);
    stage.advance(1.0);
    EXPECT_EQ(success->getChildrenCount(), 0u);
    EXPECT_EQ(waitingFor(), 0);
}

TEST_F(GameIntensifyTest, FewerGainsThanAttributesChangeOnlyTheFirstRows) {
    loadItems({gear(603, {{1, "攻击", 100}, {2, "防御", 40}})});
    open(1, {5, 3}, 100, 603);
    EXPECT_EQ(previewRow(S::kNextValuesTag, 1), "防御: 43");
    deliver(10502, stepReply(603, 11, 1, {{"攻击", 105, 7}}, 120, 0));
    EXPECT_EQ(previewRow(S::kNextValuesTag, 0), "攻击: 112");
    // The list now holds only the new attribute; the second row keeps what it showed.
    EXPECT_EQ(previewRow(S::kNextValuesTag, 1), "防御: 43");
    EXPECT_EQ(kinds(gd()->getOneGoods(603)->attributeVec), std::vector<std::string>{"攻击/0"});
}

TEST_F(GameIntensifyTest, AReplyThatDoesNotFitOrNamesAnotherItemChangesNothingButEndsTheWait) {
    open(1, {5}, 100);
    const ReplyWriter whole = stepReply(601, 30, 1, {{"攻击", 999, 1}}, 1, 1);
    struct Case {
        const char* name;
        int action;
        ReplyWriter body;
        std::size_t keep;
    };
    const Case cases[] = {
        {"cut inside the entries", 10501, whole, 14},
        {"missing its flag", 10502, whole, whole.size() - 1},
        {"no body", 10501, ReplyWriter(), SIZE_MAX},
        {"another item", 10501, stepReply(602, 30, 1, {{"防御", 999, 1}}, 1, 1), SIZE_MAX},
        {"an item nobody holds", 10502, stepReply(777, 30, 1, {}, 1, 1), SIZE_MAX},
        {"an entry count past the body", 10501, ReplyWriter().i32(601).i32(30).i8(1).i8(100).i32(1).i8(0), SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::show(c.action);
        deliver(c.action, c.body, c.keep);
        EXPECT_EQ(waitingFor(), 0);
        EXPECT_EQ(gd()->getOneGoods(601)->level, 10);
        EXPECT_EQ(panelAttributes(screen()), (std::vector<std::string>{"攻击: 120", "暴击: 3"}));
        EXPECT_EQ(preview(S::kLevelNextTag), "Lev: 11");
        EXPECT_EQ(gd()->getOneGoods(602)->level, 10);
    }
}

TEST_F(GameIntensifyTest, ClosingFromTheBagWithAFullEquipmentBagGoesHome) {
    equipmentLimit(2);
    open(1, {5}, 100);
    opened.clear();
    tap(button(S::kCloseTag));
    EXPECT_EQ(opened, std::vector<std::string>{"home page"});
    EXPECT_EQ(screen(), nullptr);
    EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), 1u);
}

} // namespace
