// The section list opened through the hub's goto: rows folded or unfolded on open and the first scroll, the
// restacking with its scroll, the chain of checks before a stage starts, chests, bought attempts, sweeps,
// the mercenary tick and the story before a stage.
#include "../model/ModelTestSupport.h"
#include "CampaignTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
#include "app/TextUtils.h"
#include "hub/GameExplain.h"

using namespace test_support;

namespace {

// One recorded call of the hire hook. Channel and difficulty reach the hook as char and are
// widened to int here, so a failed comparison prints numbers.
struct HireCall {
    LansquenetData* offer;
    int channel, difficulty, chapter, section;
};

// Rows are addressed by index from the bottom of the list, 0 being the first section; the index
// after the last section is the chest strip.
class GameWorldCopyFBSectionsTest : public CampaignTest {
protected:
    void SetUp() override {
        CampaignTest::SetUp();
        // The lambda captures the fixture, so it may only be called while this test object lives.
        // It returns a fresh node so that the caller gets a screen.
        WorldScreens::instance().hire = [this](LansquenetData* offer, char channel, char difficulty, int chapter,
                                               int section) -> engine::Node* {
            hires.push_back({offer, channel, difficulty, chapter, section});
            return engine::Node::create();
        };
    }
    engine::ScrollView* list() const { return screen()->sectionList(); }
    float offsetY() const { return list()->getContentOffset().y; }
    float tableHeight() const { return screen()->sectionTable()->getContentSize().height; }
    // A node that is missing or no Button counts as disabled. So EXPECT_FALSE(disabled(x)) also
    // proves that the button exists, while EXPECT_TRUE does not.
    bool disabled(engine::Node* node) const {
        auto* button = dynamic_cast<Button*>(node);
        return button == nullptr || button->isDisabled();
    }
    // Takes the text of the first GameTip among the children of the showing form, which must
    // exist. An empty result means that no tip is up.
    std::string tip() const {
        for (engine::Node* child : world->getShowingExtForm()->getChildren())
            if (auto* shown = dynamic_cast<GameTip*>(child))
                return textOf(shown->getText());
        return "";
    }
    void fight(int row) {
        settle();
        tapButton(body(row, GameWorldCopyFB::kFightTag));
    }
    // The new level goes in through message 10100, built from the changed hero, so the game's own
    // model takes it over as it would from the server.
    void level(int value) {
        hero.level = value;
        deliver(10100, headline(hero));
    }
    // A chapter of `n` passed sections, ids 501 on, none being played.
    static Chapter longChapter(int n) {
        // The chapter has status 2, being played, while its sections have status 1, passed. That
        // leaves no row to unfold when the list opens.
        Chapter c{5, 2, 0, 100, 800};
        for (int i = 0; i < n; ++i)
            c.sections.push_back({501 + i, 1, 3});
        return c;
    }

    std::vector<HireCall> hires;
};

// Compares each row's state, the chest strip and the start offset for chapters with no section
// being played (1 and 5) and for one whose second section is (2).
TEST_F(GameWorldCopyFBSectionsTest, ChaptersOpenWithTheSectionBeingPlayedUnfoldedOrAllFoldedAtTheBottom) {
    load({threeChapters()[0], threeChapters()[1], longChapter(8)});
    struct Case {
        std::int32_t chapter;
        int unfolded; // -1 none
    };
    for (const Case& c : {Case{1, -1}, Case{2, 1}, Case{5, -1}}) {
        SCOPED_TRACE(c.chapter);
        ASSERT_NE(openChapter(c.chapter), nullptr);
        const CopyFb_Chapter* chapter = data()->chapter(0, c.chapter);
        const int n = static_cast<int>(chapter->sectionMap.size());
        for (int row = 0; row < n; ++row)
            EXPECT_EQ(unfolded(row), row == c.unfolded) << row;
        // The chest strip tops the list.
        engine::Node* strip = screen()->sectionRow(n);
        ASSERT_NE(strip, nullptr);
        EXPECT_FLOAT_EQ(strip->getPositionY() + strip->getContentSize().height, tableHeight());
        if (c.unfolded < 0) {
            // y grows upwards, so offset 0 shows the bottom of the table, where row 0 lies.
            EXPECT_FLOAT_EQ(offsetY(), 0);
            continue;
        }
        const float view = list()->getViewSize().height;
        const float last = screen()->sectionRow(n - 1)->getContentSize().height;
        // The content moves down by the folded rows below the unfolded one, unless that would pull
        // the table's top below the top of the view. With a view of 600, folded rows of 100 and
        // row 1 unfolded, a table of 900 gives -100, since 700 is not above 900; a table of 650
        // gives 600 - 650 = -50.
        const float expected = view + c.unfolded * last > tableHeight() ? view - tableHeight() : -c.unfolded * last;
        EXPECT_FLOAT_EQ(offsetY(), expected);
    }
    // The bars of the section list.
    EXPECT_TRUE(world->hornFormPTO()->isVisible());
}

TEST_F(GameWorldCopyFBSectionsTest, UnfoldingALowRowScrollsItIntoViewOverASecondAndAHighOneDoesNot) {
    load({longChapter(8)});
    ASSERT_NE(openChapter(5), nullptr);
    ASSERT_FLOAT_EQ(offsetY(), 0);

    // Row 0 sits at the bottom of the view: the restack pushes it down, the scroll brings it back.
    tapHead(0);
    ASSERT_TRUE(unfolded(0));
    const float body = at(screen()->sectionRow(0), {GameWorldCopyFB::kBodyTag})->getContentSize().height;
    // The table grew by the body's height and its top stayed put, so the offset dropped from 0 by
    // that height.
    EXPECT_FLOAT_EQ(offsetY(), -body);
    // Half a second is inside the one-second scroll, so the offset lies strictly between the two
    // ends; 0.5 + 0.6 = 1.1 seconds is past it.
    stage.advance(0.5);
    EXPECT_GT(offsetY(), -body);
    EXPECT_LT(offsetY(), 0);
    stage.advance(0.6);
    EXPECT_FLOAT_EQ(offsetY(), 0);

    // Row 3 sits high in the view: only the restack, which keeps the list's top in place.
    settle();
    const float before = offsetY();
    const float heightBefore = tableHeight();
    tapHead(3);
    EXPECT_TRUE(unfolded(3));
    EXPECT_FALSE(unfolded(0));
    // Keeping the top in place means that offset plus table height does not change. A table going
    // from 1000 to 1040 with the offset at 0 gives -40; equal bodies folding and unfolding give 0.
    const float restacked = before + heightBefore - tableHeight();
    EXPECT_FLOAT_EQ(offsetY(), restacked);
    stage.advance(1.1);
    EXPECT_FLOAT_EQ(offsetY(), restacked);
    // Rows stay stacked in order, the first at the bottom.
    for (int row = 1; row <= 8; ++row) {
        engine::Node* below = screen()->sectionRow(row - 1);
        EXPECT_FLOAT_EQ(screen()->sectionRow(row)->getPositionY(),
                        below->getPositionY() + below->getContentSize().height)
            << row;
    }
}

// A row unfolded by the build stays open when another row is tapped, whereas a row unfolded by a
// tap is folded by the next one, as rows 0 and 3 show in the test above.
TEST_F(GameWorldCopyFBSectionsTest, TheHeadFoldsItsRowAndTheRowOpenedAtBuildStaysBesideATappedOne) {
    load(threeChapters());
    ASSERT_NE(openChapter(2), nullptr);
    ASSERT_TRUE(unfolded(1));
    EXPECT_FALSE(disabled(head(1, GameWorldCopyFB::kFoldTag)));
    EXPECT_TRUE(disabled(head(2, GameWorldCopyFB::kFoldTag)));
    tapHead(2);
    EXPECT_TRUE(unfolded(2));
    EXPECT_TRUE(unfolded(1));
    settle();
    screen()->onShortcutCallback(head(1, GameWorldCopyFB::kFoldTag));
    EXPECT_FALSE(unfolded(1));
    EXPECT_TRUE(unfolded(2));
    // The current-stage mark shows on the folded row being played.
    EXPECT_TRUE(head(1, GameWorldCopyFB::kCurrentEffectTag)->isVisible());
}

// The previous index tells the next tap which row to fold. If 6 from chapter 5 outlived the switch
// to chapter 3, the tap on row 0 would act on a row of a list that is gone.
TEST_F(GameWorldCopyFBSectionsTest, ARowIndexOfTheChapterShownBeforeIsForgotten) {
    load({longChapter(8), threeChapters()[2]});
    ASSERT_NE(openChapter(5), nullptr);
    tapHead(6);
    ASSERT_EQ(screen()->getPreviousIndex(), 6);
    screen()->gameInit_Barrier(data(), data()->chapter(0, 3), 1);
    EXPECT_EQ(screen()->getPreviousIndex(), -1);
    settle();
    tapHead(0);
    EXPECT_TRUE(unfolded(0));
    EXPECT_EQ(screen()->getPreviousIndex(), 0);
}

// Walks one section through the checks before a stage starts: story, attempts, mercenaries, bags,
// then the request. Each step clears the obstacle that stopped the one before, so the same tap
// gets one check further.
TEST_F(GameWorldCopyFBSectionsTest, TheStageStartChecksRunInOrder) {
    std::vector<Chapter> chapters = threeChapters();
    Section& played = chapters[1].sections[1];
    // plot 1 marks a story still to be shown and becomes 2 once it has been. The story also has to
    // be listed for the chapter, hence 202 in stories; times 0 leaves no attempt.
    played.plot = 1;
    played.times = 0;
    chapters[1].stories = {202};
    load(chapters);
    ASSERT_NE(openChapter(2), nullptr);
    // The mercenary tick is on from the start, so steps 1 and 2 also prove that the story and the
    // attempts are looked at before it.
    data()->chapter(0, 2)->sectionMap.at(202)->hire = 1;

    // 1. The story first; nothing is sent.
    fight(1);
    EXPECT_EQ(data()->chapter(0, 2)->sectionMap.at(202)->plot, 2);
    EXPECT_TRUE(data()->chapter(0, 2)->storyList.empty());
    EXPECT_EQ(data()->sectionIDCur, 202);
    EXPECT_TRUE(sent.empty());

    // 2. No attempts left: the buy request.
    fight(1);
    ASSERT_EQ(sentActions(), std::vector<int>{10204});
    EXPECT_EQ(sent[0].body, ReplyWriter().i8(0).i32(2).i32(202).text());
    EXPECT_TRUE(GameGc::isShow());
    deliver(10204, ReplyWriter().i8(0).i32(2).i32(202).i8(5));
    EXPECT_FALSE(GameGc::isShow());
    // The attempts text shows the bought count at once.
    EXPECT_EQ(textOf(body(1, GameWorldCopyFB::kTimesTag)), fillNumbers(LocalizedString("CopyFb_World_Time_Str"), {5}));

    // 3. Mercenaries ticked: the hire screen, whatever the bags hold.
    limits(0, 0, 0);
    sent.clear();
    fight(1);
    ASSERT_EQ(hires.size(), 1u);
    EXPECT_EQ(hires[0].offer, GameData::getInstance()->lansquenetData.get());
    EXPECT_EQ(hires[0].channel, 0);
    EXPECT_EQ(hires[0].chapter, 2);
    EXPECT_EQ(hires[0].section, 202);
    EXPECT_TRUE(popups().empty());
    EXPECT_TRUE(sent.empty());

    // 4. Without: a full bag is offered its extension and nothing is sent.
    ASSERT_NE(openChapter(2), nullptr);
    data()->chapter(0, 2)->sectionMap.at(202)->hire = 0;
    fight(1);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(popups().size(), 1u);

    // 5. Room in the bags: the battle set-up request with the six seats, each with no mercenary and its card.
    limits(50, 50, 50);
    deliver(11003, test_support::cardsReply({{.cid = 11, .name = "赵云"}, {.cid = 12, .name = "关羽"}}));
    // Seats 0 and 1 hold cards 11 and 12; the other four are empty and are sent as card 0.
    deliver(10160, test_support::seatList({{0, 1, 11}, {1, 1, 12}, {2, 0}, {3, 0}, {4, 0}, {5, 0}}));
    popups().clear();
    fight(1);
    ASSERT_EQ(sentActions(), std::vector<int>{10240});
    ReplyWriter expected;
    expected.i8(0).i8(0).i32(2).i32(202).i8(6);
    // Each seat is a pair, first 0 for no mercenary and then the card: seat 0 is written as 0, 11
    // and seat 2 as 0, 0.
    for (std::int32_t card : {11, 12, 0, 0, 0, 0})
        expected.i32(0).i32(card);
    EXPECT_EQ(sent[0].body, expected.text());
}

TEST_F(GameWorldCopyFBSectionsTest, ALockedSectionQueuesItsPopupAndSendsNothing) {
    load(threeChapters());
    ASSERT_NE(openChapter(2), nullptr);
    tapHead(2);
    ASSERT_TRUE(unfolded(2));
    fight(2);
    ASSERT_EQ(popups().size(), 1u);
    EXPECT_EQ(popups()[0].message, LocalizedString("CopyFb_World_Not_Open_0"));
    EXPECT_EQ(popups()[0].type, GamePopUpData::kOneButton);
    EXPECT_TRUE(sent.empty());
}

// A pending story is skipped when its section is not in the chapter's list or the chapter is not
// at status 2. Each case sets up one of the two, and a single tap then goes on to the battle
// request.
TEST_F(GameWorldCopyFBSectionsTest, AStoryThatCannotBeShownLetsTheStageStart) {
    struct Case {
        const char* name;
        std::vector<std::int32_t> stories;
        int chapterStatus;
    };
    for (const Case& c : {Case{"not listed", {201}, 2}, Case{"chapter not being played", {202}, 1}}) {
        SCOPED_TRACE(c.name);
        // The last case's request is left unanswered: its overlay goes with it.
        GameGc::purgeInstance();
        std::vector<Chapter> chapters = threeChapters();
        chapters[1].sections[1].plot = 1;
        chapters[1].stories = c.stories;
        chapters[1].status = c.chapterStatus;
        load(chapters);
        ASSERT_NE(openChapter(2), nullptr);
        sent.clear();
        fight(1);
        EXPECT_EQ(sentActions(), std::vector<int>{10240});
    }
    // An index outside the list is skipped.
    CopyFb_Chapter* chapter = data()->chapter(0, 2);
    // At most one story is left in the list, so 1 is already one past its end.
    for (int index : {-1, 1, 100})
        EXPECT_FALSE(screen()->iShowPlaySomeOne(chapter, index)) << index;
    EXPECT_FALSE(screen()->iShowPlaySomeOne(nullptr, 0));
}

TEST_F(GameWorldCopyFBSectionsTest, NoStoryOnTheHarderDifficulties) {
    std::vector<Chapter> hard = {{11, 2, 0, 600, 700, {{1101, 2, 0, 3, 1}}, {1101}}};
    load(threeChapters(), hard, {}, 1);
    // Neither the chapter's barrier nor the fight button offers it.
    data()->difficultyValueCur = 1;
    ASSERT_NE(openMap(), nullptr);
    tapRow(at(screen()->barrierTable(), {0}));
    ASSERT_EQ(screen()->getForGui(), 1);
    EXPECT_EQ(data()->chapter(1, 11)->storyList.size(), 1u);
    fight(0);
    EXPECT_EQ(data()->chapter(1, 11)->sectionMap.at(1101)->plot, 1);
    ASSERT_EQ(sentActions(), std::vector<int>{10240});
    // The first 10 bytes are two single bytes and two 32-bit ids, 1 + 1 + 4 + 4; the second byte
    // is the difficulty. The seats after them are left out.
    EXPECT_EQ(sent[0].body.substr(0, 10), ReplyWriter().i8(0).i8(1).i32(11).i32(1101).text());
}

// A chest can be claimed in state 1, while states 0 and 2 both disable its button. The replies at
// the end change the low chest from 1 to 2 and the advanced one from 0 to 1, so the buttons swap.
TEST_F(GameWorldCopyFBSectionsTest, ChestsClaimWhenReadyAfterTheBagCheck) {
    std::vector<Chapter> chapters = threeChapters();
    chapters[0].chest0 = 1;
    chapters[0].chest1 = 0;
    load(chapters);
    ASSERT_NE(openChapter(1), nullptr);
    engine::Node* low = carnet(GameWorldCopyFB::kCarnetLowClaimTag);
    engine::Node* advanced = carnet(GameWorldCopyFB::kCarnetAdvancedClaimTag);
    EXPECT_FALSE(disabled(low));
    EXPECT_TRUE(disabled(advanced));

    limits(0, 0, 0);
    screen()->onGetLowCallback(low);
    EXPECT_TRUE(sent.empty());
    EXPECT_EQ(popups().size(), 1u);

    limits(50, 50, 50);
    screen()->onGetLowCallback(low);
    // The callback is called directly, past the disabled button, to see that the last byte of its
    // request is 1 where the low chest sends 0.
    screen()->onGetAdvancedCallback(advanced);
    ASSERT_EQ(sentActions(), (std::vector<int>{10202, 10202}));
    EXPECT_EQ(sent[0].body, ReplyWriter().i8(0).i32(1).i8(0).text());
    EXPECT_EQ(sent[1].body, ReplyWriter().i8(0).i32(1).i8(1).text());

    deliver(10202, ReplyWriter().i8(0).i32(1).i8(0).i8(2));
    deliver(10202, ReplyWriter().i8(0).i32(1).i8(1).i8(1));
    EXPECT_TRUE(disabled(low));
    EXPECT_FALSE(disabled(advanced));
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameWorldCopyFBSectionsTest, TheSweepSendsItsSectionAndItsReplyShowsTheResults) {
    load(threeChapters());
    // The list names the chapter it shows, whichever was opened before.
    data()->chapterIDCur = 1;
    ASSERT_NE(openChapter(2), nullptr);
    settle();
    // Always enabled: the threshold stays 0.
    EXPECT_FALSE(disabled(body(1, GameWorldCopyFB::kWipeOutTag)));
    tapButton(body(1, GameWorldCopyFB::kWipeOutTag));
    ASSERT_EQ(sentActions(), std::vector<int>{10203});
    EXPECT_EQ(sent[0].body, ReplyWriter().i8(0).i32(2).i32(202).text());
    ReplyWriter runs;
    runs.i8(0).i32(2).i32(202).i8(1).str("第1次").i32(30).i32(200).i8(0);
    deliver(10203, runs);
    bool panel = false;
    for (engine::Node* child : world->getShowingExtForm()->getChildren())
        panel = panel || dynamic_cast<GameExplain*>(child) != nullptr;
    EXPECT_TRUE(panel);
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameWorldCopyFBSectionsTest, TheMercenaryTickOpensAtLevelFifteen) {
    load(threeChapters());
    ASSERT_NE(openChapter(2), nullptr);
    // This node is used across two level messages and several ticks, which holds as long as none
    // of them rebuilds the row.
    engine::Node* tick = body(1, GameWorldCopyFB::kHelperTag);
    ASSERT_NE(tick, nullptr);
    level(14);
    screen()->onHelperCallback(tick->getChildByTag(GameWorldCopyFB::kHelperButtonTag));
    EXPECT_EQ(tip(), LocalizedString("CopyFb_World_Not_Open_2"));
    EXPECT_EQ(data()->chapter(0, 2)->sectionMap.at(202)->hire, 0);
    level(15);
    screen()->onHelperCallback(tick->getChildByTag(GameWorldCopyFB::kHelperButtonTag));
    EXPECT_EQ(data()->chapter(0, 2)->sectionMap.at(202)->hire, 1);
    screen()->onHelperCallback(tick->getChildByTag(GameWorldCopyFB::kHelperButtonTag));
    EXPECT_EQ(data()->chapter(0, 2)->sectionMap.at(202)->hire, 0);
}

TEST_F(GameWorldCopyFBSectionsTest, ServerNamesAreShownAsTextNotMarkup) {
    std::vector<Chapter> chapters = threeChapters();
    chapters[1].sections[0].name = "<c>255,0,0<c/>伏兵";
    load(chapters);
    ASSERT_NE(openChapter(2), nullptr);
    // The escaped form is expected, so the colour tags in the name are shown as typed instead of
    // colouring the text.
    EXPECT_EQ(textOf(head(0, GameWorldCopyFB::kNameTag)), escapeMarkup("<c>255,0,0<c/>伏兵"));
    EXPECT_EQ(textOf(head(0, GameWorldCopyFB::kCostTag)),
              fillNumbers(LocalizedString("CopyFb_World_Cost_Phy_Str"), {6}));
}

TEST_F(GameWorldCopyFBSectionsTest, ALevelUpWhileTheCampaignIsOpenShowsItsNoticeWithoutTouchingTheBars) {
    load(threeChapters());
    ASSERT_NE(openChapter(2), nullptr);
    deliver(10102, ReplyWriter().i32(21));
    int notices = 0;
    for (engine::Node* child : world->getShowingExtForm()->getChildren())
        notices += dynamic_cast<GameExplain*>(child) != nullptr;
    EXPECT_EQ(notices, 1);
    EXPECT_TRUE(world->hornFormPTO()->isVisible());
    EXPECT_EQ(screen()->getForGui(), 1);
}

TEST_F(GameWorldCopyFBSectionsTest, TheCloseButtonGoesBackToTheMap) {
    load(threeChapters());
    ASSERT_NE(openChapter(2), nullptr);
    settle();
    tapButton(at(layer(), {GameWorldCopyFB::kTitleBarTag, GameWorldCopyFB::kTitleCloseTag}));
    stage.advance(0.2);
    EXPECT_EQ(screen()->getForGui(), 0);
    EXPECT_NE(screen()->mapView(), nullptr);
    EXPECT_FALSE(world->hornFormPTO()->isVisible());
}

} // namespace
