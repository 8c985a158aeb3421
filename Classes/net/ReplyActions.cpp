/*
 * Carries out the replies that need more than one decoder call or one screen handler: it replaces
 * scenes, adds panels to the hub's layers, queues popups, switches hub sync and opens screens. An
 * action that uses values from the body reads them in wire order and checks failed() before it
 * acts on them. An opener returns true to let the dispatch pass the same message on to the screen,
 * and context.extra carries a number to the handler where one is needed. Layers and screens are
 * looked up by tag at the moment of use.
 */
#include "net/ReplyActions.h"

#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/DispatchHooks.h"
#include "net/IntroduceStruct.h"
#include "net/LinkHooks.h"
#include "net/ReplyDispatch.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "app/GameManage.h"
#include "model/GameData.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using namespace engine;

namespace reply_actions {

namespace {

// A tag means something only together with its parent: 1 is both the form layer under the hub and
// the content node under the battle screen.
constexpr int kFormLayerTag = 1;
constexpr int kScreenHostTag = 2;
constexpr int kPanelLayerTag = 9;
constexpr int kTipLayerTag = 10;
constexpr int kAnimationLayerTag = 11;
constexpr int kBattleContentTag = 1;
constexpr int kResultScreenTag = 4;
constexpr int kRootLayerTag = 0;

constexpr int kBagTag = 13;
constexpr int kForgeTag = 7;

constexpr int kRewardNoticePriority = -130;
constexpr int kPanelPriority = -129;
constexpr float kDropTipSeconds = 2.0f;

constexpr std::int8_t kSyncStopToStartMenu = 2;
constexpr std::uint16_t kGoodsContents = 10158;
constexpr std::uint16_t kDropText = 10910;
constexpr std::uint16_t kRewardNotice = 49996;

// The dungeon pop-menu entries that open a copy screen, and the copy type each opens.
struct CopyEntry {
    std::size_t position;
    char type;
};
// An id found at index 5 of copyFb_Kids opens type 2, at index 6 type 1 and at index 7 type 0; a
// position not listed here opens nothing.
constexpr CopyEntry kCopyEntries[] = {{5, 2}, {6, 1}, {7, 0}};

using Entries = std::vector<IntroduceStruct>;

DispatchHooks& hooks() {
    return DispatchHooks::instance();
}

// Null in gives null out, so lookups can be nested without a check at each level.
Node* childOf(Node* node, int tag) {
    return node ? node->getChildByTag(tag) : nullptr;
}

// A count of entries that each need bytes: the loop ends where the body does, whatever the count claims.
// `kind`, when given, goes into every entry's fifth value before the entry is read.
bool readEntries(ByteArray& message, int count, Entries& entries, std::optional<std::int32_t> kind = {}) {
    GameData* model = GameData::getInstance();
    for (int i = 0; i < count; ++i) {
        IntroduceStruct entry;
        if (kind)
            entry.values[4] = *kind;
        model->assignmentRewrd(entry, &message);
        // Checked after every entry: with a count of 200 and bytes for three entries, the fourth
        // read fails and the loop ends there. The earlier entries stay in the list, so callers
        // must look at the result before using it.
        if (message.failed())
            return false;
        entries.push_back(entry);
    }
    return true;
}

// A 16-bit length and that many bytes; no block for a length of 0 or less, or one the body does not hold.
std::vector<char> readBlock(ByteArray& message) {
    int length = message.read_short();
    if (length <= 0)
        return {};
    const char* bytes = message.read_stream(length);
    if (!bytes)
        return {};
    return std::vector<char>(bytes, bytes + length);
}

void centreOnWindow(Node* node) {
    const Size window = Director::getInstance()->getWinSize();
    node->setAnchorPoint(Point(0.5f, 0.5f));
    // The position has to apply to the anchor set above; in a 960 by 640 window the node's centre
    // then lands on 480, 320.
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(Point(window.width / 2, window.height / 2));
}

void openStartMenu(const StartMenuFlags& flags) {
    GameManage* scenes = GameManage::getInstance();
    Scene* scene = scenes->newOneScene(SceneStartMenu);
    if (!scene)
        return;
    if (Node* root = scene->getChildByTag(kRootLayerTag)) {
        // The hook is copied before the call, so one that replaces the hooks while it runs does
        // not destroy itself. The layer is set up before the scene is shown.
        const auto init = hooks().initStartMenu;
        init(root, flags);
    }
    scenes->replaceScene(scene, SceneStartMenu);
}

// The member pointer picks the hook, so both item openers share the same reads and checks. An id
// the model does not know opens nothing and returns false.
bool openItemScreen(ReplyContext& context, const std::function<void(Item_Details*, char)> DispatchHooks::*gotoScreen) {
    const std::int32_t id = context.message.read_int();
    const char channel = context.message.read_char();
    if (context.message.failed())
        return false;
    Item_Details* item = GameData::getInstance()->getOneGoods(id);
    if (!item)
        return false;
    const auto go = hooks().*gotoScreen;
    go(item, channel);
    return true;
}

bool openPlainScreen(const std::function<void()> DispatchHooks::*gotoScreen) {
    const auto go = hooks().*gotoScreen;
    go();
    return true;
}

} // namespace

// ---- where things are ----

bool hubExists() {
    return LinkHooks::instance().hubPresent();
}

Node* hubNode() {
    return hubExists() ? hooks().hub() : nullptr;
}

Node* hubLayer(int tag) {
    return childOf(childOf(hubNode(), kFormLayerTag), tag);
}

Node* openScreen(int tag) {
    return childOf(hubLayer(kScreenHostTag), tag);
}

Node* resultScreen() {
    return childOf(childOf(openScreen(ReplyDispatch::kBattleTag), kBattleContentTag), kResultScreenTag);
}

bool handOver(const ReplyHandler& handler, Node* target, ReplyContext& context) {
    if (!handler || !target)
        return false;
    return handler(target, &context.message, context.actionId, context.extra);
}

bool toScreen(ReplyContext& context, int tag, const ReplyHandler& handler) {
    return handOver(handler, openScreen(tag), context);
}

int decode(ReplyContext& context) {
    // A row without a decoder gives 0, the same as a decoder that returns 0; where the difference
    // matters, as in rewardCentreCount, the decoder is tested first.
    if (!context.route.decoder)
        return 0;
    return context.route.decoder(&context.message, context.actionId);
}

// ---- the wait overlay ----

void dismissWait(int actionId) {
    GameGc::disappear(actionId, false);
}

void dismissAnyWait() {
    const auto dismiss = LinkHooks::instance().dismissWaitOverlay;
    dismiss();
}

// ---- special routes ----

bool noticeBoard(ReplyContext& context) {
    decode(context);
    GameManage* scenes = GameManage::getInstance();
    Scene* scene = scenes->newOneScene(SceneNoticeBoard);
    if (!scene)
        return false;
    if (Node* root = scene->getChildByTag(kRootLayerTag)) {
        const auto init = hooks().initNoticeBoard;
        init(root);
    }
    scenes->replaceScene(scene, SceneNoticeBoard);
    return true;
}

bool backToStartMenu(ReplyContext&) {
    // A copy: a hook may replace the hooks while it runs.
    const LinkHooks link = LinkHooks::instance();
    if (link.hubPresent())
        link.stopHubSync();
    link.returnToStartMenuReconnect();
    return true;
}

bool openTopup(ReplyContext& context) {
    const std::int8_t flag = context.message.read_char();
    if (context.message.failed() || flag != 0 || !hubExists())
        return false;
    if (hooks().isTopupOpen())
        return false;
    const auto go = hooks().gotoTopup;
    go();
    return true;
}

bool rewardCentreCount(ReplyContext& context) {
    if (!hubExists() || !context.route.decoder)
        return false;
    const int count = decode(context);
    if (context.message.failed())
        return false;
    // The count reaches the home page handler through extra: a decoder result of 3 arrives there
    // as 3. It is stored only after failed() has ruled out a short body.
    context.extra = count;
    return toScreen(context, ReplyDispatch::kHomePageTag, context.route.handler);
}

bool goodsContents(ReplyContext& context) {
    ByteArray& message = context.message;
    Entries entries;
    // The second failed() covers the count byte itself: if it is missing and reads as 0, the loop
    // never runs and readEntries reports success.
    const bool complete = readEntries(message, message.read_uchar(), entries) && !message.failed();
    Node* tipLayer = hubLayer(kTipLayerTag);
    if (complete && tipLayer) {
        const auto make = hooks().makeRewardListPanel;
        if (Node* panel = make(entries, kRewardNoticePriority))
            tipLayer->addChild(panel);
    }
    // Reached on a short body and without a tip layer too, so the overlay goes away in each case.
    dismissWait(kGoodsContents);
    return complete;
}

bool appraisal(ReplyContext& context) {
    context.message.read_int();
    if (context.message.failed())
        return false;
    // Both calls are made before the results are combined; a single || expression would skip the
    // forge whenever the bag took the reply.
    const bool bag = toScreen(context, kBagTag, context.route.handler);
    const bool forge = toScreen(context, kForgeTag, context.route.altHandler);
    return bag || forge;
}

bool questionPopup(ReplyContext& context) {
    ByteArray& message = context.message;
    GamePopUpData record;
    record.type = GamePopUpData::kTwoButtons;
    record.actionKind = GamePopUpData::kAnswerBytes;
    record.title = message.read_string();
    record.message = message.read_string();
    log("-----------------------0--------------------------");
    const std::vector<char> left = readBlock(message);
    log("-----------------------1--------------------------");
    const std::vector<char> right = readBlock(message);
    log("-----------------------2--------------------------");
    // A block of length 0 is a valid answer and still queues the popup; only a failed read keeps
    // it back.
    const bool complete = !message.failed();
    if (complete) {
        record.setLeftData(left.data(), static_cast<int>(left.size()));
        record.setRightData(right.data(), static_cast<int>(right.size()));
        GamePopUpManage::getInstance()->addGameCueDate(record);
    }
    dismissAnyWait();
    return complete;
}

bool dropText(ReplyContext& context) {
    // Dismissed before the read, so that no early return below can leave the overlay up.
    dismissWait(kDropText);
    const std::string text = context.message.read_string();
    if (context.message.failed())
        return false;
    Node* panelLayer = hubLayer(kPanelLayerTag);
    if (!panelLayer)
        return false;
    GameTip* tip = GameTip::create();
    if (!tip)
        return false;
    tip->gameInit_Left(text, kDropTipSeconds);
    centreOnWindow(tip);
    panelLayer->addChild(tip);
    return true;
}

// Mode 2 stops the hub sync and then shows the start menu; any other mode stops the sync and
// leaves the scene as it is.
bool syncStop(ReplyContext& context) {
    const std::int8_t mode = context.message.read_char();
    if (context.message.failed())
        return false;
    if (hubExists()) {
        const auto sync = hooks().setHubSync;
        sync(false);
    }
    if (mode != kSyncStopToStartMenu)
        return true;
    GameData::getInstance()->setPToGameWorld(nullptr);
    StartMenuFlags flags;
    flags.connection = true;
    flags.server = true;
    openStartMenu(flags);
    return true;
}

bool newSession(ReplyContext& context) {
    const std::string session = context.message.read_string();
    if (context.message.failed())
        return false;
    // The session is in place before sync is switched on, so whatever the hook starts finds the
    // new one.
    context.link.setSession(session);
    if (hubExists()) {
        const auto sync = hooks().setHubSync;
        sync(true);
    }
    return true;
}

bool eventInfoPanel(ReplyContext& context) {
    ByteArray& message = context.message;
    const std::int8_t kind = message.read_char();
    const int count = message.read_uchar();
    Entries entries;
    // failed() is tested first, so a missing count is not taken for an empty list. A kind of 3
    // puts 3 into values[4] of each entry before that entry is read.
    if (message.failed() || !readEntries(message, count, entries, kind))
        return false;
    Node* animationLayer = hubLayer(kAnimationLayerTag);
    // Both layers are required before the panel is made, so no panel is created without a parent
    // to take it.
    if (!hubLayer(kScreenHostTag) || !animationLayer)
        return false;
    const auto make = hooks().makeEventInfoPanel;
    Node* panel = make(entries, kPanelPriority);
    if (!panel)
        return false;
    centreOnWindow(panel);
    animationLayer->addChild(panel);
    return true;
}

bool rewardNotice(ReplyContext& context) {
    ByteArray& message = context.message;
    const int count = message.read_uchar();
    Entries entries;
    const bool complete = !message.failed() && readEntries(message, count, entries);
    // Without a hub the entries are dropped, yet the result is still true because the body was
    // read in full.
    if (complete && hubExists()) {
        const auto show = hooks().showAwardTip;
        show(entries);
    }
    dismissWait(kRewardNotice);
    return complete;
}

bool messagePopup(ReplyContext& context) {
    dismissAnyWait();
    const std::string text = context.message.read_string();
    if (context.message.failed())
        return false;
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, text));
    return true;
}

bool syncReply(ReplyContext& context) {
    context.message.read_char();
    return true;
}

// ---- openers ----

bool openIntensify(ReplyContext& context) {
    return openItemScreen(context, &DispatchHooks::gotoIntensify);
}

bool openEvolve(ReplyContext& context) {
    return openItemScreen(context, &DispatchHooks::gotoEvolve);
}

// Same steps as the item openers, but the id is looked up among the cards and the hook takes a
// card, so openItemScreen does not fit.
bool openCEvolve(ReplyContext& context) {
    const std::int32_t id = context.message.read_int();
    const char channel = context.message.read_char();
    if (context.message.failed())
        return false;
    Card_Details* card = GameData::getInstance()->getOneCard(id);
    if (!card)
        return false;
    const auto go = hooks().gotoCEvolve;
    go(card, channel);
    return true;
}

// This opener and the next two read nothing, so the body stays whole for the screen's handler.
bool openTavern(ReplyContext&) {
    return openPlainScreen(&DispatchHooks::gotoTavern);
}

bool openRob(ReplyContext&) {
    return openPlainScreen(&DispatchHooks::gotoRob);
}

bool openStaircase(ReplyContext&) {
    return openPlainScreen(&DispatchHooks::gotoStaircase);
}

bool openCopyFb(ReplyContext& context) {
    const std::int32_t id = context.message.read_int();
    if (context.message.failed())
        return false;
    // Set before the return, so the copy screen's handler receives the id as extra.
    context.extra = id;
    const auto& kids = GameData::getInstance()->copyFb_Kids;
    std::size_t position = 0;
    // Null entries are passed over, and the first entry with the id gives the position. If the id
    // sits at index 6, the loop below matches {6, 1} and opens type 1.
    while (position < kids.size() && !(kids[position] && kids[position]->id == id))
        ++position;
    for (const CopyEntry& entry : kCopyEntries) {
        if (entry.position != position)
            continue;
        const auto go = hooks().gotoCopyFb;
        go(entry.type);
    }
    // An already open copy screen takes the reply even when nothing was opened.
    return true;
}

} // namespace reply_actions
