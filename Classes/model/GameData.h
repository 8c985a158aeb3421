#pragma once
// The client model: decodes the server's model replies into records, owns every record until a newer reply
// replaces it and hands borrowed pointers to the screens. A decoder given a null buffer does nothing; one
// whose message runs out of bytes (or lies about its counts) leaves the member it was replacing as it was,
// old records whole, and logs "消息不完整:" with the reply's ID. Lookups return null for what the model does
// not hold. Main thread only; no lock.

#include "model/FlatRecordMap.h"
#include "model/RecordMaps.h"
#include "model/records/Achievement.h"
#include "model/records/ActivityData.h"
#include "model/records/Announcement.h"
#include "model/records/Athletics_Kid.h"
#include "model/records/AttendanceBook.h"
#include "model/records/BattleData.h"
#include "model/records/Card_Details.h"
#include "model/records/CopyFb_Kid.h"
#include "model/records/Debriefing.h"
#include "model/records/EmbattleData.h"
#include "model/records/FriendsData.h"
#include "model/records/Hero.h"
#include "model/records/HomePageData.h"
#include "model/records/Item_Details.h"
#include "model/records/LansquenetData.h"
#include "model/records/MailData.h"
#include "model/records/MarketData.h"
#include "model/records/Reward_Centre.h"
#include "model/records/TroopsData.h"
#include "model/records/Variable_Const.h"
#include "model/records/WorldCopyFBData.h"
#include "net/ActionId.h"

#include "net/IntroduceStruct.h"

#include "engine/Node.h"

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class ByteArray;
class HubView;
class Play;

class GameData : public engine::Node {
public:
    // The bags hold a thousand records and more: one sorted block each rather than a node per record.
    using GoodsIndex = FlatRecordMap<std::int32_t, std::unique_ptr<Item_Details>>;
    using GoodsTableIndex = FlatRecordMap<std::int32_t, Item_Details*>;
    using CardsIndex = FlatRecordMap<std::int32_t, std::unique_ptr<Card_Details>>;
    using CardsTableIndex = FlatRecordMap<std::int32_t, Card_Details*>;

    // Icon ids of the reward kinds that carry none on the wire (0 to 3).
    static constexpr std::int32_t kRewardIconGold = 42000;
    static constexpr std::int32_t kRewardIconKind1 = 42003;
    static constexpr std::int32_t kRewardIconKind2 = 42002;
    static constexpr std::int32_t kRewardIconKind3 = 42001;

    static GameData* getInstance();
    static void purgeInstance();

    // A fresh player record for a new hub; an existing one is reset in place, so pointers to it stay valid.
    void gameInit();
    void textData() {}

    // ---- client-side settings and the hub ----
    virtual std::vector<std::string> getOutlineVec();
    virtual void setOutlineVec(const std::vector<std::string>& lines);
    virtual std::vector<Announcement> getAnnouncementVec();
    virtual void setAnnouncementVec(const std::vector<Announcement>& announcements);
    virtual HubView* getPToGameWorld();
    virtual void setPToGameWorld(HubView* world);
    virtual bool getToTargetInfo();
    virtual void setToTargetInfo(bool shown);
    virtual bool getBFAuto();
    virtual void setBFAuto(bool on);
    virtual float getISpeed();
    virtual void setISpeed(float speed);
    virtual bool getTrusteeship();
    virtual void setTrusteeship(bool on);

    // ---- lookups ----
    Item_Details* getOneGoods(std::int32_t id) const;
    Item_Details* getOneGoods_Table(std::int32_t tableId) const;
    Card_Details* getOneCard(std::int32_t id) const;
    // Refills the member's card's equipment attribute list from the worn items of its active suit: each
    // item's hidden attributes, then its main attributes whose kind is not 0. Missing slots and items add
    // nothing.
    void rebuildEquipBonus(TeamMember& member) const;
    Card_Details* getOneCard_Table(std::int32_t tableId) const;
    // Items in the inventory whose type byte equals type.
    int summationGoods(int type) const;

    // Each takes the map to search; the ...ID forms take a position in key order instead of a key.
    template <class Map> static auto getOneChapter(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static auto getOneSection(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static auto getOneChapterID(const Map& map, int n) { return record_maps::nth(map, n); }
    template <class Map> static auto getOneSectionID(const Map& map, int n) { return record_maps::nth(map, n); }
    template <class Map> static auto getOneLansquenet(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static bool reduceOneLansquenet(Map& map, std::int32_t id) {
        return record_maps::erase(map, id);
    }
    template <class Map> static auto getOneAchievement_Label(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static auto getOneDebriefing_Label(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static bool putOutAchievement_Node(Map& map, std::int32_t id) {
        return record_maps::erase(map, id);
    }
    template <class Map> static bool putOutDebriefing_Node(Map& map, std::int32_t id) {
        return record_maps::erase(map, id);
    }
    // The n-th slot of a formation in slot order, and a slot by its number.
    static Embattle* getOneEmbattleID(const EmbattleData* formation, int n);
    static Embattle* getOneEmbattle(const EmbattleData* formation, std::int32_t slot);

    // ---- reward entries ----
    IntroduceStruct& assignmentRewrd(IntroduceStruct& entry, ByteArray* body);
    // The same with the extra value after the icon id.
    IntroduceStruct& assignmentRewrd_0(IntroduceStruct& entry, ByteArray* body);
    Item_Details* assignmentRewrd(Item_Details* item, ByteArray* body);

    // ---- items and cards ----
    Item_Details* assignmentGoods(Item_Details* item, ByteArray* body, bool debug);
    Card_Details* assignmentCard(Card_Details* card, ByteArray* body, bool debug);
    // Insert-if-absent into both indexes; the held record, or null (and the record freed) when the
    // instance id is already held.
    Item_Details* putInmyGoodsKnapsack(std::unique_ptr<Item_Details> item);
    Card_Details* putInmyCardsKnapsack(std::unique_ptr<Card_Details> card);
    // Frees the record with that instance id; false when it is not held.
    bool putOutmyGoodsKnapsack(std::int32_t id);
    bool putOutmyCardsKnapsack(std::int32_t id);

    void recv_Conf_Skill(ByteArray* body, ActionId actionId = 0);
    void recv_Conf_Goods(ByteArray* body, ActionId actionId = 0);
    void recv_Conf_Card(ByteArray* body, ActionId actionId = 0);
    void recv_Item_Operate(ByteArray* body, ActionId actionId = 0);
    void recv_Card_Operate(ByteArray* body, ActionId actionId = 0);

    // ---- player, limits and hub menus ----
    void recv_Data_Headline(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_NickName(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Level(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Combatvalue(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_GoldCoins(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_GameCoins(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_ReputationValue(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Phy(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Exp(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Vip(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Add_Phy(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Add_GoldCoins(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Rob(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Refresh_Competitive(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Downline(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Downline_CopyFB(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Downline_Athletics(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Variable(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Variable_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Variable_Guide(ByteArray* body, ActionId actionId = 0);
    // Overwrite the entry at a list index; an index outside the list changes nothing.
    void set_CopyFb_Kid_Data(int index, std::int32_t id, std::int8_t state, std::int32_t value1, std::int32_t value2,
                             const std::string& name);
    void set_Athletics_Kid_Data(int index, std::int32_t id, std::int8_t state, std::int32_t value1, std::int32_t value2,
                                const std::string& name);
    // Account, name, type, level, gender, age and game server to analytics.
    void reportHeroToAnalytics();

    // ---- troop and formation ----
    // Reads a seat list into an empty troop; false when the message ran out of bytes.
    bool recv_Data_Seat_Set(TroopsData& troop, ByteArray* body);
    void recv_Data_TroopsData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Seat(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Enrollment(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Mod_Member(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Set_Suit(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Seat_ReSet(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Equipment_Intensify(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Equipment_Dress(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Equipment_Operate(ByteArray* body, ActionId actionId = 0);
    // Rebuilds the formation from the troop in its seat order and the first mercenaryCount mercenaries.
    void recv_Data_EmbattleData(TroopsData* troop, std::vector<Lansquenet*> mercenaries, char mercenaryCount);

    // ---- campaign progress, sweeps, mercenaries and battle set-up ----
    void recv_Data_WorldCopyFBData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_WorldCopyFB_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_WorldCopyFB_Get_Reward(ByteArray* body, ActionId actionId = 0);
    void recv_Data_WorldCopyFB_WipeOut(ByteArray* body, ActionId actionId = 0);
    void recv_Data_WorldCopyFB_Time(ByteArray* body, ActionId actionId = 0);
    void recv_Data_LansquenetData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Lansquenet_Refresh(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Battle_Init(ByteArray* body, ActionId actionId = 0);
    // The lineups alone; also the tail of the set-up reply.
    void recv_Data_Battle_Goon(ByteArray* body, ActionId actionId = 0);
    // A chapter or section of the campaign data; null when the model holds none.
    CopyFb_Chapter* getChapter(int difficulty, std::int32_t chapterId) const;
    CopyFb_Section* getSection(int difficulty, std::int32_t chapterId, std::int32_t sectionId) const;

    // ---- mail, shop, friends, events, achievements, sign-in, reward centre, entering the world ----
    void recv_Data_Mail(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Mail_Get(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Mail_Opeartion(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Mail_Delete(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Market(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Market_Reset(ByteArray* body, ActionId actionId = 0);
    void recv_Data_FriendData_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_FriendData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_ActivityData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Activity_Status(ByteArray* body, ActionId actionId = 0);
    // What the events screen would store while it is closed (10186, 10187, 10189, 10194).
    void recv_Data_Activity_SourceStatus(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Activity_VipGiftStatus(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Activity_MonthCardStatus(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Activity_PrivilegeStatus(ByteArray* body, ActionId actionId = 0);
    void recv_Data_AchievementData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Achievement_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_DebriefingData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Debriefing_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Debriefing_Add(ByteArray* body, ActionId actionId = 0);
    void recv_Data_AttendanceBookData(ByteArray* body, ActionId actionId = 0);
    void recv_Data_AttendanceBookData_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Reward_CentreData(ByteArray* body, ActionId actionId = 0);
    // The count of waiting rewards.
    int recv_Data_Reward_CentreData_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Reward_CentreData_Get(ByteArray* body, ActionId actionId = 0);
    template <class Map> static auto getOneAchievement_Node(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }
    template <class Map> static auto getOneDebriefing_Node(const Map& map, std::int32_t id) {
        return record_maps::find(map, id);
    }

    void recv_GameAnnouncement(ByteArray* body, ActionId actionId = 0);
    void recv_Come_In_Game_World(ByteArray* body, ActionId actionId = 0);
    void recv_Data_HomePage(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Jar_Mod(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Jar_Refresh(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Order(ByteArray* body, ActionId actionId = 0);
    void recv_Data_Order_Success(ByteArray* body, ActionId actionId = 0);
    void gotoGameWorld(bool tutorial);
    void onSync_Updata();
    // Decimal text ("6", "0.99") to hundredths; false for anything else, or more than two decimals.
    static bool parseMoneyCents(const std::string& text, std::int64_t& cents);
    // Order ids already answered or handed to the channel, so an echoing server cannot loop or pay twice.
    std::set<std::string> m_paidOrderIds;
    std::set<std::string> m_answeredOrderIds;

    // ---- story dialogue table ----
    // Frees the table and reads a fresh one from path; the table stays (empty) when the file is missing.
    void recv_Data_PlayData(const std::string& path);
    bool readDeployableTurretConfigDataByFullPath_Play(Play* table, const std::string& path, int n);

    // ---- freeing ----
    void clearMemory_Variable_Const();
    void clearMemory_DownLine_Kid();
    void clearMemory_HomePage();
    void clearMemory_Mail();
    void clearMemory_Market();
    void clearMemory_Troops();
    void clearMemory_Social();
    void clearMemory_Activity();
    void clearMemory_Achievement();
    void clearMemory_Debriefing();
    void clearMemory_WorldCopyFB();
    void clearMemory_AttendanceBook();
    void clearMemory_Reward_Centre();
    void clearMemory_Lansquenet(bool all);
    void clearMemory_Play();
    void clearMemory_Embattle();
    // Frees the four lineups of a battle record; with all also the record, and the caller's pointer is
    // set to null.
    void clearMemory_Battle_Combatant(BattleData*& battle, bool all);
    void clearMemory_MyGoodsKanpsack();
    void clearMemory_MyCardsKanpsack();
    void clearMemory_Hero();
    void clearMemory_GoodsInMemory();
    void clearMemory_CardsInMemory();
    void clearMemory_All();

    // ---- records (owned here; screens borrow) ----
    std::unique_ptr<Variable_Const> variable_Const;
    std::unique_ptr<HomePageData> homePageData;
    std::unique_ptr<MailData> mailData;
    std::unique_ptr<MarketData> marketData;
    std::unique_ptr<TroopsData> troopsData;
    std::unique_ptr<FriendsData> friendsData;
    std::unique_ptr<ActivityData> activityData;
    std::unique_ptr<Achievement> achievement;
    std::unique_ptr<Debriefing> debriefing;
    std::unique_ptr<AttendanceBook> attendanceBook;
    std::unique_ptr<Reward_Centre> reward_Centre;
    std::unique_ptr<WorldCopyFBData> worldCopyFBData;
    std::unique_ptr<LansquenetData> lansquenetData;
    std::unique_ptr<EmbattleData> embattleData;
    std::unique_ptr<BattleData> battleData;
    // The instance-id index owns the records; the table-id index points into it.
    GoodsIndex myGoodsKnapsack;
    GoodsTableIndex myGoodsKnapsack_Table;
    CardsIndex myCardsKnapsack;
    CardsTableIndex myCardsKnapsack_Table;
    // Caches that nothing fills.
    GoodsIndex goodsInMemory;
    CardsIndex cardsInMemory;
    std::unique_ptr<Play> play;
    std::unique_ptr<Hero> hero;
    std::vector<std::unique_ptr<CopyFb_Kid>> copyFb_Kids;
    std::vector<std::unique_ptr<Athletics_Kid>> athletics_Kids;

private:
    void refreshHeroValue(ByteArray* body, ActionId actionId, std::int32_t Hero::*field, const char* format);
    GameData();
    ~GameData() override;

    // Troop members follow their cards by id whenever the card inventory changes.
    void repointTroopCards();
    // One step of the hub's loading overlay, when a hub is registered.
    void loadingStep(const char* text);
    void disappear(ActionId actionId);
    // The log line of a message that ran out of bytes; the model is left as it was.
    void noteIncomplete(ActionId actionId);
    // As above, for a reply whose wait overlay the screen shows: the overlay goes too.
    void cutShort(ActionId actionId);
    // One suit of a dress or equipment reply onto a member: values, the card's life and attack, destinies
    // (0 to 1 changes become notices), slots and the attributes the worn items add to the card.
    void applySuitUpdate(TeamMember& member, int suitIndex, const TeamMemberAtt& suit,
                         const std::vector<TeamMemberDresseing>& slots, std::vector<std::string>& notices);
    // The item and card bags share their load, their push and its tail; Record is Item_Details or
    // Card_Details.
    template <class Record> void recvBagLoad(ByteArray* body, ActionId actionId);
    template <class Record> void recvBagPush(ByteArray* body, ActionId actionId);
    template <class Record> void setBagRecord(std::unique_ptr<Record> fresh);

    std::vector<std::string> OutlineVec;
    std::vector<Announcement> AnnouncementVec;
    HubView* PToGameWorld = nullptr;
    bool ToTargetInfo = false;
    bool BFAuto = false;
    float ISpeed = 1.0f;
    bool Trusteeship = false;
};
