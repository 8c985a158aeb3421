/*
 * Turns the bytes of a fight record into nested bouts, cameras, hits and buffs, noting on the way
 * the HP each victim is left with. Reader walks the stream once, so the order of its read calls is
 * the wire format. HP values are collected during the walk and applied by read() after the whole
 * record has been accepted. A failed stream or too deep a nesting makes ok() false, which stops
 * the loops and has the record refused.
 */
#include "battle/FightRecordReader.h"

#include "model/records/BattleData.h"
#include "net/ByteArray.h"

#include "engine/Log.h"

#include <string>

namespace {

// The fewest bytes each entry can take on the wire, for checking counts against the bytes left.
constexpr std::size_t kMinBoutBytes = 3;   // camera count, two dialogue flags
constexpr std::size_t kMinCameraBytes = 5; // four counts and the two course bytes, less the count read
// Four ints, three single bytes and three shorts: 16 + 3 + 6. It must change together with
// readSing().
constexpr std::size_t kSingBytes = 25;
// Six single bytes, two ints and three shorts: 6 + 8 + 6. The range type is not part of it, as it
// is sent once per camera.
constexpr std::size_t kCourseBytes = 20;
constexpr std::size_t kMinHitBytes = 12;    // a miss
constexpr std::size_t kMinBufferBytes = 16; // a buff without a death

constexpr std::int8_t kOwnCamp = 0;
constexpr std::int8_t kEnemyCamp = 1;

// None stands for a camp or target code outside the known ones; read() drops such a write.
enum class Side { Own, Enemy, None };

// An HP value waiting for the record to be accepted. The seat is unchecked here;
// setCombatantData() does that.
struct HpWrite {
    Side side;
    int seat;
    std::int8_t hpPer;
};

// Serves one record: the nesting flag and the collected writes are not reset, so a second record
// needs a new Reader.
class Reader {
public:
    explicit Reader(ByteArray& in) : m_in(in) {}

    bool record(FightRecord& out) {
        out.bout = m_in.read_char();
        out.skipBout = m_in.read_char();
        // The count byte comes before skipBout, so it is checked here, after both have been read,
        // and not at its own read.
        const std::size_t bouts = m_in.checkedSignedCount(out.bout, kMinBoutBytes);
        out.bouts.reserve(bouts);
        for (std::size_t i = 0; i < bouts && ok(); ++i) {
            BoutOfBattle bout;
            // The index is not on the wire; it is the bout's position, counted from 0, and also
            // the key of its dialogue lines.
            bout.boutIndex = static_cast<std::int8_t>(i);
            readBout(bout);
            out.bouts.push_back(std::move(bout));
        }
        out.result = m_in.read_char();
        out.star = m_in.read_char();
        return ok();
    }

    const std::vector<HpWrite>& writes() const { return m_writes; }

private:
    bool ok() const { return !m_in.failed() && !m_tooDeep; }

    // Past the nesting limit every count counts nothing: the record is refused anyway.
    std::size_t readCount(std::size_t minBytes) {
        // The count byte is consumed even when the answer is 0.
        const std::size_t n = m_in.readSignedCount8(minBytes);
        return m_tooDeep ? 0 : n;
    }

    void readBout(BoutOfBattle& bout) {
        const std::size_t cameras = readCount(kMinCameraBytes);
        bout.cameraVec.reserve(cameras);
        for (std::size_t j = 0; j < cameras && ok(); ++j) {
            CameraOfBattle camera;
            camera.cameraCur = static_cast<std::int32_t>(j);
            readCamera(camera);
            bout.cameraVec.push_back(std::move(camera));
        }
        // Taken from the entries actually held, so the number and the list agree even after a loop
        // that stopped early.
        bout.cameraNums = static_cast<std::int8_t>(bout.cameraVec.size());
        bout.playBefore = readDialogue(bout.boutIndex);
        bout.playAfter = readDialogue(bout.boutIndex);
    }

    // The wire order is wind-ups, travel, hits, buffs. Hits at this level start at nesting depth
    // 0.
    void readCamera(CameraOfBattle& camera) {
        const std::size_t sings = readCount(kSingBytes);
        for (std::size_t k = 0; k < sings && ok(); ++k)
            camera.singVec.push_back(readSing());
        camera.signNums = static_cast<std::int8_t>(camera.singVec.size());
        readCourse(camera);
        readHits(camera.injuredVec, camera.cameraCur, 0);
        camera.injuredNums = static_cast<std::int8_t>(camera.injuredVec.size());
        const std::size_t buffs = readCount(kMinBufferBytes);
        for (std::size_t k = 0; k < buffs && ok(); ++k)
            camera.bufferVec.push_back(readBuffer());
        camera.bufferNums = static_cast<std::int8_t>(camera.bufferVec.size());
    }

    // Duration, delay and sound are shorts on the wire but are kept in 32-bit fields.
    SingOfCartoon readSing() {
        SingOfCartoon sing;
        sing.reservedA = m_in.read_int();
        sing.reservedB = m_in.read_int();
        sing.attPos = m_in.read_char();
        sing.actionType = m_in.read_char();
        sing.attEff = m_in.read_int();
        sing.camp = m_in.read_char();
        sing.asideID = m_in.read_int();
        sing.duration = m_in.read_short();
        sing.delay = m_in.read_short();
        sing.soundID = m_in.read_short();
        return sing;
    }

    // The range type is sent once, ahead of the list, and copied into each entry. With showType 0
    // no count follows, so reading one there would shift everything after it.
    void readCourse(CameraOfBattle& camera) {
        const std::int8_t rangeType = m_in.read_char();
        camera.showType = m_in.read_char();
        if (camera.showType == 0) {
            // No travelling phase: one empty entry stands in.
            camera.courseVec.emplace_back();
            camera.courseNums = 1;
            return;
        }
        const std::size_t courses = readCount(kCourseBytes);
        for (std::size_t k = 0; k < courses && ok(); ++k) {
            CourseOfCartoon course;
            course.rangeType = rangeType;
            course.attPos = m_in.read_char();
            course.onAttPos = m_in.read_char();
            course.actionTypeSign = m_in.read_char();
            course.actionType = m_in.read_char();
            course.singEff = m_in.read_int();
            course.courseEff = m_in.read_int();
            course.camp = m_in.read_char();
            course.target = m_in.read_char();
            course.duration = m_in.read_short();
            course.delay = m_in.read_short();
            course.soundID = m_in.read_short();
            camera.courseVec.push_back(std::move(course));
        }
        camera.courseNums = static_cast<std::int8_t>(camera.courseVec.size());
    }

    void readHits(std::vector<InjuredOfCartoon>& list, std::int32_t cameraIndex, int depth) {
        // Camera hits are depth 0 and each death skill adds one. With a limit of 8, lists at depth
        // 8 are still read and one at depth 9 refuses the record.
        if (depth > FightRecordReader::kMaxNesting) {
            m_tooDeep = true;
            return;
        }
        const std::size_t hits = readCount(kMinHitBytes);
        list.reserve(hits);
        for (std::size_t k = 0; k < hits && ok(); ++k)
            list.push_back(readHit(cameraIndex, depth));
    }

    // The dying fighter's death skill: its flag, its hits, and one byte nobody reads.
    void readDeathSkill(std::int8_t& flag, std::vector<InjuredOfCartoon>& hits, std::int32_t cameraIndex, int depth) {
        flag = m_in.read_char();
        readHits(hits, cameraIndex, depth + 1);
        // Must still be consumed, or the fields after the death skill would be read one byte off.
        m_in.read_char();
    }

    InjuredOfCartoon readHit(std::int32_t cameraIndex, int depth) {
        InjuredOfCartoon hit;
        hit.cameraIndex = cameraIndex;
        hit.attPos = m_in.read_char();
        hit.onAttPos = m_in.read_char();
        hit.actionType = m_in.read_char();
        hit.camp = m_in.read_char();
        hit.target = m_in.read_char();
        hit.ifMiss = m_in.read_char();
        // Despite the field's name, 1 means the hit landed and its details follow; another value
        // is a miss, which ends with the three shorts below.
        if (hit.ifMiss == 1)
            readLandedHit(hit, cameraIndex, depth);
        hit.duration = m_in.read_short();
        hit.delay = m_in.read_short();
        hit.soundID = m_in.read_short();
        return hit;
    }

    // Several fields are present only when the flag before them is 1, so each flag must be tested
    // before the next read. A hit without life steal, for example, goes straight from iSuckBlood
    // to iRebound.
    void readLandedHit(InjuredOfCartoon& hit, std::int32_t cameraIndex, int depth) {
        hit.iSuckBlood = m_in.read_char();
        if (hit.iSuckBlood == 1) {
            hit.suckBloodValue = m_in.read_int();
            hit.suckBloodPer = m_in.read_char();
        }
        hit.iRebound = m_in.read_char();
        if (hit.iRebound == 1) {
            hit.reboundValue = m_in.read_int();
            hit.reboundPer = m_in.read_char();
            hit.byDead = m_in.read_char();
            if (hit.byDead == 1)
                hit.byGrave = m_in.read_char();
        }
        hit.self_destruction = m_in.read_char();
        if (hit.self_destruction == 1)
            readDeathSkill(hit.deathSkillFlag, hit.injuredVec, cameraIndex, depth);
        hit.shake = m_in.read_char();
        hit.effectID = m_in.read_int();
        hit.attackExt = m_in.read_char();
        hit.attributeType = m_in.read_char();
        hit.attributeExt = m_in.read_char();
        hit.addBuff = m_in.read_char();
        hit.effectExtID = m_in.read_int();
        hit.hp = m_in.read_int();
        hit.hpPer = m_in.read_char();
        hit.ifDead = m_in.read_char();
        if (hit.ifDead == 1) {
            hit.ifGrave = m_in.read_char();
            hit.dropType = m_in.read_char();
            hit.dropNum = m_in.read_int();
        }
        // Noted after the nested death skill hits, which have already noted theirs. If a nested
        // hit leaves a seat at 40 and this one leaves the same seat at 0, the 0 is applied last
        // and stands. Misses never get here, so they change no HP.
        m_writes.push_back({victimSide(hit.camp, hit.target), hit.onAttPos, hit.hpPer});
    }

    BufferOfCartoon readBuffer() {
        BufferOfCartoon buff;
        buff.iShow = m_in.read_char();
        buff.onPos = m_in.read_char();
        buff.camp = m_in.read_char();
        buff.type = m_in.read_char();
        buff.miniType = m_in.read_char();
        buff.hp = m_in.read_int();
        buff.hpPer = m_in.read_char();
        buff.status = m_in.read_char();
        buff.buffID = m_in.read_int();
        buff.ifDead = m_in.read_char();
        // A buff's death skill flag lies inside the death block, whereas a landed hit sends its
        // own before the HP and regardless of death.
        if (buff.ifDead == 1) {
            buff.ifGrave = m_in.read_char();
            buff.dropType = m_in.read_char();
            buff.dropNum = m_in.read_int();
            buff.self_destruction = m_in.read_char();
            if (buff.self_destruction == 1)
                readDeathSkill(buff.deathSkillFlag, buff.injuredVec, 0, 0);
        }
        // A buff has no target code: its camp directly names the side whose seat is written.
        m_writes.push_back({campSide(buff.camp), buff.onPos, buff.hpPer});
        return buff;
    }

    std::unique_ptr<Play> readDialogue(std::int8_t boutIndex) {
        // A flag of 0 or less means no dialogue, and no strings follow it. A failure while reading
        // the strings also gives null, but then ok() refuses the whole record.
        if (m_in.read_char() <= 0 || !ok())
            return nullptr;
        const std::string names = m_in.read_string();
        const std::string heads = m_in.read_string();
        const std::string contents = m_in.read_string();
        const std::string directions = m_in.read_string();
        if (!ok())
            return nullptr;
        auto play = std::make_unique<Play>();
        play->insert(boutIndex, Play::makeLines(names, heads, contents, directions));
        return play;
    }

    static Side campSide(std::int8_t camp) {
        if (camp == kOwnCamp)
            return Side::Own;
        return camp == kEnemyCamp ? Side::Enemy : Side::None;
    }
    // The victim stands on the actor's side for target 0, on the other for target 1.
    static Side victimSide(std::int8_t camp, std::int8_t target) {
        // Camp 0 with target 1 gives Enemy, camp 1 with target 1 gives Own, and camp 1 with target
        // 0 gives Enemy. Other codes give None.
        if (target != 0 && target != 1)
            return Side::None;
        const Side actor = campSide(camp);
        if (actor == Side::None || target == 0)
            return actor;
        return actor == Side::Own ? Side::Enemy : Side::Own;
    }

    ByteArray& m_in;
    bool m_tooDeep = false;
    std::vector<HpWrite> m_writes;
};

} // namespace

bool FightRecordReader::read(ByteArray& in, BattleData* battle, FightRecord& record) {
    // Cleared first, so nothing from an earlier turn survives in a reused record.
    record = FightRecord{};
    Reader reader(in);
    if (!reader.record(record)) {
        engine::log("fight record cut short or malformed: dropped");
        record = FightRecord{};
        return false;
    }
    if (battle == nullptr)
        return true;
    // Applied in reading order, so the last value noted for a seat is the one that remains.
    for (const HpWrite& write : reader.writes()) {
        if (write.side == Side::Own)
            setCombatantData(battle->mySelfForce_record, write.seat, write.hpPer);
        else if (write.side == Side::Enemy)
            setCombatantData(battle->enemyForce_record, write.seat, write.hpPer);
    }
    return true;
}

void FightRecordReader::setCombatantData(std::vector<std::unique_ptr<Combatant>>& list, int seat, std::int8_t hpPer) {
    // The seat comes off the wire, so it is tested against the grid, the list's length and an
    // empty slot before use.
    if (seat < 0 || seat >= kSeats || static_cast<std::size_t>(seat) >= list.size() || !list[seat])
        return;
    // The value stored is the percentage, not the point value sent beside it.
    list[seat]->hp = hpPer;
}
