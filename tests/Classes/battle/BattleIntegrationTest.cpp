// Battles end to end against the scripted game server on 127.0.0.1: its set-up reply opens the battle on
// the hub through the real link and dispatch, and its fight record plays to the end of the turn.
#include "BattleTestSupport.h"

#include "battle/GameClearing_0.h"
#include "model/records/BattleData.h"
#include "support/ScriptedServer.h"

#include <chrono>
#include <functional>
#include <thread>

using namespace test_support;
using test_support::ScriptedServer;

namespace {

class BattleIntegrationTest : public BattleTest {
protected:
    bool frameUntil(const std::function<bool()>& done) { return test_support::frameUntil(stage, done); }
};

TEST_F(BattleIntegrationTest, EachScenarioBattleOpensAndPlaysItsFirstTurnToTheEnd) {
    struct Case {
        const char* name;
        int result;
        std::vector<int> booty;
        std::vector<int> deadEnemies;
        std::vector<int> deadOwn;
        bool nextWave = false;
    };
    const Case cases[] = {
        {"short_win", 1, {0, 0}, {0}, {}},         {"loss", 0, {0, 0}, {}, {0, 1, 2}},
        {"three_waves", 1, {0, 0}, {0}, {}, true}, {"death_skill", 1, {0, 0}, {1, 3}, {}},
        {"dialogue", 1, {0, 0}, {}, {}},           {"drops", 1, {20, 1}, {0, 1}, {}},
    };
    // Between battles the hub goes to a plain screen, so each battle is a new one.
    WorldScreens::instance().troops = [](TroopsData*) -> engine::Node* { return engine::Layer::create(); };
    GameApp::setSendHookForTest({});
    link->startThread();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        engine::clearLogRecord();
        ScriptedServer server(std::string("battle_") + c.name);
        ASSERT_NE(server.port(), 0) << server.error();
        link->setServerURL(server.url().c_str());
        GameApp::send_Data_Battle_Init(3, 0, 1, 1, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6});
        ASSERT_TRUE(frameUntil([&] { return world->getScreen(GameBattle::kTag) != nullptr; })) << server.log();
        battle = dynamic_cast<GameBattle*>(world->getScreen(GameBattle::kTag));
        ASSERT_NE(battle, nullptr);
        battle->onFightCallback(nullptr);
        ASSERT_TRUE(frameUntil([&] {
            readDialogue();
            return engine::logContains("the turn is over");
        })) << server.log();
        // A won turn with turns left waits for the next wave.
        EXPECT_EQ(GameGc::isShow(), c.nextWave);
        EXPECT_FALSE(engine::logContains("fight record cut short"));
        EXPECT_EQ(battle->getResult(), c.result);
        EXPECT_EQ((std::vector<int>{battle->getBooty(0), battle->getBooty(1)}), c.booty);
        for (int seat : c.deadEnemies)
            EXPECT_EQ(state(card(1, seat)), "2") << "enemy " << seat;
        for (int seat : c.deadOwn)
            EXPECT_EQ(state(card(0, seat)), "2") << "own " << seat;
        // The record copies end the turn as the record left them.
        const BattleData* data = GameData::getInstance()->battleData.get();
        for (int seat : c.deadEnemies)
            EXPECT_EQ(data->enemyForce_record[seat]->hp, 0);
        // Nothing may still be on its way when this server goes; a battle that ended leaves before its
        // banner is over, so no clearing request goes out.
        if (c.nextWave) {
            ASSERT_TRUE(frameUntil([&] { return !GameGc::isShow(); })) << server.log();
        }
        world->gotoTroops(nullptr);
        ASSERT_EQ(world->getScreen(GameBattle::kTag), nullptr);
    }
}

// Every wave of a three-wave battle: each won turn asks for the next wave, whose new enemies slide in,
// and the last one ends on the result screen with the arena's clearing request.
TEST_F(BattleIntegrationTest, AThreeWaveBattleIsFoughtWaveByWaveToTheResultScreen) {
    WorldScreens::instance().troops = [](TroopsData*) -> engine::Node* { return engine::Layer::create(); };
    GameApp::setSendHookForTest({});
    link->startThread();
    ScriptedServer server("battle_three_waves");
    ASSERT_NE(server.port(), 0) << server.error();
    link->setServerURL(server.url().c_str());
    GameApp::send_Data_Battle_Init(3, 0, 1, 1, {0, 0, 0, 0, 0, 0}, {1, 2, 3, 4, 5, 6});
    ASSERT_TRUE(frameUntil([&] { return world->getScreen(GameBattle::kTag) != nullptr; })) << server.log();
    battle = dynamic_cast<GameBattle*>(world->getScreen(GameBattle::kTag));
    ASSERT_NE(battle, nullptr);
    auto enemyName = [&](int seat) {
        auto* name =
            dynamic_cast<engine::LabelTTF*>(at(card(1, seat), {GameBattle::kCardBodyTag, GameBattle::kCardNameTag}));
        return name != nullptr ? name->getString() : std::string("?");
    };
    for (int turn = 1; turn <= 3; ++turn) {
        SCOPED_TRACE(turn);
        engine::Node* holder = at(field(), {GameBattle::kFightHolderTag});
        ASSERT_TRUE(frameUntil([&] { return holder->isVisible() && !GameGc::isShow(); })) << server.log();
        if (turn > 1) {
            EXPECT_EQ(enemyName(5), "敌" + std::to_string(turn) + "-5");
        }
        engine::clearLogRecord();
        battle->onFightCallback(nullptr);
        ASSERT_TRUE(frameUntil([&] {
            readDialogue();
            return engine::logContains("the turn is over");
        })) << server.log();
        EXPECT_EQ(battle->getGameOver(), turn == 3);
    }
    ASSERT_TRUE(frameUntil([&] {
        return dynamic_cast<GameClearing_0*>(at(battle, {GameBattle::kContentTag, GameBattle::kResultTag})) != nullptr;
    }));
    ASSERT_TRUE(frameUntil([&] { return server.received(10733); })) << server.log();
    EXPECT_EQ(battle->getCurTurn(), 3);
    world->gotoTroops(nullptr);
}

} // namespace
