/*
 * Builds the table entries that tie numeric reply ids to GameData decoding methods. Each entry
 * pairs one id with one member function, named as a template argument, so the binding is fixed at
 * compile time and a renamed or removed decoder stops the build here instead of failing at run
 * time. The row helpers come from reply_rows, and the finished rows go into a vector that the
 * caller owns. Nothing is decoded while the table is being built: the code reads no reply, touches
 * no GameData object and keeps no state of its own between calls.
 */
#include "model/ModelRoutes.h"

#include "model/ReplyDecoder.h"
#include "net/ReplyRows.h"

using namespace reply_rows;

// Appends to `rows` and leaves the entries already there in place and in order, so a caller can
// gather rows from several sources in one vector. With 5 rows present on entry, the row for 10019
// lands at index 5 and the one for 8998 at index 6. Nothing here looks for an id that is already
// in the vector, and a second call on the same vector appends the whole set again, so call it once
// per table. The append may reallocate, so iterators, pointers and references into `rows` taken
// before the call must not be used after it.
void addModelRoutes(std::vector<ReplyRoute>& rows) {
    // The list is grouped by feature and not sorted by id: 10019 comes before 8998, and 10550 sits
    // with the equipment rows between 10167 and 10168. Code that needs ascending ids, such as a
    // binary search, has to sort the vector first. Each id occurs once in this list; keep it so
    // when adding a row, since neither the compiler nor the insert reports a repeat. Two rows,
    // 8999 and 10110, are built with modelThenWait and the others with model, so choose the helper
    // deliberately when copying a line. The elements of a braced list are const, so the rows are
    // copied into the vector, not moved, and ReplyRoute has to stay copyable.
    rows.insert(rows.end(), {
                                model(10019, decoder<&GameData::recv_Come_In_Game_World>()),
                                model(8998, decoder<&GameData::recv_Data_Order_Success>()),
                                modelThenWait(8999, decoder<&GameData::recv_Data_Order>()),
                                // Player, limits and hub menus.
                                model(10100, decoder<&GameData::recv_Data_Headline>()),
                                model(10101, decoder<&GameData::recv_Data_Refresh_NickName>()),
                                model(10102, decoder<&GameData::recv_Data_Refresh_Level>()),
                                model(10103, decoder<&GameData::recv_Data_Refresh_Combatvalue>()),
                                model(10104, decoder<&GameData::recv_Data_Refresh_GoldCoins>()),
                                model(10105, decoder<&GameData::recv_Data_Refresh_GameCoins>()),
                                model(10106, decoder<&GameData::recv_Data_Refresh_ReputationValue>()),
                                model(10107, decoder<&GameData::recv_Data_Refresh_Phy>()),
                                model(10108, decoder<&GameData::recv_Data_Refresh_Exp>()),
                                model(10109, decoder<&GameData::recv_Data_Refresh_Vip>()),
                                modelThenWait(10110, decoder<&GameData::recv_Data_Add_Phy>()),
                                model(10111, decoder<&GameData::recv_Data_Add_GoldCoins>()),
                                model(10112, decoder<&GameData::recv_Data_Refresh_Rob>()),
                                model(10113, decoder<&GameData::recv_Data_Refresh_Competitive>()),
                                model(10120, decoder<&GameData::recv_Data_Downline>()),
                                model(10121, decoder<&GameData::recv_Data_Downline_CopyFB>()),
                                model(10122, decoder<&GameData::recv_Data_Downline_Athletics>()),
                                model(10130, decoder<&GameData::recv_Data_Variable>()),
                                model(10131, decoder<&GameData::recv_Data_Variable_Mod>()),
                                model(10132, decoder<&GameData::recv_Data_Variable_Guide>()),
                                // Home page, jar, announcements and reward centre.
                                model(10140, decoder<&GameData::recv_Data_HomePage>()),
                                model(10148, decoder<&GameData::recv_Data_Reward_CentreData_Get>()),
                                // Mail and shop.
                                model(10150, decoder<&GameData::recv_Data_Mail>()),
                                model(10152, decoder<&GameData::recv_Data_Mail_Get>()),
                                model(10153, decoder<&GameData::recv_Data_Mail_Opeartion>()),
                                model(10154, decoder<&GameData::recv_Data_Mail_Delete>()),
                                model(10155, decoder<&GameData::recv_Data_Market>()),
                                // Lineup.
                                model(10160, decoder<&GameData::recv_Data_TroopsData>()),
                                model(10161, decoder<&GameData::recv_Data_Seat>()),
                                model(10162, decoder<&GameData::recv_Data_Enrollment>()),
                                model(10163, decoder<&GameData::recv_Data_Mod_Member>()),
                                model(10164, decoder<&GameData::recv_Data_Set_Suit>()),
                                model(10165, decoder<&GameData::recv_Data_Seat_ReSet>()),
                                model(10166, decoder<&GameData::recv_Data_Equipment_Intensify>()),
                                model(10167, decoder<&GameData::recv_Data_Equipment_Dress>()),
                                model(10550, decoder<&GameData::recv_Data_Equipment_Operate>()),
                                // Friends.
                                model(10168, decoder<&GameData::recv_Data_FriendData_Mod>()),
                                model(10170, decoder<&GameData::recv_Data_FriendData>()),
                                // Events.
                                model(10180, decoder<&GameData::recv_Data_ActivityData>()),
                                model(10181, decoder<&GameData::recv_Data_Activity_Status>()),
                                // Achievements and daily tasks.
                                model(10190, decoder<&GameData::recv_Data_AchievementData>()),
                                model(10191, decoder<&GameData::recv_Data_Achievement_Mod>()),
                                model(10195, decoder<&GameData::recv_Data_DebriefingData>()),
                                model(10196, decoder<&GameData::recv_Data_Debriefing_Mod>()),
                                // Campaign, sign-in, mercenaries and battle.
                                model(10200, decoder<&GameData::recv_Data_WorldCopyFBData>()),
                                model(10201, decoder<&GameData::recv_Data_WorldCopyFB_Mod>()),
                                model(10202, decoder<&GameData::recv_Data_WorldCopyFB_Get_Reward>()),
                                model(10203, decoder<&GameData::recv_Data_WorldCopyFB_WipeOut>()),
                                model(10204, decoder<&GameData::recv_Data_WorldCopyFB_Time>()),
                                model(10210, decoder<&GameData::recv_Data_AttendanceBookData>()),
                                model(10211, decoder<&GameData::recv_Data_AttendanceBookData_Mod>()),
                                model(10220, decoder<&GameData::recv_Data_LansquenetData>()),
                                model(10221, decoder<&GameData::recv_Data_Lansquenet_Refresh>()),
                                model(10240, decoder<&GameData::recv_Data_Battle_Init>()),
                                // Configuration, item and card updates.
                                model(11001, decoder<&GameData::recv_Conf_Skill>()),
                                model(11002, decoder<&GameData::recv_Conf_Goods>()),
                                model(11003, decoder<&GameData::recv_Conf_Card>()),
                                model(11150, decoder<&GameData::recv_Item_Operate>()),
                                model(11151, decoder<&GameData::recv_Card_Operate>()),
                            });
}
