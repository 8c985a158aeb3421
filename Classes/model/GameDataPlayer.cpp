/*
 * Applies the server's replies about the player to the model: the hero's headline values, the
 * dungeon and athletics entries of the pop menu, the numbered limits and the tutorial step. A
 * handler reads its fields in wire order, tests failed() once and stores afterwards, so a short
 * reply goes to noteIncomplete and leaves the stored values as they were. The headline has to come
 * first, because the refreshes of single hero values return at once while hero is null. Views are
 * told after the model has changed and are skipped while PToGameWorld is null. The bulk replies
 * call loadingStep even when they could not be read.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"
#include "model/TutorialGuide.h"

#include "app/GameRes.h"
#include "app/TalkingControl.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"

#include "engine/Log.h"

#include <string>
#include <utility>

using model_support::openScreen;

namespace {

// Holds both the server name reported to analytics and the tutorial step, so whoever saves one
// must keep the other.
constexpr const char* kLoginFile = "loginsrv.bin";
// Sent for every hero, since no reply read here carries an age.
constexpr int kReportedAge = 18;
// Three ints, one byte and the two-byte length of an empty name: 12 + 1 + 2 = 15.
constexpr std::size_t kMinKidBytes = 15;
// Status bar parts.
constexpr int kBarPhy = 0;
constexpr int kBarExp = 1;
constexpr int kBarTexts = 2;
// Used after a name change, while the numeric refreshes name the part they touched.
constexpr int kBarAll = -1;
// The bottom menu's dungeon button sparkles when more than this many dungeon entries are open.
constexpr int kDungeonButton = 2;
constexpr int kSparkleOpenEntries = 2;

// Keeps the low eight bits and reads them as signed: 5 stays 5, 200 becomes -56 and 256 becomes 0.
std::int8_t lowByte(std::int32_t value) {
    return static_cast<std::int8_t>(value & 0xFF);
}

// Works for both entry types because they share these five members. On failure the entry may be
// half filled, so callers must drop it.
template <class Kid> bool readKid(ByteArray& in, Kid& kid) {
    kid.id = in.read_int();
    kid.state = in.read_char();
    kid.value1 = in.read_int();
    kid.value2 = in.read_int();
    kid.name = in.read_string();
    return !in.failed();
}

// Appends to out as it goes, so a false result can leave entries behind. Callers therefore pass a
// local vector and move it into the model only on success.
template <class Kid> bool readKids(ByteArray& in, std::vector<std::unique_ptr<Kid>>& out) {
    // The smallest entry size goes along with the read, so that a count can be weighed against the
    // bytes left before entries are allocated.
    const std::size_t count = in.readCount32(kMinKidBytes);
    if (in.failed())
        return false;
    for (std::size_t i = 0; i < count; ++i) {
        auto kid = std::make_unique<Kid>();
        if (!readKid(in, *kid))
            return false;
        out.push_back(std::move(kid));
    }
    return true;
}

// Writes into the existing object instead of replacing it, so pointers to the entry already handed
// to the view stay valid. An index out of range or an empty slot changes nothing and gives false.
template <class Kid>
bool overwriteKid(std::vector<std::unique_ptr<Kid>>& kids, int index, std::int32_t id, std::int8_t state,
                  std::int32_t value1, std::int32_t value2, const std::string& name) {
    if (index < 0 || index >= static_cast<int>(kids.size()))
        return false;
    Kid* kid = kids[static_cast<std::size_t>(index)].get();
    if (kid == nullptr)
        return false;
    kid->id = id;
    kid->state = state;
    kid->value1 = value1;
    kid->value2 = value2;
    kid->name = name;
    return true;
}

// The entry a pop-menu update names: the one with its id, else the first; -1 for an empty list.
template <class Kid> int kidIndexFor(const std::vector<std::unique_ptr<Kid>>& kids, std::int32_t id) {
    for (std::size_t i = 0; i < kids.size(); ++i) {
        // Empty slots are passed over, so the test never reads through a null pointer.
        if (kids[i] && kids[i]->id == id)
            return static_cast<int>(i);
    }
    return kids.empty() ? -1 : 0;
}

} // namespace

// Replaces the whole headline in one go and creates the hero on the first complete reply.
void GameData::recv_Data_Headline(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // Starting from a copy keeps the hero members that this reply does not carry, and a failed
    // read spoils only the copy.
    Hero next = hero ? *hero : Hero();
    next.name = body->read_string();
    next.sex = body->read_char();
    next.level = body->read_int();
    next.exp = body->read_int();
    next.expNext = body->read_int();
    next.goldCoins = body->read_int();
    next.gameCoins = body->read_int();
    next.reputationValue = body->read_int();
    next.vipLevel = body->read_int();
    next.vipExp = body->read_int();
    next.vipExpNext = body->read_int();
    next.phy = body->read_int();
    next.phyMax = body->read_int();
    next.phyTime = body->read_int();
    next.combatValue = body->read_int();
    next.rob = lowByte(body->read_int());
    next.competitive = lowByte(body->read_int());
    // One test is enough for all the reads above. The loading step is still reported, so a short
    // reply does not hold back that call.
    if (body->failed()) {
        noteIncomplete(actionId);
        loadingStep("HeadLine Data is loading over");
        return;
    }
    // The Hero object is created once and then assigned to, so its address, which the world view
    // receives below, is the same after later headlines.
    if (!hero)
        hero = std::make_unique<Hero>();
    *hero = std::move(next);
    // The id is not part of the reply; it comes from the connection's actorId and must be set
    // before the analytics report uses it.
    hero->id = DataDealCenter::Instance()->actorId;
    reportHeroToAnalytics();
    // Called after the new values are in place, whereas the refresh handlers call these before
    // they overwrite anything.
    hero->rememberPhy();
    hero->rememberExp();
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(hero.get());
    loadingStep("HeadLine Data is loading over");
}

void GameData::reportHeroToAnalytics() {
    if (!hero)
        return;
    // The account is identified by hero->id, so this must run after the id has been set.
    TalkingControl* analytics = TalkingControl::shardeInstance();
    analytics->setAccount(std::to_string(hero->id).c_str());
    analytics->setAccountName(hero->name.c_str());
    analytics->setAccountType();
    analytics->setLevel(hero->level);
    analytics->setGender(hero->sex);
    analytics->setAge(kReportedAge);
    analytics->setGameServer(GameRes::getInstance()->getLoginsrv(kLoginFile).serverName.c_str());
}

void GameData::recv_Data_Refresh_NickName(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    // Read into a local, so a cut-off name never replaces the current one.
    std::string name = body->read_string();
    if (body->failed())
        return noteIncomplete(actionId);
    hero->name = std::move(name);
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarAll);
}

void GameData::recv_Data_Refresh_Level(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t level = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // Stored before any view is called, so screens that look at the hero while redrawing see the
    // new level.
    hero->level = level;
    HubView* world = PToGameWorld;
    if (world != nullptr)
        world->updataHeadline(kBarTexts);
    setToTargetInfo(false);
    if (world != nullptr)
        world->cut_over_guide(static_cast<int>(level), 0);
    engine::log("等级变化:%d", level);
    // The level affects more than the status bar: the home page and the dungeon map are refreshed
    // too, each only if openScreen finds it.
    if (auto* screen = openScreen<HomePageView>(world)) {
        screen->refreshTargetLevel();
        screen->makeSurpriseCartoon();
    }
    if (auto* screen = openScreen<WorldCopyFBView>(world))
        screen->makeSurpriseCartoon();
    TalkingControl::shardeInstance()->setLevel(level);
}

namespace {

// A refresh of one 32-bit number that redraws the status bar's texts and logs the new value.
bool readOne(ByteArray& in, std::int32_t& out) {
    // The target is written only after the read has succeeded, so callers can pass a live hero
    // member directly.
    const std::int32_t value = in.read_int();
    if (in.failed())
        return false;
    out = value;
    return true;
}

} // namespace

// One hero value from its refresh reply, then the bars' texts.
void GameData::refreshHeroValue(ByteArray* body, ActionId actionId, std::int32_t Hero::*field, const char* format) {
    // The member pointer selects which hero value the reply replaces, so the handlers below differ
    // only in that and in their log text. The format must take exactly one int.
    if (body == nullptr || !hero)
        return;
    if (!readOne(*body, (*hero).*field))
        return noteIncomplete(actionId);
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarTexts);
    engine::log(format, (*hero).*field);
}

void GameData::recv_Data_Refresh_Combatvalue(ByteArray* body, ActionId actionId) {
    refreshHeroValue(body, actionId, &Hero::combatValue, "战斗力变化:%d");
}

void GameData::recv_Data_Refresh_GoldCoins(ByteArray* body, ActionId actionId) {
    refreshHeroValue(body, actionId, &Hero::goldCoins, "代币变化:%d");
}

void GameData::recv_Data_Refresh_GameCoins(ByteArray* body, ActionId actionId) {
    refreshHeroValue(body, actionId, &Hero::gameCoins, "游戏币变化:%d");
}

void GameData::recv_Data_Refresh_ReputationValue(ByteArray* body, ActionId actionId) {
    refreshHeroValue(body, actionId, &Hero::reputationValue, "声望变化:%d");
}

// The reply carries the current value, the maximum and the time together, and the three are stored
// as a set.
void GameData::recv_Data_Refresh_Phy(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t phy = body->read_int();
    const std::int32_t phyMax = body->read_int();
    const std::int32_t phyTime = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // Has to come before the assignments, while the hero still holds the old values.
    hero->rememberPhy();
    hero->phy = phy;
    hero->phyMax = phyMax;
    hero->phyTime = phyTime;
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarPhy);
}

void GameData::recv_Data_Refresh_Exp(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t exp = body->read_int();
    const std::int32_t expNext = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // Same order as for phy: the old exp is remembered first, then overwritten.
    hero->rememberExp();
    hero->exp = exp;
    hero->expNext = expNext;
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarExp);
}

void GameData::recv_Data_Refresh_Vip(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t vipLevel = body->read_int();
    const std::int32_t vipExp = body->read_int();
    const std::int32_t vipExpNext = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // Nothing is assigned until all three reads are known to be good, so level and progress always
    // come from the same reply.
    hero->vipLevel = vipLevel;
    hero->vipExp = vipExp;
    hero->vipExpNext = vipExpNext;
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarTexts);
}

void GameData::recv_Data_Add_Phy(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t phy = body->read_int();
    const std::int32_t phyMax = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // The numbers replace the stored ones and are not added to them: with 40 held and 60 received,
    // phy becomes 60. phyTime is not in this reply and keeps its value.
    hero->phy = phy;
    hero->phyMax = phyMax;
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarPhy);
}

void GameData::recv_Data_Add_GoldCoins(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    // Also a new total rather than an increase; readOne leaves goldCoins alone if the read fails.
    if (!readOne(*body, hero->goldCoins))
        return noteIncomplete(actionId);
    if (PToGameWorld != nullptr)
        PToGameWorld->updataHeadline(kBarTexts);
}

void GameData::recv_Data_Refresh_Rob(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t value = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    // The wire value is an int but the member holds one byte, so 300 would be stored as 44. No
    // view is told.
    hero->rob = lowByte(value);
}

void GameData::recv_Data_Refresh_Competitive(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !hero)
        return;
    const std::int32_t value = body->read_int();
    if (body->failed())
        return noteIncomplete(actionId);
    hero->competitive = lowByte(value);
}

void GameData::recv_Data_Downline(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // Both lists are built aside, so a failure in the second one cannot leave the model with a new
    // first list and an old second one.
    std::vector<std::unique_ptr<CopyFb_Kid>> copyFb;
    std::vector<std::unique_ptr<Athletics_Kid>> athletics;
    // The order is the wire order: dungeon entries first, then athletics. If the first list fails,
    // the second is not read.
    if (readKids(*body, copyFb) && readKids(*body, athletics)) {
        clearMemory_DownLine_Kid();
        copyFb_Kids = std::move(copyFb);
        athletics_Kids = std::move(athletics);
        if (PToGameWorld != nullptr)
            PToGameWorld->updataDownLine();
    } else {
        noteIncomplete(actionId);
    }
    loadingStep("DownLine Data is loading over");
}

// The result of overwriteKid is dropped, so a bad index is silently ignored.
void GameData::set_CopyFb_Kid_Data(int index, std::int32_t id, std::int8_t state, std::int32_t value1,
                                   std::int32_t value2, const std::string& name) {
    overwriteKid(copyFb_Kids, index, id, state, value1, value2, name);
}

void GameData::set_Athletics_Kid_Data(int index, std::int32_t id, std::int8_t state, std::int32_t value1,
                                      std::int32_t value2, const std::string& name) {
    overwriteKid(athletics_Kids, index, id, state, value1, value2, name);
}

void GameData::recv_Data_Downline_CopyFB(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    CopyFb_Kid reply;
    if (!readKid(*body, reply))
        return noteIncomplete(actionId);
    // An unknown id yields 0, and as the id is written as well, the first entry is replaced: with
    // ids 5 and 8 held, a reply for 9 leaves 9 and 8. An empty list ends the handler.
    const int index = kidIndexFor(copyFb_Kids, reply.id);
    if (index < 0)
        return;
    set_CopyFb_Kid_Data(index, reply.id, reply.state, reply.value1, reply.value2, reply.name);
    if (PToGameWorld == nullptr)
        return;
    PToGameWorld->setOneOperationKid(copyFb_Kids[static_cast<std::size_t>(index)].get(), index);
    int open = 0;
    // Recounted over the whole list because the reply may have opened or closed an entry. Two open
    // entries give false, three give true.
    for (const auto& kid : copyFb_Kids) {
        if (kid && kid->isOpen())
            ++open;
    }
    PToGameWorld->setOperationForm(kDungeonButton, open > kSparkleOpenEntries);
}

void GameData::recv_Data_Downline_Athletics(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // Same steps as for the dungeon entries, but without the button's open count.
    Athletics_Kid reply;
    if (!readKid(*body, reply))
        return noteIncomplete(actionId);
    const int index = kidIndexFor(athletics_Kids, reply.id);
    if (index < 0)
        return;
    set_Athletics_Kid_Data(index, reply.id, reply.state, reply.value1, reply.value2, reply.name);
    if (PToGameWorld == nullptr)
        return;
    PToGameWorld->setOneOperationKid(athletics_Kids[static_cast<std::size_t>(index)].get(), index);
}

void GameData::recv_Data_Variable(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    auto limits = std::make_unique<Variable_Const>();
    // The reply has five shorts without indices; their position decides the entry, so the fourth
    // short goes to entry 10. The order of this list is part of the wire format.
    for (int entry : {0, 1, 2, 10, 11})
        limits->set(entry, body->read_short());
    if (body->failed()) {
        noteIncomplete(actionId);
    } else {
        clearMemory_Variable_Const();
        variable_Const = std::move(limits);
    }
    loadingStep("Variable_Const Data is loading over");
}

void GameData::recv_Data_Variable_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // Created before anything is read, so a single limit can be stored even if the bulk reply has
    // not arrived.
    if (!variable_Const)
        variable_Const = std::make_unique<Variable_Const>();
    // A negative result means the kind has no entry here, and the reply is ignored without a
    // report.
    const int entry = Variable_Const::entryForKind(body->read_char());
    if (entry < 0)
        return;
    const std::int16_t value = body->read_short();
    if (body->failed())
        return noteIncomplete(actionId);
    variable_Const->set(entry, value);
}

void GameData::recv_Data_Variable_Guide(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::int8_t chapter = body->read_char();
    if (body->failed()) {
        noteIncomplete(actionId);
    } else {
        GameRes* res = GameRes::getInstance();
        // The record is loaded, changed in one member and saved whole, which keeps its other
        // members, such as the server name.
        Loginsrv record = res->getLoginsrv(kLoginFile);
        record.guideStep = chapter;
        res->saveLoginsrv(kLoginFile, record);
        // The step is on disk by now, so it is kept even when no guide object exists yet.
        if (TutorialGuide* guide = TutorialGuideSeam::get())
            guide->setGuideStep(chapter);
        engine::log("新手引导步骤:%d", chapter);
    }
    loadingStep("Guide Data is loading over");
}
