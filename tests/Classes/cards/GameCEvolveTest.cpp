// Card evolving: opened by the 10610 reply, the preview and the materials' counts, confirm's request and
// when it is inert, the next preview or the end of the road, the evolving animation in virtual time, and
// replies that are short or name a card the model does not hold.
#include "CardUpgradeTestSupport.h"

#include "support/TutorialGuideDouble.h"

using namespace test_support;

namespace {

// Plays the server's part in card evolving: reply bodies are written field by field, delivered
// through the dispatch, and the screen's labels, counts and state are then read back. A 10610
// reply opens the screen and a 10611 reply answers a confirm; both can carry the same preview
// block, so one writer serves both. The fixture puts card 11 in the bag before each test, because
// a reply naming a card the model lacks changes nothing. The materials of a preview appear in its
// slots as owned/needed.
struct MaterialSpec {
    std::int32_t thumbnail;
    int needed;
    std::int32_t owned;
};

// The defaults lie above the fixture's card 11 by 20 life, 2 attack, one star and one step, which
// gives the changes the labels must show. The first material is short at 3 of 5 and the second is
// just met. Tests override only the fields they are about.
struct PreviewSpec {
    std::int32_t large = 1002;
    std::string name = "赵云";
    int star = 4;
    int step = 2;
    std::int32_t level = 5;
    std::int32_t life = 120;
    std::int32_t attack = 12;
    std::vector<MaterialSpec> materials = {{3001, 5, 3}, {3002, 5, 5}};
    std::int32_t cost = 5000;
};

// Order and width of the fields are the reply's format: the material count is one byte, the amount
// needed 16 bits, and the ids, amounts owned and cost 32 bits. The truncation cases depend on this
// layout.
void writePreview(ReplyWriter& w, const PreviewSpec& p) {
    w.i32(p.large).str(p.name).i8(p.star).i8(p.step).i32(p.level).i32(p.life).i32(p.attack);
    w.i8(static_cast<int>(p.materials.size()));
    for (const MaterialSpec& m : p.materials)
        w.i32(m.thumbnail).i16(m.needed).i32(m.owned);
    w.i32(p.cost);
}

ReplyWriter openReply(std::int32_t card, int channel, const PreviewSpec& preview = {}) {
    ReplyWriter w;
    w.i32(card).i8(channel);
    writePreview(w, preview);
    return w;
}

// With sustainable 0 the body ends after that byte, because there is no next stage to preview.
ReplyWriter evolveReply(std::int32_t card, int sustainable, const PreviewSpec& preview = {}) {
    ReplyWriter w;
    w.i32(card).i8(sustainable);
    if (sustainable != 0)
        writePreview(w, preview);
    return w;
}

class GameCEvolveTest : public CardUpgradeTest {
protected:
    void SetUp() override {
        CardUpgradeTest::SetUp();
        // These values are the baseline for the expected texts: life 100 against a preview of 120
        // gives (+20), and step 1 gives the +1 after the name.
        loadCards({{.cid = 11, .name = "赵云", .level = 5, .life = 100, .attack = 10, .star = 3, .step = 1}});
        sent.clear();
    }

    // The overlay is raised first, as if the request had just been sent, so tests can check that
    // the reply removes it. The result is null when the reply opens no screen.
    GameCEvolve* open(char channel = 0, const PreviewSpec& preview = {}) {
        GameGc::show(10610);
        deliver(10610, openReply(11, channel, preview));
        stage.advance(0.5);
        return screen();
    }
    GameCEvolve* screen() const { return dynamic_cast<GameCEvolve*>(world->getScreen(screen_tag::GameCEvolve)); }
    // Stops with null at the first tag that is missing, so tests can assert that a node is absent
    // without checking each parent.
    engine::Node* form(std::initializer_list<int> path) const {
        engine::Node* node = at(screen(), {card_upgrade::kContentTag, card_upgrade::kFormsTag});
        for (int tag : path)
            node = node != nullptr ? node->getChildByTag(tag) : nullptr;
        return node;
    }
    engine::Node* slot(int i) const { return form({GameCEvolve::kMaterialBoxTag, GameCEvolve::kSlotListTag, i}); }
    // Null means the slot has no material at all, which differs from a material of which none is
    // owned.
    engine::Node* count(int i) const { return at(slot(i), {GameCEvolve::kSlotCountTag}); }
    engine::Node* sure() const { return form({GameCEvolve::kButtonBarTag, GameCEvolve::kSureTag}); }
    std::string costText() const { return shown(form({GameCEvolve::kMaterialBoxTag, GameCEvolve::kCostTag})); }
    engine::Node* values(int side, int tag) const { return form({GameCEvolve::kPreviewFormTag, side, tag}); }
    // Needs an open screen, since the pointer is used unchecked.
    engine::Node* animation() const { return screen()->animationLayer(); }
};

TEST_F(GameCEvolveTest, TheOpenReplyOpensTheScreenWithThePreviewAndTheCounts) {
    ASSERT_NE(open(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(screen()->getSustainable(), 1);
    EXPECT_EQ(screen()->getChannel(), 0);
    const Card_Details* preview = screen()->preview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->L, 1002);
    EXPECT_EQ(preview->grade, 4);
    EXPECT_EQ(preview->evolve, 2);
    EXPECT_EQ(preview->ihave, 1);
    using S = GameCEvolve;
    // The first name shows the card's present step and the second the step it would reach.
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kNameNowTag, S::kNameLineTag})), "赵云+1");
    EXPECT_EQ(shown(form({S::kPreviewFormTag, S::kNameNextTag, S::kNameLineTag})), "赵云+2");
    EXPECT_EQ(shown(values(S::kValuesNowTag, S::kLifeTextTag)), text("Life_Str") + ":100 (+20)");
    EXPECT_EQ(runColour(values(S::kValuesNowTag, S::kLifeTextTag), " (+20)"), (engine::Color3B{0, 255, 0}));
    EXPECT_EQ(shown(values(S::kValuesNowTag, S::kAttackTextTag)), text("Attack_Str") + ":10 (+2)");
    EXPECT_EQ(shown(values(S::kValuesNextTag, S::kLifeTextTag)), text("Life_Str") + ":120");
    EXPECT_EQ(shown(values(S::kValuesNextTag, S::kAttackTextTag)), text("Attack_Str") + ":12");
    // Owned 3 of 5 in red, 5 of 5 in white; the slots past the reply's two stay empty without counts.
    EXPECT_EQ(shown(count(0)), "3/5");
    EXPECT_EQ(runColour(count(0), "3"), (engine::Color3B{255, 0, 0}));
    EXPECT_EQ(shown(count(1)), "5/5");
    EXPECT_EQ(runColour(count(1), "5"), (engine::Color3B{255, 255, 255}));
    for (int i = 2; i < 5; ++i) {
        EXPECT_EQ(count(i), nullptr) << i;
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}), nullptr) << i;
    }
    EXPECT_EQ(costText(), "进阶花费: 5000 银币");
}

TEST_F(GameCEvolveTest, TheTutorialGetsThePreviewAndConfirmBoxesAndGoesOnInChapterEighteen) {
    TutorialGuideDouble tutorial;
    // The tutorial must be waiting before the screen opens, because the opening itself moves it
    // on.
    tutorial.standAt(GuideStep::Step18_3);
    ASSERT_NE(open(), nullptr);
    EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{GuideStep::Step18_4});
    EXPECT_GT(tutorial.rect(GuideSlot::EvolvePreview).size.width, 0);
    EXPECT_GT(tutorial.rect(GuideSlot::EvolveConfirm).size.width, 0);
    // Besides the two boxes having a width, no slot belonging to another screen may be filled.
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameCEvolve"}));
}

TEST_F(GameCEvolveTest, ValuesShowTheChangeInGreenOrRedOrNotAtAll) {
    struct Case {
        const char* name;
        int attack;
        const char* shownText;
        engine::Color3B colour;
    };
    const Case cases[] = {
        {"higher", 15, ":10 (+5)", {0, 255, 0}},
        {"lower", 7, ":10 (-3)", {255, 0, 0}},
        {"equal", 10, ":10", {255, 255, 255}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PreviewSpec preview;
        preview.attack = c.attack;
        // From the second case on, the reply arrives while the screen is already up, so the labels
        // must follow the new preview.
        ASSERT_NE(open(0, preview), nullptr);
        engine::Node* attack = values(GameCEvolve::kValuesNowTag, GameCEvolve::kAttackTextTag);
        EXPECT_EQ(shown(attack), text("Attack_Str") + c.shownText);
        // Dropping the three characters of ":10" leaves the coloured run with its leading space,
        // such as " (+5)". Equal values leave an empty string, so there is no run whose colour
        // could be checked.
        const std::string change = std::string(c.shownText).substr(3);
        if (!change.empty()) {
            EXPECT_EQ(runColour(attack, change), c.colour);
        }
    }
}

TEST_F(GameCEvolveTest, ConfirmEvolvesAndPlaysTheAnimationWhileConfirmIsInert) {
    open();
    tap(sure());
    // The body is just the card id, 11 as 0000000b.
    expectOnly(10611, "0000000b");
    EXPECT_EQ(waitingFor(), 10611);
    PreviewSpec next;
    next.step = 3;
    next.materials = {{3001, 10, 12}};
    next.cost = 8000;
    deliver(10611, evolveReply(11, 1, next));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_TRUE(screen()->getCartoon());
    EXPECT_EQ(screen()->getCallBackNum(), 5);
    EXPECT_EQ(screen()->preview()->evolve, 3);
    // The amount owned is shown uncapped, 12 of 10, and the preview is already the next one while
    // the animation plays.
    EXPECT_EQ(shown(count(0)), "12/10");
    EXPECT_EQ(costText(), "进阶花费: 8000 银币");
    // The overlay is gone by now, so it is the running animation alone that keeps confirm from
    // sending.
    tap(sure());
    EXPECT_TRUE(sent.empty());
    // The particles arrive after a second; the card then shows over a dark layer for two more.
    stage.advance(0.6);
    // The number of callbacks has reached the five announced above, and only then is the card
    // shown.
    EXPECT_EQ(screen()->getCallBackNo(), 5);
    EXPECT_NE(animation()->getChildByTag(GameCEvolve::kShownCardTag), nullptr);
    EXPECT_TRUE(screen()->getCartoon());
    stage.advance(1.5);
    EXPECT_TRUE(screen()->getCartoon());
    // Together with the 1.5 seconds before, this passes the two seconds the card is shown; the
    // layer must then be empty and confirm live again.
    stage.advance(0.6);
    EXPECT_FALSE(screen()->getCartoon());
    EXPECT_EQ(animation()->getChildrenCount(), 0u);
    tap(sure());
    expectOnly(10611, "0000000b");
}

TEST_F(GameCEvolveTest, AtTheEndOfTheRoadTheCardIsItsOwnPreviewAndConfirmStaysInert) {
    open();
    tap(sure());
    sent.clear();
    deliver(10611, evolveReply(11, 0));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(screen()->getSustainable(), 0);
    // The fields are compared by value with the card's own, so the preview has no difference to
    // display and the life label loses its bracket.
    const Card_Details* preview = screen()->preview();
    const Card_Details* card = gd()->getOneCard(11);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->L, card->L);
    EXPECT_EQ(preview->nickName, card->nickName);
    EXPECT_EQ(preview->evolve, card->evolve);
    EXPECT_EQ(preview->life, card->life);
    EXPECT_EQ(preview->attack, card->attack);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(count(i), nullptr) << i;
        EXPECT_EQ(at(slot(i), {card_upgrade::kSlotThumbTag}), nullptr) << i;
    }
    EXPECT_EQ(costText(), "进阶花费: 0 银币");
    EXPECT_EQ(shown(values(GameCEvolve::kValuesNowTag, GameCEvolve::kLifeTextTag)), text("Life_Str") + ":100");
    // The animation still plays.
    EXPECT_TRUE(screen()->getCartoon());
    stage.advance(3.2);
    EXPECT_FALSE(screen()->getCartoon());
    // The animation is over, so what holds confirm back now is the missing next stage; no overlay
    // may appear either.
    tap(sure());
    EXPECT_TRUE(sent.empty());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameCEvolveTest, RepliesThatDoNotFitOrNameAnUnknownCardChangeNothing) {
    // Unknown card: no screen, and the overlay does not wait for a screen that never comes.
    GameGc::show(10610);
    deliver(10610, openReply(99, 0));
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(GameGc::isShow());
    GameGc::show(10610);
    // Only three bytes are delivered, too few for the 32-bit card id.
    deliver(10610, openReply(11, 0), 3);
    EXPECT_EQ(screen(), nullptr);
    EXPECT_FALSE(GameGc::isShow());

    ASSERT_NE(open(), nullptr);
    const ReplyWriter next = evolveReply(11, 1);
    struct Case {
        const char* name;
        ReplyWriter body;
        std::size_t keep;
    };
    // The last number is how many bytes are kept. Card id, sustainable byte and picture id take 4
    // + 1 + 4 = 9, so a cut at 12 falls inside the name field; a cut at 4 leaves the card id
    // alone. SIZE_MAX keeps the whole body.
    const Case cases[] = {
        {"cut before the cost", next, next.bytes().size() - 2},
        {"cut inside the name", next, 12},
        {"no sustainable byte", next, 4},
        {"unknown card", evolveReply(99, 0), SIZE_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameGc::show(10611);
        deliver(10611, c.body, c.keep);
        EXPECT_FALSE(GameGc::isShow());
        // The earlier preview must survive untouched, so a reply has to be read completely before
        // any of it is applied.
        EXPECT_EQ(screen()->getSustainable(), 1);
        EXPECT_EQ(screen()->preview()->evolve, 2);
        EXPECT_EQ(shown(count(0)), "3/5");
        EXPECT_FALSE(screen()->getCartoon());
    }
    // An open reply cut after the card opens the screen with nothing to evolve into.
    GameGc::show(10610);
    // The 20 bytes kept hold the card id and channel and end inside the preview. Unlike a cut
    // evolve reply, this one does not keep the old preview: it becomes null, and confirm has to
    // cope with that.
    deliver(10610, openReply(11, 0), 20);
    stage.advance(0.5);
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->preview(), nullptr);
    tap(sure());
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameCEvolveTest, ClosingFromTheBagWithAFullCardBagGoesHome) {
    // The fixture's single card fills a bag limited to one.
    cardLimit(1);
    // Channel 1 stands for coming from the bag; closing then leads to the home page because the
    // bag is full.
    ASSERT_NE(open(1), nullptr);
    tap(form({GameCEvolve::kButtonBarTag, GameCEvolve::kCloseTag}));
    EXPECT_EQ(opened, (std::vector<std::string>{"home page"}));
    EXPECT_EQ(screen(), nullptr);
}

} // namespace
