/*
 * Plain spec structs with ready defaults are turned into reply bytes by the write functions, and
 * the fixture's feed passes those bytes to a GameData decoder given as a member pointer. The order
 * of the writes is the wire format, so a field added or moved here has to match the decoder. The
 * hub and the overlay append to the fixture's one calls list, which tests search afterwards. SetUp
 * and TearDown replace process-wide instances, so the order of their steps matters.
 */
#pragma once
// Shared by the model tests: a fresh model with a recording stand-in hub, a private writable
// directory, the wire forms of the model's records built with ReplyWriter, and a digest of the model's
// state for "nothing changed" checks.

#include "model/GameData.h"

#include "support/RecordingHub.h"
#include "support/ReplyWriter.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameRes.h"
#include "app/TalkingControl.h"
#include "app/launch/ReplyRoutes.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "net/DataDealCenter.h"
#include "net/ReplyDispatch.h"
#include "net/WaitOverlay.h"
#include "platform/Platform.h"
#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

namespace test_support {

using Decoder = void (GameData::*)(ByteArray*, ActionId);

// One entry of an item's attribute lists: on the wire a byte, a text and a 32-bit amount, in that
// order.
struct Attribute {
    int valueByte = 0;
    std::string name = "atk";
    std::int32_t amount = 0;
};

// Every field has a default, so a test names just the ones it cares about. destinies and suits are
// counts, and writeItem makes up that many entries.
struct ItemSpec {
    std::int32_t gid = 0;
    std::int32_t tableId = 0;
    int type = 0;
    std::string name = "item";
    int sums = 1;
    int useStatus = 0;
    std::vector<Attribute> attributes = {}; // kind 0
    std::vector<Attribute> extras = {};     // kind 2
    std::vector<Attribute> hidden = {};     // kind 1
    int destinies = 0;
    int suits = 0;
    int miniType = 3;
    int star = 3;
    int step = 2;
    int quality = 1;
    int authenticate = 1;
    std::int32_t level = 5;
    int superposition = 1;
    int used = 0;
    std::string resume = "";
};

// attributes, skills and destinies are counts here too; writeCard invents the entries.
struct CardSpec {
    std::int32_t cid = 0;
    std::int32_t tableId = 0;
    std::string name = "card";
    std::int32_t level = 1;
    std::int32_t life = 100;
    std::int32_t attack = 10;
    int attributes = 1;
    int skills = 4;
    int destinies = 1;
    int star = 3;
    int step = 1;
    int inUse = 0;
    std::string talent = "talent";
};

// Writes one item record. The literal numbers stand in fields that the spec does not offer, so
// they are the same for every item.
inline void writeItem(ReplyWriter& w, const ItemSpec& item) {
    w.i32(item.gid).i32(item.tableId).i8(1).i8(item.type).i16(item.miniType).i8(0).i8(item.superposition).i8(item.used);
    w.str(item.name);
    w.i32(40100).i32(50100).i32(item.level).i8(item.star).i8(item.step).i8(item.quality).i8(4).i32(11).i32(12);
    w.i16(item.sums).i8(item.authenticate).i8(item.useStatus);
    w.i8(7).i8(8).i8(9);
    // The lists go out as kinds 0, 2, 1, not in numeric order. Each has a count byte in front even
    // when empty, so an item with two attributes and nothing else writes 2, two entries, 0, 0.
    for (const auto* list : {&item.attributes, &item.extras, &item.hidden}) {
        w.i8(static_cast<int>(list->size()));
        for (const Attribute& a : *list)
            w.i8(a.valueByte).str(a.name).i32(a.amount);
    }
    // The running number tells the made-up entries apart: two destinies carry 900 and 901, two
    // suits 800 and 801.
    w.i8(item.destinies);
    for (int i = 0; i < item.destinies; ++i)
        w.str("destiny").i8(1).str("text").i32(900 + i);
    w.i8(item.suits);
    for (int i = 0; i < item.suits; ++i)
        w.i32(800 + i).str("suit").str("c").str("x");
    w.i8(0);
    // An empty resume is replaced by "about " and the name, so a spec cannot ask for an empty text
    // here.
    w.str(item.resume.empty() ? "about " + item.name : item.resume);
}

// Writes one card record, with a count byte before each of its three lists. Attribute amounts grow
// by ten: a card with three attributes gets 10, 20 and 30.
inline void writeCard(ReplyWriter& w, const CardSpec& card) {
    w.i32(card.cid).i32(card.tableId).i8(1).str(card.name).i32(1).i32(2).i32(3).i32(card.level);
    w.i8(2).i8(card.star).i8(card.step).i32(card.life).i32(card.attack).str(card.talent).i32(77);
    w.i8(card.inUse).i8(0).i8(0).i8(0).i8(0).i32(66);
    w.i8(card.attributes);
    for (int i = 0; i < card.attributes; ++i)
        w.i8(i).str("attr").i32(10 * (i + 1));
    w.i8(card.skills);
    for (int i = 0; i < card.skills; ++i)
        w.str("skill").i8(0).str("does").i32(i);
    w.i8(card.destinies);
    for (int i = 0; i < card.destinies; ++i)
        w.str("fate").i8(0).str("bond").i32(i);
    w.str("about " + card.name);
}

// The count takes 16 bits, unlike the 8-bit counts inside a record. Items are written as given, so
// a repeated gid goes out twice.
inline ReplyWriter goodsReply(const std::vector<ItemSpec>& items) {
    ReplyWriter w;
    w.i16(static_cast<int>(items.size()));
    for (const ItemSpec& item : items)
        writeItem(w, item);
    return w;
}

inline ReplyWriter cardsReply(const std::vector<CardSpec>& cards) {
    ReplyWriter w;
    w.i16(static_cast<int>(cards.size()));
    for (const CardSpec& card : cards)
        writeCard(w, card);
    return w;
}

struct SlotSpec {
    int worn = 0;
    std::int32_t itemId = 0;
};

// The five values and four destinies have a fixed length and no count on the wire; the slots are
// the one counted list.
struct SuitSpec {
    std::int32_t values[5] = {0, 0, 0, 0, 0};
    int destinies[4] = {0, 0, 0, 0};
    std::vector<SlotSpec> slots = {};
};

inline void writeSuit(ReplyWriter& w, const SuitSpec& suit) {
    for (std::int32_t v : suit.values)
        w.i32(v);
    for (int i = 0; i < 4; ++i)
        w.i8(suit.destinies[i]).str("bond" + std::to_string(i));
    // The slot's index is written after its text, so the entries are numbered from 0 in the order
    // of the vector.
    w.i8(static_cast<int>(suit.slots.size()));
    for (std::size_t j = 0; j < suit.slots.size(); ++j)
        w.i8(suit.slots[j].worn).i32(suit.slots[j].itemId).str("gear").i8(static_cast<int>(j)).i32(40200).i32(0);
}

// Six slots with worn and itemId both 0, for a suit with nothing on.
inline std::vector<SlotSpec> emptySlots() {
    return std::vector<SlotSpec>(6);
}

struct MemberSpec {
    int seat = 0;
    int status = 1;
    std::int32_t cardId = 0;
    // The empty braces zero the values and destinies, so a default member has two bare suits of
    // six empty slots.
    std::vector<SuitSpec> suits = {SuitSpec{{}, {}, emptySlots()}, SuitSpec{{}, {}, emptySlots()}};
};

// Builds a list of seats with a count byte in front; the text is made from the seat number, such
// as "seat 2".
inline ReplyWriter seatList(const std::vector<MemberSpec>& members) {
    ReplyWriter w;
    w.i8(static_cast<int>(members.size()));
    for (const MemberSpec& m : members) {
        w.i8(m.seat).str("seat " + std::to_string(m.seat)).i8(m.status);
        // A member whose status is not 1 ends after its status byte. Its cardId and suits are left
        // out even when the spec sets them.
        if (m.status != 1)
            continue;
        w.i32(m.cardId).i8(0).i8(static_cast<int>(m.suits.size()));
        for (const SuitSpec& suit : m.suits)
            writeSuit(w, suit);
    }
    return w;
}

// The message cut at every length short of whole, then each lie whole, each with a label for failures.
inline std::vector<std::pair<std::string, std::unique_ptr<ByteArray>>>
cutShortAndLies(const ReplyWriter& whole, const std::vector<ReplyWriter>& lies) {
    std::vector<std::pair<std::string, std::unique_ptr<ByteArray>>> bodies;
    // The bound leaves out the whole message. A 5-byte message with two lies gives seven bodies:
    // cuts at 0 to 4, then lie 0 and lie 1.
    for (std::size_t keep = 0; keep < whole.size(); ++keep)
        bodies.emplace_back("cut at " + std::to_string(keep), whole.message(keep));
    for (std::size_t i = 0; i < lies.size(); ++i)
        bodies.emplace_back("lie " + std::to_string(i), lies[i].message());
    return bodies;
}

// A textual picture of everything the model's core holds, for comparing before and after.
inline std::string digest(const GameData& gd) {
    // A comparison sees just what is printed here, so a field left out can change unnoticed. A
    // part that is absent prints nothing, so one that appears or vanishes changes the text too.
    // The int casts matter for byte-sized fields, which a stream would print as characters.
    std::ostringstream out;
    if (gd.hero) {
        const Hero& h = *gd.hero;
        out << "hero " << h.id << h.name << int(h.sex) << ' ' << h.level << ' ' << h.combatValue << ' ' << h.goldCoins
            << ' ' << h.gameCoins << ' ' << h.reputationValue << ' ' << h.phy << '/' << h.phyMax << ' ' << h.exp << '/'
            << h.expNext << ' ' << h.prePhy << '/' << h.prePhyMax << ' ' << h.preExp << '/' << h.preExpNext << ' '
            << h.vipLevel << h.vipExp << h.vipExpNext << h.phyTime << int(h.rob) << int(h.competitive) << '\n';
    }
    if (gd.variable_Const) {
        out << "limits";
        for (std::int16_t v : gd.variable_Const->values())
            out << ' ' << v;
        out << '\n';
    }
    for (const auto& kid : gd.copyFb_Kids)
        out << "copyFb " << kid->id << int(kid->state) << kid->value1 << kid->value2 << kid->name << '\n';
    for (const auto& kid : gd.athletics_Kids)
        out << "athletics " << kid->id << int(kid->state) << kid->value1 << kid->value2 << kid->name << '\n';
    for (const auto& [id, item] : gd.myGoodsKnapsack) {
        out << "item " << id << ' ' << item->tableId << item->nickName << item->level << int(item->useStatus)
            << item->sums << ' ' << item->attributeVec.size() << item->attHideVec.size() << '\n';
    }
    // The by-table maps print which record they lead to, so an entry that moves to another record
    // with the same table id shows up.
    for (const auto& [tableId, item] : gd.myGoodsKnapsack_Table)
        out << "itemTable " << tableId << "->" << item->gid << '\n';
    for (const auto& [id, card] : gd.myCardsKnapsack) {
        out << "card " << id << ' ' << card->tableId << card->nickName << card->life << ' ' << card->attack << ' '
            << int(card->EDU[0]) << card->attributeExtVec.size();
        for (const auto& skill : card->skillVec)
            out << int(skill.type);
        out << '\n';
    }
    for (const auto& [tableId, card] : gd.myCardsKnapsack_Table)
        out << "cardTable " << tableId << "->" << card->cid << '\n';
    if (gd.troopsData) {
        for (const auto& [key, m] : gd.troopsData->members) {
            // A member may have no card; "null" then stands in for the name.
            out << "member " << key << ' ' << int(m->seat) << m->des << int(m->status) << int(m->suitCur) << ' '
                << m->cID << ' ' << (m->card ? m->card->nickName : "null") << ' ' << m->order;
            for (const auto& suit : m->suits) {
                for (std::int32_t v : suit->values)
                    out << ',' << v;
                for (const auto& d : suit->destinies)
                    out << ';' << int(d.active) << d.name;
            }
            for (const auto& slot : m->dressings)
                out << '|' << int(slot->someting) << slot->eID << int(slot->slot);
            out << '\n';
        }
    }
    if (gd.embattleData) {
        for (const auto& [number, slot] : gd.embattleData->slots) {
            out << "slot " << number << int(slot->state) << int(slot->position) << int(slot->filled) << slot->card->cid
                << slot->mercenaryId << '\n';
        }
    }
    return out.str();
}

// Base fixture: each test starts on a new GameData wired to a recording hub and overlay, and
// leaves none of the instances it purges behind for the next one.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameData::purgeInstance();
        platform::reset();
        TalkingControl::purgeInstance();
        // The process id keeps test runs going on at once apart, and the counter keeps tests
        // within one process apart.
        m_dir = std::filesystem::temp_directory_path() /
                ("model-test-" + std::to_string(::getpid()) + "-" + std::to_string(s_counter++));
        std::filesystem::create_directories(m_dir);
        engine::FileUtils::getInstance()->setWritablePath(m_dir.string() + "/");
        // The packaged strings, as the game reads them.
        engine::FileUtils::getInstance()->setSearchPaths({std::string(KESTREL_SOURCE_DIR) + "/assets"});
        // Dropped after the search paths are set, so that strings are not served from a cache
        // filled under earlier paths.
        PurgeLocalizedStringCached();
        engine::clearLogRecord();
        DataDealCenter::instanceWithoutSendThread()->actorId = 4242;
        ReplyDispatch::installRoutes(&buildReplyRoutes);
        TutorialGuideSeam::set(GameGuideManage::getInstance());
        WaitOverlaySeam::set(&m_overlay);
        // The overlay and the hub share one list, so the order of calls across both is kept.
        m_overlay.calls = &calls;
        // The fixture owns the reference that comes with new and gives it up with release() in
        // TearDown.
        m_hub = new test_support::RecordingHub();
        m_hub->init();
        m_hub->calls = &calls;
        // The hub is handed over last, when it is initialised and has its list. This also makes
        // the new model, as the old one was purged at the top.
        gd()->setPToGameWorld(hub());
    }

    void TearDown() override {
        // The model goes first because it was given the hub, which is released two steps later.
        GameData::purgeInstance();
        // m_overlay is a member of the fixture, so the seam must not keep its address past the
        // test.
        WaitOverlaySeam::set(nullptr);
        m_hub->release();
        GameRes::purgeInstance();
        GameGuideManage::purgeInstance();
        TalkingControl::purgeInstance();
        // The link made for the actor id, and the routes installed, go with the test.
        DataDealCenter::purgeInstance();
        ReplyDispatch::restoreRoutes();
        platform::reset();
        engine::FileUtils::purge();
        PurgeLocalizedStringCached();
        // With an error code, remove_all reports a failure instead of throwing, so a leftover
        // directory does not fail the test.
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }

    // Looks the instance up on each call, so no pointer outlives a purge.
    static GameData* gd() { return GameData::getInstance(); }
    test_support::RecordingHub* hub() const { return m_hub; }

    void record(const std::string& call) { calls.push_back(call); }
    // Needs the whole recorded text, arguments included, and ignores order and repeats.
    bool called(const std::string& call) const { return std::find(calls.begin(), calls.end(), call) != calls.end(); }

    // Calls one decoder directly, without the dispatch. The body is owned here and freed on
    // return.
    template <class Decoder> void feed(Decoder decoder, const ReplyWriter& w, ActionId id = 0) {
        auto body = w.message();
        (gd()->*decoder)(body.get(), id);
    }

    std::vector<std::string> calls;

private:
    // Records "disappear(id)" for the overlay dismissals the decoders ask for.
    struct RecordingOverlay : WaitOverlay {
        void show(int) override {}
        // With id 3 the entry reads "disappear(3)". calls has to be set first, since it is used
        // without a null check.
        void disappear(int id) override { calls->push_back("disappear(" + std::to_string(id) + ")"); }
        void dismiss() override {}
        std::vector<std::string>* calls = nullptr;
    };

    RecordingOverlay m_overlay;
    test_support::RecordingHub* m_hub = nullptr;
    // One counter for every test class built on this fixture in the process.
    static inline int s_counter = 0;
    std::filesystem::path m_dir;
};

} // namespace test_support
