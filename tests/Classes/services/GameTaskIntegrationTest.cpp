// The daily tasks end to end against the scripted game server on 127.0.0.1: the one-key collection goes out
// through the real link, and the server's collected entries and the task it unlocks come back through the
// dispatch into the open screen.
#include "../hub/WorldTestSupport.h"

#include "services/GameTask.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "model/GameData.h"
#include "model/records/Debriefing.h"
#include "net/GameApp.h"
#include "support/ScriptedServer.h"

using namespace test_support;
using test_support::ScriptedServer;

namespace {

// The scenario's own tasks as its 10195 brings them: group 0 with 11 and 13 waiting, group 1 with 21.
ReplyWriter scenarioTasks() {
    ReplyWriter w;
    w.i8(2).i8(0).str("每日").i16(3);
    w.i32(11).i32(0).str("签到").i32(1).i32(1).i8(1).i8(1).reward(1, "金币", 100);
    w.i32(12).i32(0).str("副本").i32(0).i32(3).i8(0).i8(0);
    w.i32(13).i32(0).str("竞技").i32(2).i32(2).i8(1).i8(0);
    w.i8(1).str("每周").i16(1);
    return w.i32(21).i32(0).str("每周副本").i32(5).i32(5).i8(1).i8(0);
}

class GameTaskIntegrationTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        ASSERT_NE(server.port(), 0) << server.error();
        registerGameTaskScreen();
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        stage.advance(1.1);
        GameApp::setSendHookForTest({});
        link->setServerURL(server.url().c_str());
        link->startThread();
    }
    GameTask* screen() const { return world->openScreen<GameTask>(); }

    ScriptedServer server{"daily_tasks"};
};

TEST_F(GameTaskIntegrationTest, CollectingTheFirstGroupLeavesItsOpenTaskAndTheUnlockedOne) {
    deliver(10195, scenarioTasks());
    world->gotoTask(GameData::getInstance()->debriefing.get());
    stage.advance(0.3);
    ASSERT_NE(screen(), nullptr);
    EXPECT_EQ(screen()->newCount(0), 2);

    tapButton(at(screen(), {GameTask::kPanelTag, GameTask::kButtonBarTag, GameTask::kOneKeyTag}));
    EXPECT_TRUE(GameGc::isShow());
    ASSERT_TRUE(frameUntil([&] {
        const std::vector<const Debriefing_Node*> shown = screen()->shownTasks();
        return shown.size() == 2 && shown[1]->id == 14 && !GameGc::isShow();
    })) << server.log();
    EXPECT_EQ(screen()->shownTasks()[0]->id, 12);
    EXPECT_EQ(screen()->newCount(0), 0);
    EXPECT_EQ(screen()->newCount(1), 1) << "the other group is not touched";
}

} // namespace
