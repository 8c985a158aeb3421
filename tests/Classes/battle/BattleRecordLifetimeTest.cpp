// The model's battle set-up record lives as long as its battle screen: every way out of a battle frees it,
// nothing reads it afterwards (the sanitizer build sees any late read), and a new set-up while a battle is
// open keeps the new record whole.
#include "ClearingTestSupport.h"

#include "model/GameData.h"
#include "model/records/BattleData.h"
#include "tutorial/GameGuideManage.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"

#include <gtest/gtest.h>

using namespace test_support;

namespace {

class RecordLifetimeTest : public test_support::ClearingTest {
protected:
    // A record without bouts: the turn ends as soon as its start delay is over.
    void fightTurn(int result) {
        fight::Record r;
        r.bouts.clear();
        r.result = result;
        fightWith(r);
        stage.advance(0.5);
    }
    engine::Node* contentChild(int tag) const { return at(battle, {GameBattle::kContentTag, tag}); }
    static BattleData* record() { return GameData::getInstance()->battleData.get(); }
    static ReplyWriter waveReply(const test_support::SetUp& s) {
        ReplyWriter w;
        writeLineup(w, s.enemy);
        writeLineup(w, s.own);
        return w;
    }
    void stubFriends() {
        WorldScreens::instance().social = [](FriendsData*) -> engine::Node* { return engine::Layer::create(); };
    }
    bool battleOpen() const { return world->getScreen(GameBattle::kTag) != nullptr; }
};

TEST_F(RecordLifetimeTest, EveryWayOutOfABattleFreesTheModelsRecord) {
    struct Case {
        const char* name;
        int channel;
        int result;
    };
    // Friend duels go back to the friends screen at once, so both panels lead straight out of the battle.
    const Case cases[] = {
        {"the result screen's continue", 2, 1},
        {"the defeat panel's continue", 2, 0},
        {"the tutorial's hand-back after a win", GameBattle::kTutorialChannel, 1},
        {"the tutorial's hand-back after a defeat", GameBattle::kTutorialChannel, 0},
    };
    int friendsOpened = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorldScreens::instance().social = [&](FriendsData*) -> engine::Node* {
            ++friendsOpened;
            return engine::Layer::create();
        };
        friendsOpened = 0;
        test_support::SetUp s;
        s.channel = c.channel;
        s.curTurn = 3;
        ASSERT_NE(open(s), nullptr);
        ASSERT_NE(record(), nullptr);
        fightTurn(c.result);
        stage.advance(1.7);
        if (c.channel != GameBattle::kTutorialChannel) {
            if (c.result != 0) {
                test_support::Body b;
                b.channel = c.channel;
                deliver(10169, clearingReply(10169, b));
                stage.advance(0.3);
                tapScreen();
            } else {
                tapButton(at(contentChild(GameBattle::kResultTag),
                             {GameBattle::kContinueFormTag, GameBattle::kFormButtonTag}));
            }
            EXPECT_EQ(friendsOpened, 1);
        }
        EXPECT_FALSE(battleOpen());
        EXPECT_EQ(record(), nullptr);
        // Late replies of the battle that was: each finds no record and reads nothing of the old one.
        deliver(10241, waveReply(s));
        deliver(10242, fight::write(fight::Record{}));
        stage.advance(2);
        EXPECT_EQ(record(), nullptr);
        GameGc::disappear();
    }
}

TEST_F(RecordLifetimeTest, ASecondWaveReadsTheRecordOnlyWhileTheBattleIsOpen) {
    test_support::SetUp s;
    s.curTurn = 1;
    s.maxTurn = 2;
    ASSERT_NE(open(s), nullptr);
    fightTurn(1);
    ASSERT_EQ(sentActions(), std::vector<int>{GameBattle::kNextTurnReply});
    // The wave comes: both lineups are rebuilt from the record.
    test_support::SetUp next = s;
    next.enemy[0].name = "新兵";
    const ReplyWriter wave = waveReply(next);
    deliver(10241, wave);
    stage.advance(1);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->enemyForce[0]->nickName, "新兵");
    // The player leaves before the next wave's reply: it reaches no screen and no record.
    fightTurn(1);
    stubFriends();
    world->gotoSocial(nullptr);
    EXPECT_FALSE(battleOpen());
    EXPECT_EQ(record(), nullptr);
    deliver(10241, wave);
    stage.advance(1);
    EXPECT_EQ(record(), nullptr);
}

TEST_F(RecordLifetimeTest, ANewSetUpWhileABattleIsOpenKeepsTheNewRecord) {
    test_support::SetUp first;
    first.channel = 3;
    ASSERT_NE(open(first), nullptr);
    test_support::SetUp second;
    second.channel = 4;
    second.enemy[0].name = "守卫";
    ASSERT_NE(open(second), nullptr);
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->channel, 4);
    EXPECT_EQ(record()->enemyForce[0]->nickName, "守卫");
    // The first battle leaves the autorelease pool at the end of the frame; the new record stays.
    stage.frame();
    ASSERT_NE(record(), nullptr);
    EXPECT_EQ(record()->enemyForce[0]->nickName, "守卫");
    fightTurn(0);
    stage.advance(1.7);
    EXPECT_TRUE(battle->getGameOver());
    EXPECT_NE(contentChild(GameBattle::kResultTag), nullptr);
}

} // namespace
