// The plunder end to end against the scripted game server on 127.0.0.1: its open reply builds the screen
// through the real link and dispatch; compound, holders, refresh and rob go out and come back.
#include "../hub/WorldTestSupport.h"

#include "modes/GameRob.h"

#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"
#include "hub/ScreenTags.h"
#include "net/GameApp.h"
#include "support/ScriptedServer.h"

#include "engine/TableView.h"

using namespace test_support;
using test_support::ScriptedServer;

namespace {

class GameRobIntegrationTest : public WorldTest {
protected:
    void SetUp() override {
        for (const char* strings : {"Localized_zh", "Localized_en"})
            files.packaged(strings, test_support::KitFiles::read(test_support::kAssets + strings));
        WorldTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        registerGameRobScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        // The battle the rob starts opens a plain screen in the battle's place.
        WorldScreens::instance().battle = [](BattleData*) -> engine::Node* { return engine::Layer::create(); };
        GameApp::setSendHookForTest({});
        link->setServerURL(server.url().c_str());
        link->startThread();
    }
    GameRob* rob() const { return world->openScreen<GameRob>(); }
    bool settled(int action) const {
        return server.log().find("answered " + std::to_string(action)) != std::string::npos && !GameGc::isShow();
    }
    void tap(engine::Node* node) {
        stage.advance(0.3);
        tapButton(node);
    }
    engine::Node* robOf(unsigned int row) const {
        return at(rob()->table()->cellAtIndex(row), {0, 0, GameRob::kRowRobTag});
    }

    ScriptedServer server{"default"};
};

TEST_F(GameRobIntegrationTest, ThePlunderOpensCompoundsListsHoldersAndRobs) {
    GameGc::show(10720);
    GameApp::send_Rob_Open();
    ASSERT_TRUE(frameUntil([&] { return rob() != nullptr && settled(10720); })) << server.log();
    ASSERT_EQ(rob()->treasures().size(), 3u);
    ASSERT_EQ(rob()->currentList().size(), 2u);
    EXPECT_EQ(rob()->selectedTreasure()->item->nickName, "青龙偃月刀");
    auto* tabs = dynamic_cast<ScrollMenu*>(at(rob()->content(), {GameRob::kTabsTag}));
    ASSERT_NE(tabs, nullptr);
    EXPECT_NE(tabs->getMenuItems(1), nullptr);

    // The mirror is whole: compounding it uses up one of each fragment and protects it.
    auto* row = dynamic_cast<ScrollMenu*>(at(rob()->content(), {GameRob::kStripTag, GameRob::kRowTag}));
    tap(row->getMenuItems(1));
    tap(at(rob()->content(), {GameRob::kBottomTag, GameRob::kCompoundTag}));
    ASSERT_TRUE(frameUntil([&] { return settled(10722); })) << server.log();
    EXPECT_EQ(rob()->selectedTreasure()->protection, 7200);
    EXPECT_EQ(rob()->selectedTreasure()->fragments[0].type, 0);
    EXPECT_EQ(rob()->getProtectCountDown(), 7200);

    // The blade lacks its second fragment: its holders come, a refresh brings others, a rob starts a fight.
    tap(row->getMenuItems(0));
    tap(at(rob()->disk(), {GameRob::kSlotsTag, 1}));
    ASSERT_TRUE(frameUntil([&] { return rob()->getType() == 1 && settled(10723); })) << server.log();
    ASSERT_EQ(rob()->opponents().size(), 3u);
    EXPECT_EQ(rob()->getMgid(), 6012);
    tap(at(rob()->content(), {GameRob::kBottomTag, GameRob::kRefreshTag}));
    ASSERT_TRUE(frameUntil([&] { return settled(10724); })) << server.log();
    EXPECT_EQ(rob()->opponents()[0]->id, 7202);
    tap(robOf(0));
    ASSERT_TRUE(frameUntil([&] { return settled(10725) && world->openScreen<GameRob>() == nullptr; })) << server.log();
}

} // namespace
