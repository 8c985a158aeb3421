// The refine screen opened through the hub's goto on a model filled from reply bytes: the picker and the
// requests with their exact bytes, what a preview and a refine reply show, the two-stage effect, the
// replies it cannot use and the tutorial's hooks.
#include "EquipUpgradeTestSupport.h"

#include "app/TextUtils.h"
#include "equipment/GameRefine.h"
#include "model/records/Item_Details.h"

#include "support/TutorialGuideDouble.h"

using namespace test_support;
using R = GameRefine;
using engine::Node;

namespace {

// Drives the refine screen on a hub whose model holds one refinable piece and three materials.
// Tests open it, tap strip buttons or slots, then either compare the bytes that were sent or
// deliver a reply written by hand. A preview (10511 for picked materials, 10512 for automatic
// ones) supplies the material ids that a later 10513 refine sends, so the order is preview,
// refine, reply. A refine reply empties those slots, and the next refine needs a fresh preview.
// The GameGc overlay marks a request that is still waiting.
constexpr std::int32_t kGear = 601;

class GameRefineTest : public EquipUpgradeTest {
protected:
    void SetUp() override {
        // The base fixture comes first because the screen is registered on top of the world it
        // prepares; the hub's goto in open() relies on that registration.
        EquipUpgradeTest::SetUp();
        registerGameRefineScreen();
    }
    void loadGear(std::vector<Attribute> extra = {{1, "暴击", 4}, {2, "闪避", 5}}) {
        // The third argument is the hidden attribute. It is listed with kind 2 after the plain
        // ones, and the refine reply test checks that it survives a rewrite.
        ItemSpec item = gear(kGear, {{1, "攻击", 120}, {2, "防御", 80}}, {{7, "吸血", 3}}, std::move(extra));
        item.miniType = 0x0103;
        loadItems({item, {.gid = 701, .type = 1}, {.gid = 702, .type = 1}, {.gid = 703, .type = 1}});
    }
    R* open(char channel = 0) {
        // The piece is looked up in the model, so loadGear() has to run before open().
        world->gotoRefine(gd()->getOneGoods(kGear), channel);
        stage.advance(0.5);
        return screen();
    }
    // Gives null when the hub holds no refine screen, which is why tests assert on open() before
    // they use the node helpers.
    R* screen() const { return dynamic_cast<R*>(world->getScreen(screen_tag::GameRefine)); }
    Node* form(std::initializer_list<int> path) const { return formOf(screen(), path); }
    Node* slot(int i) const { return form({R::kMaterialBoxTag, R::kSlotListTag, i}); }
    Node* preview(int tag) const { return form({R::kPreviewTag, tag}); }
    Node* previewRow(int column, int row) const { return form({R::kPreviewTag, column, row}); }
    std::string expText() const { return shown(form({R::kMaterialBoxTag, R::kExpAddTag})); }
    void tapStrip(int tag) { tap(form({R::kStripTag, tag})); }

    // A preview reply (10511 or 10512) of the materials with these gains.
    ReplyWriter previewReply(const std::vector<std::int32_t>& materials, std::vector<int> gains = {7, 3},
                             std::vector<int> extraGains = {0, 2}, std::int32_t item = kGear) {
        ReplyWriter w;
        // The fields must be written in the order the screen reads them: item id, experience gain,
        // a byte, then the material count and ids. Two counted lists of gains follow, first for
        // the plain attributes and then for the extra ones. With the defaults, 250 is the
        // experience shown and 120 attack gains 7.
        w.i32(item).i32(250).i8(1).i8(static_cast<int>(materials.size()));
        for (std::int32_t id : materials)
            w.i32(id);
        w.i8(static_cast<int>(gains.size()));
        for (int gain : gains)
            w.i32(gain);
        w.i8(static_cast<int>(extraGains.size()));
        for (int gain : extraGains)
            w.i32(gain);
        return w.i32(900);
    }
};

TEST_F(GameRefineTest, ASlotOpensThePickerWhoseConfirmSendsFiveIdsPadded) {
    loadGear();
    ASSERT_NE(open(), nullptr);
    // The third slot is tapped while all are empty; the picked ids still fill the request from its
    // start.
    tapRow(slot(2));
    auto* picker = dynamic_cast<GameAddition*>(screen()->getChildByTag(R::kPickerTag));
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->getType(), 0);
    EXPECT_EQ(picker->getIStatus(), 0);
    EXPECT_EQ(picker->getAstrict(), 3);
    EXPECT_EQ(picker->getMaxNums(), 5);
    // The refined piece is not offered.
    for (const AdditionItem& row : picker->rows())
        EXPECT_NE(row.id, kGear);
    // Two rows are picked out of the five allowed, which leaves three ids to pad.
    picker->tapRow(0);
    picker->tapRow(1);
    picker->onSureItemCallback(nullptr);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].action, 10511);
    // 601 is 0x259, followed by the count byte 05. The count stays five although only two
    // materials were picked.
    EXPECT_EQ(sent[0].body.substr(0, 5), hexString("00000259 05"));
    // The header takes 5 bytes and the two picked ids 8 more, so the padding starts at offset 13:
    // three zero ids of 4 bytes each. The picked ids themselves are not compared here.
    EXPECT_EQ(sent[0].body.substr(13), hexString("00000000 00000000 00000000"));
    EXPECT_TRUE(GameGc::isShow());
}

TEST_F(GameRefineTest, APreviewFillsItsSlotsAndRefineSendsThoseIds) {
    loadGear();
    ASSERT_NE(open(), nullptr);
    tapStrip(R::kAutoTag);
    expectOnly(10512, "00000259");
    deliver(10512, previewReply({701, 702, 703}));
    EXPECT_FALSE(GameGc::isShow());
    // Three materials fill slots 0 to 2; slots 3 and 4 must stay without a thumbnail.
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}) != nullptr, i < 3) << i;
    EXPECT_EQ(screen()->materials(), (std::vector<std::int32_t>{701, 702, 703}));
    EXPECT_EQ(expText(), fillNumbers(text("Equipment_ExpAdd_Str"), {250}));
    // The current column keeps the old value with the gain beside it, while the next column shows
    // the sum, 120 + 7 = 127.
    EXPECT_EQ(shown(previewRow(R::kRowsNowTag, 0)), "攻击: 120 (+7)");
    EXPECT_EQ(shown(previewRow(R::kRowsNextTag, 0)), "攻击 : 127");
    EXPECT_EQ(shown(preview(R::kStepNextTag)), text("Step_Str") + ": 3");

    tapStrip(R::kRefineTag);
    // Unlike the picker's request, the refine carries the real count, 03, and no padding: 701 to
    // 703 are 0x2bd to 0x2bf.
    expectOnly(10513, "00000259 03 000002bd 000002be 000002bf");
}

TEST_F(GameRefineTest, ARefineReplyRewritesTheItemEmptiesTheSlotsAndPlaysBothStages) {
    loadGear();
    R* refine = open();
    ASSERT_NE(refine, nullptr);
    deliver(10511, previewReply({701}));
    // No button was tapped, so the overlay is raised by hand; otherwise the check that the reply
    // takes it down would prove nothing.
    GameGc::show(10513);
    ReplyWriter reply;
    // After the item id come the new experience, the experience needed and the new step. They end
    // up in value1, value2 and number, and the bar reads 40/200.
    reply.i32(kGear).i32(40).i32(200).i8(3);
    reply.i8(2).i8(1).str("A").i32(130).i8(2).str("B").i32(90);
    reply.i8(1).i8(5).str("破甲").i32(9);
    deliver(10513, reply);
    EXPECT_FALSE(GameGc::isShow());

    const Item_Details* item = gd()->getOneGoods(kGear);
    // The reply lists only plain and extra attributes. Both lists replace the old ones, but the
    // hidden 吸血 stays behind the new plain entries.
    EXPECT_EQ(kinds(item->attributeVec), (std::vector<std::string>{"A/0", "B/0", "吸血/2"}));
    EXPECT_EQ(kinds(item->attHideVec), (std::vector<std::string>{"破甲/1"}));
    EXPECT_EQ((std::vector<int>{item->value1, item->value2, item->number}), (std::vector<int>{40, 200, 3}));
    EXPECT_EQ(panelAttributes(refine), (std::vector<std::string>{"A: 130", "B: 90", "吸血: 3"}));
    EXPECT_EQ(panelExtras(refine), std::vector<std::string>{"破甲 9 |"});
    EXPECT_EQ(shown(form({R::kCardTag, EquipUpgradeScreen::kCardStepTag, EquipUpgradeScreen::kStepDigitsTag})), "3");
    EXPECT_EQ(shown(form({R::kMaterialBoxTag, R::kExpBarTag, R::kBarTextTag})), "40/200");
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}), nullptr) << i;
    EXPECT_EQ(expText(), fillNumbers(text("Equipment_ExpAdd_Str"), {0}));
    // The gain falls back to +0 because the preview was used up, and the row now shows the
    // rewritten attribute.
    EXPECT_EQ(shown(previewRow(R::kRowsNowTag, 0)), "A: 130 (+0)");

    // Stage one: the flights run and refine is inert; a new preview is needed anyway.
    EXPECT_TRUE(refine->getCartoon());
    EXPECT_EQ(refine->getCallBackNum(), 5);
    tapStrip(R::kRefineTag);
    EXPECT_TRUE(sent.empty());
    // Just over a second lets the five flights land: the callback count reaches 5 of 5 and the
    // cartoon flag drops.
    stage.advance(1.1);
    EXPECT_FALSE(refine->getCartoon());
    EXPECT_EQ(refine->getCallBackNo(), 5);
    tapStrip(R::kRefineTag);
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameRefineTest, AnExtraGainShowsPlainUpToNothingAndGreenFromOne) {
    loadGear({{1, "暴击", 4}, {2, "闪避", 5}, {3, "格挡", 6}});
    R* refine = open();
    ASSERT_NE(refine, nullptr);
    // The reply carries no gain for the third extra attribute.
    deliver(10511, previewReply({701}, {0, 0}, {0, 2}));
    // Extras are laid out two to a row, so the third stands alone. Its missing gain counts as zero
    // and it stays at 6, while 闪避 goes from 5 to 7.
    EXPECT_EQ(panelExtras(refine), (std::vector<std::string>{"暴击 4 | 闪避 7", "格挡 6 |"}));
    Node* right = at(extraList(refine), {1, EquipUpgradeScreen::kRowRightTag});
    EXPECT_EQ(runColour(right, "7"), (engine::Color3B{0, 255, 0}));
    deliver(10511, previewReply({701}, {0, 0}, {-1, 1, 0}));
    // Gains are added to the item's own values and not to the previous preview: 闪避 is 5 + 1 = 6,
    // not 7 + 1. A negative gain lowers the value, 4 - 1 = 3, and stays white.
    EXPECT_EQ(panelExtras(refine), (std::vector<std::string>{"暴击 3 | 闪避 6", "格挡 6 |"}));
    EXPECT_EQ(runColour(at(extraList(refine), {1, EquipUpgradeScreen::kRowLeftTag}), "暴击 3"),
              (engine::Color3B{255, 255, 255}));
}

TEST_F(GameRefineTest, RepliesItCannotUseChangeNothingButDropTheirOverlay) {
    loadGear();
    ASSERT_NE(open(), nullptr);
    // A usable preview first puts 701 in the slots, so a bad reply that changed or cleared them
    // would show.
    deliver(10511, previewReply({701}));
    const std::vector<std::pair<const char*, std::pair<int, ReplyWriter>>> cases = {
        {"preview of an item the model does not hold", {10512, previewReply({702}, {1}, {}, 999)}},
        {"preview cut short", {10511, ReplyWriter().i32(kGear).i32(5)}},
        {"preview with no body", {10512, ReplyWriter()}},
        {"refine of another item", {10513, ReplyWriter().i32(999).i32(1).i32(2).i8(3).i8(0).i8(0)}},
        {"refine cut short", {10513, ReplyWriter().i32(kGear).i32(1).i32(2).i8(3).i8(2)}},
    };
    for (const auto& [name, reply] : cases) {
        SCOPED_TRACE(name);
        GameGc::show(reply.first);
        deliver(reply.first, reply.second);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(screen()->materials(), std::vector<std::int32_t>{701});
        // The refine that is cut short already carries step 3 before its attribute list breaks
        // off. A step still at 2 shows that nothing is applied from a reply that cannot be read to
        // its end.
        EXPECT_EQ(gd()->getOneGoods(kGear)->number, 2);
        EXPECT_FALSE(screen()->getCartoon());
    }
}

TEST_F(GameRefineTest, RefineWithoutAPreviewSendsNothing) {
    loadGear();
    ASSERT_NE(open(), nullptr);
    // The ids for a refine come from the last preview, so without one there is nothing to send and
    // no overlay may appear.
    tapStrip(R::kRefineTag);
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameRefineTest, TheTutorialGetsItsBoxesAndStepTwentyOneElevenAtOnce) {
    loadGear();
    TutorialGuideDouble tutorial;
    // The tutorial must stand at the earlier step before the screen opens, because opening is what
    // moves it on.
    tutorial.standAt(GuideStep::Step21_10);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step21_11});
    for (GuideSlot s : {GuideSlot::RefinePreview, GuideSlot::RefineMaterialBox, GuideSlot::RefineFirstMaterial})
        EXPECT_GT(tutorial.rect(s).size.width, 0);
    // Compares the whole set, so a slot filled beyond those listed for this screen fails as well
    // as a missing one.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameRefine"}));
}

TEST_F(GameRefineTest, CloseReturnsByChannel) {
    loadGear();
    struct Case {
        char channel;
        int equipmentLimit;
        const char* opened;
    };
    // One piece of equipment is held: a limit of 1 fills the bag.
    for (const Case& c : {Case{0, 80, "knapsack 1"}, Case{0, 1, "home page"}, Case{2, 80, "stove 1"}}) {
        // The channel is a small number held in a char, so it is turned into a digit to be
        // readable in the trace.
        SCOPED_TRACE(std::string(1, static_cast<char>('0' + c.channel)) + " " + c.opened);
        equipmentLimit(c.equipmentLimit);
        world->gotoKnapsack(0);
        // The offer to extend a full bag would cover the next screen.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        // Going to the bag may itself be recorded, so the list is emptied here and only what
        // closing opens is compared.
        opened.clear();
        ASSERT_NE(open(c.channel), nullptr);
        tapStrip(R::kCloseTag);
        EXPECT_EQ(opened, std::vector<std::string>{c.opened});
    }
}

} // namespace
