// Chapters 19 and 20 on the real hub, home page and crafting screen, with the model filled from reply bytes:
// chapter 19 never starting, chapter 20 from the home page through crafting to the saved chapter 21 and the
// way home.
#include "../model/ModelTestSupport.h"
#include "../modes/CampaignTestSupport.h"

#include "equipment/GameCompound.h"
#include "hub/GameHomePage.h"
#include "model/records/HomePageData.h"
#include "support/GuideBoxCheck.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

class GuideCraftingChapterTest : public CampaignTest {
protected:
    void SetUp() override {
        hero.level = 17;
        CampaignTest::SetUp();
        registerGameHomePageScreen();
        registerGameCompoundScreen();
        ItemSpec plan{.gid = 21, .type = 1, .name = "plan", .miniType = GameCompound::kFirstMiniType, .step = 0};
        deliver(11002, goodsReply({plan}));
    }
    void TearDown() override {
        GameGc::disappear();
        CampaignTest::TearDown();
    }

    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    void enterHomeWithChapter(int chapter, int level) {
        hero.level = level;
        deliver(10100, headline(hero));
        Loginsrv r = record();
        r.guideStep = static_cast<std::int16_t>(chapter);
        saveRecord(r);
        world->gotoHomePage(&home, 45, false);
        stage.advance(0.6);
    }
    Guidance shown() const {
        auto* overlay = dynamic_cast<GameGuide*>(guide()->guideOverlay());
        return overlay != nullptr ? overlay->getGuidanceCur() : Guidance();
    }
    bool standsAt(int chapter, int schedule) const {
        return guide()->isGuiding() && guide()->step() == chapter && guide()->schedule() == schedule;
    }
    void tapTarget() {
        const engine::Rect box = shown().targetRect;
        stage.advance(0.3);
        test_support::expectOverTheButtonItNames(box);
        stage.tap(engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        stage.frame();
    }
    // The recipe reply the crafting screen waits for.
    void answerRecipe() {
        ReplyWriter recipe;
        recipe.i8(1).i32(21).i8(1).i32(3001).str("stone").i16(1).i16(1).str("a stone");
        recipe.i32(2002).str("blade").str("a blade").i32(50);
        deliver(10700, recipe);
    }
    const Sent* only(int action) const {
        const Sent* found = nullptr;
        for (const Sent& s : sent)
            if (s.action == action)
                found = &s;
        return found;
    }

    HomePageData home;
};

TEST_F(GuideCraftingChapterTest, ChapterNineteenAtLevelSixteenStartsNothing) {
    enterHomeWithChapter(19, 16);
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
    EXPECT_FALSE(standsAt(19, 0));
    // The hub's hook at its second step still finds an operation, which starts nothing.
    guide()->enter(GuideStep::Step19_3, nullptr);
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
}

TEST_F(GuideCraftingChapterTest, ChapterTwentyCraftsOnceSavesChapterTwentyOneAndGoesHome) {
    enterHomeWithChapter(20, 17);
    ASSERT_TRUE(standsAt(20, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_75"));
    tapTarget();
    ASSERT_TRUE(standsAt(20, 1));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::HomeForge));

    sent.clear();
    tapTarget();
    // The crafting screen opens, asks for its recipe and hands the tutorial its compound sign.
    ASSERT_NE(world->getScreen(screen_tag::GameCompound), nullptr);
    ASSERT_TRUE(standsAt(20, 3));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_76"));
    ASSERT_NE(only(10700), nullptr);
    answerRecipe();

    tapTarget();
    ASSERT_TRUE(standsAt(20, 4));
    EXPECT_EQ(shown().targetRect, guide()->getGuideRect(GuideSlot::CompoundSign));
    sent.clear();
    tapTarget();
    // The compound request goes out, chapter 21 is saved before the closing speech.
    ASSERT_NE(only(10701), nullptr);
    EXPECT_EQ(only(10701)->body, std::string("\x01\x00\x00\x00\x15", 5));
    ASSERT_NE(only(10132), nullptr);
    EXPECT_EQ(only(10132)->body, std::string("\x01\x15", 2));
    EXPECT_EQ(record().guideStep, 21);
    ASSERT_TRUE(standsAt(20, 7));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_77"));

    // The craft's reply asks for the recipe again.
    deliver(10701, ReplyWriter().i8(1));
    answerRecipe();
    float angle = 0;
    WorldScreens::instance().homePage = [&](HomePageData*, bool, float at) -> engine::Node* {
        angle = at;
        return engine::Layer::create();
    };
    tapTarget();
    EXPECT_TRUE(standsAt(20, 8));
    EXPECT_FLOAT_EQ(angle, -45.0f);
    EXPECT_EQ(world->getScreen(screen_tag::GameCompound), nullptr);

    // The next home-page entry at the same level starts chapter 21.
    registerGameHomePageScreen();
    world->gotoHomePage(&home, 45, false);
    stage.advance(0.6);
    EXPECT_TRUE(standsAt(21, 0));
    EXPECT_EQ(shown().speechText, LocalizedString("GuideCct_Str_78"));
}

TEST_F(GuideCraftingChapterTest, AnOpenCraftingScreenIsNotBuiltAgainAndTheChapterWaits) {
    enterHomeWithChapter(20, 17);
    tapTarget();
    ASSERT_TRUE(standsAt(20, 1));
    world->gotoCompound();
    stage.advance(0.5);
    engine::Node* open = world->getScreen(screen_tag::GameCompound);
    ASSERT_NE(open, nullptr);
    answerRecipe();
    tapTarget();
    EXPECT_EQ(world->getScreen(screen_tag::GameCompound), open);
    EXPECT_TRUE(standsAt(20, 2));
    EXPECT_EQ(guide()->guideOverlay(), nullptr);
}

} // namespace
