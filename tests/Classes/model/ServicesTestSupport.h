/*
 * Writers for single records are put together into whole replies with fixed ids and counts, so
 * tests can look up entries they know. ServicesTest::loadAll feeds one reply of each kind into the
 * model, and the digests turn the result into text. The cut-short check joins the two: it loads
 * everything once, takes the digest, then feeds damaged bodies and expects the same digest after
 * each. As in the header it builds on, the order of the writes is the wire format.
 */
#pragma once
// Shared by the services decoders' tests (mail and shop, events, the books): the wire forms of their replies
// built with ReplyWriter, digests of what they hold, and a fixture with the screens' hooks and the whole
// initial load of the services.

#include "ModelTestSupport.h"

#include <sstream>
#include <string>
#include <vector>

namespace test_support {

// Name and count are the parts a test can choose; the remaining fields are the same in every
// reward.
inline void writeReward(ReplyWriter& w, const std::string& name, std::int32_t count) {
    w.i8(4).str(name).i32(40100).i32(count).i8(1).i8(0);
}

inline void writeMail(ReplyWriter& w, std::int32_t id, int status = 0) {
    w.i32(id).i32(77).str("sender").str("text").i8(3).i8(status).i8(1).str("gold").i32(42000).i8(5);
}

// The wire order differs from the parameter order: the 16-bit price goes out well before the icon.
inline void writeOffer(ReplyWriter& w, std::int32_t id, std::int32_t icon, int price = 100) {
    w.i32(id).i8(1).i8(2).i16(price).i16(5).i8(3).i8(9).i32(icon).str("offer").str("about");
}

// An applicant is an ordinary pal record with one more 32-bit id in front, 900 plus the pal's id,
// so applicant 3 starts with 903.
inline void writePal(ReplyWriter& w, std::int32_t id, bool applicant = false) {
    if (applicant)
        w.i32(900 + id);
    w.i32(id).str("pal" + std::to_string(id)).i16(30).i32(1000).i32(5).i8(2).i8(0).i8(0).i8(1);
}

// The last byte before the reward is the number of rewards, here one. Its count repeats rid, which
// ties the reward to its record.
inline void writeRewardRecord(ReplyWriter& w, std::int32_t rid, int istaus) {
    w.i32(rid).str("title").str("text").i8(istaus).i8(1);
    writeReward(w, "gem", rid);
}

// Two groups of mails: type 1 with mails 10 and 11, then type 2 with mail 20. Each group is its
// type, a count and the records.
inline ReplyWriter mailReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i8(2);
    writeMail(w, 10);
    writeMail(w, 11);
    w.i8(2).i8(1);
    writeMail(w, 20);
    return w;
}

// Shelf 1 has a single offer, id 5 with icon 23. Shelf 2 has none, so an empty shelf is covered
// too. The offer counts take 16 bits.
inline ReplyWriter marketReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i16(1);
    writeOffer(w, 5, 23);
    w.i8(2).i16(0);
    return w;
}

inline ReplyWriter friendsReply() {
    ReplyWriter w;
    w.i8(2);
    writePal(w, 1);
    writePal(w, 2);
    w.i8(1);
    writePal(w, 3, true);
    // 4242 is the actor id that ModelTest::SetUp gives the link.
    w.i8(4).i32(4242);
    return w;
}

// The end of a 10180 body: one privilege level and one exchange offer.
inline void writeEventPrivilegesAndExchanges(ReplyWriter& w) {
    // The lists nest, each with its own count byte: the exchange offer holds one item line, and
    // that line has one "need" reward and one "give" reward.
    w.i8(1).i8(0).i32(3).i8(1);
    writeReward(w, "privilege", 3);
    w.i8(1).i8(7).str("swap").str("swap text").i8(1);
    w.i8(1).i32(55).str("line").i8(1);
    writeReward(w, "need", 1);
    w.i8(1);
    writeReward(w, "give", 2);
    w.i8(2).i8(5).str("cond");
}

// Writes the events body from front to back: two labels, one lottery prize, the board, the VIP and
// month-card rewards, then the shared end.
inline ReplyWriter eventsReply() {
    ReplyWriter w;
    w.i8(2).i8(1).i32(10).i8(0).i32(11).str("altar").i8(2).i32(12).i8(1).i32(13).str("gift");
    w.i8(1).i8(0).i32(3001).i32(40007).str("prize").i8(4).str("cost").i8(3);
    // The 2 counts the lines l1 and l2; the four texts after them have no count.
    w.str("board").i8(2).str("l1").str("l2").str("tl").str("mid").str("bl").str("br");
    w.i8(1).i8(0).i8(1);
    writeReward(w, "vip", 1);
    w.i8(2).i8(1);
    writeReward(w, "month", 2);
    writeEventPrivilegesAndExchanges(w);
    return w;
}

// One label, id 1, with nodes 100 and 101 under a 16-bit count, and two closing numbers that stand
// outside the label.
inline ReplyWriter achievementsReply() {
    ReplyWriter w;
    w.i8(1).i8(1).str("sign").i16(2);
    w.i32(100).str("first").i32(1).i32(10).i8(0).i32(15);
    w.i32(101).str("second").i32(2).i32(20).i8(0).i32(25);
    w.i32(3).i32(40);
    return w;
}

inline void writeTask(ReplyWriter& w, std::int32_t id) {
    w.i32(id).i32(8).str("task").i32(1).i32(5).i8(0).i8(1);
    writeReward(w, "coin", 10);
}

// Label 1 has tasks 100 and 101; label 2 has none, so a label without nodes is covered as well.
inline ReplyWriter tasksReply() {
    ReplyWriter w;
    w.i8(2).i8(1).str("daily").i16(2);
    writeTask(w, 100);
    writeTask(w, 101);
    w.i8(2).str("empty").i16(0);
    return w;
}

// Three groups follow the head: group 0 with one record, group 1 empty, group 2 with two.
inline ReplyWriter calendarReply() {
    ReplyWriter w;
    w.i8(3).i8(4).i32(50).i8(3);
    w.i8(0).i8(1);
    writeRewardRecord(w, 1, 1);
    w.i8(1).i8(0);
    // In this group each record is followed by two more 32-bit numbers, 500 and 60, then 700 and
    // 80. The record of group 0 has no such pair.
    w.i8(2).i8(2);
    writeRewardRecord(w, 7, 0);
    w.i32(500).i32(60);
    writeRewardRecord(w, 8, 1);
    w.i32(700).i32(80);
    return w;
}

// Records are numbered from 1 in the order of states: {0, 1} gives record 1 with state 0 and
// record 2 with state 1. An empty vector writes just the zero count.
inline ReplyWriter rewardCentreReply(const std::vector<int>& states) {
    ReplyWriter w;
    w.i8(static_cast<int>(states.size()));
    for (std::size_t i = 0; i < states.size(); ++i)
        writeRewardRecord(w, static_cast<std::int32_t>(i + 1), states[i]);
    return w;
}

// Prints the headline and values 1 and 2 of each reward; a change in another field does not show.
inline void rewardsOut(std::ostream& out, const std::vector<IntroduceStruct>& rewards) {
    for (const IntroduceStruct& r : rewards)
        out << '[' << r.headline << ',' << r.values[1] << ',' << r.values[2] << ']';
}

// Mail, shop and friends.
inline std::string mailShopDigest(const GameData& gd) {
    // Each block is skipped when its data is absent, so the digest also works on a model that has
    // not been loaded.
    std::ostringstream out;
    if (gd.mailData) {
        for (const auto& [type, mails] : gd.mailData->mails) {
            out << "mails " << int(type) << ':';
            for (const auto& [id, m] : mails)
                out << ' ' << id << '/' << m->pID << m->nickName << m->day << int(m->iStatus) << m->attachments.size();
            out << '\n';
        }
    }
    if (gd.marketData) {
        for (const auto& [shelf, offers] : gd.marketData->shelves) {
            out << "shelf " << int(shelf) << ':';
            for (const auto& [id, o] : offers)
                out << ' ' << id << '/' << o->price << ',' << o->iconId << ',' << int(o->frame) << o->name;
            out << '\n';
        }
    }
    if (gd.friendsData) {
        out << "friends " << gd.friendsData->playerId << ' ' << int(gd.friendsData->giveTimes);
        for (const auto& [id, p] : gd.friendsData->friends)
            out << ' ' << id << p->name;
        // Applicants carry an "a" before the id and their applyId after it, so a pal who moves
        // between the two lists changes the text.
        for (const auto& [id, p] : gd.friendsData->applicants)
            out << " a" << id << '/' << p->applyId;
        out << '\n';
    }
    return out.str();
}

inline std::string eventsDigest(const GameData& gd) {
    std::ostringstream out;
    // A borrowed pointer, used to shorten the lines below; the model still owns the data.
    if (const ActivityData* a = gd.activityData.get()) {
        out << "events";
        for (const auto& l : a->labels)
            out << ' ' << int(l->id) << '/' << int(l->status) << l->name;
        out << ' ' << a->wager->lotteries.size() << a->wager->costStr << a->darkToken->title
            << a->darkToken->lines.size() << int(a->sourceStatus) << int(a->vipGiftStatus) << int(a->monthCardStatus);
        rewardsOut(out, a->vipGiftRewards);
        rewardsOut(out, a->monthCardRewards);
        for (const auto& [id, s] : a->privilegeStatus)
            out << " p" << id << '=' << int(s);
        // An exchange is shown by its id and its number of items; the items' own contents are not
        // printed.
        for (const auto& [id, e] : a->exchanges)
            out << " x" << int(id) << e->items.size();
        out << '\n';
    }
    return out.str();
}

// Achievements, tasks, the sign-in book and the reward centre.
inline std::string booksDigest(const GameData& gd) {
    std::ostringstream out;
    if (gd.achievement) {
        out << "achievements " << gd.achievement->finished << '/' << gd.achievement->total;
        for (const auto& [id, l] : gd.achievement->labels)
            for (const auto& [nid, n] : l->nodes)
                out << ' ' << int(id) << ':' << nid << '/' << n->schedule << ',' << n->target << ',' << int(n->state);
        out << '\n';
    }
    if (gd.debriefing) {
        out << "tasks";
        for (const auto& [id, l] : gd.debriefing->labels)
            for (const auto& [nid, n] : l->nodes)
                out << ' ' << int(id) << ':' << nid << '/' << n->schedule << ',' << n->target << ',' << int(n->state);
        out << '\n';
    }
    if (gd.attendanceBook) {
        out << "calendar " << int(gd.attendanceBook->loginCur) << int(gd.attendanceBook->signInCur)
            << gd.attendanceBook->rankingCur;
        // Each group starts with a bar even when it is empty, so a record that moves to another
        // group changes the text.
        for (const auto& group : gd.attendanceBook->groups) {
            out << " |";
            for (const auto& [rid, r] : group) {
                out << ' ' << rid << '/' << int(r->istaus);
                rewardsOut(out, r->rewards);
            }
        }
        out << '\n';
    }
    // After loadAll this part reads "centre 1/0 2/1".
    if (gd.reward_Centre) {
        out << "centre";
        for (const auto& r : gd.reward_Centre->reward_CentreVec)
            out << ' ' << r->rid << '/' << int(r->istaus);
        out << '\n';
    }
    return out.str();
}

// Covers the services alone; the hero, the bags and the formation are the matter of digest() in
// ModelTestSupport.h.
inline std::string servicesDigest(const GameData& gd) {
    return mailShopDigest(gd) + eventsDigest(gd) + booksDigest(gd);
}

class ServicesTest : public ModelTest {
protected:
    void SetUp() override { ModelTest::SetUp(); }

    void loadAll() {
        feed(&GameData::recv_Data_Mail, mailReply(), 10150);
        feed(&GameData::recv_Data_Market, marketReply(), 10155);
        feed(&GameData::recv_Data_FriendData, friendsReply(), 10170);
        feed(&GameData::recv_Data_ActivityData, eventsReply(), 10180);
        feed(&GameData::recv_Data_AchievementData, achievementsReply(), 10190);
        feed(&GameData::recv_Data_DebriefingData, tasksReply(), 10195);
        feed(&GameData::recv_Data_AttendanceBookData, calendarReply(), 10210);
        feed(&GameData::recv_Data_Reward_CentreData, rewardCentreReply({0, 1}), 10146);
        // A fatal failure here leaves loadAll but not the test that called it, and calls is then
        // not cleared.
        ASSERT_FALSE(engine::logContains("消息不完整"));
        // Drops what the load itself recorded, so a test sees just the calls that its own steps
        // cause.
        calls.clear();
    }

    // Every message cut short at every length, and its lying form (when it has one), leaves the model as the
    // whole initial load left it.
    struct CutCase {
        const char* name;
        Decoder decoder;
        ReplyWriter message;
        ReplyWriter lying;
    };
    void expectCutOrLyingLeaveTheModel(const std::vector<CutCase>& cases) {
        loadAll();
        // Taken once, after the load. The damaged bodies all go into the same model, so each
        // comparison is against the fully loaded state and not against the previous step.
        const std::string before = servicesDigest(*gd());
        for (const CutCase& c : cases) {
            // Runs from an empty body up to one byte short; the whole message is not fed.
            for (std::size_t keep = 0; keep < c.message.size(); ++keep) {
                // Cleared for every cut, so the log check below cannot be met by an entry from an
                // earlier one.
                engine::clearLogRecord();
                auto body = c.message.message(keep);
                (gd()->*c.decoder)(body.get(), 1);
                ASSERT_EQ(servicesDigest(*gd()), before) << c.name << " cut at " << keep;
                // The 1 in the text is the id passed to the decoder just above; change one and the
                // other has to follow.
                EXPECT_TRUE(engine::logContains("消息不完整:1")) << c.name << " cut at " << keep;
            }
            // For the lying form the model must stay as it was, but no log entry is asked for.
            if (c.lying.size() > 0) {
                auto body = c.lying.message();
                (gd()->*c.decoder)(body.get(), 1);
                ASSERT_EQ(servicesDigest(*gd()), before) << c.name << " lying";
            }
        }
    }
};

} // namespace test_support
