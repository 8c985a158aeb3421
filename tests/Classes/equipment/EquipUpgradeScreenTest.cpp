// The equipment upgrade frame on a bare screen of its own: the item card's stars, the attribute panel's
// rows, the attribute list's replacement and sort, and where the close returns to by channel.
#include "EquipUpgradeTestSupport.h"

#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "model/records/Item_Details.h"

#include "engine/Director.h"

using namespace test_support;

namespace {

// The frame with only a close button, opened straight on the running scene.
class FrameProbe : public EquipUpgradeScreen {
public:
    static constexpr int kStripTag = 4;
    FrameProbe() : EquipUpgradeScreen("FrameProbe") {}
    static FrameProbe* create() { return engine::createAutoreleased<FrameProbe>(); }
    bool gameInit(Item_Details* record, char channel) {
        engine::Node* form = buildFrame(record, channel, "forGui/f79", false);
        if (form == nullptr)
            return false;
        // The callback is the frame's own, inherited from EquipUpgradeScreen, so a tap on this
        // button runs the close under test. The leading 0 is the button's tag beneath kStripTag.
        placeStrip(makeButtonStrip(form->getContentSize().width, kStripHeight,
                                   {{0, menu_selector(FrameProbe::onCloseCallback),
                                     screen_kit::frame("eops_0.png", "forGui/eo", engine::Size(60, 32)), 0.5f}}),
                   kStripTag, 60);
        return true;
    }
};

class EquipUpgradeScreenTest : public EquipUpgradeTest {
protected:
    // Looks the item up in the model by gid, so loadItems has to come first. Null means that no
    // frame was built and nothing joined the scene, which is why callers assert on the result.
    FrameProbe* open(std::int32_t gid, char channel = 0) {
        FrameProbe* probe = FrameProbe::create();
        if (!probe->gameInit(gd()->getOneGoods(gid), channel))
            return nullptr;
        // The probe hangs on the running scene instead of being opened through the hub, so the
        // looping tests remove it themselves before the next case.
        engine::Director::getInstance()->getRunningScene()->addChild(probe, 100);
        stage.advance(0.5);
        return probe;
    }
};

TEST_F(EquipUpgradeScreenTest, TheCardShowsOneStarPerStarAndThePanelTwoExtrasARow) {
    struct Case {
        const char* name;
        int star;
        std::vector<Attribute> extra;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"no stars, no extras", 0, {}, {}},
        {"five extras: the third row only on the left",
         3,
         {{1, "命中", 1}, {2, "闪避", 2}, {3, "暴击", 3}, {4, "韧性", 4}, {5, "破甲", 5}},
         {"命中 1 | 闪避 2", "暴击 3 | 韧性 4", "破甲 5 |"}},
        {"a star byte past the frames draws the last", 12, {{1, "命中", 1}, {2, "闪避", 2}}, {"命中 1 | 闪避 2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ItemSpec item = gear(601, {{1, "攻击", 120}}, {}, c.extra);
        item.star = c.star;
        // Loaded before open, which reads gid 601 from the model, because the stars and extras
        // differ from case to case.
        loadItems({item});
        FrameProbe* probe = open(601);
        ASSERT_NE(probe, nullptr);
        engine::Node* stars = formOf(probe, {Frame::kCardTag, Frame::kCardStarsTag});
        ASSERT_NE(stars, nullptr);
        // Nine stars are the most drawn: star 3 gives min(3, 9) = 3 children and star 12 gives
        // min(12, 9) = 9. With star 0 the stars node still has to exist, just without children.
        EXPECT_EQ(stars->getChildrenCount(), static_cast<unsigned>(std::min(c.star, 9)));
        // The headline is expected even in the case without extras, where no rows follow it.
        EXPECT_EQ(shown(at(extraList(probe), {Frame::kListHeadlineTag})), text("AttributeExt_Str"));
        EXPECT_EQ(panelExtras(probe), c.rows);
        EXPECT_EQ(panelAttributes(probe), std::vector<std::string>{"攻击: 120"});
        EXPECT_EQ(shown(formOf(probe, {Frame::kCardTag, Frame::kCardPlateTag, Frame::kPlateLevelTag})), "10");
        probe->removeFromParent();
    }
}

TEST_F(EquipUpgradeScreenTest, NewAttributesComeFirstInReplyOrderThenTheHiddenOnes) {
    // The kind is narrowed to a signed byte, so it must lie between -128 and 127; the case with -3
    // depends on the sign.
    auto entry = [](const char* name, int kind) {
        IntroduceStruct e;
        e.headline = name;
        e.type = static_cast<std::int8_t>(kind);
        return e;
    };
    struct Case {
        const char* name;
        std::vector<IntroduceStruct> list;
        std::vector<IntroduceStruct> fresh;
        std::vector<std::string> after;
    };
    // In the first case "old" and "older" go, and A arrives with kind 5 but ends as 0, so A and B
    // tie and keep their reply order, as H1 and H2 keep theirs. In the last case the order -3, 0,
    // 1, 2 puts N ahead even of the new A.
    const Case cases[] = {
        {"old attributes between the hidden ones go",
         {entry("old", 0), entry("H1", 2), entry("older", 0), entry("H2", 2)},
         {entry("A", 5), entry("B", 0)},
         {"A/0", "B/0", "H1/2", "H2/2"}},
        {"no new attributes leave the hidden ones", {entry("H1", 2), entry("old", 0)}, {}, {"H1/2"}},
        {"a negative kind sorts first",
         {entry("H1", 2), entry("N", -3), entry("X", 1)},
         {entry("A", 0)},
         {"N/-3", "A/0", "X/1", "H1/2"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // replaceAttributes changes its list in place, so it gets a copy of the const case's list.
        std::vector<IntroduceStruct> list = c.list;
        EquipUpgradeScreen::replaceAttributes(list, c.fresh);
        EXPECT_EQ(kinds(list), c.after);
    }
    // The sort reaches only the first `count` entries, and never past the list.
    std::vector<IntroduceStruct> list = {entry("b", 2), entry("a", 0), entry("c", 0)};
    // With a count of 2 only b and a are in reach: they swap, and c stays last although its kind 0
    // is lower than b's 2.
    EquipUpgradeScreen::sort_low_high(list, 2);
    EXPECT_EQ(kinds(list), (std::vector<std::string>{"a/0", "b/2", "c/0"}));
    // Goes on from the result above: 40 is cut to the three entries, c moves ahead of b, and a
    // stays before c, its equal in kind.
    EquipUpgradeScreen::sort_low_high(list, 40);
    EXPECT_EQ(kinds(list), (std::vector<std::string>{"a/0", "c/0", "b/2"}));
}

TEST_F(EquipUpgradeScreenTest, ClosingReturnsByChannelAndAFullEquipmentBagGoesHome) {
    struct Case {
        const char* name;
        char channel;
        int limit;
        std::vector<std::string> opened;
        bool lineup;
        bool extensionOffer;
    };
    // One piece of equipment is held: a limit of 1 fills the bag.
    const Case cases[] = {
        {"from the bag", 0, 50, {"knapsack 1"}, false, false},
        {"from the bag, full", 0, 1, {"home page"}, false, true},
        {"from the lineup, full", 1, 1, {}, true, false},
        {"from the forge", 2, 50, {"stove 1"}, false, false},
        {"from the forge, full", 2, 1, {"home page"}, false, true},
        {"any other channel stays", 3, 1, {}, false, false},
    };
    loadItems({gear(601, {{1, "攻击", 120}})});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        equipmentLimit(c.limit);
        // This gives the cases a common starting screen, but it also runs the knapsack opener. The
        // clear after it keeps that marker out of what the close is checked for.
        world->gotoKnapsack(0);
        opened.clear();
        // The queue belongs to a singleton and outlives a case: the offer from "from the bag,
        // full" would otherwise be counted in the lineup case, which expects 0.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        FrameProbe* probe = open(601, c.channel);
        ASSERT_NE(probe, nullptr);
        tap(formOf(probe, {FrameProbe::kStripTag, 0}));
        // The lineup has no marker here, so its case expects an empty list and is told apart by
        // lineup(). An empty list without a lineup means the close led nowhere, as for channel 3.
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(lineup() != nullptr, c.lineup);
        EXPECT_EQ(GamePopUpManage::getInstance()->getGameCueDate().size(), c.extensionOffer ? 1u : 0u);
        probe->removeFromParent();
    }
}

TEST_F(EquipUpgradeScreenTest, AnItemTheModelDoesNotHoldBuildsNothing) {
    FrameProbe* probe = FrameProbe::create();
    EXPECT_FALSE(probe->gameInit(nullptr, 0));
    // An empty path asks formOf for the form itself, so null shows that the refused record left no
    // form behind.
    EXPECT_EQ(formOf(probe, {}), nullptr);
    EXPECT_EQ(probe->item(), nullptr);
}

} // namespace
