// The fight record's decoding: the layout's corner cases, the HP the record copies end with, and records
// that are cut short or lie about their counts.
#include "battle/FightRecordReader.h"

#include "support/FightRecordWriter.h"

#include "model/records/BattleData.h"
#include "net/ByteArray.h"

#include <gtest/gtest.h>

#include <type_traits>

using namespace test_support;
using namespace test_support::fight;

namespace {

// Decoding's records own their lists once: they move, never copy.
static_assert(!std::is_copy_constructible_v<BoutOfBattle> && std::is_move_constructible_v<BoutOfBattle>);
static_assert(!std::is_copy_constructible_v<InjuredOfCartoon> && !std::is_copy_assignable_v<CameraOfBattle>);

BattleData sixAside(int hp = 100) {
    BattleData battle;
    for (int seat = 0; seat < 6; ++seat) {
        for (auto* list : {&battle.mySelfForce_record, &battle.enemyForce_record}) {
            auto c = std::make_unique<Combatant>();
            c->status = 1;
            c->hp = static_cast<std::int8_t>(hp);
            list->push_back(std::move(c));
        }
    }
    return battle;
}

std::vector<int> hps(const std::vector<std::unique_ptr<Combatant>>& list) {
    std::vector<int> out;
    for (const auto& c : list)
        out.push_back(c->hp);
    return out;
}

bool decode(const ReplyWriter& w, BattleData* battle, FightRecord& record, std::size_t keep = SIZE_MAX) {
    auto body = w.message(keep);
    return FightRecordReader::read(*body, battle, record);
}

// Every block kind at least once: dialogue, wind-up with caption, travel, life steal, rebound, a death
// skill with its own death, a drop, and a buff whose death carries a death skill.
Record richRecord() {
    Hit nested;
    nested.camp = 1;
    nested.target = 1;
    nested.onAttPos = 2;
    nested.hpPer = 40;
    Hit killer;
    killer.onAttPos = 1;
    killer.suckBlood = true;
    killer.suckBloodValue = 30;
    killer.suckBloodPer = 90;
    killer.rebound = true;
    killer.reboundValue = -5;
    killer.reboundPer = 80;
    killer.byDead = true;
    killer.byGrave = 1;
    killer.selfDestruction = true;
    killer.deathSkillFlag = 1;
    killer.deathSkill = {nested};
    killer.hp = -500;
    killer.hpPer = 0;
    killer.dies = true;
    killer.ifGrave = 1;
    killer.dropType = 2;
    killer.dropNum = 3;
    Hit miss;
    miss.lands = false;
    miss.onAttPos = 4;
    Buff tick;
    tick.onPos = 3;
    tick.camp = 1;
    tick.hp = -20;
    tick.hpPer = 0;
    tick.dies = true;
    tick.selfDestruction = true;
    tick.deathSkill = {nested};
    Camera camera;
    camera.sings[0].asideID = 101;
    camera.hits = {killer, miss};
    camera.buffs = {tick};
    Bout bout;
    bout.cameras = {camera, Camera{}};
    bout.hasBefore = true;
    bout.before = {"甲;乙", "0;1001", "上;下", "0;1"};
    Record record;
    record.bouts = {bout, Bout{}};
    return record;
}

TEST(FightRecordReader, ReadsTheLayoutsCornerCases) {
    BattleData battle = sixAside();
    FightRecord record;

    // Control: the rich record reads whole.
    ASSERT_TRUE(decode(write(richRecord()), &battle, record));
    ASSERT_EQ(record.bouts.size(), 2u);
    const CameraOfBattle& camera = record.bouts[0].cameraVec[0];
    EXPECT_EQ(camera.signNums, 1);
    EXPECT_EQ(camera.singVec[0].asideID, 101);
    EXPECT_EQ(camera.injuredNums, 2);
    const InjuredOfCartoon& killer = camera.injuredVec[0];
    EXPECT_EQ(killer.suckBloodValue, 30);
    EXPECT_EQ(killer.byGrave, 1);
    ASSERT_EQ(killer.injuredVec.size(), 1u);
    EXPECT_EQ(killer.injuredVec[0].hpPer, 40);
    EXPECT_EQ(killer.dropType, 2);
    EXPECT_EQ(killer.dropNum, 3);
    EXPECT_EQ(camera.injuredVec[1].ifMiss, 0);
    EXPECT_EQ(camera.injuredVec[1].onAttPos, 4);
    ASSERT_EQ(camera.bufferNums, 1);
    EXPECT_EQ(camera.bufferVec[0].injuredVec.size(), 1u);
    EXPECT_EQ(record.result, 1);
    EXPECT_EQ(record.star, 3);

    // 0 bouts.
    Record empty;
    empty.bouts.clear();
    empty.result = 0;
    ASSERT_TRUE(decode(write(empty), &battle, record));
    EXPECT_TRUE(record.bouts.empty());
    EXPECT_EQ(record.result, 0);

    // showType 0 still sends its range byte and has one empty course entry.
    Record still;
    still.bouts[0].cameras[0].showType = 0;
    still.bouts[0].cameras[0].rangeType = 7;
    ASSERT_TRUE(decode(write(still), &battle, record));
    const CameraOfBattle& noTravel = record.bouts[0].cameraVec[0];
    EXPECT_EQ(noTravel.courseNums, 1);
    ASSERT_EQ(noTravel.courseVec.size(), 1u);
    EXPECT_EQ(noTravel.courseVec[0].duration, 60);
    EXPECT_EQ(noTravel.courseVec[0].rangeType, 0);
    EXPECT_EQ(noTravel.injuredNums, 1);

    // Counts of 128 and above count nothing.
    ReplyWriter negative;
    negative.i8(0x80).i8(0).i8(1).i8(2);
    ASSERT_TRUE(decode(negative, &battle, record));
    EXPECT_TRUE(record.bouts.empty());
    EXPECT_EQ(record.result, 1);
}

TEST(FightRecordReader, AMissIsSixBytesAndThreeShorts) {
    Record one;
    one.bouts[0].cameras[0].hits = {Hit{}};
    one.bouts[0].cameras[0].hits[0].lands = false;
    Record none = one;
    none.bouts[0].cameras[0].hits.clear();
    EXPECT_EQ(write(one).size() - write(none).size(), 12u);
    BattleData battle = sixAside();
    FightRecord record;
    ASSERT_TRUE(decode(write(one), &battle, record));
    EXPECT_EQ(record.bouts[0].cameraVec[0].injuredVec[0].hpPer, 0);
    // A miss writes no HP.
    EXPECT_EQ(hps(battle.enemyForce_record), std::vector<int>(6, 100));
}

TEST(FightRecordReader, DialogueGivesAsManyLinesAsTheShortestList) {
    struct Case {
        Talk talk;
        std::size_t lines;
    };
    const Case cases[] = {
        {{"a;b;c", "1;2;3", "x;y;z", "0;1;0"}, 3},
        {{"a;b;c", "1;2", "x;y;z", "0;1;0"}, 2},
        {{"a", "1;2;3", "x;y", "0;1"}, 1},
    };
    for (const Case& c : cases) {
        Record r;
        r.bouts[0].hasAfter = true;
        r.bouts[0].after = c.talk;
        BattleData battle = sixAside();
        FightRecord record;
        ASSERT_TRUE(decode(write(r), &battle, record));
        const BoutOfBattle& bout = record.bouts[0];
        EXPECT_EQ(bout.playBefore, nullptr);
        ASSERT_NE(bout.playAfter, nullptr);
        const Play::Lines* lines = bout.playAfter->lines(0);
        ASSERT_NE(lines, nullptr);
        EXPECT_EQ(lines->size(), c.lines);
    }
}

TEST(FightRecordReader, RecordCopiesEndWithEachVictimsLastHp) {
    // Own actor on the enemy (camp 0, target 1), an enemy healing its own (1, 0), an enemy hitting the
    // player (1, 1), a camp the sides do not know, a seat off the grid, and a nested hit first.
    Hit a;
    a.onAttPos = 0;
    a.hpPer = 70;
    Hit b = a;
    b.hpPer = 30; // the later hit on enemy seat 0 wins
    Hit heal;
    heal.camp = 1;
    heal.target = 0;
    heal.onAttPos = 5;
    heal.hpPer = 99;
    Hit onMe;
    onMe.camp = 1;
    onMe.target = 1;
    onMe.onAttPos = 2;
    onMe.hpPer = 10;
    Hit stray;
    stray.camp = 3;
    stray.hpPer = 1;
    Hit offGrid;
    offGrid.onAttPos = 9;
    offGrid.hpPer = 1;
    Hit nested;
    nested.onAttPos = 4;
    nested.hpPer = 5;
    Hit outer;
    outer.onAttPos = 4;
    outer.hpPer = 0;
    outer.dies = true;
    outer.selfDestruction = true;
    outer.deathSkill = {nested};
    Buff tick;
    tick.camp = 0;
    tick.onPos = 1;
    tick.hpPer = 60;
    Camera first;
    first.hits = {a, heal, onMe, stray, offGrid, outer};
    first.buffs = {tick};
    Camera second;
    second.hits = {b};
    Record r;
    r.bouts[0].cameras = {first, second};
    BattleData battle = sixAside();
    FightRecord record;
    ASSERT_TRUE(decode(write(r), &battle, record));
    EXPECT_EQ(hps(battle.enemyForce_record), (std::vector<int>{30, 100, 100, 100, 0, 99}));
    EXPECT_EQ(hps(battle.mySelfForce_record), (std::vector<int>{100, 60, 10, 100, 100, 100}));
}

TEST(FightRecordReader, EveryCutAndEveryLyingCountIsRefusedWhole) {
    const ReplyWriter rich = write(richRecord());
    BattleData battle = sixAside();
    FightRecord record;
    for (std::size_t keep = 0; keep < rich.size(); ++keep) {
        SCOPED_TRACE(keep);
        EXPECT_FALSE(decode(rich, &battle, record, keep));
        EXPECT_TRUE(record.bouts.empty());
        EXPECT_EQ(hps(battle.enemyForce_record), std::vector<int>(6, 100));
        EXPECT_EQ(hps(battle.mySelfForce_record), std::vector<int>(6, 100));
    }
    // Raise one byte at a time to the largest positive count: wherever it is a count, the record no
    // longer fits; nothing may read out of bounds, and a refused record changes no HP.
    for (std::size_t at = 0; at < rich.size(); ++at) {
        std::vector<unsigned char> bytes = rich.bytes();
        bytes[at] = 0x7F;
        ReplyWriter lying;
        lying.raw(bytes);
        BattleData copy = sixAside();
        if (!decode(lying, &copy, record)) {
            EXPECT_TRUE(record.bouts.empty());
            EXPECT_EQ(hps(copy.enemyForce_record), std::vector<int>(6, 100));
        }
    }
    // The bout count itself.
    std::vector<unsigned char> bytes = rich.bytes();
    bytes[0] = 3;
    ReplyWriter oneMore;
    oneMore.raw(bytes);
    EXPECT_FALSE(decode(oneMore, &battle, record));
}

TEST(FightRecordReader, DeathSkillsNestAtMostEightDeep) {
    auto nestedRecord = [](int depth) {
        Hit hit;
        for (int level = 0; level < depth; ++level) {
            Hit outer;
            outer.dies = true;
            outer.selfDestruction = true;
            outer.deathSkill = {hit};
            hit = outer;
        }
        Record r;
        r.bouts[0].cameras[0].hits = {hit};
        return write(r);
    };
    FightRecord record;
    EXPECT_TRUE(decode(nestedRecord(FightRecordReader::kMaxNesting), nullptr, record));
    EXPECT_FALSE(decode(nestedRecord(FightRecordReader::kMaxNesting + 1), nullptr, record));
}

} // namespace
