/*
 * Builds three replies field by field through ReplyWriter, from loop counters alone, so each run
 * writes the same values. The two bags share one shape, a count and then that many records, and
 * differ only in the record writer handed to them. The troop reply refers to both by id: its seats
 * name cards and its slots name items, so the id bases 500000 and 100000 must match across the
 * builders.
 */
#pragma once
// A large account's initial load as the server sends it: the item bag (1,000 items), the card bag (300
// cards) and a six-seat troop. Shared by the model benchmark and the test that bounds its allocations.

#include "support/ReplyWriter.h"

#include <string>

namespace test_support {

struct LargeAccount {
    static constexpr int kItems = 1000;
    static constexpr int kCards = 300;
    static constexpr int kSeats = 6;

    static void writeItem(ReplyWriter& w, int i) {
        // The remainders repeat at different periods, so neighbouring records differ while the
        // values stay small: for i = 151 the first four fields are 100151, 2001, 1 and 1.
        w.i32(100000 + i)
            .i32(2000 + i % 150)
            .i8(1)
            .i8(i % 5)
            .i16(i % 17)
            .i8(0)
            .i8(i % 2)
            .i8(0)
            .str("精炼长剑" + std::to_string(i));
        w.i32(40000 + i).i32(50000 + i).i32(1 + i % 40).i8(i % 7).i8(1).i8(i % 6).i8(2).i32(0).i32(0).i16(1 + i % 99);
        w.i8(1).i8(0).i8(0).i8(0).i8(0);
        w.i8(2).i8(1).str("攻击").i32(120).i8(2).str("防御").i32(80);
        w.i8(1).i8(3).str("暴击").i32(5);
        w.i8(1).i8(4).str("闪避").i32(3);
        w.i8(1).str("缘分").i8(0).str("与同伴一起上阵").i32(901);
        w.i8(1).i32(801).str("烈焰套装").str("两件：攻击+100").str("四件：暴击+5%");
        w.i8(0);
        w.str("一把锻造精良的长剑，附有火焰之力。");
    }

    static void writeCard(ReplyWriter& w, int i) {
        w.i32(500000 + i).i32(3000 + i % 80).i8(1).str("剑士" + std::to_string(i)).i32(1).i32(2).i32(3).i32(1 + i % 60);
        w.i8(i % 4).i8(i % 7).i8(i % 3).i32(1500 + i).i32(300 + i).str("勇气：攻击提升").i32(77);
        w.i8(0).i8(0).i8(0).i8(0).i8(0).i32(0);
        w.i8(3).i8(0).str("生命").i32(1500).i8(1).str("攻击").i32(300).i8(2).str("防御").i32(200);
        // Must equal the number of passes of the loop below.
        w.i8(4);
        for (int s = 0; s < 4; ++s)
            w.str("烈焰斩").i8(0).str("对单体造成150%伤害").i32(s);
        w.i8(2).str("兄弟").i8(0).str("与关羽同时上阵").i32(0).str("师徒").i8(0).str("与诸葛亮同时上阵").i32(1);
        w.str("来自北方的剑士，擅长近身作战。");
    }

    static ReplyWriter goodsReply() { return bagReply(kItems, writeItem); }
    static ReplyWriter cardsReply() { return bagReply(kCards, writeCard); }

    static ReplyWriter troopReply() {
        ReplyWriter w;
        w.i8(kSeats);
        for (int seat = 0; seat < kSeats; ++seat) {
            // Seats step through the cards by 7, so seat 5 names card 500035, well inside the 300
            // written.
            w.i8(seat).str("上阵").i8(1).i32(500000 + seat * 7).i8(0).i8(2);
            for (int suit = 0; suit < 2; ++suit) {
                for (int v = 0; v < 5; ++v)
                    w.i32(1000 + v);
                for (int d = 0; d < 4; ++d)
                    w.i8(d % 2).str("缘分");
                w.i8(6);
                // No two slots share an item: seat 5, suit 1, slot 5 names 100000 + 60 + 6 + 5 =
                // 100071, still below the bag's last id, 100999.
                for (int slot = 0; slot < 6; ++slot)
                    w.i8(1).i32(100000 + seat * 12 + suit * 6 + slot).str("装备").i8(slot).i32(40200).i32(0);
            }
        }
        return w;
    }

private:
    static ReplyWriter bagReply(int count, void (*writeRecord)(ReplyWriter&, int)) {
        ReplyWriter w;
        w.i16(count);
        for (int i = 0; i < count; ++i)
            writeRecord(w, i);
        return w;
    }
};

} // namespace test_support
