/*
 * Keeps the one shared model object, its plain settings and the small helpers the reply decoders
 * lean on. The object is built on first request and let go by purgeInstance. Lookups hand out
 * borrowed pointers, which die when the record is replaced or removed. The hub pointer set through
 * setPToGameWorld is borrowed too, and loadingStep does nothing while it is null.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"
#include "model/Play.h"

#include "net/WaitOverlay.h"

#include "engine/Log.h"

namespace {

GameData* s_instance = nullptr;

} // namespace

GameData::GameData() {
    engine::log("GameData");
    textData();
}

GameData::~GameData() {
    engine::log("~GameData");
    if (s_instance == this)
        s_instance = nullptr;
}

GameData* GameData::getInstance() {
    if (s_instance == nullptr)
        s_instance = new GameData();
    return s_instance;
}

void GameData::purgeInstance() {
    if (s_instance == nullptr)
        return;
    GameData* instance = s_instance;
    // Cleared before release(), so the destructor finds no match in its own check, and a
    // getInstance() call made during teardown builds a new object rather than returning the dying
    // one.
    s_instance = nullptr;
    instance->release();
}

void GameData::gameInit() {
    if (hero) {
        *hero = Hero();
        return;
    }
    hero = std::make_unique<Hero>();
}

std::vector<std::string> GameData::getOutlineVec() {
    // Returned by value: changing the result does not change the model until it is passed to
    // setOutlineVec.
    return OutlineVec;
}

void GameData::setOutlineVec(const std::vector<std::string>& lines) {
    OutlineVec = lines;
}

std::vector<Announcement> GameData::getAnnouncementVec() {
    return AnnouncementVec;
}

void GameData::setAnnouncementVec(const std::vector<Announcement>& announcements) {
    AnnouncementVec = announcements;
}

HubView* GameData::getPToGameWorld() {
    return PToGameWorld;
}

void GameData::setPToGameWorld(HubView* world) {
    PToGameWorld = world;
}

bool GameData::getToTargetInfo() {
    return ToTargetInfo;
}

void GameData::setToTargetInfo(bool shown) {
    ToTargetInfo = shown;
}

bool GameData::getBFAuto() {
    return BFAuto;
}

void GameData::setBFAuto(bool on) {
    BFAuto = on;
}

float GameData::getISpeed() {
    return ISpeed;
}

void GameData::setISpeed(float speed) {
    ISpeed = speed;
}

bool GameData::getTrusteeship() {
    return Trusteeship;
}

void GameData::setTrusteeship(bool on) {
    Trusteeship = on;
}

Item_Details* GameData::getOneGoods(std::int32_t id) const {
    return record_maps::find(myGoodsKnapsack, id);
}

Item_Details* GameData::getOneGoods_Table(std::int32_t tableId) const {
    return record_maps::find(myGoodsKnapsack_Table, tableId);
}

Card_Details* GameData::getOneCard(std::int32_t id) const {
    return record_maps::find(myCardsKnapsack, id);
}

Card_Details* GameData::getOneCard_Table(std::int32_t tableId) const {
    return record_maps::find(myCardsKnapsack_Table, tableId);
}

int GameData::summationGoods(int type) const {
    int count = 0;
    // Counts records, not any quantity a record holds: two records of the wanted type give 2. The
    // pointers are used unchecked, so the bag must never hold a null one.
    for (const auto& [id, item] : myGoodsKnapsack) {
        if (item->type == type)
            ++count;
    }
    return count;
}

Embattle* GameData::getOneEmbattleID(const EmbattleData* formation, int n) {
    if (formation == nullptr)
        return nullptr;
    return record_maps::nth(formation->slots, n);
}

Embattle* GameData::getOneEmbattle(const EmbattleData* formation, std::int32_t slot) {
    if (formation == nullptr)
        return nullptr;
    return record_maps::find(formation->slots, slot);
}

void GameData::recv_Data_PlayData(const std::string& path) {
    // The old table goes first, so pointers into it are dead from here even if the new file cannot
    // be read.
    clearMemory_Play();
    play = std::make_unique<Play>();
    readDeployableTurretConfigDataByFullPath_Play(play.get(), path, 0);
}

bool GameData::readDeployableTurretConfigDataByFullPath_Play(Play* table, const std::string& path, int) {
    if (table == nullptr)
        return false;
    return table->readTable(path);
}

void GameData::loadingStep(const char* text) {
    if (PToGameWorld == nullptr)
        return;
    PToGameWorld->updataLoading(text);
}

void GameData::disappear(ActionId actionId) {
    dismissWaitOverlay(static_cast<int>(actionId));
}

void GameData::noteIncomplete(ActionId actionId) {
    // Going through 16 unsigned bits keeps the printed ID within 0 to 65535; -1 would print as
    // 65535.
    engine::log("消息不完整:%d", static_cast<int>(static_cast<std::uint16_t>(actionId)));
}

void GameData::cutShort(ActionId actionId) {
    // For replies that have an overlay to take down; decoders without one call noteIncomplete
    // alone.
    noteIncomplete(actionId);
    disappear(actionId);
}
