/*
 * Turns a nested description of a fight into the bytes of a reply. write() descends from record to
 * bouts, cameras and their entries, and each helper appends to the same ReplyWriter, so the order
 * of the calls is the wire layout. Counts and flags go out ahead of what they govern, and a field
 * whose flag is off is left out entirely, not written as zero. The defaults describe a complete
 * small fight, so a test changes only what it cares about.
 */
#pragma once
// Writes fight records (reply 10242) for tests from plain descriptions, byte by byte from the wire layout,
// sharing nothing with the client's decoder so a fault on one side is not mirrored on the other.

#include "ReplyWriter.h"

#include <string>
#include <vector>

namespace test_support::fight {

struct Sing {
    int attPos = 0, actionType = 0, attEff = 0, camp = 0, asideID = 0, duration = 60, delay = 0, soundID = 0;
};

struct Course {
    int attPos = 0, onAttPos = 0, actionTypeSign = 0, actionType = 0, singEff = 0, courseEff = 0, camp = 0, target = 1,
        duration = 60, delay = 0, soundID = 0;
};

// Many fields count only under a flag: if lands is false, everything from suckBlood to dropNum is
// ignored. A hit can hold further hits in deathSkill, which std::vector allows although the type
// is still incomplete there.
struct Hit {
    int attPos = 0, onAttPos = 0, actionType = 0, camp = 0, target = 1;
    bool lands = true;
    bool suckBlood = false;
    int suckBloodValue = 0, suckBloodPer = 0;
    bool rebound = false;
    int reboundValue = 0, reboundPer = 0;
    // Written only when rebound is set, and byGrave only when both are.
    bool byDead = false;
    int byGrave = 0;
    bool selfDestruction = false;
    int deathSkillFlag = 0;
    std::vector<Hit> deathSkill;
    int shake = 0, effectID = 0, attackExt = 0, attributeType = 0, attributeExt = 0, addBuff = 0, effectExtID = 0;
    int hp = -10, hpPer = 50;
    bool dies = false;
    int ifGrave = 0, dropType = 0, dropNum = 0;
    int duration = 100, delay = 0, soundID = 0;
};

// Here selfDestruction is nested under dies, so it has no effect on a surviving buff; in a Hit the
// two flags are independent.
struct Buff {
    int iShow = 0, onPos = 0, camp = 0, type = 0, miniType = 0, hp = 0, hpPer = 100, status = 0, buffID = 0;
    bool dies = false;
    int ifGrave = 0, dropType = 0, dropNum = 0;
    bool selfDestruction = false;
    int deathSkillFlag = 0;
    std::vector<Hit> deathSkill;
};

// Starts with one sing, one course and one hit, so clear a list before filling it if the default
// entry is unwanted. Buffs start empty.
struct Camera {
    std::vector<Sing> sings{Sing{}};
    int rangeType = 2;
    int showType = 1;
    std::vector<Course> courses{Course{}};
    std::vector<Hit> hits{Hit{}};
    std::vector<Buff> buffs;
};

struct Talk {
    std::string names, heads, contents, directions;
};

// The talks are governed by their flags alone: text set in before is not written unless hasBefore
// is true.
struct Bout {
    std::vector<Camera> cameras{Camera{}};
    bool hasBefore = false;
    Talk before;
    bool hasAfter = false;
    Talk after;
};

struct Record {
    std::vector<Bout> bouts{Bout{}};
    int skipBout = 0;
    int result = 1;
    int star = 3;
};

// Declared ahead because writeHit and writeHits call each other for death skills.
inline void writeHits(ReplyWriter& w, const std::vector<Hit>& hits);

// A default hit takes 34 bytes. One that does not land takes 12: six leading bytes and three
// 16-bit timing values.
inline void writeHit(ReplyWriter& w, const Hit& h) {
    w.i8(h.attPos).i8(h.onAttPos).i8(h.actionType).i8(h.camp).i8(h.target).i8(h.lands ? 1 : 0);
    if (h.lands) {
        w.i8(h.suckBlood ? 1 : 0);
        if (h.suckBlood)
            w.i32(h.suckBloodValue).i8(h.suckBloodPer);
        w.i8(h.rebound ? 1 : 0);
        if (h.rebound) {
            w.i32(h.reboundValue).i8(h.reboundPer).i8(h.byDead ? 1 : 0);
            if (h.byDead)
                w.i8(h.byGrave);
        }
        w.i8(h.selfDestruction ? 1 : 0);
        if (h.selfDestruction) {
            w.i8(h.deathSkillFlag);
            writeHits(w, h.deathSkill);
            w.i8(0x5A); // the byte after a death skill, unread
        }
        w.i8(h.shake).i32(h.effectID).i8(h.attackExt).i8(h.attributeType).i8(h.attributeExt).i8(h.addBuff);
        w.i32(h.effectExtID).i32(h.hp).i8(h.hpPer).i8(h.dies ? 1 : 0);
        if (h.dies)
            w.i8(h.ifGrave).i8(h.dropType).i32(h.dropNum);
    }
    // Timing closes the hit whether or not it landed.
    w.i16(h.duration).i16(h.delay).i16(h.soundID);
}

// The count takes a single byte, which limits the length of a list; an empty list is just a 0.
inline void writeHits(ReplyWriter& w, const std::vector<Hit>& hits) {
    w.i8(static_cast<int>(hits.size()));
    for (const Hit& h : hits)
        writeHit(w, h);
}

inline void writeBuff(ReplyWriter& w, const Buff& b) {
    w.i8(b.iShow).i8(b.onPos).i8(b.camp).i8(b.type).i8(b.miniType).i32(b.hp).i8(b.hpPer).i8(b.status);
    w.i32(b.buffID).i8(b.dies ? 1 : 0);
    // A surviving buff ends here, after 16 bytes.
    if (!b.dies)
        return;
    w.i8(b.ifGrave).i8(b.dropType).i32(b.dropNum).i8(b.selfDestruction ? 1 : 0);
    if (b.selfDestruction) {
        w.i8(b.deathSkillFlag);
        writeHits(w, b.deathSkill);
        w.i8(0x5A);
    }
}

inline void writeCamera(ReplyWriter& w, const Camera& c) {
    w.i8(static_cast<int>(c.sings.size()));
    for (const Sing& s : c.sings) {
        // The two leading numbers are fixed and cannot be set through Sing.
        w.i32(9999).i32(9999).i8(s.attPos).i8(s.actionType).i32(s.attEff).i8(s.camp).i32(s.asideID);
        w.i16(s.duration).i16(s.delay).i16(s.soundID);
    }
    w.i8(c.rangeType).i8(c.showType);
    // With showType 0 not even the count of courses is written, so hits follow directly.
    if (c.showType != 0) {
        w.i8(static_cast<int>(c.courses.size()));
        for (const Course& k : c.courses) {
            w.i8(k.attPos).i8(k.onAttPos).i8(k.actionTypeSign).i8(k.actionType).i32(k.singEff).i32(k.courseEff);
            w.i8(k.camp).i8(k.target).i16(k.duration).i16(k.delay).i16(k.soundID);
        }
    }
    writeHits(w, c.hits);
    w.i8(static_cast<int>(c.buffs.size()));
    for (const Buff& b : c.buffs)
        writeBuff(w, b);
}

// An absent talk is a single 0 byte.
inline void writeTalk(ReplyWriter& w, bool present, const Talk& t) {
    w.i8(present ? 1 : 0);
    if (present)
        w.str(t.names).str(t.heads).str(t.contents).str(t.directions);
}

inline ReplyWriter write(const Record& r) {
    ReplyWriter w;
    w.i8(static_cast<int>(r.bouts.size())).i8(r.skipBout);
    for (const Bout& b : r.bouts) {
        w.i8(static_cast<int>(b.cameras.size()));
        for (const Camera& c : b.cameras)
            writeCamera(w, c);
        // Both talks follow all cameras of the bout, including the one named before.
        writeTalk(w, b.hasBefore, b.before);
        writeTalk(w, b.hasAfter, b.after);
    }
    w.i8(r.result).i8(r.star);
    return w;
}

} // namespace test_support::fight
