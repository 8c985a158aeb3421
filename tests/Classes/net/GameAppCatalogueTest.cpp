/*
 * Checks the requests that GameApp's builders produce, byte for byte. A table pairs builder calls
 * with the action id and body each must send, and a second table covers lists that are too long,
 * too short or empty. In both, a RequestRecorder catches the request and take() hands it over,
 * leaving the recorder empty for the next row. Further tests cover what reaches the log, a request
 * that appends a file, and the path taken when no recorder is alive, where requests land in
 * DataDealCenter's queue. Expected bodies are mostly written as hex text, with integers high byte
 * first.
 */
#include "net/GameApp.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/IntroduceStruct.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "support/Hex.h"
#include "support/ReplyWriter.h"
#include "support/RequestRecorder.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

using namespace test_support;
using Bytes = std::vector<unsigned char>;

// One expected request. A builder may have several rows when different arguments show different
// rules, such as the three send_Actor_Login rows.
struct Row {
    // Counted as a distinct name by EveryBuilderHasARow, so it must be spelled alike in each row
    // of one builder. The two send_Question_Ask overloads carry a suffix to count as two.
    const char* builder;
    // Appears only in the failure trace; it is not compared with anything.
    const char* note;
    // Kept as a function so that the request is sent when the loop reaches the row, with a
    // recorder already in place.
    std::function<void()> call;
    int actionId;
    // Hex text, grouped by field for the reader. A text field is a 16-bit byte length and then its
    // bytes, so "abc" is 0003 616263 and an empty text is just 0000.
    const char* body;
};

// Turns a braced list into a std::vector<int>, which lets the table rows pass lists of ids inline.
std::vector<int> ints(std::initializer_list<int> values) {
    return values;
}

// Makes an enchant entry whose second and third integers are the ones sent, in swapped order:
// entry(101, 3) must appear in the body as 03 65.
IntroduceStruct entry(int second, int third) {
    IntroduceStruct e;
    e.values[1] = second;
    e.values[2] = third;
    // Fields the request does not carry.
    e.values[0] = 0x55;
    e.values[3] = 0x66;
    // Nonzero like the other unsent fields; a builder that wrote any of them would make the body
    // longer than expected and fail the row.
    e.type = 4;
    return e;
}

// Returns the table shared by the two catalogue tests. It is a function-local static, so it is
// built on the first call and the returned reference stays valid for the rest of the run.
const std::vector<Row>& catalogue() {
    // The body follows the order on the wire, which is not always the argument order:
    // send_Data_Mail_Mod(1, 300, 2) gives 02, 0000012C, 01, the last argument first. Widths matter
    // as well. A single-byte field keeps the low byte, so send_Data_Pray(300), which is 0x12C,
    // sends 2C, and send_Actor_Login keeps the low 32 bits of its 64-bit id. Negative values are
    // two's complement, so -2 in a 32-bit field is FFFFFFFE. An empty body means that the action
    // id alone is the request, even where the builder takes an argument.
    static const std::vector<Row> rows = {
        // Account and entry.
        {"send_Register", "", [] { GameApp::send_Register("abc", "xy"); }, 1000, "0003 616263  0002 7879"},
        {"send_Login", "", [] { GameApp::send_Login("sid", "", "1.0.2", 6); }, 1001,
         "0003 736964  0000  0005 312E302E32  06"},
        {"send_AreaServerList", "", [] { GameApp::send_AreaServerList(); }, 1002, ""},
        {"send_CheckVersion", "ends with the text apk", [] { GameApp::send_CheckVersion("abc", 7); }, 1006,
         "0003 616263  00000007  0003 61706B"},
        {"send_FastTrack", "", [] { GameApp::send_FastTrack("v1"); }, 1009, "0002 7631"},
        {"send_Actor_Login", "", [] { GameApp::send_Actor_Login(7); }, 10010, "00000007"},
        {"send_Actor_Login", "low 32 bits of 2^32 + 1", [] { GameApp::send_Actor_Login(4294967297LL); }, 10010,
         "00000001"},
        {"send_Actor_Login", "low 32 bits of 0x1_8000_0002",
         [] { GameApp::send_Actor_Login(0x180000002LL); }, 10010, "80000002"},
        {"send_Actor_Create", "", [] { GameApp::send_Actor_Create(1, "abc"); }, 10011, "01  0003 616263"},
        {"send_Actor_Troops", "", [] { GameApp::send_Actor_Troops(0x01020304); }, 10012, "01020304"},
        {"send_Game_Announcement", "", [] { GameApp::send_Game_Announcement(); }, 10013, ""},
        {"send_Come_In_Game_World", "", [] { GameApp::send_Come_In_Game_World(); }, 10019, ""},
        // Player, limits and hub menus.
        {"send_HeadLine_Data", "", [] { GameApp::send_HeadLine_Data(); }, 10100, ""},
        {"send_Refresh_Level", "", [] { GameApp::send_Refresh_Level(); }, 10102, ""},
        {"send_Refresh_CombatValue", "", [] { GameApp::send_Refresh_CombatValue(); }, 10103, ""},
        {"send_Refresh_GoldCoins", "", [] { GameApp::send_Refresh_GoldCoins(); }, 10104, ""},
        {"send_Refresh_GameCoins", "", [] { GameApp::send_Refresh_GameCoins(); }, 10105, ""},
        {"send_Refresh_ReputationValue", "", [] { GameApp::send_Refresh_ReputationValue(); }, 10106, ""},
        {"send_Refresh_phy", "", [] { GameApp::send_Refresh_phy(); }, 10107, ""},
        {"send_Refresh_Exp", "", [] { GameApp::send_Refresh_Exp(); }, 10108, ""},
        {"send_Refresh_Vip", "", [] { GameApp::send_Refresh_Vip(); }, 10109, ""},
        {"send_Add_Phy", "", [] { GameApp::send_Add_Phy(); }, 10110, ""},
        {"send_Add_GoldCoins", "", [] { GameApp::send_Add_GoldCoins(); }, 10111, ""},
        {"send_DownLine_Data", "", [] { GameApp::send_DownLine_Data(); }, 10120, ""},
        {"send_DownLine_Data_Mod_CopyFB", "", [] { GameApp::send_DownLine_Data_Mod_CopyFB(-2); }, 10121,
         "FFFFFFFE"},
        {"send_DownLine_Data_Mod_Athletics", "", [] { GameApp::send_DownLine_Data_Mod_Athletics(500); }, 10122,
         "000001F4"},
        {"send_Data_Variable_Const", "", [] { GameApp::send_Data_Variable_Const(); }, 10130, ""},
        {"send_Data_Variable_Const_Mod", "shares 10130", [] { GameApp::send_Data_Variable_Const_Mod(5); }, 10130,
         "05"},
        {"send_Data_Variable_Const_Guide", "", [] { GameApp::send_Data_Variable_Const_Guide(1, 23); }, 10132,
         "01 17"},
        // Initial load and periodic sync.
        {"send_Request_Res_Data", "", [] { GameApp::send_Request_Res_Data(99); }, 11000, "63"},
        {"send_Request_Res_Skill", "argument not written", [] { GameApp::send_Request_Res_Skill(5); }, 11001, ""},
        {"send_Request_Res_Goods", "argument not written", [] { GameApp::send_Request_Res_Goods(5); }, 11002, ""},
        {"send_Request_Res_Card", "argument not written", [] { GameApp::send_Request_Res_Card(5); }, 11003, ""},
        {"send_Sync_Updata", "", [] { GameApp::send_Sync_Updata(); }, 50000, ""},
        {"send_Text", "", [] { GameApp::send_Text(); }, 8888, ""},
        // Payment and gifts.
        {"send_Pay", "", [] { GameApp::send_Pay(1, -2); }, 8305, "00000001 FFFFFFFE"},
        {"send_Vip_Gift_Get", "", [] { GameApp::send_Vip_Gift_Get(); }, 8306, ""},
        {"send_First_Charge_Get", "", [] { GameApp::send_First_Charge_Get(); }, 8307, ""},
        {"send_recharge", "", [] { GameApp::send_recharge(6, "30"); }, 8999, "00000006  0002 3330"},
        {"send_recharge_success", "", [] { GameApp::send_recharge_success("ord9"); }, 8998, "0004 6F726439"},

        // Home page, jar, announcements and reward centre.
        {"send_Data_HomePage", "", [] { GameApp::send_Data_HomePage(); }, 10140, ""},
        {"send_Data_Jar", "", [] { GameApp::send_Data_Jar(); }, 10141, ""},
        {"send_Data_Jar_Kick", "", [] { GameApp::send_Data_Jar_Kick(); }, 10142, ""},
        {"send_Data_Jar_Refresh", "", [] { GameApp::send_Data_Jar_Refresh(); }, 10143, ""},
        {"send_Data_Announcement", "", [] { GameApp::send_Data_Announcement(); }, 10145, ""},
        {"send_Data_RewardCentre", "", [] { GameApp::send_Data_RewardCentre(); }, 10146, ""},
        {"send_Data_RewardCentre_Get", "", [] { GameApp::send_Data_RewardCentre_Get(77); }, 10148, "0000004D"},
        {"send_Data_RewardCentre_OneKeyAuto", "", [] { GameApp::send_Data_RewardCentre_OneKeyAuto(); }, 10149, ""},
        // Mail and shop.
        {"send_Data_Mail", "", [] { GameApp::send_Data_Mail(); }, 10150, ""},
        {"send_Data_Mail_Send", "", [] { GameApp::send_Data_Mail_Send(-2, "abc"); }, 10151,
         "FFFFFFFE  0003 616263"},
        {"send_Data_Mail_Get", "", [] { GameApp::send_Data_Mail_Get(300); }, 10152, "0000012C"},
        {"send_Data_Mail_Mod", "operation, id, tab", [] { GameApp::send_Data_Mail_Mod(1, 300, 2); }, 10153,
         "02 0000012C 01"},
        {"send_Data_Mail_Mod", "operation, id, tab again", [] { GameApp::send_Data_Mail_Mod(2, 77, 1); }, 10153,
         "01 0000004D 02"},
        {"send_Data_Mail_Delete", "", [] { GameApp::send_Data_Mail_Delete(3); }, 10154, "03"},
        {"send_Data_Market", "", [] { GameApp::send_Data_Market(); }, 10155, ""},
        {"send_Data_Market_Buy", "shelf, id, a, 16-bit count", [] { GameApp::send_Data_Market_Buy(9, 2, 500, 300); },
         10156, "02 000001F4 09 012C"},
        {"send_Data_Market_Mod", "", [] { GameApp::send_Data_Market_Mod(-1); }, 10157, "FF"},
        {"send_Data_Market_Good_View", "", [] { GameApp::send_Data_Market_Good_View(42); }, 10158, "0000002A"},
        // Lineup.
        {"send_Data_Troops", "", [] { GameApp::send_Data_Troops(); }, 10160, ""},
        {"send_Data_Troops_Enrollment", "", [] { GameApp::send_Data_Troops_Enrollment(5, 1000, 2); }, 10162,
         "05 000003E8 02"},
        {"send_Data_Troops_Mod_Member", "", [] { GameApp::send_Data_Troops_Mod_Member(10); }, 10163, "0000000A"},
        {"send_Data_Troops_Set_Suit", "", [] { GameApp::send_Data_Troops_Set_Suit(1000, 1); }, 10164,
         "000003E8 01"},
        {"send_Data_Troops_Seat_ReSet", "count first, ids in the given order",
         [] { GameApp::send_Data_Troops_Seat_ReSet(ints({11, 12, -1, 14, 15, 16}), 6); }, 10165,
         "06 0000000B 0000000C FFFFFFFF 0000000E 0000000F 00000010"},
        {"send_Data_Troops_Auto_Intensify", "",
         [] { GameApp::send_Data_Troops_Auto_Intensify(1000, 2, 1, ints({21, 22, 0, 0, 25, 26}), 6); }, 10166,
         "000003E8 02 01 06 00000015 00000016 00000000 00000000 00000019 0000001A"},
        {"send_Data_Troops_Auto_Dress", "", [] { GameApp::send_Data_Troops_Auto_Dress(1000, 2, 1); }, 10167,
         "000003E8 02 01"},
        // Friends.
        {"send_Data_Clearing", "", [] { GameApp::send_Data_Clearing(2); }, 10169, "02"},
        {"send_Data_Social", "", [] { GameApp::send_Data_Social(); }, 10170, ""},
        {"send_Data_Strangeness_More", "", [] { GameApp::send_Data_Strangeness_More(); }, 10171, ""},
        {"send_Data_Strangeness_One", "flag before the text", [] { GameApp::send_Data_Strangeness_One("abc", 0); },
         10172, "00  0003 616263"},
        {"send_Data_Give", "", [] { GameApp::send_Data_Give(500); }, 10173, "000001F4"},
        {"send_Data_Get", "", [] { GameApp::send_Data_Get(501); }, 10174, "000001F5"},
        {"send_Data_One_Key_Operation", "", [] { GameApp::send_Data_One_Key_Operation(); }, 10175, ""},
        {"send_Data_Apply", "the answer after each id", [] { GameApp::send_Data_Apply(1, ints({5, 6})); }, 10176,
         "02 00000005 01 00000006 01"},
        {"send_Data_Delete", "", [] { GameApp::send_Data_Delete(502); }, 10177, "000001F6"},
        {"send_Data_Fight", "", [] { GameApp::send_Data_Fight(2, 503); }, 10178, "02 000001F7"},
        {"send_Data_Apply_For_Friend", "", [] { GameApp::send_Data_Apply_For_Friend(504); }, 10179, "000001F8"},
        // Events.
        {"send_Data_Activity", "", [] { GameApp::send_Data_Activity(); }, 10180, ""},
        {"send_Data_Activity_Wager_Refresh", "", [] { GameApp::send_Data_Activity_Wager_Refresh(); }, 10182, ""},
        {"send_Data_Activity_Wager_Draw", "", [] { GameApp::send_Data_Activity_Wager_Draw(3, 42); }, 10183,
         "03 0000002A"},
        {"send_Data_Activity_DarkToken_Publicise", "", [] { GameApp::send_Data_Activity_DarkToken_Publicise(0); },
         10184, "00"},
        {"send_Data_Activity_Exchange", "", [] { GameApp::send_Data_Activity_Exchange(2, 77); }, 10185,
         "02 0000004D"},
        {"send_Data_Activity_Source_Mod", "", [] { GameApp::send_Data_Activity_Source_Mod(); }, 10186, ""},
        {"send_Data_Activity_Vip_Get", "", [] { GameApp::send_Data_Activity_Vip_Get(); }, 10188, ""},
        {"send_Data_Activity_Month_Card_Get", "", [] { GameApp::send_Data_Activity_Month_Card_Get(); }, 10193, ""},
        {"send_Data_Activity_Vip_Privilege_Get", "", [] { GameApp::send_Data_Activity_Vip_Privilege_Get(7); }, 10194,
         "07"},
        // Achievements, daily tasks and sign-in.
        {"send_Data_Achievement", "", [] { GameApp::send_Data_Achievement(); }, 10190, ""},
        {"send_Data_Refresh_Achievement", "", [] { GameApp::send_Data_Refresh_Achievement(); }, 10191, ""},
        {"send_Data_Achievement_Get_Reward", "", [] { GameApp::send_Data_Achievement_Get_Reward(4, 1000); }, 10192,
         "04 000003E8"},
        {"send_Data_Task", "", [] { GameApp::send_Data_Task(); }, 10195, ""},
        {"send_Data_Refresh_Task", "", [] { GameApp::send_Data_Refresh_Task(); }, 10196, ""},
        {"send_Data_Task_Get_Reward", "", [] { GameApp::send_Data_Task_Get_Reward(1, 300); }, 10197, "01 0000012C"},
        {"send_Data_Task_Get_OneKeyAuto", "", [] { GameApp::send_Data_Task_Get_OneKeyAuto(2); }, 10198, "02"},
        {"send_Data_Task_Add", "", [] { GameApp::send_Data_Task_Add(); }, 10199, ""},
        {"send_Data_AttendanceBook", "", [] { GameApp::send_Data_AttendanceBook(); }, 10210, ""},
        {"send_Data_AttendanceBook_Get", "", [] { GameApp::send_Data_AttendanceBook_Get(3, 77); }, 10211,
         "03 0000004D"},

        // Campaign chapter map.
        {"send_Data_WorldCopyFB", "", [] { GameApp::send_Data_WorldCopyFB(2); }, 10200, "02"},
        {"send_Data_WorldCopyFB_Mod", "", [] { GameApp::send_Data_WorldCopyFB_Mod(1, 3, 4); }, 10201,
         "01 00000003 00000004"},
        {"send_Data_WorldCopyFB_Get_Reward", "", [] { GameApp::send_Data_WorldCopyFB_Get_Reward(2, 5, 1); }, 10202,
         "02 00000005 01"},
        {"send_Data_WorldCopyFB_WipeOut", "", [] { GameApp::send_Data_WorldCopyFB_WipeOut(0, 6, 7); }, 10203,
         "00 00000006 00000007"},
        {"send_Data_WorldCopyFB_Buy", "", [] { GameApp::send_Data_WorldCopyFB_Buy(1, 8, 9); }, 10204,
         "01 00000008 00000009"},
        // Mercenaries and formation.
        {"send_Data_Lansquenet", "", [] { GameApp::send_Data_Lansquenet(); }, 10220, ""},
        {"send_Data_Refresh_Lansquenet", "", [] { GameApp::send_Data_Refresh_Lansquenet(); }, 10221, ""},
        {"send_Data_Lansquenet_Hire", "", [] { GameApp::send_Data_Lansquenet_Hire(42); }, 10222, "0000002A"},
        {"send_Data_Pray", "low byte of 258", [] { GameApp::send_Data_Pray(258); }, 10230, "02"},
        {"send_Data_Pray", "low byte of 300", [] { GameApp::send_Data_Pray(300); }, 10230, "2C"},
        // Battle.
        {"send_Data_Battle_Init", "",
         [] { GameApp::send_Data_Battle_Init(0, 0, 1, 1, ints({0, 0}), ints({11, 12})); }, 10240,
         "00 00 00000001 00000001 02  00000000 0000000B  00000000 0000000C"},
        {"send_Data_Battle_Goon", "", [] { GameApp::send_Data_Battle_Goon(3); }, 10241, "03"},
        {"send_Data_Battle_Fight", "pairs", [] { GameApp::send_Data_Battle_Fight(ints({1, 2}), ints({10, 20})); },
         10242, "02  00000001 0000000A  00000002 00000014"},
        {"send_Data_Battle_Fight", "empty second slot",
         [] { GameApp::send_Data_Battle_Fight(ints({5, 0}), ints({9, 0})); }, 10242,
         "02  00000005 00000009  00000000 00000000"},
        {"send_Data_Battle_Revive", "", [] { GameApp::send_Data_Battle_Revive(123); }, 10243, "0000007B"},
        {"send_Data_Battle_Claring", "", [] { GameApp::send_Data_Battle_Claring(0, 2, 3, 4); }, 10260,
         "00 02 00000003 00000004"},
        // Dungeon copies: the channel follows the id.
        {"send_Data_CopyFB_Open", "", [] { GameApp::send_Data_CopyFB_Open(); }, 10251, ""},
        {"send_Data_CopyFB_Fight", "channel after the id", [] { GameApp::send_Data_CopyFB_Fight(77, 6, 2); }, 10252,
         "0000004D 06 02"},
        {"send_Data_CopyFB_Claring", "channel after the chapter", [] { GameApp::send_Data_CopyFB_Claring(9, 7, 2); },
         10253, "00000009 07 02"},

        // Equipment.
        {"send_Equipment_Intensify_Open", "", [] { GameApp::send_Equipment_Intensify_Open(500, 0); }, 10500,
         "000001F4 00"},
        {"send_Equipment_Intensify_Sure", "", [] { GameApp::send_Equipment_Intensify_Sure(500); }, 10501,
         "000001F4"},
        {"send_Equipment_Intensify_Auto", "", [] { GameApp::send_Equipment_Intensify_Auto(501); }, 10502,
         "000001F5"},
        {"send_Equipment_Refine_Open", "", [] { GameApp::send_Equipment_Refine_Open(502, 1); }, 10510,
         "000001F6 01"},
        {"send_Equipment_Refine_Add", "", [] { GameApp::send_Equipment_Refine_Add(500, ints({7, 8})); }, 10511,
         "000001F4 02 00000007 00000008"},
        {"send_Equipment_Refine_ADD_Auto", "", [] { GameApp::send_Equipment_Refine_ADD_Auto(503); }, 10512,
         "000001F7"},
        {"send_Equipment_Refine_Sure", "", [] { GameApp::send_Equipment_Refine_Sure(500, ints({9})); }, 10513,
         "000001F4 01 00000009"},
        {"send_Equipment_Enchant_Open", "", [] { GameApp::send_Equipment_Enchant_Open(504, 2); }, 10520,
         "000001F8 02"},
        {"send_Equipment_Enchant_Sure", "per entry the third, then the second integer",
         [] { GameApp::send_Equipment_Enchant_Sure(5, {entry(101, 3), entry(102, 1)}); }, 10521,
         "00000005 02  03 65  01 66"},
        {"send_Equipment_Enchant_Sure", "low bytes only",
         [] { GameApp::send_Equipment_Enchant_Sure(5, {entry(0x1FF, 0x102)}); }, 10521, "00000005 01  02 FF"},
        {"send_Equipment_Evolve_Open", "", [] { GameApp::send_Equipment_Evolve_Open(505, 0); }, 10530,
         "000001F9 00"},
        {"send_Equipment_Evolve_Sure", "", [] { GameApp::send_Equipment_Evolve_Sure(505); }, 10531, "000001F9"},
        {"send_Equipment_Authenticate_Open", "", [] { GameApp::send_Equipment_Authenticate_Open(506, 1); }, 10540,
         "000001FA 01"},
        {"send_Equipment_Authenticate_Sure", "", [] { GameApp::send_Equipment_Authenticate_Sure(506); }, 10541,
         "000001FA"},
        {"send_Equipment_Operate", "", [] { GameApp::send_Equipment_Operate(1, 3, 1000, 500); }, 10550,
         "01 03 000003E8 000001F4"},
        // Cards and tavern.
        {"send_Card_Intensify_Open", "channel not written", [] { GameApp::send_Card_Intensify_Open(5, 3); }, 10600,
         "00000005"},
        {"send_Card_Intensify_Add", "", [] { GameApp::send_Card_Intensify_Add(9, ints({1, 2})); }, 10601,
         "00000009 02 00000001 00000002"},
        {"send_Card_Intensify_ADD_Auto", "", [] { GameApp::send_Card_Intensify_ADD_Auto(9); }, 10602, "00000009"},
        {"send_Card_Intensify_Sure", "", [] { GameApp::send_Card_Intensify_Sure(9, ints({3})); }, 10603,
         "00000009 01 00000003"},
        {"send_Card_Evolve_Open", "", [] { GameApp::send_Card_Evolve_Open(9, 1); }, 10610, "00000009 01"},
        {"send_Card_Evolve_Sure", "", [] { GameApp::send_Card_Evolve_Sure(9); }, 10611, "00000009"},
        {"send_Tavern_Recruit_Mod", "", [] { GameApp::send_Tavern_Recruit_Mod(); }, 10620, ""},
        {"send_Tavern_Recruit_Common", "", [] { GameApp::send_Tavern_Recruit_Common(); }, 10621, ""},
        {"send_Tavern_Recruit_Epic", "", [] { GameApp::send_Tavern_Recruit_Epic(2); }, 10622, "02"},
        {"send_Tavern_Recruit_Destiny_Refresh", "", [] { GameApp::send_Tavern_Recruit_Destiny_Refresh(); }, 10623,
         ""},
        {"send_Tavern_Recruit_Destiny", "", [] { GameApp::send_Tavern_Recruit_Destiny(42); }, 10624, "0000002A"},
        // Crafting and bag.
        {"send_Compound_Blueprint_Sure", "", [] { GameApp::send_Compound_Blueprint_Sure(1, 300); }, 10700,
         "01 0000012C"},
        {"send_Compound_Compound_Sure", "", [] { GameApp::send_Compound_Compound_Sure(0, 301); }, 10701,
         "00 0000012D"},
        {"send_Decomposition_Sure", "16-bit count", [] { GameApp::send_Decomposition_Sure(0, ints({7, 8})); }, 10710,
         "00 0002 00000007 00000008"},
        {"send_Decomposition_Sure", "one item", [] { GameApp::send_Decomposition_Sure(1, ints({9})); }, 10710,
         "01 0001 00000009"},
        {"send_Used_Sure", "", [] { GameApp::send_Used_Sure(77); }, 10711, "0000004D"},
        {"send_Discard_Sure", "", [] { GameApp::send_Discard_Sure(78); }, 10712, "0000004E"},
        {"send_Extend", "", [] { GameApp::send_Extend(2); }, 10715, "02"},

        // Plunder.
        {"send_Rob_Open", "", [] { GameApp::send_Rob_Open(); }, 10720, ""},
        {"send_Rob_Escape", "", [] { GameApp::send_Rob_Escape(); }, 10721, ""},
        {"send_Rob_Compound", "", [] { GameApp::send_Rob_Compound(11); }, 10722, "0000000B"},
        {"send_Rob_Defier", "", [] { GameApp::send_Rob_Defier(12); }, 10723, "0000000C"},
        {"send_Rob_Refresh", "", [] { GameApp::send_Rob_Refresh(13); }, 10724, "0000000D"},
        {"send_Rob_Fight", "", [] { GameApp::send_Rob_Fight(1, 500, 42); }, 10725, "01 000001F4 0000002A"},
        {"send_Rob_Clearing", "", [] { GameApp::send_Rob_Clearing(1); }, 10726, "01"},
        // Arena and another player's lineup.
        {"send_Staircase_Open", "", [] { GameApp::send_Staircase_Open(); }, 10730, ""},
        {"send_Staircase_Fight", "", [] { GameApp::send_Staircase_Fight(3, 500); }, 10731, "03 000001F4"},
        {"send_Staircase_Luckiness", "", [] { GameApp::send_Staircase_Luckiness(); }, 10732, ""},
        {"send_Staircase_Clearing", "", [] { GameApp::send_Staircase_Clearing(3); }, 10733, "03"},
        {"send_Troops_View", "", [] { GameApp::send_Troops_View(0x01020304); }, 10820, "01020304"},
        // Underground palace.
        {"send_UndergroundPalace_Open", "", [] { GameApp::send_UndergroundPalace_Open(); }, 10740, ""},
        {"send_UndergroundPalace_Renew", "", [] { GameApp::send_UndergroundPalace_Renew(14); }, 10741, "0000000E"},
        {"send_UndergroundPalace_Reset", "", [] { GameApp::send_UndergroundPalace_Reset(); }, 10742, ""},
        {"send_UndergroundPalace_Wipe_Out", "", [] { GameApp::send_UndergroundPalace_Wipe_Out(0); }, 10743, "00"},
        {"send_UndergroundPalace_Fight", "", [] { GameApp::send_UndergroundPalace_Fight(4, 15); }, 10744,
         "04 0000000F"},
        {"send_UndergroundPalace_Clearing", "", [] { GameApp::send_UndergroundPalace_Clearing(4); }, 10745, "04"},
        // World boss.
        {"send_BCampaign_Open", "", [] { GameApp::send_BCampaign_Open(2, 1000); }, 10750, "02 000003E8"},
        {"send_BCampaign_Harm", "", [] { GameApp::send_BCampaign_Harm(); }, 10751, ""},
        {"send_BCampaign_Stimulate", "", [] { GameApp::send_BCampaign_Stimulate(1, 1000); }, 10752, "01 000003E8"},
        {"send_Bcampaign_Fight_Auto", "", [] { GameApp::send_Bcampaign_Fight_Auto(1, 1000); }, 10753,
         "01 000003E8"},
        {"send_Bcampaign_Fight", "", [] { GameApp::send_Bcampaign_Fight(5, 2, 1000); }, 10754, "05 02 000003E8"},
        {"send_Bcampaign_Clearing", "", [] { GameApp::send_Bcampaign_Clearing(5, 1, 16); }, 10755,
         "05 01 00000010"},
        {"send_Bcampaign_Ranking", "", [] { GameApp::send_Bcampaign_Ranking(1000); }, 10756, "000003E8"},
        {"send_Bcampaign_RankingCur", "", [] { GameApp::send_Bcampaign_RankingCur(1001); }, 10757, "000003E9"},
        // Questions and drop query.
        {"send_Question_Ask(text)", "", [] { GameApp::send_Question_Ask(std::string("abc")); }, 10900,
         "0003 616263"},
        {"send_Question_Ask(data, length)", "raw block, no length",
         [] {
             // These bytes are not text and have no terminator, so the length must be passed. This
             // overload sends them bare, while the text overload puts a 16-bit length in front.
             const char block[] = {1, 2, 3};
             GameApp::send_Question_Ask(block, 3);
         },
         10900, "010203"},
        {"send_Query_Drop", "", [] { GameApp::send_Query_Drop(1, 2001); }, 10910, "01 000007D1"},

        // The typed command.
        {"send_PopUp", "", [] { GameApp::send_PopUp({"23", "4500", "32", "a10156"}); }, 10156, "03 000001F4 0002"},
    };
    // In the send_PopUp row the first character of each string selects how the rest is sent: "23"
    // becomes the byte 03, "4500" the 32-bit 000001F4 and "32" the 16-bit 0002. "a10156" adds
    // nothing to the body and supplies the action id.
    return rows;
}

// Guards the table against a row being dropped or a builder's name being mistyped. The expected
// number is a constant, so adding a builder means adding its row and raising the number together.
TEST(GameAppCatalogueTest, EveryBuilderHasARow) {
    // A set, because builders with several rows must count once.
    std::set<std::string> builders;
    for (const Row& row : catalogue())
        builders.insert(row.builder);
    // 169 fixed builders (send_Question_Ask counted in both forms) and the typed command.
    EXPECT_EQ(builders.size(), 170u);
}

TEST(GameAppCatalogueTest, EveryBuilderQueuesItsActionAndBody) {
    // Lives for the whole loop, so every row's request is caught here instead of entering the real
    // queue.
    RequestRecorder recorder;
    for (const Row& row : catalogue()) {
        // Names the row in each failure below; without it a mismatch would show only bytes, with
        // no hint of which of the many builders sent them.
        SCOPED_TRACE(std::string(row.builder) + " " + row.note);
        row.call();
        // take() also empties the recorder. If requests stayed in it, the second row would already
        // find two and fail the size check.
        const std::vector<SentRequest> sent = recorder.take();
        // ASSERT rather than EXPECT, since the lines below index sent[0] and must not run on an
        // empty vector. A builder that sends twice fails here as well.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].actionId, row.actionId);
        EXPECT_EQ(sent[0].body, hex(row.body));
        // The timeouts and capacity are not row data: each builder in the table must send with the
        // same settings, so a builder that needs others cannot simply be added as a row.
        EXPECT_EQ(sent[0].connectTimeout, 60);
        EXPECT_EQ(sent[0].readTimeout, 60);
        EXPECT_EQ(sent[0].capacity, 512u);
        // The read position must still be at the start, so that whoever reads the message next
        // begins at the first body byte.
        EXPECT_EQ(sent[0].readOffset, 0);
    }
}

// Like Row, but the body is held as bytes, because long expected bodies are assembled from
// repeated parts instead of being typed out as hex.
struct ListCase {
    const char* name;
    std::function<void()> call;
    int actionId;
    Bytes body;
};

// Builds the repeated part of a long list with the reply writer, four bytes for each value:
// repeatInt(7, 2) is 00000007 00000007. Zero or fewer times gives an empty result.
Bytes repeatInt(int value, int times) {
    ReplyWriter w;
    for (int i = 0; i < times; ++i)
        w.i32(value);
    return w.bytes();
}

// Joins the parts in the order given, typically a hex header holding the count and then the
// repeated entries. An empty part adds nothing.
Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Covers the rule that the count in a body equals the number of entries after it, whatever list
// the caller passes. Lists with a byte count stop at 127, the largest value a signed byte can
// hold. For a list of 200, the first case therefore expects 4 bytes of id, the count 7F and 127 *
// 4 bytes of entries, 513 bytes in all, and not a count of 200 with a cut list or the reverse.
TEST(GameAppListTest, CountsAndPaddingStayConsistentWithWhatFollows) {
    // Both long lists exceed the cap of 127, and their entries are identical, so the expected
    // bodies can be made by repetition.
    const std::vector<int> many(200, 7);
    const std::vector<IntroduceStruct> manyEntries(130, entry(2, 1));
    Bytes enchantPairs;
    // entry(2, 1) is sent as its third integer and then its second, hence 01 02. There are 127
    // pairs although the list holds 130 entries.
    for (int i = 0; i < 127; ++i)
        enchantPairs.insert(enchantPairs.end(), {0x01, 0x02});

    // The lambdas here capture many and manyEntries by reference and run only in the loop at the
    // end, so those vectors have to be declared first and outlive this table.
    const std::vector<ListCase> cases = {
        {"a byte-counted list of 200 sends its first 127", [&] { GameApp::send_Card_Intensify_Add(9, many); }, 10601,
         concat({hex("00000009 7F"), repeatInt(7, 127)})},
        {"refine materials are capped the same way", [&] { GameApp::send_Equipment_Refine_Sure(1, many); }, 10513,
         concat({hex("00000001 7F"), repeatInt(7, 127)})},
        {"applicants are capped, each still followed by the answer",
         [&] { GameApp::send_Data_Apply(0, std::vector<int>(128, 7)); }, 10176,
         [] {
             // The expected body is built on the spot by a lambda that is called at once. It
             // starts with the count 7F.
             Bytes b = hex("7F");
             // Each applicant takes five bytes, the id 7 and then the answer 0, which makes 1 +
             // 127 * 5 = 636 bytes. The input of 128 is just one over the cap, so an off-by-one
             // limit would show.
             for (int i = 0; i < 127; ++i)
                 b.insert(b.end(), {0x00, 0x00, 0x00, 0x07, 0x00});
             return b;
         }()},
        {"enchant entries are capped", [&] { GameApp::send_Equipment_Enchant_Sure(1, manyEntries); }, 10521,
         concat({hex("00000001 7F"), enchantPairs})},
        {"pairs are capped by the first list", [&] { GameApp::send_Data_Battle_Fight(many, many); }, 10242,
         concat({hex("7F"), repeatInt(7, 254)})},
        {"an empty list sends a zero count", [] { GameApp::send_Card_Intensify_Sure(9, {}); }, 10603,
         hex("00000009 00")},
        {"an empty dismantle list sends a zero 16-bit count", [] { GameApp::send_Decomposition_Sure(2, {}); }, 10710,
         hex("02 0000")},
        {"a short second list pads pairs with 0",
         [] {
             // The first list sets the count of three pairs. The second has only the value 40,
             // sent as 00000028, so the second and third pairs are completed with 0.
             GameApp::send_Data_Battle_Init(0, 1, 2, 3, ints({4, 5, 6}), ints({40}));
         },
         10240, hex("00 01 00000002 00000003 03  00000004 00000028  00000005 00000000  00000006 00000000")},
        {"a longer second list sends only the first list's count",
         [] {
             // The first list holds one id, so one pair is sent and the 20 and 30 in the longer
             // list are dropped.
             GameApp::send_Data_Battle_Fight(ints({1}), ints({10, 20, 30}));
         },
         10242, hex("01 00000001 0000000A")},
        {"a short seat list is padded with empty seats",
         [] {
             // Here the count argument rules, not the size of the list: six seats are announced,
             // and the four that are absent are sent as FFFFFFFF, which is -1. The equipment case
             // further down pads with 0 instead, so the two fillers must not be merged into one.
             GameApp::send_Data_Troops_Seat_ReSet(ints({11, 12}), 6);
         },
         10165, hex("06 0000000B 0000000C FFFFFFFF FFFFFFFF FFFFFFFF FFFFFFFF")},
        {"a longer seat list sends only count ids",
         [] {
             // With eight ids and a count of 6, the 7 and 8 are not sent. Sending them would leave
             // bytes after the last entry that the count announces.
             GameApp::send_Data_Troops_Seat_ReSet(ints({1, 2, 3, 4, 5, 6, 7, 8}), 6);
         },
         10165, hex("06 00000001 00000002 00000003 00000004 00000005 00000006")},
        {"a short equipment list is padded with empty slots",
         [] { GameApp::send_Data_Troops_Auto_Intensify(1, 0, 1, ints({21}), 3); }, 10166,
         hex("00000001 00 01 03 00000015 00000000 00000000")},
        {"a negative count sends no entries and says so",
         [] {
             // The count byte has to be 00 here. Writing -1 straight into it would give FF, a
             // count with no entries behind it.
             GameApp::send_Data_Troops_Seat_ReSet(ints({1, 2}), -1);
         },
         10165, hex("00")},
    };
    // Created after the table is complete, which is early enough because none of the calls in it
    // has run yet.
    RequestRecorder recorder;
    for (const ListCase& c : cases) {
        SCOPED_TRACE(c.name);
        c.call();
        const std::vector<SentRequest> sent = recorder.take();
        // Stops the test before sent[0] is read if the case sent nothing, and also fails if an
        // over-long list was split into several requests.
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].actionId, c.actionId);
        EXPECT_EQ(sent[0].body, c.body);
    }
}

// Checks the log from both sides: two builders must leave their line, and two others must not
// leave the password or session text they were given.
TEST(GameAppLogTest, TwoBuildersLogWhatTheySentAndNoSecretReachesTheLog) {
    RequestRecorder recorder;
    // The log record is shared by the process, so a line left by an earlier test could otherwise
    // satisfy the checks below.
    engine::clearLogRecord();
    GameApp::send_Actor_Create(1, "nick");
    GameApp::send_Request_Res_Data(99);
    // The logged line ends with the first argument of send_Actor_Create, here 1.
    EXPECT_TRUE(engine::logContains("发送的性别:1"));
    EXPECT_TRUE(engine::logContains("----------send_Request_Res_Data-----------:99"));

    // Cleared again so that the negative checks look only at what the next two calls log.
    engine::clearLogRecord();
    GameApp::send_Register("someone", "hunter2-password");
    GameApp::send_Login("sdk-session-0xC0FFEE", "hunter2-password", "1.0", 6);
    // One check serves both calls, since the same password text is passed to send_Register and
    // send_Login.
    EXPECT_FALSE(engine::logContains("hunter2-password"));
    EXPECT_FALSE(engine::logContains("sdk-session-0xC0FFEE"));
    // take() is called only here, so it must return the requests of all four calls. This shows
    // that the texts are absent from the log although the builders did run and send.
    EXPECT_EQ(recorder.take().size(), 4u);
}

// Writes a file under a fresh resource root for the life of the test.
class ResourceRoot {
public:
    // The folder name contains this object's address, so two roots alive at once in the same
    // process get different folders.
    ResourceRoot() {
        m_dir = std::filesystem::temp_directory_path() /
                ("gameapp_test_" + std::to_string(reinterpret_cast<std::uintptr_t>(this)));
        std::filesystem::create_directories(m_dir);
        // From here on resource names resolve inside the temporary folder, so whether a file
        // exists is decided by the test alone.
        engine::FileUtils::getInstance()->setResourceRoot(m_dir.string());
    }
    ~ResourceRoot() {
        // FileUtils is purged before the folder is deleted, so the next user of the singleton does
        // not inherit a root that no longer exists.
        engine::FileUtils::purge();
        std::error_code ignored;
        // The error_code overload reports failure through its argument and does not throw a
        // filesystem error, which would end the program if it escaped from a destructor.
        std::filesystem::remove_all(m_dir, ignored);
    }
    // Binary mode keeps the bytes exact on platforms that translate line ends. The stream closes
    // on return, so the file is complete by the time the next call reads it.
    void write(const std::string& name, const Bytes& bytes) {
        std::ofstream out(m_dir / name, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }

private:
    std::filesystem::path m_dir;
};

TEST(GameAppSampleRequestTest, SendsTheFixedFieldsThenTheFileRaw) {
    // By width these are two single bytes, a 16-bit and a 32-bit integer, a text of seven bytes
    // behind its 16-bit length, a 64-bit integer and a last 16-bit value, 27 bytes together.
    const Bytes fields = hex("01 0A 0064 000003E8  0007 6B65737472656C  0000000000002710 0061");
    // Starts without wait.plist, which the first call below relies on.
    ResourceRoot root;
    RequestRecorder recorder;

    // Has to come before the write: with the file absent, the request must still go out and carry
    // the fixed fields alone.
    GameApp::sendAction();
    root.write("wait.plist", {0xAA, 0xBB, 0xCC});
    GameApp::sendAction();

    const std::vector<SentRequest> sent = recorder.take();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].actionId, 10000);
    EXPECT_EQ(sent[0].body, fields);
    // The file's three bytes follow the fields directly, with no length before them, so the body
    // grows from 27 to 30 bytes.
    EXPECT_EQ(sent[1].body, concat({fields, hex("AABBCC")}));
}

// Shows both directions of the switch between recorder and queue: requests are queued while no
// recorder exists, bypass the queue while one does, and are queued again once it is destroyed.
TEST(GameAppRouteTest, WithoutTheHookARequestGoesToTheRequestQueue) {
    test_support::Stage stage;
    // With no send thread running, a queued request stays where it is until the test counts or
    // packs it.
    DataDealCenter* dispatcher = DataDealCenter::instanceWithoutSendThread();
    // Set before packing because the envelope opens with the session text, seen below as 0002
    // 7331.
    dispatcher->setSession("s1");

    GameApp::send_Data_Mail_Mod(1, 300, 2);
    EXPECT_EQ(dispatcher->queuedRequestCount(), 1u);
    // Packing also takes the request out of the queue, which the count of 0 further down depends
    // on.
    const std::vector<char> envelope = dispatcher->packBatch();
    // Session, rest length, one request: action 10153, body length 6, the body.
    const Bytes expected = hex("0002 7331  000C  0001  27A9 0006 02 0000012C 01");
    // The rest length 000C is 12: two bytes of request count, two of action id, two of body length
    // and the six body bytes. Action 10153 is 27A9. The char envelope is copied into unsigned
    // bytes so that the two vectors have the same type.
    EXPECT_EQ(Bytes(envelope.begin(), envelope.end()), expected);

    {
        // The inner braces limit the recorder's life; its destruction at the closing brace is what
        // sends later requests back to the queue.
        RequestRecorder recorder;
        GameApp::send_Sync_Updata();
        EXPECT_EQ(recorder.take().size(), 1u);
    }
    // Zero shows two things at once: the batch was removed when packed, and the request caught by
    // the recorder never reached the queue.
    EXPECT_EQ(dispatcher->queuedRequestCount(), 0u);
    GameApp::send_Sync_Updata();
    EXPECT_EQ(dispatcher->queuedRequestCount(), 1u);
    // The request just queued is still waiting, so the dispatcher is purged to keep it from
    // showing up in a later test's count.
    DataDealCenter::purgeInstance();
}

} // namespace
