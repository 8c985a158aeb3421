/*
 * Decodes items, cards and rewards from wire messages and keeps the player's two bags, one of
 * items and one of cards. Each bag has an index by instance id that owns the records, and one by
 * table id that only points at them, so the helpers here change both together. A whole-bag message
 * is decoded aside and swapped in once it proves complete, while a push adds, overwrites or
 * deletes a single record. The record decoders do not report a short message themselves: the
 * caller has to test failed() before it uses the result.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"

#include "net/ByteArray.h"

#include "engine/Log.h"

#include <type_traits>
#include <utility>
#include <vector>

namespace {

// Smallest wire size of each record, for checking counts against the bytes left.
constexpr std::size_t kMinItemBytes = 56;
constexpr std::size_t kMinCardBytes = 58;
// A value byte, the two-byte length of an empty name and a four-byte amount: 1 + 2 + 4 = 7. A
// change to the entry layout has to be made here, in readAttributeEntries and in
// skipAttributeEntries.
constexpr std::size_t kMinAttributeBytes = 7;
// Two empty strings of 2 bytes each, a kind byte and a four-byte value: 2 + 1 + 2 + 4 = 9.
constexpr std::size_t kMinDestinyBytes = 9;
// A four-byte value and three empty strings: 4 + 3 * 2 = 10.
constexpr std::size_t kMinSuitEntryBytes = 10;

constexpr std::int8_t kAttributeKind = 0;
constexpr std::int8_t kHiddenKind = 1;
constexpr std::int8_t kExtraKind = 2;

constexpr std::int8_t kPushSet = 0;
constexpr std::int8_t kPushDelete = 1;

// The icon a reward of kind 0 to 3 takes in place of one on the wire; 0 for the kinds that send theirs.
std::int32_t fixedRewardIcon(std::int8_t kind) {
    switch (kind) {
    case 0:
        return GameData::kRewardIconGold;
    case 1:
        return GameData::kRewardIconKind1;
    case 2:
        return GameData::kRewardIconKind2;
    case 3:
        return GameData::kRewardIconKind3;
    default:
        return 0;
    }
}

// Tells whether an icon is present in the stream, so it has to agree with the cases of
// fixedRewardIcon. Kind 2 carries no icon, while kinds 4 and -1 do; a wrong answer here would
// shift every read that follows by one int.
bool sendsRewardIcon(std::int8_t kind) {
    return kind < 0 || kind > 3;
}

// Attribute entries: value byte, name, amount.
void readAttributeEntries(ByteArray& in, std::vector<IntroduceStruct>& out, std::size_t count, std::int8_t kind,
                          bool numbered) {
    // Stops at the first failed read, which can leave a half-filled last entry in the vector. That
    // is why a record must be dropped when the message has failed.
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct& entry = out.emplace_back();
        entry.type = kind;
        entry.values[1] = in.read_char();
        in.read_string(entry.headline);
        entry.values[0] = in.read_int();
        // Position within this one list, counted from 0 whatever the vector already held. Lists
        // that are not numbered get 0 throughout.
        entry.values[2] = numbered ? static_cast<std::int32_t>(i) : 0;
    }
}

void readAttributes(ByteArray& in, std::vector<IntroduceStruct>& out, std::int8_t kind, bool numbered) {
    const std::size_t count = in.readCount8(kMinAttributeBytes);
    if (in.failed())
        return;
    // Entries are appended, so the room needed is what is already there plus the new count.
    out.reserve(out.size() + count);
    readAttributeEntries(in, out, count, kind, numbered);
}

// Steps over entries without building them. The widths must match what readAttributeEntries
// consumes, or the count read after the skip comes from the wrong place.
void skipAttributeEntries(ByteArray& in, std::size_t count) {
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        in.rd_skip(1);
        // The inner call reads the name's length and the outer one skips that many bytes. A name
        // of 5 bytes makes the whole entry 1 + 2 + 5 + 4 = 12 bytes.
        in.rd_skip(in.read_ushort());
        in.rd_skip(4);
    }
}

// An item's main attributes come as two lists, the numbered ones and the extra ones, that share one
// vector: the second count is read ahead so the vector is sized once.
void readMainAttributes(ByteArray& in, std::vector<IntroduceStruct>& out) {
    const std::size_t first = in.readCount8(kMinAttributeBytes);
    // Taken after the first count, so the rewind lands on the first entry and that count is not
    // read again.
    const int mark = in.readMark();
    skipAttributeEntries(in, first);
    const std::size_t second = in.readCount8(kMinAttributeBytes);
    in.rewindTo(mark);
    // Tested once for both counts and the skip between them, so a message cut short in this
    // stretch adds nothing to the vector.
    if (in.failed())
        return;
    out.reserve(out.size() + first + second);
    readAttributeEntries(in, out, first, kAttributeKind, true);
    // Passes the second count, which the read-ahead has already delivered. Without this step that
    // byte would be taken for the value of the first extra entry.
    in.rd_skip(1);
    readAttributeEntries(in, out, second, kExtraKind, false);
}

// Destiny and skill entries: name, kind, text, value.
void readDestinies(ByteArray& in, std::vector<IntroduceStruct>& out) {
    const std::size_t count = in.readCount8(kMinDestinyBytes);
    if (in.failed())
        return;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct& entry = out.emplace_back();
        in.read_string(entry.headline);
        entry.type = in.read_char();
        in.read_string(entry.content);
        entry.values[1] = in.read_int();
    }
}

// Suit and combination entries: value, then three texts.
void readSuitEntries(ByteArray& in, std::vector<IntroduceStruct>& out) {
    const std::size_t count = in.readCount8(kMinSuitEntryBytes);
    if (in.failed())
        return;
    out.reserve(out.size() + count);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        IntroduceStruct& entry = out.emplace_back();
        entry.values[1] = in.read_int();
        in.read_string(entry.headline);
        in.read_string(entry.content);
        in.read_string(entry.contentExt);
    }
}

// An entry already present under the table id stays, so of several held records sharing one table
// id the earliest inserted remains the one that a table lookup finds.
template <class Record, class TableIndex> void insertIntoTable(TableIndex& table, Record* record) {
    table.try_emplace(record->tableId, record);
}

// Insert-if-absent into both indexes: the held record, or null when the instance id is taken.
template <class Record, class Index, class TableIndex>
Record* insertRecord(Index& index, TableIndex& table, std::int32_t id, std::unique_ptr<Record> record) {
    if (!record)
        return nullptr;
    // Claims the slot first and fills it after. When the id is taken, the record passed in is
    // destroyed on return and neither index changes.
    auto [it, inserted] = index.try_emplace(id);
    if (!inserted)
        return nullptr;
    it->second = std::move(record);
    Record* held = it->second.get();
    insertIntoTable(table, held);
    return held;
}

// Drops the table-id entry only when it names this record; another held record with that table id (the
// lowest instance id) then takes its place, so the table lookup keeps finding what the bag holds.
template <class Record, class Index, class TableIndex>
void dropTableEntry(const Index& index, TableIndex& table, std::int32_t tableId, const Record* record) {
    // With ids 3, 5 and 9 all of table id 100 and the table naming 3, dropping 3 makes the table
    // name 5. Dropping 9 instead changes nothing, because the entry does not point at it. The
    // record itself must still be in the index or at least alive, as its address is compared
    // during the scan.
    auto it = table.find(tableId);
    if (it == table.end() || it->second != record)
        return;
    table.erase(it);
    for (const auto& [id, other] : index) {
        if (other.get() != record && other->tableId == tableId) {
            table.emplace(tableId, other.get());
            return;
        }
    }
}

// Copies the new contents into the held object rather than replacing it, so its address, and with
// it every pointer to the record, stays valid. Only a changed table id needs work on the table:
// going from 100 to 200 hands entry 100 to another holder, if there is one, and then claims 200
// unless that is already taken.
template <class Record, class Index, class TableIndex>
void overwriteRecord(const Index& index, TableIndex& table, Record* held, const Record& fresh) {
    // Saved before the copy, which overwrites it; the old table entry could not be found
    // afterwards.
    const std::int32_t oldTableId = held->tableId;
    *held = fresh;
    if (held->tableId == oldTableId)
        return;
    dropTableEntry(index, table, oldTableId, held);
    insertIntoTable(table, held);
}

// Removes a record from both indexes and returns false when the id is not held.
template <class Record, class Index, class TableIndex>
bool eraseRecord(Index& index, TableIndex& table, std::int32_t id) {
    auto it = index.find(id);
    if (it == index.end())
        return false;
    // Must come before the erase, which frees the record: the table entry would be left pointing
    // at freed memory, and the table id could no longer be read from it.
    dropTableEntry(index, table, it->second->tableId, it->second.get());
    index.erase(it);
    return true;
}

} // namespace

// Fills one reward entry in wire order: values[1] is the icon, values[2] the following int, and
// values[0] and values[3] one byte each. A null body leaves the entry as it was.
IntroduceStruct& GameData::assignmentRewrd(IntroduceStruct& entry, ByteArray* body) {
    if (body == nullptr)
        return entry;
    entry.type = body->read_char();
    entry.headline = body->read_string();
    entry.values[1] = sendsRewardIcon(entry.type) ? body->read_int() : fixedRewardIcon(entry.type);
    entry.values[2] = body->read_int();
    entry.values[0] = body->read_char();
    entry.values[3] = body->read_char();
    return entry;
}

// Same layout as assignmentRewrd but with one more int, stored in values[5], between the icon and
// values[2]. The two are not interchangeable: using the wrong one puts the stream out of step.
IntroduceStruct& GameData::assignmentRewrd_0(IntroduceStruct& entry, ByteArray* body) {
    if (body == nullptr)
        return entry;
    entry.type = body->read_char();
    entry.headline = body->read_string();
    entry.values[1] = sendsRewardIcon(entry.type) ? body->read_int() : fixedRewardIcon(entry.type);
    entry.values[5] = body->read_int();
    entry.values[2] = body->read_int();
    entry.values[0] = body->read_char();
    entry.values[3] = body->read_char();
    return entry;
}

// Lends the member decoder to readRewardList as its per-entry callback, so that list code need not
// know the reward layout.
bool model_support::readRewards(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out) {
    return readRewardList(in, out, [&](IntroduceStruct& entry) { model.assignmentRewrd(entry, &in); });
}

// Reads the same bytes as the IntroduceStruct overload but puts them in an item. The kind only
// settles where the icon comes from and is not stored.
Item_Details* GameData::assignmentRewrd(Item_Details* item, ByteArray* body) {
    if (item == nullptr || body == nullptr)
        return item;
    const std::int8_t kind = body->read_char();
    item->nickName = body->read_string();
    item->S = sendsRewardIcon(kind) ? body->read_int() : fixedRewardIcon(kind);
    item->sums = body->read_int();
    item->grade = body->read_char();
    item->quality = body->read_char();
    return item;
}

// Reads the fields strictly in wire order, so no line may be moved or change its width. The lists
// are appended to the item's vectors, so pass a new item: a reused one would keep its old entries
// in front of the new ones. The same pointer comes back even when the body ran short.
Item_Details* GameData::assignmentGoods(Item_Details* item, ByteArray* body, bool debug) {
    if (item == nullptr || body == nullptr)
        return item;
    ByteArray& in = *body;
    item->gid = in.read_int();
    item->tableId = in.read_int();
    item->ihave = in.read_char();
    item->type = in.read_char();
    item->miniType = in.read_short();
    item->flag = in.read_char();
    item->iSuperposition = in.read_char();
    item->iUsed = in.read_char();
    in.read_string(item->nickName);
    item->S = in.read_int();
    item->L = in.read_int();
    item->level = in.read_int();
    item->grade = in.read_char();
    item->number = in.read_char();
    item->quality = in.read_char();
    item->attribute = in.read_char();
    item->value1 = in.read_int();
    item->value2 = in.read_int();
    item->sums = in.read_short();
    item->authenticate = in.read_char();
    item->useStatus = in.read_char();
    for (std::int8_t& edu : item->EDU)
        edu = in.read_char();
    readMainAttributes(in, item->attributeVec);
    readAttributes(in, item->attHideVec, kHiddenKind, false);
    readDestinies(in, item->destinyVec);
    readSuitEntries(in, item->suitVec);
    readSuitEntries(in, item->combinationVec);
    in.read_string(item->resumeStr);
    if (debug) {
        engine::logText(item->debugLine());
        engine::logText(item->debugCountsLine());
    }
    return item;
}

// The card counterpart of assignmentGoods, with the same demands: a new card, reads in wire order,
// and a failed() test by the caller. Its attributes form a single list without numbers, while
// skills and destinies share one entry layout.
Card_Details* GameData::assignmentCard(Card_Details* card, ByteArray* body, bool debug) {
    if (card == nullptr || body == nullptr)
        return card;
    ByteArray& in = *body;
    card->cid = in.read_int();
    card->tableId = in.read_int();
    card->ihave = in.read_char();
    in.read_string(card->nickName);
    card->S = in.read_int();
    card->M = in.read_int();
    card->L = in.read_int();
    card->level = in.read_int();
    card->career = in.read_char();
    card->grade = in.read_char();
    card->evolve = in.read_char();
    card->life = in.read_int();
    card->attack = in.read_int();
    in.read_string(card->talent);
    card->value2 = in.read_int();
    for (std::int8_t& edu : card->EDU)
        edu = in.read_char();
    card->value1 = in.read_int();
    readAttributes(in, card->attributeVec, kAttributeKind, false);
    readDestinies(in, card->skillVec);
    readDestinies(in, card->destinyVec);
    in.read_string(card->resumeStr);
    if (debug)
        engine::logText(card->debugLine());
    return card;
}

Item_Details* GameData::putInmyGoodsKnapsack(std::unique_ptr<Item_Details> item) {
    if (!item)
        return nullptr;
    // Copied out first, because the argument that moves the item may be evaluated before one that
    // reads its id.
    const std::int32_t id = item->gid;
    return insertRecord(myGoodsKnapsack, myGoodsKnapsack_Table, id, std::move(item));
}

// Returns null and destroys the card when its id is already held; use setBagRecord to overwrite
// instead.
Card_Details* GameData::putInmyCardsKnapsack(std::unique_ptr<Card_Details> card) {
    if (!card)
        return nullptr;
    const std::int32_t id = card->cid;
    Card_Details* held = insertRecord(myCardsKnapsack, myCardsKnapsack_Table, id, std::move(card));
    // Runs once the bag has its new contents, whether or not the card was accepted.
    repointTroopCards();
    return held;
}

bool GameData::putOutmyGoodsKnapsack(std::int32_t id) {
    return eraseRecord<Item_Details>(myGoodsKnapsack, myGoodsKnapsack_Table, id);
}

bool GameData::putOutmyCardsKnapsack(std::int32_t id) {
    if (!eraseRecord<Card_Details>(myCardsKnapsack, myCardsKnapsack_Table, id))
        return false;
    // Needed after the erase because the card object has just been freed. The path that found no
    // such card skips it, as nothing changed.
    repointTroopCards();
    return true;
}

// Takes nothing from the body and only reports the loading step as done.
void GameData::recv_Conf_Skill(ByteArray* body, ActionId) {
    if (body == nullptr)
        return;
    loadingStep("Skill Conf Data is loading over");
}

namespace {

// What the bag loads and pushes need to know of their record type.
template <class Record> struct Bag;

// Maps the generic load and push code onto the item bag's members. Both specializations must offer
// the same names, since the templates below use them without knowing the record type.
template <> struct Bag<Item_Details> {
    static constexpr std::size_t kMinBytes = kMinItemBytes;
    static constexpr const char* kNoun = "物品";
    static constexpr const char* kLoadedStep = "Goods Conf Data is loading over";
    static std::int32_t id(const Item_Details& item) { return item.gid; }
    static void decode(GameData& model, Item_Details& item, ByteArray& in) { model.assignmentGoods(&item, &in, false); }
    static GameData::GoodsIndex& index(GameData& model) { return model.myGoodsKnapsack; }
    static GameData::GoodsTableIndex& table(GameData& model) { return model.myGoodsKnapsack_Table; }
    static Item_Details* held(const GameData& model, std::int32_t id) { return model.getOneGoods(id); }
    static void put(GameData& model, std::unique_ptr<Item_Details> item) {
        model.putInmyGoodsKnapsack(std::move(item));
    }
    static void drop(GameData& model, std::int32_t id) { model.putOutmyGoodsKnapsack(id); }
    static void clear(GameData& model) { model.clearMemory_MyGoodsKanpsack(); }
};

template <> struct Bag<Card_Details> {
    static constexpr std::size_t kMinBytes = kMinCardBytes;
    static constexpr const char* kNoun = "卡牌";
    static constexpr const char* kLoadedStep = "Cards Conf Data is loading over";
    static std::int32_t id(const Card_Details& card) { return card.cid; }
    static void decode(GameData& model, Card_Details& card, ByteArray& in) { model.assignmentCard(&card, &in, false); }
    static GameData::CardsIndex& index(GameData& model) { return model.myCardsKnapsack; }
    static GameData::CardsTableIndex& table(GameData& model) { return model.myCardsKnapsack_Table; }
    static Card_Details* held(const GameData& model, std::int32_t id) { return model.getOneCard(id); }
    static void put(GameData& model, std::unique_ptr<Card_Details> card) {
        model.putInmyCardsKnapsack(std::move(card));
    }
    static void drop(GameData& model, std::int32_t id) { model.putOutmyCardsKnapsack(id); }
    // Also repoints the troop cards, by way of the clear method, so none is left to refer to a
    // freed record.
    static void clear(GameData& model) { model.clearMemory_MyCardsKanpsack(); }
};

// A whole bag, decoded in wire order, into its two indexes at once: sorting once keeps a long bag cheap to
// load whatever its order. As inserting the records one by one would: of two with one id the first is
// kept, and of the kept ones with one table id the first is the one the table names.
template <class Record, class Index, class TableIndex>
void indexBag(typename Index::Entries records, Index& index, TableIndex& table) {
    // Filled while the records are still in hand, since the next step moves them away. The
    // pointers stay good because moving a unique_ptr does not move the object it owns.
    typename TableIndex::Entries byTable;
    byTable.reserve(records.size());
    for (const auto& [id, record] : records)
        byTable.emplace_back(record->tableId, record.get());
    // Held until the table is built, so the check below compares live records.
    typename Index::Entries duplicates;
    index = Index::fromEntries(std::move(records), &duplicates);
    if (!duplicates.empty()) {
        // Removes table entries of records that lost their id to an earlier one. With A and B both
        // of id 7, the index holds A, so the lookup for B's entry returns A and B's entry goes.
        std::erase_if(byTable, [&index](const auto& entry) {
            return record_maps::find(index, Bag<Record>::id(*entry.second)) != entry.second;
        });
    }
    table = TableIndex::fromEntries(std::move(byTable));
}

} // namespace

// Replaces a whole bag from one message. The loading step is reported on success and on failure
// alike, so a short message does not hold up the loading sequence.
template <class Record> void GameData::recvBagLoad(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    using Index = std::remove_reference_t<decltype(Bag<Record>::index(*this))>;
    // Decoded aside and swapped in whole, so a short message leaves the old bag in place.
    const std::size_t count = body->readCount16(Bag<Record>::kMinBytes);
    typename Index::Entries records;
    records.reserve(count);
    for (std::size_t i = 0; i < count && !body->failed(); ++i) {
        auto record = std::make_unique<Record>();
        Bag<Record>::decode(*this, *record, *body);
        // Read before the move, after which the record pointer is empty.
        const std::int32_t id = Bag<Record>::id(*record);
        records.emplace_back(id, std::move(record));
    }
    if (body->failed()) {
        noteIncomplete(actionId);
    } else {
        Bag<Record>::clear(*this);
        indexBag<Record>(std::move(records), Bag<Record>::index(*this), Bag<Record>::table(*this));
        // The new cards live at new addresses, so the troops are pointed again after the indexes
        // are filled; the call made while clearing saw an empty bag.
        if constexpr (std::is_same_v<Record, Card_Details>)
            repointTroopCards();
        engine::log("我拥有%s数量:%zu", Bag<Record>::kNoun, count);
    }
    loadingStep(Bag<Record>::kLoadedStep);
}

// Handles one change to a bag: the first byte chooses between set and delete, and other values are
// ignored. Deleting an id that is not held is silently accepted.
template <class Record> void GameData::recvBagPush(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::int8_t operation = body->read_char();
    if (operation == kPushDelete) {
        const std::int32_t id = body->read_int();
        if (body->failed())
            return noteIncomplete(actionId);
        const Record* record = Bag<Record>::held(*this, id);
        if (record == nullptr)
            return;
        // Logged ahead of the drop, which frees the record whose name is printed.
        engine::log("删除%s:%s:%d", Bag<Record>::kNoun, record->nickName.c_str(), id);
        Bag<Record>::drop(*this, id);
        return;
    }
    if (operation != kPushSet)
        return;
    // Decoded into a separate record, so a message that ends early cannot leave a held one half
    // overwritten.
    auto fresh = std::make_unique<Record>();
    Bag<Record>::decode(*this, *fresh, *body);
    if (body->failed())
        return noteIncomplete(actionId);
    setBagRecord(std::move(fresh));
}

// Adds the record when its id is new and otherwise overwrites the held one in place. The argument
// must not be null, since its id is read at once.
template <class Record> void GameData::setBagRecord(std::unique_ptr<Record> fresh) {
    const std::int32_t id = Bag<Record>::id(*fresh);
    Record* held = Bag<Record>::held(*this, id);
    if (held == nullptr) {
        // Has to precede the put, which takes the record away and leaves the pointer empty.
        engine::log("新增%s:%s:%d", Bag<Record>::kNoun, fresh->nickName.c_str(), id);
        Bag<Record>::put(*this, std::move(fresh));
        return;
    }
    overwriteRecord(Bag<Record>::index(*this), Bag<Record>::table(*this), held, *fresh);
    engine::log("赋值%s:%s:%d", Bag<Record>::kNoun, held->nickName.c_str(), Bag<Record>::id(*held));
}

void GameData::recv_Conf_Goods(ByteArray* body, ActionId actionId) {
    recvBagLoad<Item_Details>(body, actionId);
}

void GameData::recv_Conf_Card(ByteArray* body, ActionId actionId) {
    recvBagLoad<Card_Details>(body, actionId);
}

void GameData::recv_Item_Operate(ByteArray* body, ActionId actionId) {
    recvBagPush<Item_Details>(body, actionId);
}

void GameData::recv_Card_Operate(ByteArray* body, ActionId actionId) {
    recvBagPush<Card_Details>(body, actionId);
}
