// Chapter 21 against the scripted server's new player, whose first seat's card wears a blade at position 3 of
// both suits: one-key wear on the lineup, the popup of the item at position 3 of the shown suit, refine and
// its material picker; and a dressing list too short for the shown suit, which opens nothing.
#include "GuideServerTestSupport.h"

#include "cards/GameAddition.h"
#include "equipment/GameGoodsDetail.h"
#include "equipment/GameRefine.h"
#include "model/GameData.h"
#include "model/records/Item_Details.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

namespace {

using namespace test_support;

class GuideChapter21Test : public GuideServerTest {
protected:
    void SetUp() override {
        GuideServerTest::SetUp();
        registerGameGoodsDetailScreen();
        registerGameRefineScreen();
    }

    static TeamMember* firstSeat() { return GameData::getInstance()->troopsData->getMember(0); }
    GameGoodsDetail* popup() const {
        return dynamic_cast<GameGoodsDetail*>(world->getShowingExtForm()->getChildByTag(0));
    }

    // From the chapter's start on the home page to the pointer at the equipment position.
    void reachEquipmentPosition() {
        storeChapter(21, 17);
        ASSERT_TRUE(reach(21, 0)) << server.log();
        EXPECT_EQ(shown().type, Guidance::kPointerSpeech);
        EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(1));
        EXPECT_EQ(shown().angle, 90);
        EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_78"));
        tapTarget();
        // The lineup's construction hands over.
        ASSERT_TRUE(reach(21, 2));
        ASSERT_NE(open<GameTroops>(), nullptr);
        tapTarget();
        ASSERT_TRUE(reach(21, 3));
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupWear21_3));
        const int wears = sentCount(10167);
        tapTarget();
        EXPECT_EQ(sentCount(10167), wears + 1);
        ASSERT_TRUE(reach(21, 5)) << server.log();
        EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_80"));
        tapTarget();
        ASSERT_TRUE(reach(21, 6));
        EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::LineupEquipmentSlot3));
    }
};

TEST_F(GuideChapter21Test, TheShownSuitsItemIsRefinedAndThePickerEndsTheChapter) {
    reachEquipmentPosition();
    ASSERT_FALSE(HasFatalFailure());
    // The second suit shown: its position 3 is dressing index 9.
    firstSeat()->suitCur = 1;
    tapTarget();
    ASSERT_TRUE(reach(21, 8)) << server.log();
    ASSERT_NE(popup(), nullptr);
    ASSERT_NE(popup()->getPTO(), nullptr);
    EXPECT_EQ(popup()->getPTO()->gid, 807);
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_81"));
    tapTarget();
    ASSERT_TRUE(reach(21, 9));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::GoodsRefineButton));
    tapTarget();
    // The refine operation opens the refine screen for the item and closes the popup.
    ASSERT_TRUE(reach(21, 11)) << server.log();
    GameRefine* refine = open<GameRefine>();
    ASSERT_NE(refine, nullptr);
    EXPECT_EQ(popup(), nullptr);
    const engine::Size w = engine::Director::getInstance()->getWinSize();
    EXPECT_EQ(shown().type, Guidance::kFramed);
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::RefinePreview));
    EXPECT_EQ(shown().textPosition, engine::Point(w.width / 2, w.height / 4 - 56 + (w.height - 480) * 0.75f));
    tapTarget();
    ASSERT_TRUE(reach(21, 12));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::RefineMaterialBox));
    EXPECT_EQ(shown().textPosition, engine::Point(w.width / 2, w.height / 2));
    tapTarget();
    ASSERT_TRUE(reach(21, 13));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::RefineFirstMaterial));
    tapTarget();
    ASSERT_TRUE(reach(21, 15)) << server.log();
    EXPECT_NE(dynamic_cast<GameAddition*>(refine->getChildByTag(2)), nullptr);
    EXPECT_EQ(record().guideStep, 21);
    tapTarget();
    EXPECT_TRUE(standsAt(21, 16));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(record().guideStep, 22);
    EXPECT_EQ(saves(), std::vector<int>{22});
    EXPECT_NE(refine->getChildByTag(2), nullptr);
}

TEST_F(GuideChapter21Test, ADressingListShortOfTheShownSuitOpensNothingAndTheChapterWaits) {
    reachEquipmentPosition();
    ASSERT_FALSE(HasFatalFailure());
    // Suit 1's position 3 is index 9; a list of 9 entries ends before it.
    firstSeat()->suitCur = 1;
    firstSeat()->dressings.resize(9);
    tapTarget();
    stage.advance(0.5);
    EXPECT_TRUE(standsAt(21, 7));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_EQ(popup(), nullptr);
    EXPECT_EQ(record().guideStep, 21);
}

} // namespace
