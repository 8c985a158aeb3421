// Card strengthening: the requests of entering, auto-add, the picker and confirm, the preview and the
// experience bar from the replies, the feeding animation in virtual time, where closing returns to, and
// replies that are short, lying or for another card.
#include "CardUpgradeTestSupport.h"

#include "support/TutorialGuideDouble.h"

using namespace test_support;

namespace {

// Each test opens the screen on card 11 through the hub, drives it with taps and hand-built
// replies, and reads the result back from the node tree by tag. The request log `sent` is shared
// with the base fixture, so helpers and tests clear it before the step whose requests they check.
class GameCIntensifyTest : public CardUpgradeTest {
protected:
    void SetUp() override {
        CardUpgradeTest::SetUp();
        // Card 11 is the one being strengthened and 12, 13, 14 and 16 can feed it. Card 15 is in
        // use, so the picker must leave it out. The total of six matters too: the closing test
        // sets a card limit of 6 to get a full bag.
        loadCards({{.cid = 11, .name = "赵云", .level = 5, .life = 100, .attack = 10},
                   {.cid = 12},
                   {.cid = 13},
                   {.cid = 14},
                   {.cid = 15, .inUse = 1},
                   {.cid = 16}});
        sent.clear();
    }

    // Looks the screen up again after half a virtual second, so the result is null if the hub
    // holds no strengthening screen; callers that depend on it assert on that.
    GameCIntensify* open(char channel = 0) {
        world->gotoCIntensify(gd()->getOneCard(11), channel);
        stage.advance(0.5);
        return screen();
    }
    GameCIntensify* screen() const {
        return dynamic_cast<GameCIntensify*>(world->getScreen(screen_tag::GameCIntensify));
    }
    // Walks down from the forms node one tag at a time. A missing step turns the rest of the walk
    // into null, which lets a test check that a node is absent.
    engine::Node* form(std::initializer_list<int> path) const {
        engine::Node* node = at(screen(), {card_upgrade::kContentTag, card_upgrade::kFormsTag});
        for (int tag : path)
            node = node != nullptr ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    engine::Node* slot(int i) const { return form({GameCIntensify::kMaterialBoxTag, GameCIntensify::kSlotListTag, i}); }
    engine::Node* button(int tag) const { return form({GameCIntensify::kButtonBarTag, tag}); }
    // A slot counts as filled when it holds a thumb node. That is separate from `materials()`,
    // which may name a card that has no thumb to show.
    bool slotFilled(int i) const { return at(slot(i), {card_upgrade::kSlotThumbTag}) != nullptr; }
    std::vector<bool> filledSlots() const {
        std::vector<bool> filled;
        for (int i = 0; i < card_upgrade::kSlots; ++i)
            filled.push_back(slotFilled(i));
        return filled;
    }
    // A preview reply (10601 or 10602): gains, the material ids and the cost.
    static ReplyWriter previewReply(std::int32_t card, int level, int exp, int life, int attack,
                                    const std::vector<std::int32_t>& ids, int cost) {
        ReplyWriter w;
        // The level is a gain in one byte, not the new level, and the id count is one byte as
        // well. With a single id the body is 26 bytes: 18 up to and including the count, 4 for the
        // id and 4 for the cost. The cut replies further down rely on these offsets.
        w.i32(card).i8(level).i32(exp).i32(life).i32(attack).i8(static_cast<int>(ids.size()));
        for (std::int32_t id : ids)
            w.i32(id);
        w.i32(cost);
        return w;
    }
    // Auto-add answered with three materials.
    void previewThree() {
        // Delivering the reply ends the wait begun by the tap, and clearing `sent` afterwards
        // means the next `expectOnly` sees only what the test itself causes.
        tap(button(GameCIntensify::kAutoAddTag));
        deliver(10602, previewReply(11, 2, 300, 40, 6, {12, 13, 14}, 1500));
        sent.clear();
    }
    // Confirm answered with `result`.
    void strengthen(int result) {
        // Needs materials from an earlier preview, because confirm sends nothing without them. The
        // result byte decides whether the success mark appears.
        tap(button(GameCIntensify::kSureTag));
        deliver(10603, ReplyWriter().i32(11).i8(result));
    }
    engine::Node* successLayer() const { return form({GameCIntensify::kCardFormTag, card_upgrade::kFormSuccessTag}); }
    // Returns -1 for a missing fill node, so it can't be mistaken for a bar that is really zero
    // wide.
    float fillWidth() const {
        engine::Node* fill =
            form({GameCIntensify::kMaterialBoxTag, GameCIntensify::kExpBarTag, GameCIntensify::kBarFillTag});
        return fill != nullptr ? fill->getContentSize().width : -1;
    }
};

TEST_F(GameCIntensifyTest, EnteringAsksForTheExperienceWithoutAnOverlayAndTheReplyFillsTheBar) {
    ASSERT_NE(open(), nullptr);
    // The body is just the card id, 11 as four hex bytes. No overlay goes up, so the screen stays
    // usable while the experience is on its way.
    expectOnly(10600, "0000000b");
    EXPECT_FALSE(GameGc::isShow());
    struct Case {
        const char* name;
        int current, needed;
        const char* text;
        float width;
    };
    // The bar is 96 points wide without art.
    const Case cases[] = {
        {"a quarter", 30, 120, "30/120", 24}, {"nothing needed", 50, 0, "50/0", 0},
        {"both zero", 0, 0, "0/0", 0},        {"more than needed", 250, 100, "250/100", 96},
        {"negative", -5, 100, "-5/100", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        deliver(10600, ReplyWriter().i32(11).i32(c.current).i32(c.needed));
        // The record keeps the numbers exactly as received, even -5 or 250 of 100; only the drawn
        // width is limited.
        EXPECT_EQ(gd()->getOneCard(11)->exp, c.current);
        EXPECT_EQ(gd()->getOneCard(11)->expNext, c.needed);
        EXPECT_EQ(
            shown(form({GameCIntensify::kMaterialBoxTag, GameCIntensify::kExpBarTag, GameCIntensify::kBarTextTag})),
            c.text);
        // The width is 96 * current / needed, held between 0 and 96. 30 of 120 gives 24, 250 of
        // 100 would give 240 and stops at 96, and -5 gives 0. With nothing needed there is no
        // ratio to take, and the bar stays empty even at 50.
        EXPECT_FLOAT_EQ(fillWidth(), c.width);
    }
}

TEST_F(GameCIntensifyTest, AutoAddPreviewsThreeMaterialsAndTheGains) {
    open();
    sent.clear();
    tap(button(GameCIntensify::kAutoAddTag));
    // Only the card id goes out: the materials are chosen by the reply, not by the client.
    expectOnly(10602, "0000000b");
    EXPECT_EQ(waitingFor(), 10602);
    deliver(10602, previewReply(11, 2, 300, 40, 6, {12, 13, 14}, 1500));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(screen()->materials(), (std::vector<std::int32_t>{12, 13, 14}));
    EXPECT_EQ(filledSlots(), (std::vector<bool>{true, true, true, false, false}));
    using S = GameCIntensify;
    // The reply carries gains, so the left column shows the record's value with the gain beside it
    // and the right column shows their sum: 5 and 2 make 7, 100 and 40 make 140, 10 and 6 make 16.
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kLevelNowTag})), "Lev:5 (+2)");
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kLevelNextTag})), "Lev:7");
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kValuesNowTag, S::kLifeTextTag})), text("Life_Str") + "100(+40)");
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kValuesNowTag, S::kAttackTextTag})), text("Attack_Str") + ":10(+6)");
    EXPECT_EQ(runColour(form({S::kPreviewFormTag, S::kValuesNowTag, S::kAttackTextTag}), "(+6)"),
              (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kValuesNextTag, S::kLifeTextTag})), text("Life_Str") + ":140");
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kValuesNextTag, S::kAttackTextTag})), text("Attack_Str") + ":16");
    EXPECT_EQ(shown(form({S::kMaterialBoxTag, S::kExpGainTag})), "增加经验: 300");
    EXPECT_EQ(shown(form({S::kMaterialBoxTag, S::kCostTag})), "强化花费: 1500 银币");
    // The info form still reads 5: a preview does not touch the card's own level.
    EXPECT_EQ(shown(form({S::kInfoFormTag, S::kLevelRowTag, S::kRowValueTag})), "5");
    // A material the model does not hold keeps its place but shows no card; confirm still names it.
    tap(button(S::kAutoAddTag));
    deliver(10602, previewReply(11, 0, 100, 10, 1, {99, 12}, 1000));
    EXPECT_EQ(filledSlots(), (std::vector<bool>{false, true, false, false, false}));
    sent.clear();
    tap(button(S::kSureTag));
    // Count 2, then 0x63 (99) and 0x0c (12). Ids go out in the order of the reply, whether or not
    // their slots show a card.
    expectOnly(10603, "0000000b 02 00000063 0000000c");
}

// Two separate guards are checked: an empty material list, and an animation still running although
// new materials are already there.
TEST_F(GameCIntensifyTest, ConfirmSendsNothingWithoutMaterialsOrWhileFeeding) {
    open();
    sent.clear();
    tap(button(GameCIntensify::kSureTag));
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameGc::isShow());

    previewThree();
    tap(button(GameCIntensify::kSureTag));
    // Card 11, a count of 3, then ids 12, 13 and 14. Unlike the picker's request, this list is not
    // padded to five.
    expectOnly(10603, "0000000b 03 0000000c 0000000d 0000000e");
    EXPECT_EQ(waitingFor(), 10603);
    deliver(10603, ReplyWriter().i32(11).i8(1));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(screen()->getCartoon());
    // New materials while the particles fly: confirm still waits for the animation.
    deliver(10602, previewReply(11, 1, 100, 10, 1, {16}, 500));
    tap(button(GameCIntensify::kSureTag));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(screen()->getCartoon());
    stage.advance(0.6);
    EXPECT_FALSE(screen()->getCartoon());
    tap(button(GameCIntensify::kSureTag));
    // The preview that arrived in flight was kept: once the animation is over, confirm sends its
    // single material, 16 (0x10).
    expectOnly(10603, "0000000b 01 00000010");
}

TEST_F(GameCIntensifyTest, FeedingFliesFromEverySlotAndShowsSuccessOnlyForResultOne) {
    struct Case {
        const char* name;
        int result;
        bool success;
    };
    // The value 2 is there to show that success means exactly 1, not any nonzero result.
    const Case cases[] = {{"success", 1, true}, {"refused", 0, false}, {"other", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(open(), nullptr);
        previewThree();
        strengthen(c.result);
        // The materials are cleared whatever the result.
        EXPECT_TRUE(screen()->materials().empty());
        EXPECT_EQ(filledSlots(), std::vector<bool>(5, false));
        // The mark is attached as soon as the reply arrives, before any particle has landed.
        EXPECT_EQ(successLayer()->getChildrenCount(), c.success ? 1u : 0u);
        EXPECT_TRUE(screen()->getCartoon());
        // Five flights are expected although only three slots were filled: each slot launches one,
        // empty or not.
        EXPECT_EQ(screen()->getCallBackNum(), 5);
        EXPECT_EQ(screen()->getCallBackNo(), 0);
        // Half a second in, no flight has reported back. By 1.1 seconds all five have, and only
        // then does the flag that blocks confirm drop.
        stage.advance(0.5);
        EXPECT_EQ(screen()->getCallBackNo(), 0);
        EXPECT_TRUE(screen()->getCartoon());
        stage.advance(0.6);
        EXPECT_EQ(screen()->getCallBackNo(), 5);
        EXPECT_FALSE(screen()->getCartoon());
        // The success mark has risen and gone.
        EXPECT_EQ(successLayer()->getChildrenCount(), 0u);
    }
}

TEST_F(GameCIntensifyTest, ASlotOpensThePickerWithoutCardsInUseOrTheCardItself) {
    open();
    sent.clear();
    tapTableRow(slot(2));
    auto* picker = dynamic_cast<GameAddition*>(screen()->getChildByTag(GameCIntensify::kPickerTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getChannel(), GameAddition::kIntensify);
    std::vector<std::int32_t> listed;
    for (const AdditionItem& row : picker->rows())
        listed.push_back(row.id);
    // Highest id first, without card 11 itself and without card 15, which is in use. Rows 0 and 3
    // are therefore cards 16 and 12, the two tapped next.
    EXPECT_EQ(listed, (std::vector<std::int32_t>{16, 14, 13, 12}));
    picker->tapRow(0);
    picker->tapRow(3);
    picker->onSureItemCallback(nullptr);
    // The picker's request always has room for five ids: the count byte is 05 and the three unused
    // places are zero.
    expectOnly(10601, "0000000b 05 00000010 0000000c 00000000 00000000 00000000");
    EXPECT_EQ(waitingFor(), 10601);
    deliver(10601, previewReply(11, 0, 200, 20, 2, {16, 12}, 1000));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(screen()->materials(), (std::vector<std::int32_t>{16, 12}));
    // Slot 2 was tapped, yet the cards land in slots 0 and 1: places follow the order of the
    // reply, not the slot that opened the picker.
    EXPECT_EQ(filledSlots(), (std::vector<bool>{true, true, false, false, false}));
}

TEST_F(GameCIntensifyTest, RepliesThatDoNotFitChangeNothingButDropTheirOverlay) {
    open();
    previewThree();
    const ReplyWriter good = previewReply(11, 1, 100, 10, 1, {16}, 500);
    struct Case {
        const char* name;
        ReplyWriter body;
        // How many bytes of the body are delivered; `SIZE_MAX` sends it whole.
        std::size_t keep;
        std::vector<std::int32_t> materials;
    };
    // Of the 26 good bytes, keeping 25 cuts the last byte of the cost and keeping 20 stops two
    // bytes into the id. Neither may change the materials, so a reply has to be read to its end
    // before it is applied. The count byte is signed: 200 reads as -56 and gives an empty list,
    // while 127 is a real count that the remaining 8 bytes cannot fill.
    const Case cases[] = {
        {"cut before the cost", good, good.bytes().size() - 1, {12, 13, 14}},
        {"cut inside the ids", good, 20, {12, 13, 14}},
        {"another card", previewReply(99, 1, 100, 10, 1, {16}, 500), SIZE_MAX, {12, 13, 14}},
        {"a count past the bytes",
         ReplyWriter().i32(11).i8(1).i32(100).i32(10).i32(1).i8(127).i32(16).i32(500),
         SIZE_MAX,
         {12, 13, 14}},
        {"a count of 128 or more is an empty list",
         ReplyWriter().i32(11).i8(0).i32(0).i32(0).i32(0).i8(200).i32(0),
         SIZE_MAX,
         {}},
        {"more than five ids keep five",
         previewReply(11, 1, 100, 10, 1, {12, 13, 14, 16, 12, 13}, 500),
         SIZE_MAX,
         {12, 13, 14, 16, 12}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Puts the three materials back first, since an earlier case may have replaced or emptied
        // them.
        previewThree();
        // The overlay is raised by hand because `previewThree` has already had its reply and
        // dropped its own.
        GameGc::show(10602);
        deliver(10602, c.body, c.keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(screen()->materials(), c.materials);
    }
    // A short strengthening reply leaves the materials and starts nothing.
    previewThree();
    GameGc::show(10603);
    // Only the card id arrives and the result byte is missing, so there is nothing to act on.
    deliver(10603, ReplyWriter().i32(11));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(screen()->materials().size(), 3u);
    EXPECT_FALSE(screen()->getCartoon());
    // A short or foreign experience reply leaves the record as it was.
    deliver(10600, ReplyWriter().i32(11).i32(30).i32(120));
    // Six bytes hold the id and half of the first number, so 70 must not reach the record.
    deliver(10600, ReplyWriter().i32(11).i32(70), 6);
    // Card 12 exists in the model, but the screen is showing 11, so neither record may change.
    deliver(10600, ReplyWriter().i32(12).i32(70).i32(90));
    EXPECT_EQ(gd()->getOneCard(11)->exp, 30);
    EXPECT_EQ(gd()->getOneCard(12)->exp, 0);
}

TEST_F(GameCIntensifyTest, ClosingReturnsWhereTheChannelSays) {
    struct Case {
        const char* name;
        char channel;
        int cardLimit;
        std::vector<std::string> opened;
        bool lineup;
        bool stays;
        bool fullNotice;
    };
    const Case cases[] = {
        {"from the lineup", 0, 50, {}, true, false, false},
        {"from the bag", 1, 50, {"knapsack 0"}, false, false, false},
        {"from the bag with a full card bag", 1, 6, {"home page"}, false, false, true},
        {"any other channel stays", 2, 50, {}, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // With the six cards of `SetUp`, a limit of 6 means the bag is full and a limit of 50
        // leaves room.
        cardLimit(c.cardLimit);
        opened.clear();
        // Empties the notice queue so that the size checked below comes from this case alone.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        ASSERT_NE(open(c.channel), nullptr);
        tap(button(GameCIntensify::kCloseTag));
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(lineup() != nullptr, c.lineup);
        EXPECT_EQ(screen() != nullptr, c.stays);
        EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), c.fullNotice ? 1u : 0u);
    }
}

TEST_F(GameCIntensifyTest, TheTutorialIsHandedTheScreenAtItsSteps) {
    TutorialGuideDouble tutorial;
    // The step is set before the screen opens because the first checks are about what entering
    // hands over.
    tutorial.standAt(GuideStep::Step15_14);
    open();
    EXPECT_GT(tutorial.rect(GuideSlot::StrengthenAutoAdd10_13).size.width, 0);
    EXPECT_TRUE(tutorial.entered().empty());
    deliver(10600, ReplyWriter().i32(11).i32(0).i32(100));
    // The step advances on the experience reply, not on entering, and the confirm button's
    // rectangle is handed over with it.
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step15_15});
    EXPECT_GT(tutorial.rect(GuideSlot::StrengthenConfirm15_15).size.width, 0);
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameCIntensify"}));
}

} // namespace
