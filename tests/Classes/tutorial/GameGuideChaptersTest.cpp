// Chapters 0 to 3 on the real hub, home page and campaign map, with the model filled from reply bytes: the
// chapter starts, the steps in order, the boxes they point at, the saves in the login file and as 10132.
#include "../modes/CampaignTestSupport.h"

#include "hub/GameHomePage.h"
#include "model/Play.h"
#include "model/records/HomePageData.h"
#include "support/Golden.h"
#include "support/GuideBoxCheck.h"
#include "tutorial/GameDialogue.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

// Drives chapters through the real screens. A test stores a chapter in the login record, opens the
// home page or map, taps, and compares the manager's chapter and schedule with the step it
// expects. The hub, the sent list and the hero come from CampaignTest, and the golden test below
// builds on this fixture too.
class GuideChaptersTest : public CampaignTest {
protected:
    // The level goes into hero before the base set-up, so whatever that builds from hero already
    // sees level 1. The story file has to be in place before the model is told to read it. Its row
    // 401 belongs to section 101, since 300 + 101 = 401.
    void SetUp() override {
        hero.level = 1;
        CampaignTest::SetUp();
        registerGameHomePageScreen();
        // The first section's story (its dialogue id is 300 + its id), as the initial load reads it.
        files.packaged("dialogue/play.csv", "pID,pName,pHead,pContent,pDirection\r\n"
                                            "401,\"村长;主角\",\"1001;0\",\"来了;走吧\",\"0;1\"\r\n");
        GameData::getInstance()->recv_Data_PlayData("dialogue/play.csv");
        // The first chapter being played, its first section current with its story pending.
        load({{1, 2, 0, 200, 900, {{101, 2, 0, 3, 1}, {102, 0, 0}}, {101}}});
    }

    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    // Reads the whole record, changes the chapter and writes it back, so the other login fields
    // keep their values. It sends nothing, so saves() does not see it.
    void storeChapter(int chapter) {
        Loginsrv r = record();
        r.guideStep = static_cast<std::int16_t>(chapter);
        saveRecord(r);
    }
    int stored() { return record().guideStep; }
    // The chapters sent with 10132, in order.
    std::vector<int> saves() const {
        std::vector<int> chapters;
        for (const Sent& s : sent) {
            // A save is two bytes, a 1 and then the chapter, so a body of "\x01\x03" adds 3 to the
            // list. A 10132 request of another shape is passed over without failing the test.
            if (s.action == 10132 && s.body.size() == 2 && s.body[0] == 1)
                chapters.push_back(s.body[1]);
        }
        return chapters;
    }
    void openHome() {
        world->gotoHomePage(&home, 45, false);
        stage.advance(0.3);
    }
    GameGuide* overlay() const { return dynamic_cast<GameGuide*>(guide()->guideOverlay()); }
    // Without an overlay this returns a default Guidance, so a test that cares whether an overlay
    // exists has to ask overlay() itself.
    Guidance shown() const {
        GameGuide* o = overlay();
        return o ? o->getGuidanceCur() : Guidance();
    }
    // Compares the position alone and does not ask whether a chain is running. A chapter that was
    // merely set passes here too, so the start test checks isGuiding() separately.
    bool standsAt(int chapter, int schedule) const {
        return guide()->step() == chapter && guide()->schedule() == schedule;
    }
    // A tap where the player sees the overlay's target (anywhere for a speech).
    void tapTarget() {
        // The box is copied before the wait, so the tap lands where the checked step pointed, even
        // if the overlay changes meanwhile. The tap goes to the centre: a box of (0, 384, 320, 96)
        // is tapped at (160, 432).
        const engine::Rect box = shown().targetRect;
        stage.advance(0.3);
        test_support::expectOverTheButtonItNames(box);
        stage.tap(engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        stage.frame();
    }
    // For speeches, which go on at a tap anywhere, and for taps meant to miss. Unlike tapTarget()
    // it does not check that a button lies under the point.
    void tapAt(const engine::Point& p) {
        stage.advance(0.3);
        stage.tap(p);
        stage.frame();
    }

    // gotoHomePage receives its address, so it is a member that lasts for the whole test and not a
    // local of openHome().
    HomePageData home;
};

// Stored chapters 0 and 1 start at level 1 but not at level 2. Chapter 0 turns into chapter 1 and
// is saved at once, while a stored chapter 1 starts without another save. A chapter that does not
// start leaves the stored number as it was.
TEST_F(GuideChaptersTest, TheHomePageStartsTheEarlyChaptersByStoredChapterAndLevel) {
    struct Case {
        int stored;
        int level;
        bool started;
        int chapter;
        int schedule;
        // The expected Guidance type, or -1 where no overlay may be shown.
        signed char kind;
        int storedAfter;
        std::vector<int> saves;
    };
    const Case cases[] = {
        {0, 1, true, 1, 0, Guidance::kSpeech, 1, {1}},
        {0, 2, false, 0, 0, -1, 0, {}},
        {1, 1, true, 1, 0, Guidance::kSpeech, 1, {}},
        {1, 2, false, 0, 0, -1, 1, {}},
        {2, 9, true, 2, 0, Guidance::kPointer, 2, {}},
        {3, 1, true, 3, 0, Guidance::kPointerSpeech, 3, {}},
        {19, 16, false, 0, 0, -1, 19, {}},
        {27, 1, false, 0, 0, -1, 27, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("chapter " + std::to_string(c.stored) + " level " + std::to_string(c.level));
        // Every case needs a manager with no past. The old overlay is taken off the form layer
        // first, then the manager is dropped. The next guide() call creates a new one, and the
        // seam must be pointed at it because it still holds the old instance.
        world->getFormLayer()->removeChildByTag(GameGuideManage::kGuideTag, true);
        GameGuideManage::purgeInstance();
        TutorialGuideSeam::set(guide());
        hero.level = c.level;
        // Changing hero alone does not reach the model; the level arrives there with this reply,
        // so it has to come before the home page opens.
        deliver(10100, headline(hero));
        storeChapter(c.stored);
        // Cleared after the set-up replies, so that saves() lists what this home page entry sends.
        sent.clear();
        openHome();
        stage.advance(0.3);
        EXPECT_EQ(guide()->isGuiding(), c.started);
        // Rows that do not start carry 0, 0 as fillers, which are not compared.
        if (c.started) {
            EXPECT_TRUE(standsAt(c.chapter, c.schedule)) << guide()->step() << "_" << guide()->schedule();
        }
        EXPECT_EQ(overlay() != nullptr ? shown().type : -1, c.kind);
        EXPECT_EQ(stored(), c.storedAfter);
        EXPECT_EQ(saves(), c.saves);
    }
}

// Walks one unbroken run from a stored chapter 0, so each block relies on the step the block
// before it reached. The positions are asserted with ASSERT, because a tap at the wrong step would
// make the later failures meaningless.
TEST_F(GuideChaptersTest, ChaptersOneAndTwoLeadByTapsToTheCampaignMapAndTheSecondBattle) {
    storeChapter(0);
    openHome();
    ASSERT_TRUE(standsAt(1, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_0"));
    EXPECT_EQ(shown().signText, LocalizedString("GuideSign_Str_0"));
    EXPECT_EQ(shown().portraitId, 1000);
    tapAt(engine::Point(160, 100));
    ASSERT_TRUE(standsAt(1, 1));
    tapAt(engine::Point(300, 30));
    ASSERT_TRUE(standsAt(1, 2));
    // The top band of 96 points: a tap lower does nothing.
    EXPECT_EQ(shown().targetRect, engine::Rect(0, 384, 320, 96));
    EXPECT_EQ(shown().textPosition, engine::Point(160, 96));
    tapAt(engine::Point(160, 240));
    EXPECT_TRUE(standsAt(1, 2));
    tapTarget();
    ASSERT_TRUE(standsAt(1, 3));
    EXPECT_EQ(shown().targetRect, engine::Rect(0, 280, 320, 96));
    tapTarget();
    ASSERT_TRUE(standsAt(1, 4));
    tapTarget();
    ASSERT_TRUE(standsAt(1, 5));
    tapTarget();
    ASSERT_TRUE(standsAt(1, 6));
    EXPECT_EQ(shown().type, Guidance::kSpeech);
    tapAt(engine::Point(10, 10));

    // Chapter 2: the campaign form button, its pop-menu's campaign entry, the first chapter on the map.
    ASSERT_TRUE(standsAt(2, 0));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(2));
    EXPECT_EQ(shown().handEffectId, 1038);
    tapTarget();
    // One tap carries the chapter from 2_0 past 2_1 to 2_2, and the pop-menu needs this time to
    // open before its entry has a box to point at.
    stage.advance(0.5);
    ASSERT_TRUE(standsAt(2, 2)) << guide()->step() << "_" << guide()->schedule();
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::CampaignFormCampaign2_2));
    tapTarget();
    stage.advance(0.3);
    ASSERT_TRUE(standsAt(2, 4));
    EXPECT_NE(world->getScreen(GameWorldCopyFB::kTag), nullptr);
    EXPECT_FALSE(world->getLanchingCopyFB());
    EXPECT_EQ(shown().type, Guidance::kPointerSpeech);
    EXPECT_EQ(shown().angle, 180);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::FirstCampaignChapter2_4));
    EXPECT_EQ(stored(), 1) << "chapter 1 stays stored until the second battle";
    // Drops the requests sent on the way here, so the list below holds just the save of chapter 3.
    sent.clear();
    tapTarget();

    // The second battle stores chapter 3 before it is over; without a battle screen chapter 3 goes on at once.
    EXPECT_EQ(stored(), 3);
    EXPECT_EQ(saves(), std::vector<int>{3});
    EXPECT_EQ(guide()->isGuide(), 1);
    ASSERT_TRUE(standsAt(3, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_8"));
}

TEST_F(GuideChaptersTest, ChapterThreeShowsTheFirstSectionsStoryThenPointsAtItsFightButton) {
    storeChapter(3);
    openHome();
    stage.advance(0.3);
    ASSERT_TRUE(standsAt(3, 0));
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::FirstCampaignChapter3_0));
    // Two empty boxes would also be equal, so the width proves that the map really filled its
    // slot. The same check guards the fight button further down.
    EXPECT_GT(shown().targetRect.size.width, 0) << shown().targetRect.origin.x << "," << shown().targetRect.origin.y;
    tapTarget();
    ASSERT_TRUE(standsAt(3, 1)) << guide()->step() << "_" << guide()->schedule();
    EXPECT_EQ(screen()->getForGui(), 1) << "the section list";
    auto* story = dynamic_cast<GameDialogue*>(at(world->getPlayForm(), {0}));
    ASSERT_NE(story, nullptr);
    // The packaged row holds two texts parted by a semicolon, which gives two lines and therefore
    // the two taps that follow.
    EXPECT_EQ(story->linesLeft(), 2u);
    tapAt(engine::Point(160, 240));
    tapAt(engine::Point(160, 240));
    // The story's end resumes the chapter on the unfolded first row.
    ASSERT_TRUE(standsAt(3, 2));
    EXPECT_EQ(at(world->getPlayForm(), {0}), nullptr);
    EXPECT_EQ(screen()->getPreviousIndex(), 0);
    const engine::Rect fight = guide()->getGuideRect(GuideSlot::SectionFightButton3_2);
    EXPECT_GT(fight.size.width, 0);
    EXPECT_EQ(shown().targetRect, fight);
    sent.clear();
    tapTarget();
    ASSERT_TRUE(standsAt(3, 3));
    const Sent* init = lastSent(10240);
    ASSERT_NE(init, nullptr);
    // The length is passed because the text begins with zero bytes; without it the string would
    // end at the first one and come out empty. Only the first ten bytes are compared, so the rest
    // of the body is free to differ.
    EXPECT_EQ(init->body.substr(0, 10), std::string("\x00\x00\x00\x00\x00\x01\x00\x00\x00\x01", 10));
}

TEST_F(GuideChaptersTest, AFirstSectionWithoutAStoryLeavesTheListOpenWithNoOverlay) {
    // Replaces the chapter loaded by SetUp: the last number of section 101 is 0 instead of 1 and
    // the closing list {101} is gone, so no story is pending. With no story there is no story end
    // to resume the chapter, and it stays at 3_1.
    load({{1, 2, 0, 200, 900, {{101, 2, 0, 3, 0}, {102, 0, 0}}}});
    storeChapter(3);
    openHome();
    stage.advance(0.3);
    ASSERT_TRUE(standsAt(3, 0));
    tapTarget();
    stage.advance(0.5);
    EXPECT_TRUE(standsAt(3, 1));
    EXPECT_EQ(screen()->getForGui(), 1) << "the section list";
    EXPECT_EQ(overlay(), nullptr);
    EXPECT_EQ(at(world->getPlayForm(), {0}), nullptr);
    // The next home page entry starts the chapter again.
    openHome();
    stage.advance(0.3);
    EXPECT_TRUE(standsAt(3, 0));
}

// Calls the step's callback directly with no screen open, so the manager has to be given the hub
// first. The limits of 0 make the bag count as full. The position still moves from the held 3_1 to
// 3_3, but the player gets the offer instead of the 10240 request.
TEST_F(GuideChaptersTest, AFullBagAtTheFirstStageSendsNothingAndKeepsTheStep) {
    guide()->setPToGameWorld(world);
    limits(0, 0, 0);
    guide()->holdAt(GuideStep::Step3_1);
    sent.clear();
    guide()->onGuide_3_3_Callback(nullptr);
    EXPECT_EQ(lastSent(10240), nullptr);
    EXPECT_TRUE(GamePopUpManage::getInstance()->getGameCueDate().size() > 0) << "the offer to extend the bag";
    EXPECT_TRUE(standsAt(3, 3));
}

TEST_F(GuideChaptersTest, SkippingSavesTheNextChapterAndStartsItWhereItCan) {
    storeChapter(1);
    openHome();
    ASSERT_TRUE(standsAt(1, 0));
    sent.clear();
    // Skipping chapter 1 saves 2 and goes straight on to 2_0, since the home page that chapter 2
    // points at is already open.
    guide()->onGuide_Skip_Callback(nullptr);
    EXPECT_EQ(stored(), 2);
    EXPECT_EQ(saves(), std::vector<int>{2});
    EXPECT_TRUE(standsAt(2, 0));
    EXPECT_EQ(shown().type, Guidance::kPointer);
}

TEST_F(GuideChaptersTest, SavingAChapterChangesOnlyTheStoredChapter) {
    Loginsrv before = record();
    before.account = "kept";
    before.music = false;
    before.guideStep = 2;
    saveRecord(before);
    guide()->saveChapter(5);
    Loginsrv after = record();
    EXPECT_EQ(after.guideStep, 5);
    // Putting the old chapter back lets one comparison of whole records cover the other fields. A
    // save that wrote a blank record would lose the account set above and fail here.
    after.guideStep = 2;
    EXPECT_EQ(after, before);
}

TEST_F(GuideChaptersTest, TheResumePointHandsOverOnlyWhileAChapterRuns) {
    guide()->setPToGameWorld(world);
    // Chapter 3 step 0 without a running chain: nothing.
    guide()->setGuideStep(3);
    EXPECT_FALSE(guide()->iContinueGuide());
    EXPECT_EQ(overlay(), nullptr);
    struct Case {
        GuideStep at;
        bool takesOver;
        int chapter;
        int schedule;
    };
    // A hand-over may keep the step, as at 2_5 and 3_0, or move on by one, as from 3_3 to 3_4 and
    // from 3_12 to 3_13. The two refused steps stay where they were held, so the chapter 4 stored
    // at 3_13 is still there after the loop.
    const Case cases[] = {
        {GuideStep::Step2_5, true, 2, 5},   {GuideStep::Step3_0, true, 3, 0},  {GuideStep::Step3_3, true, 3, 4},
        {GuideStep::Step3_12, true, 3, 13}, {GuideStep::Step3_7, false, 3, 7}, {GuideStep::Step9_0, false, 9, 0},
    };
    for (const Case& c : cases) {
        guide()->holdAt(c.at);
        EXPECT_EQ(guide()->iContinueGuide(), c.takesOver) << guideStepRow(c.at).name;
        EXPECT_TRUE(standsAt(c.chapter, c.schedule)) << guideStepRow(c.at).name;
    }
    // 3_13 stores chapter 4.
    EXPECT_EQ(stored(), 4);
}

// The speech appears over the campaign map, and the tap on it swaps the map for the home page. The
// level is delivered after the map opens and before the prompt is asked for.
TEST_F(GuideChaptersTest, APromptAwayFromTheHomePageOpensItAndTheEntryStartsTheChapter) {
    storeChapter(9);
    openMap();
    hero.level = 4;
    deliver(10100, headline(hero));
    world->cut_over_guide(5, 0);
    ASSERT_TRUE(standsAt(9, 0));
    EXPECT_EQ(shown().type, Guidance::kSpeech);
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_28"));
    EXPECT_EQ(shown().signText, LocalizedString("GuideSign_Str_1"));
    EXPECT_EQ(shown().portraitId, 0);
    tapAt(engine::Point(160, 240));
    stage.advance(0.3);
    EXPECT_NE(world->getScreen(screen_tag::GameHomePage), nullptr);
    EXPECT_EQ(world->getScreen(GameWorldCopyFB::kTag), nullptr);
}

// The pointer of step 2_0 over the home page, drawn with placeholder art, against a stored frame.
// KESTREL_UPDATE_GOLDENS=1 rewrites it (look at it before keeping it).
class GuideGoldenTest : public GuideChaptersTest {
protected:
    void SetUp() override {
        // Switched on before the base set-up, so that nothing is built with the art setting still
        // off.
        stage.director()->setPlaceholderArtEnabled(true);
        GuideChaptersTest::SetUp();
    }
};

TEST_F(GuideGoldenTest, ThePointerAtTheCampaignButtonOverTheHomePage) {
    storeChapter(2);
    openHome();
    ASSERT_TRUE(standsAt(2, 0));
    engine::Director* director = stage.director();
    // The frame buffer holds the last drawn frame, so one is drawn here to get the current overlay
    // into the picture.
    director->drawFrame();
    test_support::expectMatchesGolden(*director->getFrameBuffer(),
                                      std::string(KESTREL_SOURCE_DIR) +
                                          "/tests/Classes/tutorial/golden/pointer_home.png");
}

// A window of 640 by 1136 with a design size of 320 by 568. It builds on EntryTest, so the test
// has to run the scene and initialise the hub itself.
class GuideTallWindowTest : public EntryTest {
protected:
    GuideTallWindowTest() : EntryTest(640, 1136, 320, 568) {}
};

TEST_F(GuideTallWindowTest, TheBoxesOfATallWindow) {
    stage.run(GameWorld::scene());
    GameWorld* world = GameWorld::running();
    ASSERT_NE(world, nullptr);
    world->gameInit();
    stage.frame();
    ASSERT_EQ(stage.director()->getWinSize(), engine::Size(320, 568));
    GameGuideManage* guide = GameGuideManage::getInstance();
    guide->setPToGameWorld(world);
    guide->onGuide_1_4_Callback(nullptr);
    auto* shown = dynamic_cast<GameGuide*>(guide->guideOverlay());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getGuidanceCur().targetRect, engine::Rect(0, 113, 320, 272));
    guide->onGuide_1_5_Callback(nullptr);
    // The overlay is fetched again because the pointer from the step before may no longer be the
    // one on show.
    shown = dynamic_cast<GameGuide*>(guide->guideOverlay());
    EXPECT_EQ(shown->getGuidanceCur().targetRect, engine::Rect(260, 64, 50, 50));
    // The boxes are 54 wide and centred in columns of 320 / 6 = 53.33 points. The first column's
    // centre is 26.67, so its box starts at 26.67 - 27 = -0.33, and the next ones follow at 53,
    // 106.33 and 159.67. Index 4 has no box and gives an empty one.
    const engine::Rect bar[] = {
        {-0.333334f, 0, 54, 55}, {53, 0, 54, 55}, {106.33333f, 0, 54, 55}, {159.66666f, 0, 54, 55}};
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(GameGuideManage::bottomBarBox(n), bar[n]) << n;
    EXPECT_EQ(GameGuideManage::bottomBarBox(4), engine::Rect());
}

} // namespace
