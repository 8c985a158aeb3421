// The hire screen opened through the hub's goto on an offer from reply 10220: the pick limit by level, the
// single pick that moves, the hire request with the cost sum and its reply, the free hire, the refresh and
// the way back to the section list.
#include "../model/ModelTestSupport.h"
#include "CampaignTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "model/records/EmbattleData.h"
#include "model/records/LansquenetData.h"
#include "modes/GameHire.h"
#include "support/TutorialGuideDouble.h"

#include <limits>

using namespace test_support;

namespace {

// One mercenary as the server offers it. The id also makes up the card's number, the name and the
// caption, and the cost is what a pick adds to the sum the hire request carries.
struct Offer {
    std::int32_t id;
    int cost;
};

// Writes the body that replies 10220 and 10221 share: a count byte, then per mercenary its card
// followed by its own fields. Id 1 gives card number 100, the name 佣兵1 and the caption "<b>1",
// whose tag lets a test see whether captions are escaped.
ReplyWriter offerReply(const std::vector<Offer>& offers) {
    ReplyWriter w;
    w.i8(static_cast<int>(offers.size()));
    for (const Offer& o : offers) {
        test_support::writeCard(w, test_support::CardSpec{o.id * 100, o.id, "佣兵" + std::to_string(o.id)});
        w.i32(5000 + o.id).i32(o.cost).i8(o.id % 2).i32(o.id).str("<b>" + std::to_string(o.id));
    }
    return w;
}

// The arguments of one opening of the formation screen. The formation is kept as the bare pointer
// that was passed, so a test reads through it while its owner still holds it.
struct EmbattleCall {
    int channel, difficulty, chapter, section;
    EmbattleData* formation;
};

class GameHireTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        registerGameHireScreen();
        // Stands in for the formation screen: it notes the arguments and gives the hub an empty
        // node to show. The two chars are stored as ints, so they compare and print as numbers.
        WorldScreens::instance().embattle = [this](char channel, char difficulty, int chapter, int section,
                                                   EmbattleData* formation) -> engine::Node* {
            embattles.push_back({channel, difficulty, chapter, section, formation});
            return engine::Node::create();
        };
        load(threeChapters());
    }
    // Brings the hire screen up for chapter 2, section 202. Level and offer have to arrive before
    // the goto, because the goto is handed the offer record that the 10220 reply filled. The sent
    // list is emptied last, so a test sees just the requests its own taps cause.
    GameHire* open(const std::vector<Offer>& offers, int level = 20) {
        hero.level = level;
        deliver(10100, headline(hero));
        deliver(10220, offerReply(offers));
        world->gotoHire(0, 0, 2, 202, GameData::getInstance()->lansquenetData.get());
        stage.advance(0.2);
        sent.clear();
        return hire();
    }
    GameHire* hire() const { return dynamic_cast<GameHire*>(world->getScreen(GameHire::kTag)); }
    LansquenetData* offer() const { return GameData::getInstance()->lansquenetData.get(); }
    // Calls the table's touch handler directly with the row's cell, so no screen position is
    // involved. A failed ASSERT leaves this helper but not the test that called it.
    void touch(unsigned int index) {
        engine::TableView* table = hire()->list();
        ASSERT_NE(table, nullptr);
        engine::TableViewCell* cell = table->cellAtIndex(index);
        ASSERT_NE(cell, nullptr);
        hire()->tableCellTouched(table, cell);
    }
    // Reads the picks from the offer record itself, not from the rows. The ids come in the
    // container's order, not in the order of the touches.
    std::vector<std::int32_t> selected() const {
        std::vector<std::int32_t> ids;
        for (const auto& [id, m] : offer()->lansquenets)
            if (m->select != 0)
                ids.push_back(id);
        return ids;
    }
    // The text of the first tip on the showing form, or an empty string when there is none, so an
    // empty result means that no tip came up.
    std::string tip() const {
        for (engine::Node* child : world->getShowingExtForm()->getChildren())
            if (auto* shown = dynamic_cast<GameTip*>(child))
                return textOf(shown->getText());
        return "";
    }
    engine::Node* button(int tag) const { return at(hire(), {GameHire::kContentTag, GameHire::kButtonRowTag, tag}); }

    std::vector<EmbattleCall> embattles;
};

// The limit steps up at 25 and at 35, so the cases sit on both sides of each step. Every pass
// opens the screen again and must begin with nothing picked.
TEST_F(GameHireTest, ThePickLimitFollowsTheLevel) {
    struct Case {
        int level;
        int limit;
    };
    for (const Case& c : {Case{1, 1}, Case{24, 1}, Case{25, 2}, Case{34, 2}, Case{35, 3}, Case{60, 3}}) {
        SCOPED_TRACE(c.level);
        ASSERT_NE(open({{1, 0}, {2, 0}}, c.level), nullptr);
        EXPECT_EQ(hire()->getMemberNumMax(), c.limit);
        EXPECT_EQ(hire()->getMemberNum(), 0);
    }
}

// The tutorial double is made before the screen opens, so that it is there to take the boxes the
// screen reports. Comparing the filled slots as a whole also catches a box reported for a slot
// that is not this screen's.
TEST_F(GameHireTest, TheTutorialGetsTheFirstRowAndTheFormationButton) {
    TutorialGuideDouble tutorial;
    ASSERT_NE(open({{1, 0}, {2, 0}}), nullptr);
    EXPECT_GT(tutorial.rect(GuideSlot::HireFirstMercenary).size.width, 0);
    EXPECT_GT(tutorial.rect(GuideSlot::HireFormationButton).size.width, 0);
    EXPECT_EQ(tutorial.filledSlots(), slotsFilledBy({"GameHire"}));
}

TEST_F(GameHireTest, AtLevelTwentyFourTheSinglePickMovesToTheTouchedRow) {
    // Level 24 allows one pick. Touching another row then moves the pick without a tip, where a
    // higher limit would refuse it, and touching the picked row again drops it.
    ASSERT_NE(open({{1, 0}, {2, 0}, {3, 0}}, 24), nullptr);
    touch(0);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{1});
    touch(2);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{3});
    EXPECT_EQ(hire()->getMemberNum(), 1);
    touch(2);
    EXPECT_TRUE(selected().empty());
    EXPECT_TRUE(tip().empty());
}

TEST_F(GameHireTest, AtLevelThirtyFiveAFourthPickIsRefusedAndAnyOfTheThreeCanBeDropped) {
    ASSERT_NE(open({{1, 0}, {2, 0}, {3, 0}, {4, 0}}, 35), nullptr);
    touch(0);
    touch(1);
    touch(2);
    touch(3);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(tip(), LocalizedString("Select_Options_Full"));
    // Dropping id 2 frees a place, so the row refused a moment ago can now be picked.
    touch(1);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 3}));
    touch(3);
    EXPECT_EQ(selected(), (std::vector<std::int32_t>{1, 3, 4}));
}

TEST_F(GameHireTest, TheHireRequestCarriesTheCostSumAndTheOfferKeepsThePicksUntilAccepted) {
    // Level 30 allows two picks. Rows 1 and 2 are taken, so the request carries 30 + 45 = 75, and
    // the 7 of the third row stays out of the sum.
    ASSERT_NE(open({{1, 30}, {2, 45}, {3, 7}}, 30), nullptr);
    touch(0);
    touch(1);
    settle();
    tapButton(button(GameHire::kEmbattleTag));
    ASSERT_EQ(sentActions(), std::vector<int>{10222});
    EXPECT_EQ(sent[0].body, ReplyWriter().i32(75).text());
    EXPECT_EQ(offer()->lansquenets.size(), 3u);
    EXPECT_TRUE(embattles.empty());

    // Refused: nothing changes and the overlay goes.
    deliver(10222, ReplyWriter().i8(0));
    EXPECT_FALSE(GameGc::isShow());
    EXPECT_EQ(offer()->lansquenets.size(), 3u);
    EXPECT_TRUE(embattles.empty());
    ASSERT_NE(hire(), nullptr);

    settle();
    // The same button asks again without any new touch, which works because the refusal left both
    // picks standing.
    tapButton(button(GameHire::kEmbattleTag));
    deliver(10222, ReplyWriter().i8(1));
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_EQ(embattles.size(), 1u);
    EXPECT_EQ(embattles[0].chapter, 2);
    EXPECT_EQ(embattles[0].section, 202);
    EXPECT_EQ(embattles[0].channel, 0);
    // Acceptance takes the two hired mercenaries out of the offer, 3 - 2 = 1, and puts them into
    // formation slots 6 and 7 together with their cards. Card number 100 is that of id 1.
    EXPECT_EQ(offer()->lansquenets.size(), 1u);
    EmbattleData* formation = embattles[0].formation;
    ASSERT_NE(formation, nullptr);
    EXPECT_EQ(formation->slots.at(6)->mercenaryId, 1);
    EXPECT_EQ(formation->slots.at(7)->mercenaryId, 2);
    EXPECT_EQ(formation->slots.at(6)->card->cid, 100);
}

TEST_F(GameHireTest, AnEmptyOrShortHireReplyIsARefusal) {
    ASSERT_NE(open({{1, 30}}, 30), nullptr);
    touch(0);
    // Pass 0 writes the accepting byte 1 but cuts the body to nothing; pass 1 delivers a whole
    // byte of 7. Both must be refused, so a reply is accepted for the value 1 and not for just any
    // non-zero byte.
    for (std::size_t keep : {std::size_t{0}, std::size_t{1}}) {
        SCOPED_TRACE(keep);
        settle();
        tapButton(button(GameHire::kEmbattleTag));
        // A body that does not hold its byte counts as a refusal.
        deliver(10222, ReplyWriter().i8(keep == 0 ? 1 : 7), keep == 0 ? 0 : SIZE_MAX);
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(embattles.empty());
        EXPECT_EQ(offer()->lansquenets.size(), 1u);
    }
}

// Ids 1, 1, 2 make two rows, and row 1 must be id 2. Rows counted from the reply instead of from
// the stored mercenaries would shift the touch onto the wrong one.
TEST_F(GameHireTest, AnOfferThatNamesOneMercenaryTwiceShowsOneRow) {
    ASSERT_NE(open({{1, 0}, {1, 0}, {2, 0}}), nullptr);
    EXPECT_EQ(hire()->numberOfCellsInTableView(hire()->list()), 2u);
    EXPECT_EQ(hire()->list()->cellAtIndex(2), nullptr);
    touch(1);
    EXPECT_EQ(selected(), std::vector<std::int32_t>{2});
}

// The picked row costs 0, so the formation opens at once with no reply to wait for, and the
// mercenary leaves the offer just as after an accepted hire. The 10 of the unpicked row does not
// count.
TEST_F(GameHireTest, FreePicksOpenTheFormationWithoutARequest) {
    ASSERT_NE(open({{1, 0}, {2, 10}}, 24), nullptr);
    touch(0);
    settle();
    tapButton(button(GameHire::kEmbattleTag));
    EXPECT_TRUE(sent.empty());
    ASSERT_EQ(embattles.size(), 1u);
    EXPECT_EQ(embattles[0].formation->slots.at(6)->mercenaryId, 1);
    EXPECT_EQ(offer()->lansquenets.count(1), 0u);
}

TEST_F(GameHireTest, PicksWhoseCostsAreNegativeOrOverflowAreNeitherFreeNorSent) {
    constexpr int kHighest = std::numeric_limits<int>::max();
    struct Case {
        const char* name;
        std::vector<Offer> offers;
    };
    // A test of the sum alone would let the second case through as free, since -5 + 5 is 0. In the
    // third case the highest int plus 1 does not fit an int. Level 30 lets both rows be picked, so
    // both costs enter the sum.
    const Case cases[] = {
        {"a negative cost", {{1, -5}, {2, 0}}},
        {"a negative and a positive cost adding up to 0", {{1, -5}, {2, 5}}},
        {"costs past the int's top", {{1, kHighest}, {2, 1}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        embattles.clear();
        ASSERT_NE(open(c.offers, 30), nullptr);
        touch(0);
        touch(1);
        settle();
        tapButton(button(GameHire::kEmbattleTag));
        EXPECT_TRUE(sent.empty());
        EXPECT_FALSE(GameGc::isShow());
        EXPECT_TRUE(embattles.empty());
        EXPECT_EQ(offer()->lansquenets.size(), 2u);
        EXPECT_NE(hire(), nullptr);
    }
}

TEST_F(GameHireTest, AnEmptyOfferShowsItsLabelUntilARefreshBringsMercenaries) {
    ASSERT_NE(open({}), nullptr);
    // An empty offer has no table at all, and the label stands under the list's tag. The refresh
    // reply has to build the table, not merely reload it.
    EXPECT_EQ(hire()->list(), nullptr);
    EXPECT_EQ(textOf(at(hire(), {GameHire::kContentTag, GameHire::kListTag})), LocalizedString("Hire_Nothing_Str"));
    settle();
    tapButton(button(GameHire::kRefreshTag));
    ASSERT_EQ(sentActions(), std::vector<int>{10221});
    EXPECT_TRUE(sent[0].body.empty());
    deliver(10221, offerReply({{7, 5}, {8, 5}}));
    EXPECT_FALSE(GameGc::isShow());
    ASSERT_NE(hire()->list(), nullptr);
    EXPECT_EQ(hire()->numberOfCellsInTableView(hire()->list()), 2u);
    EXPECT_NE(hire()->list()->cellAtIndex(1), nullptr);
    // With nothing picked the formation still opens, its mercenary places empty.
    settle();
    tapButton(button(GameHire::kEmbattleTag));
    ASSERT_EQ(embattles.size(), 1u);
    // An id of 0 marks a mercenary place that nobody fills.
    EXPECT_EQ(embattles[0].formation->slots.at(6)->mercenaryId, 0);
}

TEST_F(GameHireTest, TheCaptionIsShownAsTextAndCloseReturnsToTheSectionList) {
    ASSERT_NE(open({{1, 0}}), nullptr);
    engine::TableViewCell* cell = hire()->list()->cellAtIndex(0);
    const std::string caption = textOf(at(cell, {GameHire::kRowTag, GameHire::kFrontTag, GameHire::kCaptionTag}));
    // Both checks are needed: the first finds the caption in its escaped form, the second makes
    // sure that the raw tag is not there as well.
    EXPECT_NE(caption.find(escapeMarkup("<b>1")), std::string::npos) << caption;
    EXPECT_EQ(caption.find("<b>"), std::string::npos) << caption;
    settle();
    tapButton(button(GameHire::kCloseTag));
    stage.advance(0.2);
    auto* campaign = dynamic_cast<GameWorldCopyFB*>(world->getScreen(GameWorldCopyFB::kTag));
    ASSERT_NE(campaign, nullptr);
    EXPECT_EQ(campaign->getForGui(), 1);
    // The list comes back on chapter 2, the chapter the hire was opened for.
    EXPECT_EQ(campaign->currentChapter(), data()->chapter(0, 2));
}

} // namespace
