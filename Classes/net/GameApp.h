#pragma once
// The request builders: one send operation per request the client makes, each writing its fields in the
// server's fixed order into a new body and queuing it with DataDealCenter (time-outs 60 s and 60 s). They
// return nothing and check nothing: a value wider than its field keeps its low bits, and a request the
// server never answers is the caller's wait overlay's business. send_PopUp alone refuses a malformed
// typed command (logged, nothing sent, no overlay).

#include "engine/Object.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include <functional>
#include <string>
#include <vector>

class ByteArray;

class GameApp : public engine::Object {
public:
    // Receives what would go to DataDealCenter; the hook owns the body.
    using SendHook = std::function<void(ActionId actionId, ByteArray* body, int connectTimeout, int readTimeout)>;

    static GameApp* getInstance();
    static void purgeInstance();
    // An empty hook restores the real queue.
    static void setSendHookForTest(SendHook hook);
    // GameGc::show(actionId), set by the wait overlay once it exists; until then send_PopUp shows nothing.

    // Typed command text split at "&"; shows the wait overlay for the action it sends.
    static void send_PopUp(const std::vector<std::string>& tokens);
    // Fixed sample request 10000 with the bytes of "wait.plist" at the end.
    static void sendAction();

    // ---- account and entering the game (GameAppEntry.cpp) ----
    static void send_Register(const std::string& account, const std::string& password);
    static void send_Login(const std::string& account, const std::string& password, const std::string& version,
                           char channel);
    static void send_AreaServerList();
    static void send_CheckVersion(const std::string& clientVersion, int resVersion);
    static void send_FastTrack(const std::string& version);
    // Only the low 32 bits of the id go out.
    static void send_Actor_Login(long long playerId);
    static void send_Actor_Create(char sex, const std::string& nickname);
    static void send_Actor_Troops(int troop);
    static void send_Game_Announcement();
    static void send_Come_In_Game_World();

    // ---- the hub (GameAppHub.cpp) ----
    // Player, limits and hub menus.
    static void send_HeadLine_Data();
    static void send_Refresh_Level();
    static void send_Refresh_CombatValue();
    static void send_Refresh_GoldCoins();
    static void send_Refresh_GameCoins();
    static void send_Refresh_ReputationValue();
    static void send_Refresh_phy();
    static void send_Refresh_Exp();
    static void send_Refresh_Vip();
    static void send_Add_Phy();
    static void send_Add_GoldCoins();
    static void send_DownLine_Data();
    static void send_DownLine_Data_Mod_CopyFB(int id);
    static void send_DownLine_Data_Mod_Athletics(int id);
    static void send_Data_Variable_Const();
    static void send_Data_Variable_Const_Mod(char value);
    static void send_Data_Variable_Const_Guide(char flag, char chapter);

    // Initial load and periodic sync; the three resource tables ignore their argument.
    static void send_Request_Res_Data(char kind);
    static void send_Request_Res_Skill(char kind);
    static void send_Request_Res_Goods(char kind);
    static void send_Request_Res_Card(char kind);
    static void send_Sync_Updata();
    static void send_Text();

    // Home page, jar, announcements and reward centre.
    static void send_Data_HomePage();
    static void send_Data_Jar();
    static void send_Data_Jar_Kick();
    static void send_Data_Jar_Refresh();
    static void send_Data_Announcement();
    static void send_Data_RewardCentre();
    static void send_Data_RewardCentre_Get(int rid);
    static void send_Data_RewardCentre_OneKeyAuto();

    // ---- campaign and battle (GameAppBattle.cpp) ----
    // Campaign chapter map.
    static void send_Data_WorldCopyFB(char difficulty);
    static void send_Data_WorldCopyFB_Mod(char difficulty, int chapter, int section);
    static void send_Data_WorldCopyFB_Get_Reward(char difficulty, int chapter, char chest);
    static void send_Data_WorldCopyFB_WipeOut(char difficulty, int chapter, int section);
    static void send_Data_WorldCopyFB_Buy(char difficulty, int chapter, int section);

    // Mercenaries and formation.
    static void send_Data_Lansquenet();
    static void send_Data_Refresh_Lansquenet();
    static void send_Data_Lansquenet_Hire(int id);
    // Only the low 8 bits go out.
    static void send_Data_Pray(int value);

    // Battle. The pair lists send one pair per entry of the first list; a shorter second list is padded
    // with 0.
    static void send_Data_Battle_Init(char channel, char difficulty, int chapter, int section,
                                      const std::vector<int>& values, const std::vector<int>& cards);
    static void send_Data_Battle_Goon(char turn);
    static void send_Data_Battle_Fight(const std::vector<int>& accounts, const std::vector<int>& cards);
    static void send_Data_Battle_Revive(int card);
    static void send_Data_Battle_Claring(char channel, char difficulty, int chapter, int section);

    // ---- the battle modes (GameAppModes.cpp) ----
    // Dungeon copies: the channel follows the id here.
    static void send_Data_CopyFB_Open();
    static void send_Data_CopyFB_Fight(int id, char channel, char difficulty);
    static void send_Data_CopyFB_Claring(int chapter, char channel, char difficulty);

    // Plunder.
    static void send_Rob_Open();
    static void send_Rob_Escape();
    static void send_Rob_Compound(int id);
    static void send_Rob_Defier(int id);
    static void send_Rob_Refresh(int id);
    static void send_Rob_Fight(char channel, int opponent, int fragment);
    static void send_Rob_Clearing(char channel);

    // Arena and another player's lineup.
    static void send_Staircase_Open();
    static void send_Staircase_Fight(char channel, int opponent);
    static void send_Staircase_Luckiness();
    static void send_Staircase_Clearing(char channel);
    static void send_Troops_View(int player);

    // Underground palace.
    static void send_UndergroundPalace_Open();
    static void send_UndergroundPalace_Renew(int id);
    static void send_UndergroundPalace_Reset();
    static void send_UndergroundPalace_Wipe_Out(char mode);
    static void send_UndergroundPalace_Fight(char channel, int floor);
    static void send_UndergroundPalace_Clearing(char channel);

    // World boss.
    static void send_BCampaign_Open(char type, int key);
    static void send_BCampaign_Harm();
    static void send_BCampaign_Stimulate(char currency, int key);
    static void send_Bcampaign_Fight_Auto(char on, int key);
    static void send_Bcampaign_Fight(char channel, char type, int key);
    static void send_Bcampaign_Clearing(char channel, char difficulty, int chapter);
    static void send_Bcampaign_Ranking(int key);
    static void send_Bcampaign_RankingCur(int key);

    // ---- lineup, cards and tavern (GameAppCards.cpp) ----
    // Lineup. The counted lists send the first count ids; a shorter list is padded (-1 an empty seat,
    // 0 an empty equipment slot).
    static void send_Data_Troops();
    static void send_Data_Troops_Enrollment(char seat, int card, char operation);
    static void send_Data_Troops_Mod_Member(int id);
    static void send_Data_Troops_Set_Suit(int card, char suit);
    static void send_Data_Troops_Seat_ReSet(const std::vector<int>& list, char count);
    static void send_Data_Troops_Auto_Intensify(int card, char seat, char suit, const std::vector<int>& list,
                                                char count);
    static void send_Data_Troops_Auto_Dress(int card, char seat, char suit);

    // Cards and tavern.
    // The channel is not sent.
    static void send_Card_Intensify_Open(int card, char channel);
    static void send_Card_Intensify_Add(int card, const std::vector<int>& materials);
    static void send_Card_Intensify_ADD_Auto(int card);
    static void send_Card_Intensify_Sure(int card, const std::vector<int>& materials);
    static void send_Card_Evolve_Open(int card, char channel);
    static void send_Card_Evolve_Sure(int card);
    static void send_Tavern_Recruit_Mod();
    static void send_Tavern_Recruit_Common();
    static void send_Tavern_Recruit_Epic(char kind);
    static void send_Tavern_Recruit_Destiny_Refresh();
    static void send_Tavern_Recruit_Destiny(int id);

    // ---- equipment, crafting and bag (GameAppEquipment.cpp) ----
    // Equipment.
    static void send_Equipment_Intensify_Open(int item, char channel);
    static void send_Equipment_Intensify_Sure(int item);
    static void send_Equipment_Intensify_Auto(int item);
    static void send_Equipment_Refine_Open(int item, char channel);
    static void send_Equipment_Refine_Add(int item, const std::vector<int>& materials);
    static void send_Equipment_Refine_ADD_Auto(int item);
    static void send_Equipment_Refine_Sure(int item, const std::vector<int>& materials);
    static void send_Equipment_Enchant_Open(int item, char channel);
    // Per entry the low bytes of values[2], then of values[1].
    static void send_Equipment_Enchant_Sure(int item, const std::vector<IntroduceStruct>& entries);
    static void send_Equipment_Evolve_Open(int item, char channel);
    static void send_Equipment_Evolve_Sure(int item);
    static void send_Equipment_Authenticate_Open(int item, char channel);
    static void send_Equipment_Authenticate_Sure(int item);
    static void send_Equipment_Operate(char kind, char seat, int target, int item);

    // Crafting and bag.
    static void send_Compound_Blueprint_Sure(char kind, int id);
    static void send_Compound_Compound_Sure(char kind, int id);
    // The count in front is 16-bit.
    static void send_Decomposition_Sure(char kind, const std::vector<int>& items);
    static void send_Used_Sure(int item);
    static void send_Discard_Sure(int item);
    static void send_Extend(char tab);
    // The drop query of a card or item.
    static void send_Query_Drop(char kind, int id);

    // ---- services (GameAppServices.cpp) ----
    // Payment and gifts.
    static void send_Pay(int a, int b);
    static void send_Vip_Gift_Get();
    static void send_First_Charge_Get();
    static void send_recharge(int kind, const std::string& amount);
    static void send_recharge_success(const std::string& orderId);

    // Mail and shop.
    static void send_Data_Mail();
    static void send_Data_Mail_Send(int receiver, const std::string& text);
    static void send_Data_Mail_Get(int id);
    // Writes operation, id, tab.
    static void send_Data_Mail_Mod(char tab, int id, char operation);
    static void send_Data_Mail_Delete(char tab);
    static void send_Data_Market();
    // Writes shelf, id, a, count.
    static void send_Data_Market_Buy(char a, char shelf, int id, short count);
    static void send_Data_Market_Mod(char shelf);
    static void send_Data_Market_Good_View(int id);

    // Friends.
    static void send_Data_Clearing(char channel);
    static void send_Data_Social();
    static void send_Data_Strangeness_More();
    // Writes the flag before the text.
    static void send_Data_Strangeness_One(const std::string& text, char flag);
    static void send_Data_Give(int id);
    static void send_Data_Get(int id);
    static void send_Data_One_Key_Operation();
    // The answer follows each id.
    static void send_Data_Apply(char answer, const std::vector<int>& ids);
    static void send_Data_Delete(int id);
    static void send_Data_Fight(char kind, int id);
    static void send_Data_Apply_For_Friend(int id);

    // Events.
    static void send_Data_Activity();
    static void send_Data_Activity_Wager_Refresh();
    static void send_Data_Activity_Wager_Draw(char position, int id);
    static void send_Data_Activity_DarkToken_Publicise(char kind);
    static void send_Data_Activity_Exchange(char kind, int id);
    static void send_Data_Activity_Source_Mod();
    static void send_Data_Activity_Vip_Get();
    static void send_Data_Activity_Month_Card_Get();
    static void send_Data_Activity_Vip_Privilege_Get(char level);

    // Achievements, daily tasks and sign-in.
    static void send_Data_Achievement();
    static void send_Data_Refresh_Achievement();
    static void send_Data_Achievement_Get_Reward(char category, int id);
    static void send_Data_Task();
    static void send_Data_Refresh_Task();
    static void send_Data_Task_Get_Reward(char type, int id);
    static void send_Data_Task_Get_OneKeyAuto(char type);
    static void send_Data_Task_Add();
    static void send_Data_AttendanceBook();
    static void send_Data_AttendanceBook_Get(char page, int rid);

    // Answers to the server's question popups.
    static void send_Question_Ask(const std::string& text);
    // The block goes out raw, without a length in front.
    static void send_Question_Ask(const char* data, int length);

private:
    GameApp() = default;
    ~GameApp() override = default;

    static ByteArray* newBody();
    // The one way out for every request: the test hook when set, else the request queue.
    static void dispatch(ActionId actionId, ByteArray* body);
    // A new body with the fields in order, each in the width of its type (see GameAppFields.h), then out.
    template <class... Fields> static void send(ActionId actionId, const Fields&... fields);
};
