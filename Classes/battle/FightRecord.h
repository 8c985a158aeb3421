#pragma once
// One turn of a fight as the server computed it (reply 10242): bouts of cameras, each camera one action of
// one fighter with its wind-up, travel, hits and buff ticks. Every list owns its entries once: the records
// move, they never copy. Times are milliseconds.

#include "model/Play.h"

#include <cstdint>
#include <memory>
#include <vector>

// Move-only base: an owning list must not be duplicated by accident.
struct FightRecordEntry {
    FightRecordEntry() = default;
    FightRecordEntry(const FightRecordEntry&) = delete;
    FightRecordEntry& operator=(const FightRecordEntry&) = delete;
    FightRecordEntry(FightRecordEntry&&) = default;
    FightRecordEntry& operator=(FightRecordEntry&&) = default;
};

struct SingOfCartoon : FightRecordEntry {
    // Sent and kept; playback has no use for them.
    std::int32_t reservedA = 0;
    std::int32_t reservedB = 0;
    std::int8_t attPos = 0;
    std::int8_t actionType = 0;
    std::int32_t attEff = 0;
    std::int8_t camp = 0;
    std::int32_t asideID = 0;
    std::int32_t duration = 60;
    std::int32_t delay = 0;
    std::int32_t soundID = 0;
};

struct CourseOfCartoon : FightRecordEntry {
    std::int8_t attPos = 0;
    std::int8_t onAttPos = 0;
    std::int8_t actionTypeSign = 0;
    std::int8_t actionType = 0;
    std::int8_t rangeType = 0;
    std::int32_t singEff = 0;
    std::int32_t courseEff = 0;
    std::int8_t camp = 0;
    std::int8_t target = 0;
    float pointX = 0;
    float pointY = 0;
    std::int32_t duration = 60;
    std::int32_t delay = 0;
    std::int32_t soundID = 0;
};

struct InjuredOfCartoon : FightRecordEntry {
    std::int8_t attPos = 0;
    std::int8_t onAttPos = 0;
    std::int8_t actionType = 0;
    std::int8_t camp = 0;
    std::int8_t target = 0;
    std::int8_t shake = 0;
    std::int32_t effectID = 0;
    std::int8_t ifMiss = 0;
    std::int8_t iSuckBlood = 0;
    std::int32_t suckBloodValue = 0;
    std::int8_t suckBloodPer = 0;
    std::int8_t iRebound = 0;
    std::int32_t reboundValue = 0;
    std::int8_t reboundPer = 0;
    std::int8_t byDead = 0;
    std::int8_t byGrave = 0;
    std::int8_t self_destruction = 0;
    std::int8_t deathSkillFlag = 0;
    // The death skill's hits, played when the victim dies.
    std::vector<InjuredOfCartoon> injuredVec;
    std::int8_t attackExt = 0;
    std::int8_t attributeType = 0;
    std::int8_t attributeExt = 0;
    std::int8_t addBuff = 0;
    std::int32_t effectExtID = 0;
    std::int32_t hp = 0;
    std::int8_t hpPer = 0;
    std::int8_t ifDead = 0;
    std::int8_t ifGrave = 0;
    std::int8_t dropType = 0;
    std::int32_t dropNum = 0;
    std::int32_t duration = 100;
    std::int32_t delay = 0;
    std::int32_t soundID = 0;
    std::int32_t cameraIndex = 0;
};

struct BufferOfCartoon : FightRecordEntry {
    std::int8_t iShow = 0;
    std::int8_t onPos = 0;
    std::int8_t camp = 0;
    std::int8_t type = 0;
    std::int8_t miniType = 0;
    std::int32_t hp = 0;
    std::int8_t hpPer = 0;
    std::int8_t status = 0;
    std::int32_t buffID = 0;
    std::int8_t ifDead = 0;
    std::int8_t ifGrave = 0;
    std::int8_t dropType = 0;
    std::int32_t dropNum = 0;
    std::int8_t self_destruction = 0;
    std::int8_t deathSkillFlag = 0;
    std::vector<InjuredOfCartoon> injuredVec;
};

struct CameraOfBattle : FightRecordEntry {
    std::int32_t cameraCur = 0;
    std::int8_t signNums = 0;
    std::vector<SingOfCartoon> singVec;
    std::int8_t courseNums = 0;
    std::int8_t showType = 0;
    std::vector<CourseOfCartoon> courseVec;
    std::int8_t injuredNums = 0;
    std::vector<InjuredOfCartoon> injuredVec;
    std::int8_t bufferNums = 0;
    std::vector<BufferOfCartoon> bufferVec;
};

struct BoutOfBattle : FightRecordEntry {
    std::int8_t boutIndex = 0;
    std::int8_t cameraNums = 0;
    std::vector<CameraOfBattle> cameraVec;
    std::unique_ptr<Play> playBefore;
    std::unique_ptr<Play> playAfter;
};

using BoutOfBattleList = std::vector<BoutOfBattle>;

// The whole reply.
struct FightRecord {
    std::int8_t bout = 0;
    std::int8_t skipBout = 0;
    BoutOfBattleList bouts;
    std::int8_t result = 0;
    std::int8_t star = 0;
};
