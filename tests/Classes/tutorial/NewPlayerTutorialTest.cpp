// Chapters 0 to 3 against the scripted server's new player: the initial load opens the home page on the stored
// chapter 0, the overlays are tapped where they are drawn, the first stage is fought on the real battle
// screen, and the server records every chapter the client stores.
#include "NewPlayerTestSupport.h"

namespace {

using namespace test_support;

using NewPlayerTutorialTest = NewPlayerTest;

TEST_F(NewPlayerTutorialTest, FromTheFirstHomePageToTheFirstStagesEnd) {
    ASSERT_NE(server.port(), 0) << server.error();
    // The hub asks for the initial load; its enter-world reply opens the home page, whose entry saves chapter 1.
    ASSERT_TRUE(reach(1, 0)) << server.log();
    EXPECT_EQ(record().guideStep, 1);
    EXPECT_EQ(saves(), std::vector<int>{1});
    // Chapter 1: two speeches, four framed holes, a speech.
    for (int s = 0; s < 7; ++s) {
        ASSERT_TRUE(standsAt(1, s)) << s;
        tapTarget();
    }
    // Chapter 2: the campaign form button, its menu's campaign entry, the first chapter on the map.
    ASSERT_TRUE(reach(2, 0));
    tapTarget();
    ASSERT_TRUE(reach(2, 2));
    tapTarget();
    ASSERT_TRUE(reach(2, 4));
    tapTarget();
    // The second battle's step plays the scripted battle over the world and stores chapter 3; its asides are
    // read with a tap each, and its end hands chapter 3 over to the map.
    auto battleOn = [] {
        engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
        engine::Node* root = scene ? scene->getChildByTag(0) : nullptr;
        return root != nullptr && root->getChildByTag(1111) != nullptr;
    };
    int battleFrames = 0;
    ASSERT_TRUE(frameUntil([&] { return standsAt(3, 0) && guide()->guideOverlay() != nullptr; },
                           [&] {
                               if (battleOn() && ++battleFrames % 15 == 0)
                                   stage.tap(engine::Point(160, 240));
                           }))
        << server.log();
    EXPECT_EQ(record().guideStep, 3);
    tapTarget();
    // The first section's story: three lines.
    for (int line = 0; line < 3 && !standsAt(3, 2); ++line) {
        stage.advance(0.3);
        stage.tap(engine::Point(160, 240));
        stage.frame();
    }
    ASSERT_TRUE(reach(3, 2));
    tapTarget();
    // The set-up reply opens the battle, whose start hands over to the battle's buttons.
    ASSERT_TRUE(reach(3, 4)) << server.log();
    EXPECT_TRUE(answered(10240)) << server.log();
    for (int s : {4, 5, 7, 8, 10, 11}) {
        ASSERT_TRUE(reach(3, s)) << s;
        tapTarget();
    }
    // The fight is played; its flag's end ends the battle, stores chapter 4 and sends the clearing.
    ASSERT_TRUE(frameUntil([&] { return standsAt(3, 13); })) << server.log();
    EXPECT_TRUE(answered(10242)) << server.log();
    ASSERT_TRUE(frameUntil([&] { return answered(10260); })) << server.log();
    EXPECT_EQ(record().guideStep, 4);
    EXPECT_EQ(saves(), (std::vector<int>{1, 3, 4}));
    // The clearing brought the level-up to level 2.
    EXPECT_TRUE(answered(10102)) << server.log();

    // The result screen is tapped away as a player does; the campaign's progress reply shows the section
    // list again, where the chapter points home.
    int frames = 0;
    ASSERT_TRUE(frameUntil([&] { return standsAt(3, 14) && guide()->guideOverlay() != nullptr; },
                           [&] {
                               if (++frames % 15 == 0)
                                   stage.tap(engine::Point(160, 300));
                           }))
        << server.log();
    EXPECT_TRUE(answered(10201));
    EXPECT_EQ(shown().targetRect, GameGuideManage::bottomBarBox(0));
    tapTarget();
    // Home, the chapter over: at level 2 the home page's entry starts the stored chapter 4.
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); }));
    stage.advance(0.3);
    EXPECT_TRUE(standsAt(4, 0));
    EXPECT_EQ(record().guideStep, 4);
    EXPECT_EQ(saves(), (std::vector<int>{1, 3, 4}));
}

} // namespace
