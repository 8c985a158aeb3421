/*
 * Turns server replies into GameData state (announcements, the home page and its jar, top-up
 * orders) and opens the game world. The handlers ignore a null body; those that read one parse
 * into locals or a fresh object first and report a short reply through noteIncomplete, so old
 * state survives it. Jar replies need a home page reply before them, as they update homePageData.
 * A top-up runs in two replies: recv_Data_Order hands the order to the payment channel, and
 * recv_Data_Order_Success later confirms it, each with its own set of order ids against repeats.
 */
#include "model/GameData.h"

#include "model/ModelSupport.h"
#include "model/TutorialGuide.h"

#include "SkeletonFramework/Kit/Localization/LocalizedString.h"

#include "app/GameRes.h"
#include "app/KavoSdkCallback.h"
#include "app/SDKCenter_Android.h"
#include "app/SdkWrappers.h"
#include "app/TalkingControl.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/GameApp.h"

#include "engine/Log.h"

#include <cstdio>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr const char* kLoginFile = "loginsrv.bin";
constexpr const char* kTroopFile = "troop.bin";
constexpr float kHomeJointAngle = 45.0f;
constexpr char kSeatCount = 6;
constexpr int kLastTroopPosition = 5;
// A string is at least its 16-bit length.
constexpr std::size_t kMinStringBytes = 2;
constexpr const char* kPaymentChannel = "JILCBOS_INF_RCLQW_ZWIW_75865";

bool readRewards0(GameData& model, ByteArray& in, std::vector<IntroduceStruct>& out) {
    return model_support::readRewardList(in, out, [&](IntroduceStruct& entry) { model.assignmentRewrd_0(entry, &in); });
}

// Falls back to the actorId held by DataDealCenter while no hero record exists, so a payment can
// still carry a player id.
std::int32_t playerId(const Hero* hero) {
    if (hero != nullptr)
        return hero->id;
    return DataDealCenter::Instance()->actorId;
}

} // namespace

void GameData::recv_GameAnnouncement(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    ByteArray& in = *body;
    std::vector<std::string> outlines;
    std::vector<Announcement> announcements;
    std::size_t count = in.readCount8(kMinStringBytes);
    for (std::size_t i = 0; i < count && !in.failed(); ++i)
        outlines.push_back(in.read_string());
    // An announcement is two strings, so one takes at least 2 * 2 = 4 bytes.
    count = in.readCount8(2 * kMinStringBytes);
    for (std::size_t i = 0; i < count && !in.failed(); ++i) {
        Announcement one;
        one.headline = in.read_string();
        one.content = in.read_string();
        announcements.push_back(std::move(one));
    }
    // A failure in either list keeps both old vectors; they are replaced together or not at all.
    if (in.failed()) {
        noteIncomplete(actionId);
    } else {
        OutlineVec = std::move(outlines);
        AnnouncementVec = std::move(announcements);
    }
    disappear(actionId);
}

// The body is only tested for null, its content is not read. With a saved seat order the seats are
// rebuilt and sent to the server before the world opens; without one the world opens directly.
void GameData::recv_Come_In_Game_World(ByteArray* body, ActionId) {
    if (body == nullptr)
        return;
    const std::vector<std::int32_t> saved = GameRes::getInstance()->getTroopSrv(kTroopFile);
    if (!saved.empty()) {
        if (troopsData)
            troopsData->applySeatOrder(saved);
        recv_Data_EmbattleData(troopsData.get(), {}, 0);
        // One entry per slot in walking order, -1 for an empty one: six slots with cards 101 and
        // 102 in the first two give 101, 102, -1, -1, -1, -1.
        std::vector<int> seats;
        for (const auto& [number, slot] : embattleData->slots) {
            // Stopping instead of skipping relies on the slots being walked in ascending position.
            if (slot->position > kLastTroopPosition)
                break;
            // A usable slot without a card is empty too.
            seats.push_back(slot->state == 1 && slot->filled && slot->card ? slot->card->cid : -1);
        }
        GameApp::send_Data_Troops_Seat_ReSet(seats, kSeatCount);
    }
    gotoGameWorld(false);
}

void GameData::gotoGameWorld(bool tutorial) {
    // The opening battle has one entry, role creation's troop confirmation: a world entered in the tutorial
    // opens the home page like any other, whose entry goes on with the chapter.
    if (tutorial)
        engine::log("GameData: the opening battle belongs to role creation");
    if (PToGameWorld != nullptr)
        PToGameWorld->gotoHomePage(homePageData.get(), kHomeJointAngle, true);
    if (PToGameWorld != nullptr)
        PToGameWorld->removeLoading();
    reportHeroToAnalytics();
    const Loginsrv login = GameRes::getInstance()->getLoginsrv(kLoginFile);
    // Without a hero the channel reports are skipped, but the sync below still starts.
    if (hero) {
        const std::string id = std::to_string(hero->id);
        KavoSdk_NotifyZone(login.serverName, id, hero->name);
        KavoSdk_SubmitExtendData(id, hero->name, std::to_string(hero->level), login.areaId, login.serverName);
    } else {
        engine::log("no player record: the channel is not told the zone");
    }
    onSync_Updata();
}

void GameData::onSync_Updata() {
    if (PToGameWorld != nullptr) {
        PToGameWorld->setSync(true);
        PToGameWorld->startSync_Updata();
    }
    engine::log("----------开始心跳时间---------------");
}

void GameData::recv_Data_HomePage(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    auto next = std::make_unique<HomePageData>();
    next->jarCD = body->read_int();
    next->kickTime = body->read_char();
    if (readRewards0(*this, *body, next->rewardVec)) {
        // Cleanup runs before the assignment, so it works on the old page and not on the one just
        // read.
        clearMemory_HomePage();
        homePageData = std::move(next);
    } else {
        noteIncomplete(actionId);
    }
    // Reported for an incomplete reply too, so loading moves on either way.
    loadingStep("HomePage Data is loading over");
}

void GameData::recv_Data_Jar_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr || !homePageData)
        return;
    // Both values are read before either is stored, so a short reply cannot leave a new jarCD
    // beside an old kickTime.
    const std::int32_t jarCD = body->read_int();
    const std::int8_t kickTime = body->read_char();
    if (body->failed())
        return noteIncomplete(actionId);
    homePageData->jarCD = jarCD;
    homePageData->kickTime = kickTime;
    engine::log("updata---jarCD:%d kickTime:%d", jarCD, static_cast<int>(kickTime));
}

void GameData::recv_Data_Jar_Refresh(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    // With no home page the rewards are not read at all, yet disappear still runs for the action.
    if (homePageData) {
        std::vector<IntroduceStruct> rewards;
        if (readRewards0(*this, *body, rewards))
            homePageData->rewardVec = std::move(rewards);
        else
            noteIncomplete(actionId);
    }
    disappear(actionId);
}

// Parses a decimal amount in integers, so no rounding creeps in. " 12.5 " gives whole 12 and
// fraction 5, scaled to 50, hence 1250 cents; ".5" gives 50 and "12." gives 1200. Returns false
// and leaves cents untouched for blank text, a lone point, a sign, a second point, an inner space
// or a third decimal.
bool GameData::parseMoneyCents(const std::string& text, std::int64_t& cents) {
    std::size_t begin = text.find_first_not_of(" \t");
    std::size_t end = text.find_last_not_of(" \t");
    if (begin == std::string::npos)
        return false;
    std::int64_t whole = 0;
    std::int64_t fraction = 0;
    int fractionDigits = 0;
    int wholeDigits = 0;
    bool point = false;
    // Far below int64 overflow, far above any real top-up.
    constexpr std::int64_t kMaxWhole = 1'000'000'000'000LL;
    for (std::size_t i = begin; i <= end; ++i) {
        const char c = text[i];
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            if (point) {
                if (++fractionDigits > 2)
                    return false;
                fraction = fraction * 10 + (c - '0');
            } else {
                ++wholeDigits;
                whole = whole * 10 + (c - '0');
                // Tested after each digit, so whole stays below about ten times the limit and
                // neither this step nor the later * 100 can overflow.
                if (whole > kMaxWhole)
                    return false;
            }
        } else {
            return false;
        }
    }
    if (wholeDigits == 0 && fractionDigits == 0)
        return false;
    // A single decimal counts tenths: the 5 of "12.5" is 50 cents.
    if (fractionDigits == 1)
        fraction *= 10;
    cents = whole * 100 + fraction;
    return true;
}

void GameData::recv_Data_Order(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::string info = body->read_string();
    const std::string moneyStr = body->read_string();
    const std::string orderId = body->read_string();
    if (body->failed())
        return noteIncomplete(actionId);
    engine::log("info:%s moneyStr:%s", info.c_str(), moneyStr.c_str());
    // The id is recorded before the channel is called, so a repeated reply stops here and does not
    // pay twice. An empty id skips the test and is never taken for a repeat.
    if (!orderId.empty() && !m_paidOrderIds.insert(orderId).second) {
        engine::log("order %s already handed to the channel", orderId.c_str());
        return;
    }
    std::int64_t cents = 0;
    if (!parseMoneyCents(moneyStr, cents)) {
        engine::log("top-up amount is not a number: 0");
        cents = 0;
    }
    // The in-game amount is ten per currency unit, truncated.
    const std::int64_t inGame = cents / 10;
    // Clamped because the product text prints it as an int with %d.
    const std::int64_t shown = inGame > std::numeric_limits<int>::max() ? std::numeric_limits<int>::max() : inGame;
    const std::string currency = LocalizedString("Cn_Str");
    char product[256];
    std::snprintf(product, sizeof product, "%d%s", static_cast<int>(shown), currency.c_str());
    GameRes::getInstance()->getLoginsrv(kLoginFile);
    const std::string id = std::to_string(playerId(hero.get()));
    const std::string name = hero ? hero->name : std::string();
    // The channel takes a float; only here is the exact amount narrowed to it.
    KavoSdk_Pay(static_cast<float>(static_cast<double>(cents) / 100.0), 0, id, name, info);
    // The analytics amounts keep the fraction: 1259 cents are reported as 12.59 and 125.9, while
    // the product text says 125.
    TalkingControl::shardeInstance()->onChargeRequest(orderId.c_str(), product, static_cast<double>(cents) / 100.0,
                                                      "CNY", static_cast<double>(cents) / 10.0, kPaymentChannel);
}

void GameData::recv_Data_Order_Success(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return;
    const std::string orderId = body->read_string();
    if (body->failed())
        return noteIncomplete(actionId);
    // This set is separate from m_paidOrderIds, so an order need not have passed through
    // recv_Data_Order. An empty id is recorded here as well, so a second one counts as a repeat.
    if (!m_answeredOrderIds.insert(orderId).second) {
        engine::log("order %s already answered", orderId.c_str());
        return;
    }
    TalkingControl::shardeInstance()->onChargeSuccess(orderId.c_str());
    GameApp::send_recharge_success(orderId);
}
