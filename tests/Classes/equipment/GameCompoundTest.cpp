// Crafting opened through the hub on a model filled from reply bytes: the recipe asked for at opening and
// on every selection, the disk a recipe reply fills with its owned and needed counts, the craft and the
// request after it, tabs with and without blueprints, replies cut short or naming unknown blueprints, the
// bag's refresh on a craft, the tips and the tutorial's hook.
#include "ForgeTestSupport.h"

#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/TextUtils.h"
#include "hub/GameExplain.h"
#include "model/records/Item_Details.h"
#include "support/TutorialGuideDouble.h"

using namespace test_support;
using engine::Node;

namespace {

class GameCompoundTest : public ForgeTest {
protected:
    // Two blueprints of the first tab (21, 23), one of the second (22) and an item that is none.
    void loadBlueprints() {
        loadItems({blueprintItem(21),
                   blueprintItem(22, GameCompound::kSecondMiniType),
                   blueprintItem(23),
                   {.gid = 30, .type = 1, .miniType = 3}});
    }
    // Builds the expected text from the same localized format with the number filled in, so a
    // change of wording does not break the cost checks.
    static std::string costOf(int cost) { return fillNumbers(LocalizedString("Compound_Cost_Str"), {cost}); }
    // The drawn runs of a material's count line as text and colour.
    std::vector<std::pair<std::string, engine::Color3B>> countRuns(int slotIndex) const {
        // The cast gives null when the slot has no form or no count line, and the result is then
        // an empty list. A comparison with expected runs fails in that case instead of crashing.
        auto* line =
            dynamic_cast<LabelExtHTML*>(at(slot(slotIndex), {GameCompound::kFormTag, GameCompound::kFormCountTag}));
        std::vector<std::pair<std::string, engine::Color3B>> runs;
        if (line == nullptr)
            return runs;
        for (std::size_t i = 0; i < line->getJoinedRuns().size(); ++i)
            runs.emplace_back(line->getJoinedRuns()[i].text, line->getJoinedRuns()[i].color);
        return runs;
    }
    int shownSlots() const {
        int n = 0;
        // The disk has six slots, and each shown one adds 1 through the bool's conversion to int.
        for (int i = 0; i < 6; ++i)
            n += shown(slot(i));
        return n;
    }
    int stripItems() const {
        auto* menu = dynamic_cast<ScrollMenu*>(stripMenu());
        // Returns -1 for a missing strip, to tell it from a strip that exists with no items, which
        // gives 0.
        if (menu == nullptr)
            return -1;
        int n = 0;
        // Counts by asking for index after index until one is null, so the items must be numbered
        // from 0 without a gap.
        while (menu->getMenuItems(n) != nullptr)
            ++n;
        return n;
    }
};

const engine::Color3B kRed{255, 0, 0};
const engine::Color3B kBlack{0, 0, 0};
const engine::Color3B kWhite{255, 255, 255};

TEST_F(GameCompoundTest, OpeningAsksForTheFirstTabsFirstBlueprintAndTheReplyFillsTheDisk) {
    loadBlueprints();
    ASSERT_NE(openCrafting(), nullptr);
    // The body is the operation byte 1 for the first tab, then the blueprint's gid in four bytes:
    // hex 15 is 21.
    expectOnly(10700, "01 00000015");
    EXPECT_TRUE(GameGc::isShow());
    // Blueprints 21 and 23 belong to this tab. 22 is of the second kind and 30 is no blueprint, so
    // neither is in the strip.
    EXPECT_EQ(stripItems(), 2);
    EXPECT_EQ(costText(), costOf(0));

    deliver(10700,
            recipeReply({.operation = 1,
                         .blueprint = 21,
                         .materials = {{.image = 1, .needed = 5, .owned = 2}, {.image = 2, .needed = 5, .owned = 5}},
                         .cost = 300}));
    // The reply ends the wait that opening began, and the screen points at the model's own item,
    // not at a copy of it.
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(crafting()->blueprint(), gd()->getOneGoods(21));
    EXPECT_EQ(shownSlots(), 2);
    // Short: the owned count in red; enough: in black; the needed count in the label's white.
    using Runs = std::vector<std::pair<std::string, engine::Color3B>>;
    EXPECT_EQ(countRuns(0), (Runs{{"2", kRed}, {"/5", kWhite}}));
    EXPECT_EQ(countRuns(1), (Runs{{"5", kBlack}, {"/5", kWhite}}));
    EXPECT_EQ(costText(), costOf(300));
    // Every blueprint of the kind keeps the recipe.
    EXPECT_EQ(gd()->getOneGoods(23)->combinationVec.size(), 2u);
    // Blueprint 22 is of the other kind, so the recipe of 21 must not be written into it.
    EXPECT_TRUE(gd()->getOneGoods(22)->combinationVec.empty());
}

TEST_F(GameCompoundTest, WithoutBlueprintsNothingIsAskedAndTheCompoundButtonDoesNothing) {
    ASSERT_NE(openCrafting(), nullptr);
    EXPECT_TRUE(sent.empty());
    // With no blueprint held the strip is not built at all, yet the disk's centre form still is.
    // Code that reads the strip must therefore allow for null.
    EXPECT_EQ(stripMenu(), nullptr);
    EXPECT_NE(at(crafting()->disk(), {GameCompound::kCentreTag, GameCompound::kFormTag}), nullptr);
    tapCompound();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameCompoundTest, ACraftAsksForTheFirstBlueprintAgainAndShowsTheCostAsZero) {
    loadBlueprints();
    ASSERT_NE(openCrafting(), nullptr);
    sent.clear();
    // The reply names 23 although opening asked for 21. The craft below sends hex 17, which is 23,
    // so the request follows the blueprint of the last reply and not the one first asked for.
    deliver(10700, recipeReply({.blueprint = 23, .materials = {{.needed = 1}}, .cost = 120}));
    tapCompound();
    expectOnly(10701, "01 00000017");

    // The craft's reply triggers a new recipe request for the tab's first blueprint, 21, not for
    // the 23 just crafted. Until that is answered the screen holds no blueprint, no materials, an
    // empty first slot and a cost of 0.
    deliver(10701, ReplyWriter().i8(1));
    expectOnly(10700, "01 00000015");
    EXPECT_EQ(crafting()->blueprint(), nullptr);
    EXPECT_TRUE(crafting()->recipeMaterials().empty());
    EXPECT_EQ(costText(), costOf(0));
    EXPECT_EQ(at(slot(0), {GameCompound::kFormTag}), nullptr);
}

TEST_F(GameCompoundTest, TheSecondTabAsksWithItsKindAndAnEmptyTabKeepsTheCost) {
    loadBlueprints();
    ASSERT_NE(openCrafting(), nullptr);
    sent.clear();
    deliver(10700, recipeReply({.blueprint = 21, .materials = {{}, {}, {}}, .cost = 300}));

    tapCraftingTab(1);
    // The second tab sends operation 0 and hex 16, its first blueprint 22. The refresh flag is up
    // from this request until the reply arrives.
    expectOnly(10700, "00 00000016");
    EXPECT_TRUE(crafting()->getIsnRefresh());
    deliver(10700, recipeReply({.operation = 0, .blueprint = 22, .materials = {{}}, .cost = 40}));
    EXPECT_FALSE(crafting()->getIsnRefresh());
    EXPECT_EQ(crafting()->getCraftOperation(), 0);
    EXPECT_EQ(stripItems(), 1);
    // The earlier recipe filled three slots and this one has a single material, so two slots must
    // be hidden again.
    EXPECT_EQ(shownSlots(), 1);
    EXPECT_EQ(costText(), costOf(40));

    // With the only blueprint of the second kind gone, its tab asks nothing.
    dropItem(22);
    // The second tab is the current one, so the test goes to the first and back to make the strip
    // and request be worked out again without item 22.
    tapCraftingTab(0);
    expectOnly(10700, "01 00000015");
    deliver(10700, recipeReply({.blueprint = 21, .materials = {{}}, .cost = 40}));
    tapCraftingTab(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(crafting()->blueprint(), nullptr);
    // The strip still exists but is empty, so the helper gives 0 and not the -1 of a missing
    // strip.
    EXPECT_EQ(stripItems(), 0);
    EXPECT_EQ(at(slot(0), {GameCompound::kFormTag}), nullptr);
    // No request was sent, so no reply brings a new cost, and the 40 of the first tab's last
    // recipe stays while blueprint and materials are cleared.
    EXPECT_EQ(costText(), costOf(40));
}

TEST_F(GameCompoundTest, ARecipeReplyThatDoesNotFitChangesNothingButClosesItsOverlay) {
    struct Case {
        const char* name;
        ReplyWriter reply;
        std::size_t keep;
        std::string cost;
    };
    const ReplyWriter good = recipeReply({.blueprint = 21, .materials = {{}, {}}, .cost = 77});
    ReplyWriter lyingCount;
    // Claims 200 materials but carries the start of one, so a reader that trusted the count would
    // run past the end of the bytes.
    lyingCount.i8(1).i32(21).i8(200).i32(4).str("x");
    // The third member is how many bytes of the reply are delivered, with SIZE_MAX for the whole.
    // The first two replies cannot be read to their end, so the cost stays at 300. The one for
    // blueprint 99 can be, so its cost of 77 is shown although the disk keeps its three slots.
    const std::vector<Case> cases = {
        {"cut short in the cost", good, good.size() - 2, costOf(300)},
        {"a material count past the bytes", lyingCount, SIZE_MAX, costOf(300)},
        {"a blueprint the model does not hold", recipeReply({.blueprint = 99, .materials = {{}, {}}, .cost = 77}),
         SIZE_MAX, costOf(77)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from the same known state, three shown slots and a cost of 300, so an
        // earlier case cannot hide a change made by a later one.
        loadBlueprints();
        ASSERT_NE(openCrafting(), nullptr);
        deliver(10700, recipeReply({.blueprint = 21, .materials = {{}, {}, {}}, .cost = 300}));
        // Put up by hand, as the recipe just delivered has closed the opening's overlay. Without
        // it the check after the bad reply would pass for nothing.
        GameGc::show(10700);
        deliver(10700, c.reply, c.keep);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(shownSlots(), 3);
        EXPECT_EQ(costText(), c.cost);
    }
    // A reply without a body is ignored, its overlay left to its time-out.
    GameGc::show(10700);
    deliver(10700, ReplyWriter());
    EXPECT_TRUE(GameGc::isShow());
    EXPECT_EQ(shownSlots(), 3);
}

TEST_F(GameCompoundTest, ACraftRefreshesAnOpenBag) {
    loadBlueprints();
    openBag(GameKnapsack::kMaterialsTab);
    ASSERT_NE(bag(), nullptr);
    // The crafting screen is not opened here, so no request has raised the overlay and the test
    // does it itself. The reply must be handled with the bag alone on show.
    GameGc::show(10701);
    deliver(10701, ReplyWriter().i8(1));
    EXPECT_FALSE(GameGc::isShow());
    // The three blueprints and item 30 each have a row.
    EXPECT_EQ(rowIds().size(), 4u);
}

TEST_F(GameCompoundTest, TheTipsAndTheExplanationOpenOnThePanelLayer) {
    loadBlueprints();
    ASSERT_NE(openCrafting(), nullptr);
    deliver(10700, recipeReply({.blueprint = 21, .materials = {{.info = "found in caves"}}}));
    tapAfterGuard(at(slot(0), {GameCompound::kFormTag, GameCompound::kFormTipTag}));
    EXPECT_NE(panelOnHub<GameTip>(), nullptr);
    tapAfterGuard(at(craftingContent(), {GameCompound::kExplainTag}));
    EXPECT_NE(panelOnHub<GameExplain>(), nullptr);
}

TEST_F(GameCompoundTest, TheTutorialIsHandedTheCompoundSignAtItsStep) {
    TutorialGuideDouble tutorial;
    tutorial.standAt(GuideStep::Step20_0);
    // At Step20_0 opening the screen enters no step and leaves the slot for the compound sign
    // unfilled.
    ASSERT_NE(openCrafting(), nullptr);
    EXPECT_TRUE(tutorial.entered().empty());
    EXPECT_FALSE(tutorial.filled(GuideSlot::CompoundSign));

    tutorial.standAt(GuideStep::Step20_2);
    // Crafting is opened again because the guide's step is looked at on opening. Now it moves on
    // to Step20_3 and the slot receives a box, whose size must differ from a default, empty one.
    openCrafting();
    EXPECT_EQ(tutorial.entered(), (std::vector<GuideStep>{GuideStep::Step20_3}));
    EXPECT_NE(tutorial.rect(GuideSlot::CompoundSign).size, engine::Size());
}

} // namespace
