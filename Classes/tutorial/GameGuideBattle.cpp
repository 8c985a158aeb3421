// The scripted tutorial battles, built from the packaged tables.
#include "tutorial/GameGuideManage.h"

#include "tutorial/ScriptedFightWriter.h"

#include "hub/FightRecordPlayer.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/Resource/ResourceName.h"
#include "app/CSVFile.h"
#include "app/TextUtils.h"
#include "model/GameData.h"
#include "model/records/BattleData.h"
#include "net/ByteArray.h"

#include "engine/Containers.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <algorithm>
#include <cstdlib>
#include <memory>

using namespace engine;

namespace {

constexpr const char* kBattleTable = "text/cg.plist";
constexpr const char* kOpeningAsides = "dialogue/aside.csv";
constexpr const char* kClosingAsides = "dialogue/aside_l.csv";
constexpr unsigned int kMessageCapacity = 16384;
constexpr ActionId kFightReply = 10242;
constexpr float kStartDelay = 1.0f;
constexpr std::int8_t kResult = 1;
constexpr std::int8_t kStar = 5;
// Upper limit for the seats taken from one set-up row.
constexpr int kSeats = 6;
constexpr int kRootLayerTag = 0;

// One bout as listed in the battle table: its action table, the id of its aside rows, and two
// flags for the asides before and after it. A flag of 1 makes the aside's texts be read.
struct BoutEntry {
    std::string file;
    std::int8_t asideId = 0;
    std::int8_t opening = 0;
    std::int8_t closing = 0;
};

struct BattleTable {
    std::string setUpPath;
    // One entry per stated bout: a missing one plays as an empty bout, so the count still holds.
    std::vector<BoutEntry> bouts;
};

// The table and the names in it may be a download: only plain relative names are opened.
bool openTable(CSVFile& table, const std::string& name) {
    if (!isPlainResourceName(name)) {
        log("GameGuideManage: table name \"%s\" refused", name.c_str());
        return false;
    }
    return table.Open(true, getFile(name).c_str());
}

// Text that is empty or does not start with a number gives 0, which is how absent fields turn into
// zero ids, flags and counts.
std::int8_t signedByte(const std::string& text) {
    return static_cast<std::int8_t>(std::atoi(text.c_str()));
}

// The fields are separated by "&" in the order file, aside id, opening flag, closing flag.
// "a.csv&3&1" gives the file a.csv, aside 3, an opening aside and no closing one, since a field
// left off the end counts as empty.
BoutEntry boutEntry(const std::string& text) {
    const std::vector<std::string> fields = strCut(text, "&");
    auto field = [&fields](std::size_t k) { return k < fields.size() ? fields[k] : std::string(); };
    return {field(0), signedByte(field(1)), signedByte(field(2)), signedByte(field(3))};
}

// A null dictionary or a missing key both give empty text, so callers can pass the result of a
// failed lookup or cast straight in.
std::string textOf(Dictionary* dictionary, const char* key) {
    if (dictionary == nullptr)
        return {};
    const String* value = dictionary->valueForKey(key);
    return value != nullptr ? value->str() : std::string();
}

// Reads the set-up path and the bout list. When the file cannot be read the result is an empty
// table, not an error, and the battle is still built from it.
BattleTable readBattleTable() {
    BattleTable table;
    FileUtils* files = FileUtils::getInstance();
    const std::string path = files->fullPathForFilename(getFile(kBattleTable));
    Dictionary* root = files->isFileExist(path) ? Dictionary::createWithContentsOfFile(path) : nullptr;
    if (root == nullptr) {
        log("GameGuideManage: \"%s\" missing or unreadable, the battle has no bouts", kBattleTable);
        return table;
    }
    table.setUpPath = textOf(dynamic_cast<Dictionary*>(root->objectForKey("Init")), "path");
    // A missing "Bout" section or "nums" entry ends up as 0 and a negative count runs no loop, so
    // neither yields a bout. Being a signed byte, the count is at most 127 and fits the single
    // byte that playScriptedBattle writes.
    const int stated = signedByte(textOf(dynamic_cast<Dictionary*>(root->objectForKey("Bout")), "nums"));
    auto* info = dynamic_cast<Dictionary*>(root->objectForKey("Info"));
    // Keys count from zero: a stated 2 reads infomation_0 and infomation_1. The spelling has to
    // match the table's keys.
    for (int i = 0; i < stated; ++i)
        table.bouts.push_back(boutEntry(textOf(info, stringFormat("infomation_%d", i).c_str())));
    return table;
}

// The value passed in is the fallback for the column, so callers hand over the field's current
// content.
int intColumn(const CSVFile& table, const char* column, int value) {
    table.CSVRead(column, value);
    return value;
}

// Runs for each row of the set-up table on the same record, so a header value given in a later row
// replaces that of an earlier one.
void readHeader(const CSVFile& table, BattleData& record) {
    record.channel = static_cast<std::int8_t>(intColumn(table, "channel", record.channel));
    record.difficultyValue = static_cast<std::int8_t>(intColumn(table, "difficultyValue", record.difficultyValue));
    record.chapterID = intColumn(table, "chapterID", record.chapterID);
    record.sectionID = intColumn(table, "sectionID", record.sectionID);
    record.curTurn = static_cast<std::int8_t>(intColumn(table, "curTurn", record.curTurn));
    record.maxTurn = static_cast<std::int8_t>(intColumn(table, "maxTurn", record.maxTurn));
    record.mapID = intColumn(table, "mapID", record.mapID);
    record.bout = intColumn(table, "bout", record.bout);
}

// The columns hold lists, and k picks the same position from each of them, names included, so all
// lists of a row must follow the same seat order.
Combatant readSeat(const CSVFile& table, std::size_t k, const std::vector<std::string>& names) {
    // A value missing from its list keeps the seat's default.
    auto value = [&](const char* column, int fallback) {
        return ScriptedFightWriter::valueAt(table, column, k, fallback);
    };
    Combatant seat;
    seat.status = static_cast<std::int8_t>(value("status", seat.status));
    // An empty seat is its status alone.
    if (seat.status == 0)
        return seat;
    seat.aID = value("aID", seat.aID);
    seat.cID = value("cID", seat.cID);
    seat.cAmplification = static_cast<std::int8_t>(value("cAmplification", seat.cAmplification));
    seat.mIcon = value("mIcon", seat.mIcon);
    // A name list shorter than the seat count leaves the remaining seats with their default name.
    if (k < names.size())
        seat.nickName = names[k];
    seat.hp = static_cast<std::int8_t>(value("hp", seat.hp));
    seat.career = static_cast<std::int8_t>(value("career", seat.career));
    seat.star = static_cast<std::int8_t>(value("star", seat.star));
    seat.level = value("level", seat.level);
    seat.camp = value("camp", seat.camp);
    return seat;
}

void readSeats(const CSVFile& table, std::vector<std::unique_ptr<Combatant>>& lineup,
               std::vector<std::unique_ptr<Combatant>>& twin) {
    const int stated = intColumn(table, "forceNums", 0);
    // A stated 8 reads 6 seats and a stated -1 reads none; both are logged.
    const int seats = std::clamp(stated, 0, kSeats);
    if (seats != stated)
        log("GameGuideManage: a set-up row states %d seats, %d are read", stated, seats);
    std::string nameList;
    table.CSVRead("nickName", nameList);
    const std::vector<std::string> names = strCut(nameList, ";");
    for (int k = 0; k < seats; ++k) {
        const Combatant seat = readSeat(table, static_cast<std::size_t>(k), names);
        // The lineup and its twin get separate objects with equal content, so a change to one
        // leaves the other as it was set up. Empty seats are added too, which keeps the seats of a
        // row in their places. Rows for the same side are appended one after another.
        lineup.push_back(std::make_unique<Combatant>(seat));
        twin.push_back(std::make_unique<Combatant>(seat));
    }
}

// Null when no scene is running or the scene has no child with the root tag.
Node* rootLayer() {
    Scene* scene = Director::getInstance()->getRunningScene();
    return scene != nullptr ? scene->getChildByTag(kRootLayerTag) : nullptr;
}

} // namespace

// Fills an existing record from the set-up table and never creates one. False means that nothing
// was read; a table that opens but has no rows still returns true and leaves the seats empty.
bool GameGuideManage::readBInitConfigDataByFullPath_Play(BattleData*& record, const char* path, int) {
    if (record == nullptr) {
        log("GameGuideManage: no set-up record to fill; hint: create the BattleData first");
        return false;
    }
    CSVFile table;
    if (path == nullptr || !openTable(table, path)) {
        log("GameGuideManage: set-up table \"%s\" not read", path != nullptr ? path : "");
        return false;
    }
    // The first row is the enemy, as the set-up reply sends it first; every later row joins the player.
    bool enemy = true;
    while (table.CSVReadNextRow()) {
        readHeader(table, *record);
        if (enemy)
            readSeats(table, record->enemyForce, record->enemyForce_record);
        else
            readSeats(table, record->mySelfForce, record->mySelfForce_record);
        enemy = false;
    }
    return true;
}

// Appends one bout to the message: the actions, then the opening aside, then the closing one.
void GameGuideManage::readBFightConfigDataByFullPath_Play(ByteArray*& message, const char* path, char asideId,
                                                          char openingFlag, char closingFlag) {
    if (message == nullptr) {
        log("GameGuideManage: no message to append a bout to; hint: create the ByteArray first");
        return;
    }
    CSVFile table;
    if (path == nullptr || !openTable(table, path))
        log("GameGuideManage: bout table \"%s\" not read, the bout is empty", path != nullptr ? path : "");
    // Written even when the table did not open. The number of bouts is already in the message by
    // now, so leaving one out would put whoever reads it out of step.
    ScriptedFightWriter::writeActions(table, *message);
    const struct {
        char flag;
        const char* file;
    } asides[] = {{openingFlag, kOpeningAsides}, {closingFlag, kClosingAsides}};
    // Both asides are written in every case, with an empty text list when the flag is not 1. Flags
    // 1 and 0 write the opening texts found for asideId, then a 0 with no texts.
    for (const auto& aside : asides) {
        std::vector<std::string> texts;
        if (aside.flag == 1)
            readDialogueConfigDataByFullPath_Play(texts, aside.file, asideId);
        ScriptedFightWriter::writeAside(static_cast<std::int8_t>(aside.flag), texts, *message);
    }
}

// Hands the table to the writer and does nothing without a message. The course, injured and buffer
// methods below work the same way, and none of them opens the table itself.
void GameGuideManage::readSignConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message) {
    if (message != nullptr)
        ScriptedFightWriter::writeSign(table, *message);
}

void GameGuideManage::readCourseConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message) {
    if (message != nullptr)
        ScriptedFightWriter::writeCourse(table, *message);
}

void GameGuideManage::readInjuredConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message) {
    if (message != nullptr)
        ScriptedFightWriter::writeInjured(table, *message);
}

void GameGuideManage::readBufferConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message) {
    if (message != nullptr)
        ScriptedFightWriter::writeBuffer(table, *message);
}

// Appends four texts for each row whose pID matches, in table order, to one flat list: name, head,
// content, direction. Three matching rows give twelve texts. A table that does not open leaves the
// list as it was.
void GameGuideManage::readDialogueConfigDataByFullPath_Play(std::vector<std::string>& out, const char* path,
                                                            int asideId) {
    CSVFile table;
    if (path == nullptr || !openTable(table, path))
        return;
    while (table.CSVReadNextRow()) {
        int id = 0;
        if (!table.CSVRead("pID", id) || id != asideId)
            continue;
        for (const char* column : {"pName", "pHead", "pContent", "pDirection"}) {
            std::string text;
            // The text is added even when the column gives nothing, because a skipped one would
            // shift all later texts out of their group of four.
            table.CSVRead(column, text);
            out.push_back(std::move(text));
        }
    }
}

// Builds the battle screen from the set-up table, then hands it the whole fight as one message in
// the form of a server reply. False means no battle was put on stage; the first check comes before
// the model is touched.
bool GameGuideManage::playScriptedBattle(int zOrderAndTag) {
    Node* root = rootLayer();
    const WorldScreens& screens = WorldScreens::instance();
    if (root == nullptr || !screens.battle) {
        log("GameGuideManage: no running scene or battle screen for the scripted battle");
        return false;
    }
    const BattleTable table = readBattleTable();

    // A fresh record, the older one kept until the new battle stands, as the set-up reply does.
    GameData* model = GameData::getInstance();
    std::unique_ptr<BattleData> older = std::move(model->battleData);
    model->battleData = std::make_unique<BattleData>();
    // The model owns the record; this pointer only lends it to the table reader and the battle
    // screen.
    BattleData* record = model->battleData.get();
    model->clearMemory_Battle_Combatant(record, false);
    readBInitConfigDataByFullPath_Play(record, table.setUpPath.c_str(), 0);

    Node* battle = screens.battle(record);
    // Null both when no screen was made and when the screen cannot play fight records.
    auto* player = dynamic_cast<FightRecordPlayer*>(battle);
    if (player == nullptr) {
        log("GameGuideManage: the battle screen could not be made");
        return false;
    }
    battle->setPosition(0, 0);
    // The root layer retains the battle from here on, and only then is the older record let go.
    root->addChild(battle, zOrderAndTag, zOrderAndTag);
    older.reset();

    auto message = std::make_unique<ByteArray>(kMessageCapacity);
    ByteArray* body = message.get();
    // The message is positional: bout count, a zero, the bouts, then result and star. The writes
    // must stay in this order, as nothing in the message names its parts.
    body->write_char(static_cast<std::int8_t>(table.bouts.size()));
    body->write_char(0);
    for (const BoutEntry& bout : table.bouts)
        readBFightConfigDataByFullPath_Play(body, bout.file.c_str(), bout.asideId, bout.opening, bout.closing);
    body->write_char(kResult);
    body->write_char(kStar);
    // The message belongs to this method and is freed when it returns.
    player->recv_Data_Battle_Fight(body, kFightReply, kStartDelay);
    return true;
}
