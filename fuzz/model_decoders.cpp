// Feeds arbitrary bytes to one of the client model's decoders (the first byte chooses which) on a model
// that already holds a player, limits, menus, a bag, cards, a troop and a formation, with the lineup screen
// "open". Whatever the bytes, the model must stay whole: both table-id indexes point only at held records
// of that table id, every seat shows its own placeholder or the bag's own record of its card (or none), and the
// formation rebuilt from the troop gives every slot a card.
#include "InputScope.h"
#include "model/GameData.h"
#include "net/DataDealCenter.h"
#include "support/RecordingHub.h"

#include "net/ByteArray.h"

#include "engine/FileUtils.h"
#include "engine/Log.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Decoder = void (GameData::*)(ByteArray*, ActionId);

// The order matters: the first byte of an input, taken modulo the table's size, is the index. With
// these 73 entries byte 80 gives 80 % 73 = 7, recv_Data_Refresh_Phy. Adding, removing or moving an
// entry changes which decoder a stored input reaches.
const std::vector<Decoder>& decoders() {
    static const std::vector<Decoder> table = {
        &GameData::recv_Data_Headline,
        &GameData::recv_Data_Refresh_NickName,
        &GameData::recv_Data_Refresh_Level,
        &GameData::recv_Data_Refresh_Combatvalue,
        &GameData::recv_Data_Refresh_GoldCoins,
        &GameData::recv_Data_Refresh_GameCoins,
        &GameData::recv_Data_Refresh_ReputationValue,
        &GameData::recv_Data_Refresh_Phy,
        &GameData::recv_Data_Refresh_Exp,
        &GameData::recv_Data_Refresh_Vip,
        &GameData::recv_Data_Add_Phy,
        &GameData::recv_Data_Add_GoldCoins,
        &GameData::recv_Data_Refresh_Rob,
        &GameData::recv_Data_Refresh_Competitive,
        &GameData::recv_Data_Downline,
        &GameData::recv_Data_Downline_CopyFB,
        &GameData::recv_Data_Downline_Athletics,
        &GameData::recv_Data_Variable,
        &GameData::recv_Data_Variable_Mod,
        &GameData::recv_Data_Variable_Guide,
        &GameData::recv_Conf_Skill,
        &GameData::recv_Conf_Goods,
        &GameData::recv_Conf_Card,
        &GameData::recv_Item_Operate,
        &GameData::recv_Card_Operate,
        &GameData::recv_Data_TroopsData,
        &GameData::recv_Data_Seat,
        &GameData::recv_Data_Enrollment,
        &GameData::recv_Data_Mod_Member,
        &GameData::recv_Data_Set_Suit,
        &GameData::recv_Data_Seat_ReSet,
        &GameData::recv_Data_Equipment_Intensify,
        &GameData::recv_Data_Equipment_Dress,
        &GameData::recv_Data_Equipment_Operate,
        &GameData::recv_Data_WorldCopyFBData,
        &GameData::recv_Data_WorldCopyFB_Mod,
        &GameData::recv_Data_WorldCopyFB_Get_Reward,
        &GameData::recv_Data_WorldCopyFB_WipeOut,
        &GameData::recv_Data_WorldCopyFB_Time,
        &GameData::recv_Data_LansquenetData,
        &GameData::recv_Data_Lansquenet_Refresh,
        &GameData::recv_Data_Battle_Init,
        &GameData::recv_Data_Battle_Goon,
        // Mail, shop, friends, events, achievements, sign-in, reward centre and entering the world.
        &GameData::recv_Data_Mail,
        &GameData::recv_Data_Mail_Get,
        &GameData::recv_Data_Mail_Opeartion,
        &GameData::recv_Data_Mail_Delete,
        &GameData::recv_Data_Market,
        &GameData::recv_Data_Market_Reset,
        &GameData::recv_Data_FriendData_Mod,
        &GameData::recv_Data_FriendData,
        &GameData::recv_Data_ActivityData,
        &GameData::recv_Data_Activity_Status,
        &GameData::recv_Data_Activity_SourceStatus,
        &GameData::recv_Data_Activity_VipGiftStatus,
        &GameData::recv_Data_Activity_MonthCardStatus,
        &GameData::recv_Data_Activity_PrivilegeStatus,
        &GameData::recv_Data_AchievementData,
        &GameData::recv_Data_Achievement_Mod,
        &GameData::recv_Data_DebriefingData,
        &GameData::recv_Data_Debriefing_Mod,
        &GameData::recv_Data_Debriefing_Add,
        &GameData::recv_Data_AttendanceBookData,
        &GameData::recv_Data_AttendanceBookData_Mod,
        &GameData::recv_Data_Reward_CentreData,
        &GameData::recv_Data_Reward_CentreData_Get,
        &GameData::recv_GameAnnouncement,
        &GameData::recv_Come_In_Game_World,
        &GameData::recv_Data_HomePage,
        &GameData::recv_Data_Jar_Mod,
        &GameData::recv_Data_Jar_Refresh,
        &GameData::recv_Data_Order,
        &GameData::recv_Data_Order_Success,
    };
    return table;
}

// The reward readers, chosen by a first byte of kRewardBase and up, so new decoders never move them.
enum RewardReader { Entry, EntryWithExtra, IntoItem, kRewardReaders };
// Bytes 240 to 255 go to the readers in turn, modulo three: 0xF0 is Entry, 0xF1 EntryWithExtra,
// 0xF2 IntoItem and 0xF3 Entry again. Only 0 to 239 are left for the decoder table, so an entry
// past the 240th could not be reached.
constexpr std::uint8_t kRewardBase = 0xF0;

void check(bool ok) {
    if (!ok)
        std::abort();
}

// Every screen the decoders refresh counts as open, so their refresh paths run too.
HubView* standInHub() {
    // One hub serves every input and is never deleted, so the pointer prime() hands to the model
    // stays valid for the whole run.
    static test_support::RecordingHub* hub = [] {
        auto* stand = new test_support::RecordingHub();
        stand->init();
        stand->troopsOpen = stand->homePageOpen = stand->chapterMapOpen = true;
        return stand;
    }();
    return hub;
}

// Process-wide settings that need no renewal between inputs, unlike the model, which prime()
// rebuilds each time. The writable path is moved to a temporary directory, so that whatever a
// decoder saves there stays out of the real one.
void setUpOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    engine::setLogEcho(false);
    const auto dir = std::filesystem::temp_directory_path() / "kestrel-fuzz-model";
    std::filesystem::create_directories(dir);
    engine::FileUtils::getInstance()->setWritablePath(dir.string() + "/");
    DataDealCenter::instanceWithoutSendThread()->actorId = 1;
}

// Gives the piece one entry in each attribute list, so a decoder that walks or edits them has
// something to work on. The caller owns the record until it is moved into the bag.
std::unique_ptr<Item_Details> item(std::int32_t gid, std::int32_t tableId) {
    auto record = std::make_unique<Item_Details>();
    record->gid = gid;
    record->tableId = tableId;
    IntroduceStruct extra;
    extra.type = 2;
    record->attributeVec.push_back(extra);
    record->attHideVec.push_back(IntroduceStruct{});
    return record;
}

// The integer division gives cards 11 and 12 the table ids 5 and 6, so each has its own entry in
// the table-id index, unlike the two items, which share one.
std::unique_ptr<Card_Details> card(std::int32_t cid) {
    auto record = std::make_unique<Card_Details>();
    record->cid = cid;
    record->tableId = cid / 2;
    record->skillVec.resize(4);
    return record;
}

// Frees what prime() and the decoder made, so nothing of one input outlives it.
void release(GameData& model) {
    model.clearMemory_All();
    model.clearMemory_MyGoodsKanpsack();
    model.clearMemory_MyCardsKanpsack();
}

// Puts the singleton model into the same starting state for each input. It releases first, so that
// even the first input begins from an emptied model, and it fills the bag before the troop,
// because seating looks the card up there.
void prime(GameData& model) {
    release(model);
    model.gameInit();
    model.setPToGameWorld(standInHub());
    model.variable_Const = std::make_unique<Variable_Const>();
    for (int i = 0; i < 2; ++i) {
        model.copyFb_Kids.push_back(std::make_unique<CopyFb_Kid>());
        model.athletics_Kids.push_back(std::make_unique<Athletics_Kid>());
    }
    // Both pieces have table id 1. When a decoder removes the one the table-id index points to,
    // the index must not go on pointing at it, which checkIndexes() verifies.
    model.putInmyGoodsKnapsack(item(500, 1));
    model.putInmyGoodsKnapsack(item(501, 1));
    model.putInmyCardsKnapsack(card(11));
    model.putInmyCardsKnapsack(card(12));
    model.troopsData = std::make_unique<TroopsData>();
    for (int key = 0; key < 2; ++key) {
        auto member = std::make_unique<TeamMember>();
        member->makeEmpty();
        member->seat = static_cast<std::int8_t>(key);
        member->order = key;
        member->status = 0;
        model.troopsData->members[key] = std::move(member);
    }
    // Seat 0 is filled with the bag's own record of card 11, not a copy, since checkModel()
    // compares addresses. Seat 1 stays on its placeholder, so decoders meet both an occupied and
    // an empty seat.
    TeamMember* seated = model.troopsData->getMember(0);
    seated->status = TeamMember::kOccupied;
    seated->cID = 11;
    seated->seatCard(model.getOneCard(11));
    model.recv_Data_EmbattleData(model.troopsData.get(), {}, 1);
}

// Works in one direction only: each index entry must lead to a held record, but a held record
// without an index entry passes. The scan compares addresses, so another record with the same
// table id does not count.
template <class Index, class TableIndex> void checkIndexes(const Index& index, const TableIndex& table) {
    for (const auto& [tableId, record] : table) {
        check(record != nullptr && record->tableId == tableId);
        bool held = false;
        for (const auto& [id, owned] : index)
            held = held || owned.get() == record;
        check(held);
    }
}

void checkModel(GameData& model) {
    checkIndexes(model.myGoodsKnapsack, model.myGoodsKnapsack_Table);
    checkIndexes(model.myCardsKnapsack, model.myCardsKnapsack_Table);
    if (model.troopsData) {
        // A seat off its placeholder must hold the very pointer the bag returns for its cID. A
        // copy, or a card that has since left the bag, fails.
        for (const auto& [key, member] : model.troopsData->members)
            check(member->holdsPlaceholder() || member->card == model.getOneCard(member->cID));
    }
    // Replaces whatever formation the decoder left. The troop may be gone by now, and even from a
    // null one the rebuild must give nine slots, each with a card.
    model.recv_Data_EmbattleData(model.troopsData.get(), {}, 3);
    check(model.embattleData && model.embattleData->slots.size() == 9);
    for (const auto& [number, slot] : model.embattleData->slots)
        check(slot->card != nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    setUpOnce();
    const InputScope scope;
    GameData& model = *GameData::getInstance();
    prime(model);
    // The choosing byte is not part of the body, so a one-byte input runs its decoder on an empty
    // one.
    ByteArray body(static_cast<unsigned int>(size - 1));
    body.copy(data + 1, static_cast<int>(size - 1));
    if (data[0] < kRewardBase) {
        // The table index also stands in as the action ID, so a decoder here sees 0 to 72 and not
        // the number a real reply carries.
        const std::size_t choice = data[0] % decoders().size();
        (model.*decoders()[choice])(&body, static_cast<ActionId>(choice));
    } else {
        // Both targets are locals and are dropped unread: this branch tests that reading is sound
        // and leaves the model whole, not which values come out.
        IntroduceStruct entry;
        Item_Details reward;
        switch ((data[0] - kRewardBase) % kRewardReaders) {
        case Entry:
            model.assignmentRewrd(entry, &body);
            break;
        case EntryWithExtra:
            model.assignmentRewrd_0(entry, &body);
            break;
        default:
            model.assignmentRewrd(&reward, &body);
            break;
        }
    }
    // The checks must come before the release, which empties the model they look at.
    checkModel(model);
    release(model);
    return 0;
}
