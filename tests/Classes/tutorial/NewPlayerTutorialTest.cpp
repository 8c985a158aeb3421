// Chapters 0 to 3 against the scripted server's new player: the initial load opens the home page on the stored
// chapter 0, the overlays are tapped where they are drawn, the first stage is fought on the real battle
// screen, and the server records every chapter the client stores.
#include "../modes/CampaignTestSupport.h"

#include "battle/GameBattle.h"
#include "battle/GameClearing.h"
#include "hub/GameHomePage.h"
#include "support/ScriptedServer.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

namespace {

using namespace test_support;

class NewPlayerTutorialTest : public WorldTest {
protected:
    NewPlayerTutorialTest() : server("new_player") {}
    void SetUp() override {
        WorldTest::SetUp();
        registerGameHomePageScreen();
        registerGameWorldCopyFBScreen();
        registerGameBattleScreen();
        registerGameClearingScreen();
        // The story and the scripted battle's tables, as the game ships them.
        for (const char* name : {"dialogue/play.csv", "text/cg.plist", "text/cg_init.csv", "text/cg_bout_0.csv",
                                 "text/cg_bout_1.csv", "dialogue/aside.csv", "dialogue/aside_l.csv"})
            files.packaged(name, KitFiles::read(kAssets + name));
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int connect, int read) {
            sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
            link->sendAction(action, body, connect, read);
        });
        link->startThread();
        link->setServerURL(server.url().c_str());
    }

    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    bool standsAt(int chapter, int schedule) const {
        return guide()->step() == chapter && guide()->schedule() == schedule;
    }
    bool reach(int chapter, int schedule) {
        return frameUntil([&] { return standsAt(chapter, schedule) && guide()->guideOverlay() != nullptr; });
    }
    Guidance shown() const {
        auto* overlay = dynamic_cast<GameGuide*>(guide()->guideOverlay());
        return overlay ? overlay->getGuidanceCur() : Guidance();
    }
    void tapTarget() {
        const engine::Rect box = shown().targetRect;
        stage.advance(0.3);
        stage.tap(engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        stage.frame();
    }
    std::vector<int> saves() const {
        std::vector<int> chapters;
        for (const Sent& s : sent) {
            if (s.action == 10132 && s.body.size() == 2)
                chapters.push_back(s.body[1]);
        }
        return chapters;
    }
    // Whether a batch's answer held the action (the log lists them as "answered a,b,c").
    bool answered(int action) {
        const std::string log = server.log();
        const std::string id = std::to_string(action);
        for (std::size_t at = log.find("answered "); at != std::string::npos; at = log.find("answered ", at + 1)) {
            const std::string list = "," + log.substr(at + 9, log.find('\n', at) - at - 9) + ",";
            if (list.find("," + id + ",") != std::string::npos)
                return true;
        }
        return false;
    }

    ScriptedServer server;
};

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
    // Home, the chapter over; chapter 4 stays stored for its own start.
    ASSERT_TRUE(frameUntil([&] { return world->getHomePage(); }));
    stage.advance(0.3);
    EXPECT_TRUE(standsAt(3, 15));
    EXPECT_EQ(guide()->isGuide(), 0);
    EXPECT_EQ(record().guideStep, 4);
    EXPECT_EQ(saves(), (std::vector<int>{1, 3, 4}));
}

} // namespace
