// The evolve screen opened by the 10530 reply through the real dispatch: the next form and its materials,
// the evolve request's bytes, the final form, the two-stage effect, the replies it cannot use and the
// return by channel.
#include "EquipUpgradeTestSupport.h"

#include "equipment/GameEvolve.h"
#include "model/records/Item_Details.h"

using namespace test_support;
using V = GameEvolve;
using engine::Node;

namespace {

// Appears in the request bodies below as hex 00000259.
constexpr std::int32_t kGear = 601;

// The image goes out as four bytes and the two counts as one byte each, so test counts must fit in
// a byte.
struct MaterialSpec {
    std::int32_t image;
    int needed;
    int owned;
};

// The next form and its materials, as 10530 carries them after the channel and 10531 after its flag.
ReplyWriter& nextForm(ReplyWriter& w, const std::vector<MaterialSpec>& materials, int step = 3) {
    // Continues a writer that already holds the reply's own prefix and returns the same writer, so
    // callers can pass the result straight to deliver. The step and the final 12 come back in the
    // preview as the new step and level.
    w.i32(50200).str("青龙偃月刀").i8(4).i8(step).i32(12);
    // Two attributes, each a type byte, a name and a value. They use the types of the item's own
    // two, so the preview can set 120 beside 150 and 80 beside 95.
    w.i8(2).i8(1).str("攻击").i32(150).i8(2).str("防御").i32(95);
    w.i8(static_cast<int>(materials.size()));
    for (const MaterialSpec& m : materials)
        w.i32(m.image).i8(m.needed).i8(m.owned);
    return w;
}

class GameEvolveTest : public EquipUpgradeTest {
protected:
    void SetUp() override {
        EquipUpgradeTest::SetUp();
        registerGameEvolveScreen();
        ItemSpec item = gear(kGear, {{1, "攻击", 120}, {2, "防御", 80}});
        loadItems({item});
    }
    V* openWith(const std::vector<MaterialSpec>& materials, char channel = 0) {
        ReplyWriter w;
        // The screen is opened by the reply itself, not by a call to the world: gid, channel, then
        // the next form. The overlay is raised first because no request was sent that would have
        // done it.
        w.i32(kGear).i8(channel);
        GameGc::show(10530);
        deliver(10530, nextForm(w, materials));
        stage.advance(0.5);
        return screen();
    }
    V* screen() const { return dynamic_cast<V*>(world->getScreen(screen_tag::GameEvolve)); }
    Node* form(std::initializer_list<int> path) const { return formOf(screen(), path); }
    Node* slot(int i) const { return form({V::kMaterialBoxTag, V::kSlotListTag, i}); }
    Node* count(int i) const { return at(slot(i), {V::kSlotCountTag}); }
    std::string previewText(int tag) const { return shown(form({V::kPreviewFormTag, tag})); }
    void tapEvolve() { tap(form({V::kStripTag, V::kEvolveTag})); }
};

TEST_F(GameEvolveTest, TheOpeningReplyShowsTheNextFormAndItsMaterials) {
    V* evolve = openWith({{40001, 5, 3}, {40002, 2, 6}});
    ASSERT_NE(evolve, nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(evolve->getSustainable(), 1);
    ASSERT_NE(evolve->evolved(), nullptr);
    EXPECT_EQ(evolve->evolved()->L, 50200);
    // The item's own +2 stays in front and the next form's step follows in brackets. The level and
    // attribute lines pair old and new in the same way, as with 80 and 95.
    EXPECT_EQ(previewText(V::kNameTag), "青龙刀+2(->3)");
    EXPECT_EQ(previewText(V::kLevelTag), "Lev:10 (->12)");
    EXPECT_EQ(shown(form({V::kPreviewFormTag, V::kRowsTag, 1})), "防御: 80 (->95)");
    // Three owned of five needed shows the owned count in red.
    EXPECT_EQ(shown(count(0)), "3/5");
    EXPECT_EQ(runColour(count(0), "3"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(runColour(count(1), "6"), (engine::Color3B{255, 255, 255}));
    // The five slots exist whatever the recipe holds. With two materials, slots 0 and 1 have a
    // picture and a visible count, and the other three have neither.
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}) != nullptr, i < 2) << i;
        EXPECT_EQ(count(i) != nullptr && count(i)->isVisible(), i < 2) << i;
    }
}

TEST_F(GameEvolveTest, MoreThanFiveMaterialsShowTheFirstFive) {
    V* evolve = openWith({{1, 1, 1}, {2, 1, 1}, {3, 1, 1}, {4, 1, 1}, {5, 1, 1}, {6, 1, 1}, {7, 1, 1}});
    ASSERT_NE(evolve, nullptr);
    // The list itself is cut to five, not just its display. The fifth material's values[1] is its
    // image, 5, so the front of the list is kept and 6 and 7 are dropped.
    ASSERT_EQ(evolve->materials().size(), 5u);
    EXPECT_EQ(evolve->materials()[4].values[1], 5);
}

TEST_F(GameEvolveTest, EvolvingToTheTopShowsThePlaceholderAndEvolveGoesInert) {
    V* evolve = openWith({{40001, 2, 3}});
    ASSERT_NE(evolve, nullptr);
    tapEvolve();
    expectOnly(10531, "00000259");
    EXPECT_TRUE(GameGc::isShow());
    deliver(10531, ReplyWriter().i32(kGear).i8(0));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(evolve->getSustainable(), 0);
    EXPECT_EQ(evolve->evolved()->L, 1);
    EXPECT_EQ(evolve->evolved()->grade, 0);
    EXPECT_EQ(previewText(V::kNameTag), "青龙刀+2(->0)");
    EXPECT_EQ(previewText(V::kLevelTag), "Lev:10 (->0)");
    EXPECT_EQ(runColour(form({V::kPreviewFormTag, V::kLevelTag}), " (->0)"), (engine::Color3B{255, 0, 0}));
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}), nullptr) << i;

    // Waits until the effect is over. A tap during the effect does nothing either, so without the
    // wait the empty sent would not prove that the final form is what stops it.
    stage.advance(4);
    EXPECT_FALSE(evolve->getCartoon());
    tapEvolve();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameEvolveTest, EvolvingShowsTheNextFormAndThePieceForTwoSecondsAfterTheFlights) {
    V* evolve = openWith({{40001, 2, 3}});
    ASSERT_NE(evolve, nullptr);
    ReplyWriter w;
    w.i32(kGear).i8(1);
    // This time the flag is 1 and another form follows, with step 4 and a different material. The
    // preview changes at once, while the effect is still running.
    deliver(10531, nextForm(w, {{40003, 1, 1}}, 4));
    EXPECT_EQ(previewText(V::kNameTag), "青龙刀+2(->4)");
    EXPECT_TRUE(evolve->getCartoon());
    // The number is 5 even though the evolve used a single material.
    EXPECT_EQ(evolve->getCallBackNum(), 5);
    // At 1.1 seconds the flights have ended and the piece is on show. The further 2.0 seconds
    // below take the clock past its end, when the effect layer must be empty and the evolve button
    // works again.
    stage.advance(1.1);
    Node* effects = at(evolve, {card_upgrade::kContentTag, card_upgrade::kAnimationTag});
    ASSERT_NE(effects, nullptr);
    EXPECT_NE(effects->getChildByTag(V::kShownCardTag), nullptr);
    EXPECT_TRUE(evolve->getCartoon());
    // While the effect runs evolve does nothing.
    tapEvolve();
    EXPECT_TRUE(sent.empty());
    stage.advance(2.0);
    EXPECT_FALSE(evolve->getCartoon());
    EXPECT_EQ(effects->getChildrenCount(), 0u);
    tapEvolve();
    expectOnly(10531, "00000259");
}

TEST_F(GameEvolveTest, RepliesItCannotUseChangeNothingButDropTheirOverlay) {
    V* evolve = openWith({{40001, 2, 3}});
    ASSERT_NE(evolve, nullptr);
    ReplyWriter unknown;
    // The form after the flag is complete, with an empty material list, so the unknown gid 999 is
    // the one thing that makes this reply unusable.
    unknown.i32(999).i8(1);
    nextForm(unknown, {});
    // The second reply promises a form with its flag but has just four bytes of it. The three
    // cases run on one screen, so each must leave the first form, 50200, in place.
    const std::vector<std::pair<const char*, ReplyWriter>> cases = {
        {"an item the model does not hold", unknown},
        {"the next form cut short", ReplyWriter().i32(kGear).i8(1).i32(5)},
        {"no body", ReplyWriter()},
    };
    for (const auto& [name, body] : cases) {
        SCOPED_TRACE(name);
        GameGc::show(10531);
        deliver(10531, body);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_EQ(evolve->getSustainable(), 1);
        EXPECT_EQ(evolve->evolved()->L, 50200);
        EXPECT_FALSE(evolve->getCartoon());
    }
}

TEST_F(GameEvolveTest, ReturnsByChannelAndIsNeverStuck) {
    struct Case {
        char channel;
        int limit;
        const char* opened;
        bool lineup;
    };
    // One piece of equipment is held: a limit of 1 fills the bag.
    for (const Case& c : {Case{0, 50, "knapsack 1", false}, Case{0, 1, "home page", false}, Case{1, 1, "", true},
                          Case{2, 50, "stove 1", false}, Case{2, 1, "home page", false}}) {
        SCOPED_TRACE(std::to_string(c.channel) + " " + std::to_string(c.limit));
        // The limit is set before the bag opens so that the whole pass runs under it.
        equipmentLimit(c.limit);
        world->gotoKnapsack(0);
        // The offer to extend a full bag would cover the next screen.
        GamePopUpManage::getInstance()->getGameCueDate().clear();
        opened.clear();
        ASSERT_NE(openWith({{40001, 2, 3}}, c.channel), nullptr);
        // Cleared a second time because opening the evolve screen may itself record something.
        // What is compared below is then the result of the close button alone.
        opened.clear();
        tap(form({V::kStripTag, V::kCloseTag}));
        EXPECT_EQ(opened, *c.opened ? std::vector<std::string>{c.opened} : std::vector<std::string>{});
        EXPECT_EQ(lineup() != nullptr, c.lineup);
    }
}

} // namespace
