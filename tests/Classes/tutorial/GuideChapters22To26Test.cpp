// Chapters 22 to 26 against the scripted server's new player: the arena ladder from the home page's hotel, the
// three copies opened from the campaign form's entries 6, 7 and 5 and fought on the real battle screen (each
// copy's clearing lifts the player to the next chapter's level, whose prompt over the battle leads home),
// and the underground palace's explanations and fight, after which no chapter starts again.
#include "GuideServerTestSupport.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/TextUtils.h"
#include "model/GuideSlot.h"

#include <algorithm>

namespace {

using namespace test_support;

class GuideChapters22To26Test : public GuideServerTest {
protected:
    // The id a 10121 request carried, in order.
    std::vector<int> copyEntries() const {
        std::vector<int> ids;
        for (const Sent& s : sent) {
            if (s.action == 10121 && s.body.size() == 4) {
                const auto* b = reinterpret_cast<const unsigned char*>(s.body.data());
                ids.push_back((b[0] << 24) | (b[1] << 16) | (b[2] << 8) | b[3]);
            }
        }
        return ids;
    }
    bool battleOn() const { return world->getBattlePTO() != nullptr; }
    // Presses the battle's fight button where it is drawn, then reads the asides and taps the result away
    // until the step stands with its overlay; true when the prompt of `promptChapter` was seen on the way.
    bool fightUntil(int chapter, int schedule, int promptChapter) {
        if (!frameUntil([&] { return battleOn(); }))
            return false;
        stage.advance(0.5);
        const engine::Rect fight = guide()->getGuideRect(GuideSlot::BattleFightButton);
        stage.tap(engine::Point(fight.origin.x + fight.size.width / 2, fight.origin.y + fight.size.height / 2));
        bool prompt = false;
        int frames = 0;
        const bool reached =
            frameUntil([&] { return standsAt(chapter, schedule) && shown().type == Guidance::kPointerSpeech; },
                       [&] {
                           if (standsAt(promptChapter, 0) && shown().type == Guidance::kSpeech &&
                               shown().speechText ==
                                   LocalizedString(strFormat("GuideCct_Str_%d", promptKey(promptChapter)).c_str()))
                               prompt = true;
                           if (++frames % 15 == 0)
                               stage.tap(engine::Point(160, 240));
                       });
        return reached && prompt;
    }
    static int promptKey(int chapter) { return chapter == 24 ? 91 : chapter == 25 ? 94 : 97; }

    // A copy chapter from its pointer at the campaign form button to its fight's press.
    void playCopyChapter(int chapter, int entry, int saved, GuideSlot rowsSlot, GuideSlot firstRowSlot) {
        SCOPED_TRACE("chapter " + std::to_string(chapter));
        ASSERT_TRUE(reach(chapter, 0));
        EXPECT_EQ(shown().type, Guidance::kPointerSpeech);
        EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(2));
        EXPECT_EQ(shown().angle, 90);
        tapTarget();
        // The form's slide ends in the hub's hook, which stores the entry's box.
        ASSERT_TRUE(reach(chapter, 2));
        EXPECT_FALSE(shown().targetRect == engine::Rect());
        const std::size_t before = copyEntries().size();
        tapTarget();
        ASSERT_TRUE(reach(chapter, 4)) << server.log();
        ASSERT_EQ(copyEntries().size(), before + 1);
        EXPECT_EQ(copyEntries().back(), 100 + entry);
        GameCopyFb* panel = open<GameCopyFb>();
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(shown().type, Guidance::kFramed);
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(rowsSlot));
        // Stored as the panel pops in, the boxes lie over its settled widgets.
        stage.advance(0.3);
        EXPECT_EQ(shown().targetRect, boxOf(at(panel, {GameCopyFb::kContentTag, GameCopyFb::kRowsTag})));
        EXPECT_EQ(guide()->getGuideRect(firstRowSlot), boxOf(panel->row(0)));
        tapTarget();
        ASSERT_TRUE(reach(chapter, 5));
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(firstRowSlot));
        EXPECT_FALSE(shown().targetRect == engine::Rect());
        const int fights = sentCount(10252);
        tapTarget();
        // The press stores the next chapter before the fight's reply.
        EXPECT_TRUE(standsAt(chapter, 7));
        EXPECT_EQ(sentCount(10252), fights + 1);
        EXPECT_EQ(record().guideStep, saved);
    }
};

TEST_F(GuideChapters22To26Test, ChapterTwentyTwoOpensTheArenaFromTheHotelAndFramesItsOpponents) {
    storeChapter(22, 18);
    tapAt(22, 0);
    ASSERT_TRUE(reach(22, 1));
    GameHomePage* home = open<GameHomePage>();
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(shown().targetRect, boxOf(home->town()->getChildByTag(GameHomePage::kHotelTag)));
    tapTarget();
    // The ladder's reply opens the arena, whose construction frames its opponents.
    ASSERT_TRUE(reach(22, 3)) << server.log();
    EXPECT_EQ(sentCount(10730), 1);
    ASSERT_NE(open<GameAthletics>(), nullptr);
    EXPECT_EQ(shown().type, Guidance::kFramed);
    const engine::Size w = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(shown().textPosition, engine::Point(w.width / 2, w.height / 4 - 56 + (w.height - 480) * 0.75f));
    tapTarget();
    EXPECT_TRUE(standsAt(22, 4));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(record().guideStep, 23);
    EXPECT_EQ(saves(), std::vector<int>{23});
}

TEST_F(GuideChapters22To26Test, TheCopiesAndThePalaceLeadFromChapterTwentyThreeToTheEnd) {
    storeChapter(23, 20);
    playCopyChapter(23, 6, 24, GuideSlot::CopyRows23_4, GuideSlot::CopyFirstRow23_5);
    ASSERT_TRUE(fightUntil(24, 0, 24)) << server.log();
    playCopyChapter(24, 7, 25, GuideSlot::CopyRows24_4, GuideSlot::CopyFirstRow24_5);
    ASSERT_TRUE(fightUntil(25, 0, 25)) << server.log();
    playCopyChapter(25, 5, 26, GuideSlot::CopyRows25_4, GuideSlot::CopyFirstRow25_5);
    ASSERT_TRUE(fightUntil(26, 0, 26)) << server.log();
    EXPECT_EQ(saves(), (std::vector<int>{24, 25, 26}));

    // Chapter 26: the campaign form's palace entry opens the palace at once, before its reply.
    ASSERT_TRUE(reach(26, 0));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(2));
    tapTarget();
    ASSERT_TRUE(reach(26, 2));
    tapTarget();
    ASSERT_TRUE(reach(26, 4));
    ASSERT_NE(open<GameUndergroundPalace>(), nullptr);
    EXPECT_EQ(sentCount(10740), 1);
    const std::vector<int> entries = copyEntries();
    EXPECT_EQ(std::count(entries.begin(), entries.end(), 101), 0) << "the palace entry sends no entry request";
    const GuideSlot explained[] = {GuideSlot::PalaceFloorPanel, GuideSlot::PalaceFloorPanelLower,
                                   GuideSlot::PalaceFloorReward, GuideSlot::PalaceBottomBar};
    for (int s = 4; s <= 7; ++s) {
        ASSERT_TRUE(reach(26, s));
        EXPECT_EQ(shown().type, Guidance::kFramed);
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(explained[s - 4]));
        tapTarget();
    }
    tapAt(26, 8);
    ASSERT_TRUE(reach(26, 9));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::PalaceFight));
    tapTarget();
    EXPECT_TRUE(standsAt(26, 11));
    EXPECT_EQ(sentCount(10744), 1);
    EXPECT_EQ(record().guideStep, GameGuideManage::kFinishedChapter);
    EXPECT_EQ(saves(), (std::vector<int>{24, 25, 26, 27}));

    // Stored chapter 27 starts nothing on the home page.
    ASSERT_TRUE(frameUntil([&] { return battleOn(); })) << server.log();
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
    stage.advance(0.5);
    stage.frame();
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_TRUE(standsAt(26, 11));
}

TEST_F(GuideChapters22To26Test, AFullBagStopsTheCopyFightButTheNextChapterIsStored) {
    storeChapter(23, 20);
    tapAt(23, 0);
    tapAt(23, 2);
    tapAt(23, 4);
    ASSERT_TRUE(reach(23, 5));
    deliver(10130, ReplyWriter().i16(0).i16(0).i16(0).i16(0).i16(0));
    tapTarget();
    EXPECT_TRUE(standsAt(23, 7));
    EXPECT_EQ(sentCount(10252), 0);
    EXPECT_EQ(record().guideStep, 24);
    EXPECT_EQ(saves(), std::vector<int>{24});
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
}

} // namespace
