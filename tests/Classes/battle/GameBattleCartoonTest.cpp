// What a camera shows: numbers, HP bars, the screen shake, drops and the timing of death skills.
#include "BattleTestSupport.h"

#include <cmath>
#include <limits>

using namespace test_support;

namespace {

// Plays scripted fight records frame by frame and looks at the battle's nodes on the way. A test
// opens a battle, changes single fields of a default record, sends it with fightWith, and then
// either stops at a phase through getStep or plays to the end. The phases seen here are 0 for
// buffs, 1 for the wind-up, 2 after it and 3 for the hits.
class CartoonTest : public BattleTest {
protected:
    // Frames until the hit phase of the first camera starts; false when it never does.
    bool untilHits() {
        for (int i = 0; i < 300; ++i) {
            stage.frame();
            if (battle->getPlaybacking() && battle->getStep() == 3)
                return true;
        }
        return false;
    }
    // Kind counts from 0 while drop types count from 1: drop type 1 shows in counter 0, drop type
    // 2 in counter 1.
    engine::Node* topCounter(int kind) const {
        return at(battle, {GameBattle::kContentTag, GameBattle::kTopBarTag, kind, 1});
    }
    static std::string text(engine::Node* node) {
        auto* label = dynamic_cast<engine::LabelTTF*>(node);
        // A missing node or one that is no label gives "?", which matches no number, so the
        // comparison fails without a null being followed.
        return label ? label->getString() : "?";
    }
};

TEST_F(CartoonTest, AHitShowsItsNumberUnlessItsHpIsZero) {
    struct Case {
        int hp;
        bool number;
    };
    for (const Case c : {Case{0, false}, Case{-10, true}, Case{25, true}}) {
        SCOPED_TRACE(c.hp);
        // Each case starts with an empty log, so that a line from the case before cannot be taken
        // for one of this fight.
        engine::clearLogRecord();
        ASSERT_NE(open(), nullptr);
        fight::Record r;
        r.bouts[0].cameras[0].hits[0].hp = c.hp;
        // The bar follows hpPer and not hp: 40 percent of the full width of 66 is 26.4, also in
        // the case where hp is 0 and no number shows.
        r.bouts[0].cameras[0].hits[0].hpPer = 40;
        fightWith(r);
        ASSERT_TRUE(untilHits());
        EXPECT_EQ(at(card(1, 0), {GameBattle::kHitNumberTag}) != nullptr, c.number);
        ASSERT_TRUE(playToEnd());
        // The hit's result comes either way.
        EXPECT_FLOAT_EQ(hpWidth(card(1, 0)), 66 * 0.4f);
    }
}

TEST_F(CartoonTest, TheLaterOfTwoHitsOnOneVictimSetsItsHpBar) {
    struct Case {
        int first;
        int second;
    };
    // Both orders are needed: a rule that kept the lowest value would pass 70 then 30, and one
    // that kept the highest would pass 30 then 70.
    for (const Case c : {Case{70, 30}, Case{30, 70}}) {
        SCOPED_TRACE(c.second);
        engine::clearLogRecord();
        ASSERT_NE(open(), nullptr);
        fight::Record r;
        fight::Hit a;
        a.hpPer = c.first;
        fight::Hit b;
        b.hpPer = c.second;
        r.bouts[0].cameras[0].hits = {a, b};
        fightWith(r);
        ASSERT_TRUE(playToEnd());
        EXPECT_FLOAT_EQ(hpWidth(card(1, 0)), 66 * c.second / 100.0f);
        // The record's copy of the enemy must end on the same value as the bar on screen.
        EXPECT_EQ(GameData::getInstance()->battleData->enemyForce_record[0]->hp, c.second);
    }
}

TEST_F(CartoonTest, TheScreenShakesOncePerCamera) {
    ASSERT_NE(open(), nullptr);
    fight::Record r;
    fight::Hit shaking;
    shaking.shake = 1;
    // A second victim in the same camera: three shaking hits in all, but only two cameras, hence
    // two expected shakes.
    fight::Hit other = shaking;
    other.onAttPos = 2;
    r.bouts[0].cameras = {fight::Camera{}, fight::Camera{}};
    r.bouts[0].cameras[0].hits = {shaking, other};
    r.bouts[0].cameras[1].hits = {shaking};
    fightWith(r);
    engine::Node* map = at(field(), {GameBattle::kMapTag});
    // The resting place is taken before any frame runs; every distance below is measured from it.
    const engine::Point home = map->getPosition();
    float furthest = 0;
    int shakes = 0;
    bool moving = false;
    for (int i = 0; i < 600 && !engine::logContains("the turn is over"); ++i) {
        stage.frame();
        const float away = std::fabs(map->getPosition().x - home.x);
        furthest = std::max(furthest, away);
        // Counts a shake on the frame where the map leaves its resting place, and not again until
        // a frame has found it back there.
        if (away > 0.01f && !moving)
            ++shakes;
        moving = away > 0.01f;
    }
    EXPECT_GT(furthest, 0.5f);
    // Two shaking hits in one camera would move the picture twice as far.
    EXPECT_LE(furthest, 4.01f);
    EXPECT_EQ(shakes, 2);
}

TEST_F(CartoonTest, ADropFillsTheCounterOfItsKind) {
    struct Case {
        int dropType;
        std::vector<int> booty;
        std::vector<std::string> shown;
    };
    const Case cases[] = {
        {1, {3, 0}, {"3", "0"}}, {2, {0, 3}, {"0", "3"}}, {3, {0, 0}, {"0", "0"}}, // no such counter
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dropType);
        engine::clearLogRecord();
        ASSERT_NE(open(), nullptr);
        fight::Record r;
        fight::Hit& hit = r.bouts[0].cameras[0].hits[0];
        hit.hpPer = 0;
        hit.dies = true;
        hit.dropType = c.dropType;
        hit.dropNum = 3;
        fightWith(r);
        ASSERT_TRUE(playToEnd());
        // One more second runs before the counters are read, so that a drop still on its way is
        // not missed.
        stage.advance(1.0);
        EXPECT_EQ((std::vector<int>{battle->getBooty(0), battle->getBooty(1)}), c.booty);
        EXPECT_EQ((std::vector<std::string>{text(topCounter(0)), text(topCounter(1))}), c.shown);
        // The victim ends in the same state in every case, also for type 3, whose drop no counter
        // takes.
        EXPECT_EQ(state(card(1, 0)), "2");
    }
}

// Two drops of the highest int each: their plain sum would overflow, so the counter has to stay at
// the top value.
TEST_F(CartoonTest, LyingDropCountsStopTheCounterAtTheIntsTop) {
    constexpr int kHighest = std::numeric_limits<int>::max();
    ASSERT_NE(open(), nullptr);
    fight::Record r;
    fight::Hit& first = r.bouts[0].cameras[0].hits[0];
    first.hpPer = 0;
    first.dies = true;
    first.dropType = 1;
    first.dropNum = kHighest;
    fight::Hit second = first;
    second.onAttPos = 1;
    // first refers into this vector and push_back may move its elements, so the copy is made
    // before and first is not used afterwards.
    r.bouts[0].cameras[0].hits.push_back(second);
    fightWith(r);
    ASSERT_TRUE(playToEnd());
    stage.advance(1.0);
    EXPECT_EQ(battle->getBooty(0), kHighest);
    EXPECT_EQ(text(topCounter(0)), std::to_string(kHighest));
}

TEST_F(CartoonTest, ADeathSkillInsideABuffDelaysTheEndOfTheBuffPhase) {
    // Returns the length of the buff phase in game seconds, or -1 when its end is not seen within
    // 600 frames. A negative delay leaves the death skill out altogether.
    auto buffPhaseSeconds = [this](int nestedDelayMs) {
        engine::clearLogRecord();
        // EXPECT instead of ASSERT, because a failing ASSERT returns without a value and this
        // lambda returns a double.
        EXPECT_NE(open(), nullptr);
        fight::Buff tick;
        tick.camp = 1;
        tick.hpPer = 0;
        tick.dies = true;
        if (nestedDelayMs >= 0) {
            fight::Hit nested;
            nested.delay = nestedDelayMs;
            nested.camp = 1;
            nested.target = 1;
            tick.selfDestruction = true;
            tick.deathSkill = {nested};
        }
        fight::Record r;
        r.bouts[0].cameras[0].buffs = {tick};
        fightWith(r);
        double started = -1;
        for (int i = 0; i < 600; ++i) {
            stage.frame();
            if (started < 0 && battle->getPlaybacking() && battle->getStep() == 0)
                started = stage.now();
            if (started >= 0 && battle->getStep() == 1)
                return (stage.now() - started) * timeScale();
        }
        return -1.0;
    };
    const double plain = buffPhaseSeconds(-1);
    const double withDeathSkill = buffPhaseSeconds(900);
    // A -1 from a phase that never ended stops the test here, before it enters the difference.
    ASSERT_GT(plain, 0);
    // Game time: the nested hit's 0.9 s delay is added, give or take a frame.
    EXPECT_NEAR(withDeathSkill - plain, 0.9, 0.06);
}

TEST_F(CartoonTest, ASkillCaptionShowsBeforeTheWindUpAndDelaysItByOneSecond) {
    auto windUpSeconds = [this](int asideID, bool& captionShown) {
        engine::clearLogRecord();
        EXPECT_NE(open(), nullptr);
        fight::Record r;
        r.bouts[0].cameras[0].sings[0].asideID = asideID;
        fightWith(r);
        double started = -1;
        captionShown = false;
        for (int i = 0; i < 600; ++i) {
            stage.frame();
            if (started < 0 && battle->getPlaybacking() && battle->getStep() == 1)
                started = stage.now();
            // Looked up on every frame and kept once true, ahead of the return below, so a caption
            // that is gone again before the wind-up ends still counts.
            captionShown = captionShown || at(field(), {GameBattle::kAsideTag}) != nullptr;
            if (started >= 0 && battle->getStep() == 2)
                return (stage.now() - started) * timeScale();
        }
        return -1.0;
    };
    bool shown = false;
    const double plain = windUpSeconds(0, shown);
    EXPECT_FALSE(shown);
    const double captioned = windUpSeconds(101, shown);
    EXPECT_TRUE(shown);
    EXPECT_NEAR(captioned - plain, 1.0, 0.06);
}

} // namespace
