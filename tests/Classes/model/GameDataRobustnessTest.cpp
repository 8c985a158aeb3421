/*
 * Holds decoders to one rule: a message is applied whole or not at all. One table pairs decoders
 * with complete bodies, which are cut at each possible length and must leave the model's digest as
 * it was, then sent whole and must change it. A second table sends counts larger than the data
 * that follows. Both run on a model primed with a hero, limits, menus, goods, cards, seats and a
 * formation, so that the bodies have something to alter. The last tests cover the loading overlay
 * and a model without a hub.
 */
#include "ModelTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace test_support;

namespace {

// A decoder and a realistic body for it, which changes the primed model when it arrives whole.
struct MessageCase {
    const char* name;
    Decoder decoder;
    std::function<ReplyWriter()> body;
};

SuitSpec wornSuit() {
    SuitSpec suit;
    suit.values[0] = 700;
    suit.destinies[1] = 1;
    // Six slots, with items 500 and 501 in the first and last. Both ids are in the primed bag.
    suit.slots = {{1, 500}, {}, {}, {}, {}, {1, 501}};
    return suit;
}

// Operation 0 serves for both setting and adding; the id decides. Item 500 is already in the
// primed bag and gets overwritten, while 777 is not and becomes a new entry.
ReplyWriter itemPush(std::int32_t gid) {
    ReplyWriter w;
    w.i8(0);
    writeItem(w, {.gid = gid, .tableId = 3, .name = "pushed", .attributes = {{1, "a", 1}}, .destinies = 1, .suits = 1});
    return w;
}

ReplyWriter cardPush(std::int32_t cid) {
    ReplyWriter w;
    w.i8(0);
    writeCard(w, {.cid = cid, .tableId = 4, .name = "pushed"});
    return w;
}

// Built on the first call and kept for the rest of the run, so the returned reference stays valid.
// A new case must change the primed model when sent whole, or the last check of the robustness
// test fails.
const std::vector<MessageCase>& messageCases() {
    static const std::vector<MessageCase> cases = {
        {"Headline", &GameData::recv_Data_Headline,
         [] {
             ReplyWriter w;
             w.str("changed").i8(2);
             // Fifteen numbers from 100 to 114, matching the count the full player record reads
             // after the name and the sex byte.
             for (int i = 0; i < 15; ++i)
                 w.i32(100 + i);
             return w;
         }},
        {"NickName", &GameData::recv_Data_Refresh_NickName, [] { return ReplyWriter().str("renamed"); }},
        {"Level", &GameData::recv_Data_Refresh_Level, [] { return ReplyWriter().i32(60); }},
        {"Phy", &GameData::recv_Data_Refresh_Phy, [] { return ReplyWriter().i32(3).i32(4).i32(5); }},
        {"Exp", &GameData::recv_Data_Refresh_Exp, [] { return ReplyWriter().i32(3).i32(4); }},
        {"Vip", &GameData::recv_Data_Refresh_Vip, [] { return ReplyWriter().i32(3).i32(4).i32(5); }},
        {"AddPhy", &GameData::recv_Data_Add_Phy, [] { return ReplyWriter().i32(3).i32(4); }},
        {"Rob", &GameData::recv_Data_Refresh_Rob, [] { return ReplyWriter().i32(9); }},
        {"Downline", &GameData::recv_Data_Downline,
         [] {
             return ReplyWriter().i32(1).i32(70).i8(1).i32(0).i32(0).str("d").i32(1).i32(71).i8(1).i32(0).i32(0).str(
                 "a");
         }},
        {"DownlineCopyFB", &GameData::recv_Data_Downline_CopyFB,
         [] { return ReplyWriter().i32(1).i8(0).i32(5).i32(6).str("renamed"); }},
        {"DownlineAthletics", &GameData::recv_Data_Downline_Athletics,
         [] { return ReplyWriter().i32(2).i8(0).i32(5).i32(6).str("renamed"); }},
        {"Variable", &GameData::recv_Data_Variable, [] { return ReplyWriter().i16(1).i16(2).i16(3).i16(4).i16(5); }},
        {"VariableMod", &GameData::recv_Data_Variable_Mod, [] { return ReplyWriter().i8(3).i16(99); }},
        {"ConfGoods", &GameData::recv_Conf_Goods,
         [] {
             return goodsReply({{.gid = 600, .tableId = 3, .attributes = {{1, "a", 2}}, .hidden = {{1, "h", 3}}},
                                {.gid = 601, .tableId = 3, .destinies = 2, .suits = 1}});
         }},
        {"ConfCard", &GameData::recv_Conf_Card,
         [] {
             return cardsReply({{.cid = 11, .name = "x"}, {.cid = 60}});
         }},
        {"ItemSet", &GameData::recv_Item_Operate, [] { return itemPush(500); }},
        {"ItemAdd", &GameData::recv_Item_Operate, [] { return itemPush(777); }},
        {"ItemDelete", &GameData::recv_Item_Operate, [] { return ReplyWriter().i8(1).i32(500); }},
        {"CardSet", &GameData::recv_Card_Operate, [] { return cardPush(11); }},
        {"CardDelete", &GameData::recv_Card_Operate, [] { return ReplyWriter().i8(1).i32(11); }},
        {"Troops", &GameData::recv_Data_TroopsData,
         [] {
             return seatList({{.seat = 0, .cardId = 12, .suits = {wornSuit(), wornSuit()}}, {.seat = 1, .status = 0}});
         }},
        {"SeatReSet", &GameData::recv_Data_Seat_ReSet, [] { return seatList({{.seat = 0, .cardId = 12}}); }},
        {"Seat", &GameData::recv_Data_Seat, [] { return ReplyWriter().i8(0).i8(2).str("closed"); }},
        {"Enrollment", &GameData::recv_Data_Enrollment,
         [] {
             ReplyWriter w;
             w.i8(0).i8(1).i32(12).i8(1).i32(11).i8(1).i8(2);
             writeSuit(w, wornSuit());
             writeSuit(w, wornSuit());
             return w;
         }},
        {"ModMember", &GameData::recv_Data_Mod_Member,
         [] {
             ReplyWriter w;
             w.i32(11).i8(1);
             writeSuit(w, wornSuit());
             return w;
         }},
        {"SetSuit", &GameData::recv_Data_Set_Suit, [] { return ReplyWriter().i32(11).i8(1); }},
        {"Intensify", &GameData::recv_Data_Equipment_Intensify,
         [] { return ReplyWriter().i32(0).i8(0).i8(0).i32(1).i32(2).i32(3).i32(4).i32(5).i8(1).i32(500).i32(9); }},
        {"Dress", &GameData::recv_Data_Equipment_Dress,
         [] {
             ReplyWriter w;
             w.i32(11).i8(0).i8(0);
             writeSuit(w, wornSuit());
             w.i8(1).i32(500).i8(1);
             return w;
         }},
        {"Operate", &GameData::recv_Data_Equipment_Operate,
         [] {
             ReplyWriter w;
             w.i8(0).i8(1).i32(11).i32(500).i8(1).i32(501).i8(1);
             writeSuit(w, wornSuit());
             return w;
         }},
    };
    return cases;
}

// A model with limits, menus, a bag, cards, a troop and a formation, the lineup screen open.
class GameDataPrimed : public ModelTest {
protected:
    void SetUp() override {
        ModelTest::SetUp();
        // A refused message writes a log line, and the cut-off test sends one message for each
        // byte of a body, so echoing would flood the output. TearDown turns it on again because
        // the setting is global.
        engine::setLogEcho(false);
        // Refreshes are dropped while there is no hero, so without this the Level, Phy and similar
        // cases would change nothing even when whole.
        gd()->gameInit();
        feed(&GameData::recv_Data_Variable, ReplyWriter().i16(60).i16(60).i16(60).i16(0).i16(0));
        feed(&GameData::recv_Data_Downline,
             ReplyWriter().i32(1).i32(1).i8(1).i32(0).i32(0).str("d").i32(1).i32(2).i8(1).i32(0).i32(0).str("a"));
        feed(&GameData::recv_Conf_Goods,
             goodsReply({{.gid = 500, .tableId = 1, .extras = {{1, "e", 1}}}, {.gid = 501, .tableId = 2}}));
        feed(&GameData::recv_Conf_Card, cardsReply({{.cid = 11}, {.cid = 12}}));
        // Seat 0 refers to card 11 from the line above, and the formation below is built from
        // these seats, so the three steps depend on this order.
        feed(&GameData::recv_Data_TroopsData, seatList({{.seat = 0, .cardId = 11}, {.seat = 1, .status = 0}}));
        gd()->recv_Data_EmbattleData(gd()->troopsData.get(), {}, 0);
        // Marks the lineup screen as open, so the seatLink checks in the cut-off test are not met
        // merely because the screen is closed.
        hub()->troopsOpen = true;
    }
    void TearDown() override {
        engine::setLogEcho(true);
        ModelTest::TearDown();
    }
};

class GameDataRobustness : public GameDataPrimed, public ::testing::WithParamInterface<MessageCase> {};

// A decoder passes only if it reads everything it needs before it writes anything. If it stored
// fields as it went, some cut would stop it halfway and the digest would differ.
TEST_P(GameDataRobustness, EveryCutOffMessageLeavesTheModelAsItWas) {
    const MessageCase& c = GetParam();
    const ReplyWriter whole = c.body();
    const std::string before = digest(*gd());
    // The digest compares contents, so a seat rebuilt with equal values would go unnoticed.
    // Keeping the address catches that, as screens may hold such a pointer.
    TeamMember* seated = gd()->troopsData->getMember(0);

    // Covers each length from an empty message to one byte short of the whole. The same model is
    // used throughout, so a partial write at any length shows up at once and the assertion names
    // that length.
    for (std::size_t keep = 0; keep < whole.size(); ++keep) {
        // Reading moves the message's read pointer, so each length needs a fresh body.
        auto body = whole.message(keep);
        (gd()->*c.decoder)(body.get(), 1);
        ASSERT_EQ(digest(*gd()), before) << c.name << " cut to " << keep << " of " << whole.size() << " bytes";
    }
    EXPECT_FALSE(called("seatLink(0)"));
    EXPECT_FALSE(called("seatLink(1)"));
    EXPECT_EQ(gd()->troopsData->getMember(0), seated);

    auto body = whole.message();
    (gd()->*c.decoder)(body.get(), 1);
    // Shows that the cuts above meant something: the full body is long enough for its decoder, and
    // it does change the model. A body that altered nothing would pass the loop without testing
    // anything.
    EXPECT_FALSE(body->failed()) << c.name;
    EXPECT_NE(digest(*gd()), before) << c.name << " whole should change the model";
}

INSTANTIATE_TEST_SUITE_P(Decoders, GameDataRobustness, ::testing::ValuesIn(messageCases()),
                         [](const ::testing::TestParamInfo<MessageCase>& info) {
                             return std::string(info.param.name);
                         });

// Counts that promise more than the message holds.
struct LyingCase {
    const char* name;
    Decoder decoder;
    std::function<ReplyWriter()> body;
};

class GameDataLyingCount : public GameDataPrimed, public ::testing::WithParamInterface<LyingCase> {
protected:
    const LyingCase& lie() const { return GetParam(); }
};

// The refusal shows in three ways: the body is marked as failed, the digest is the same, and the
// log names the action id, here the 1 passed to the decoder.
TEST_P(GameDataLyingCount, IsRefusedWithoutChangingTheModel) {
    const std::string before = digest(*gd());
    auto body = lie().body().message();

    (gd()->*lie().decoder)(body.get(), 1);

    EXPECT_TRUE(body->failed());
    EXPECT_EQ(digest(*gd()), before);
    EXPECT_TRUE(engine::logContains("消息不完整:1"));
}

INSTANTIATE_TEST_SUITE_P(
    Decoders, GameDataLyingCount,
    ::testing::Values(
        LyingCase{"Goods", &GameData::recv_Conf_Goods,
                  [] {
                      ReplyWriter w;
                      // Promises 65535 items and then supplies one.
                      w.i16(0xFFFF);
                      writeItem(w, {.gid = 9});
                      return w;
                  }},
        LyingCase{"Cards", &GameData::recv_Conf_Card, [] { return ReplyWriter().i16(0x7FFF).i32(1); }},
        LyingCase{"ItemAttributes", &GameData::recv_Item_Operate,
                  [] {
                      ReplyWriter w;
                      w.i8(0);
                      writeItem(w, {.gid = 500, .tableId = 1});
                      std::vector<unsigned char> bytes = w.bytes();
                      // The kind-0 attribute count: after the operation byte, 48 fixed bytes and the name.
                      bytes[1 + 48 + std::string("item").size()] = 0xFF;
                      return ReplyWriter().raw(bytes);
                  }},
        LyingCase{"Downline", &GameData::recv_Data_Downline, [] { return ReplyWriter().i32(0x7FFFFFFF).i32(0); }},
        LyingCase{"SeatList", &GameData::recv_Data_TroopsData,
                  [] { return ReplyWriter().i8(255).i8(0).str("s").i8(0); }},
        LyingCase{"Suits", &GameData::recv_Data_Enrollment,
                  [] { return ReplyWriter().i8(0).i8(0).i32(12).i8(0).i32(11).i8(0).i8(200).i32(1); }},
        LyingCase{"Slots", &GameData::recv_Data_Mod_Member,
                  [] {
                      ReplyWriter w;
                      w.i32(11).i8(1);
                      // Writes a well-formed start of a suit, five numbers and four flag and name
                      // pairs, so that the decoder gets as far as the slot count before it meets
                      // the false number.
                      for (int i = 0; i < 5; ++i)
                          w.i32(i);
                      for (int i = 0; i < 4; ++i)
                          w.i8(1).str("b");
                      // Announces 250 slots but leaves a single byte for them.
                      return w.i8(250).i8(1);
                  }},
        LyingCase{"LevelPairs", &GameData::recv_Data_Equipment_Intensify,
                  [] { return ReplyWriter().i32(0).i8(0).i8(0).i32(1).i32(2).i32(3).i32(4).i32(5).i8(100).i32(500); }}),
    [](const ::testing::TestParamInfo<LyingCase>& info) { return std::string(info.param.name); });

// The loading overlay advances once per initial reply, so its call has to be made even when the
// reply is refused; otherwise one bad message would hold up the count.
TEST_F(GameDataPrimed, AFailedInitialLoadReplyStillAdvancesTheLoadingOverlay) {
    calls.clear();
    // Twenty bytes end inside the first item, whose fixed part alone is 48 bytes.
    auto body = goodsReply({{.gid = 1}}).message(20);

    gd()->recv_Conf_Goods(body.get(), 11002);

    EXPECT_EQ(calls, (std::vector<std::string>{"loading(Goods Conf Data is loading over)"}));
}

// Replies can arrive before there is a screen to tell. The model must still take them, so entry 0
// goes from 60 to 1 and seat 0 from card 11 to 12, while no loading or redraw call is made.
TEST_F(GameDataPrimed, InitialLoadRepliesBeforeTheHubExistsOnlyFillTheModel) {
    gd()->setPToGameWorld(nullptr);
    calls.clear();

    feed(&GameData::recv_Data_Variable, ReplyWriter().i16(1).i16(2).i16(3).i16(4).i16(5));
    feed(&GameData::recv_Data_TroopsData, seatList({{.seat = 0, .cardId = 12}}));

    EXPECT_EQ(gd()->variable_Const->get(0), 1);
    EXPECT_EQ(gd()->troopsData->getMember(0)->cID, 12);
    EXPECT_TRUE(calls.empty());
}

} // namespace
