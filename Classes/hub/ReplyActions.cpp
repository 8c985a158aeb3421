/*
 * Carries out the server replies that need more than a plain handler call. Each action reads its
 * body from the context's message in wire order, checks failed() before it uses what it read, then
 * opens a panel, queues a popup, switches the hub's sync or changes the scene. The result tells
 * whether the reply was handled, which for several actions is also true when no hub is running to
 * show it. Actions that answer a wait overlay dismiss it even when the body is broken, so that a
 * bad reply does not leave the player blocked.
 */
#include "hub/ReplyActions.h"

#include "hub/GameAnnouncement.h"
#include "hub/GameExplain.h"
#include "hub/GameMenu.h"
#include "hub/GameWorld.h"
#include "hub/HubReplyTargets.h"
#include "hub/ScreenTags.h"
#include "model/HubView.h"
#include "net/ByteArray.h"
#include "net/DataDealCenter.h"
#include "net/IntroduceStruct.h"
#include "net/ReplyDispatch.h"
#include "net/WaitOverlay.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/RichText/MarkupEscape.h"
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

constexpr int kRootLayerTag = 0;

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
constexpr CopyEntry kCopyEntries[] = {{5, 2}, {6, 1}, {7, 0}};

using Entries = std::vector<IntroduceStruct>;

Node* hubLayer(int tag) {
    return HubReplyTargets::instance()->layer(tag);
}

bool hubExists() {
    return GameData::getInstance()->getPToGameWorld() != nullptr;
}

// Asks GameWorld for its running hub, whereas hubExists and the sync switches go by the pointer
// the model holds. The two are separate sources, so each result needs its own null check.
GameWorld* world() {
    return GameWorld::running();
}

// A count of entries that each need bytes: the loop ends where the body does, whatever the count claims.
// `kind`, when given, goes into every entry's fifth value before the entry is read.
bool readEntries(ByteArray& message, int count, Entries& entries, std::optional<std::int32_t> kind = {}) {
    // Entries read before a failure stay in `entries`, so callers must go by the result and not by
    // whether the list is empty. A count of 0 succeeds with nothing added.
    GameData* model = GameData::getInstance();
    for (int i = 0; i < count; ++i) {
        IntroduceStruct entry;
        if (kind)
            entry.values[4] = *kind;
        model->assignmentRewrd(entry, &message);
        // Checked before the push, so an entry that was cut short is not kept.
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
    // Copied out, so the block no longer depends on the message's buffer.
    return std::vector<char>(bytes, bytes + length);
}

void centreOnWindow(Node* node) {
    const Size window = Director::getInstance()->getWinSize();
    node->setAnchorPoint(Point(0.5f, 0.5f));
    node->ignoreAnchorPointForPosition(false);
    node->setPosition(Point(window.width / 2, window.height / 2));
}

void openStartMenu(const StartMenuFlags& flags) {
    GameManage* scenes = GameManage::getInstance();
    // The new scene is obtained before the running one is given up; without it the player stays
    // where they are.
    Scene* scene = scenes->newOneScene(SceneStartMenu);
    if (!scene)
        return;
    // The flags must reach the menu before its scene takes over. If the root layer is not a
    // GameMenu, the scene is still shown, without gameInit.
    if (auto* menu = dynamic_cast<GameMenu*>(scene->getChildByTag(kRootLayerTag)))
        menu->gameInit(flags);
    scenes->replaceScene(scene, SceneStartMenu);
}

// Shared by the openers that take an item id and a channel byte; `gotoScreen` is the hub method
// that opens the screen. An id the model does not know makes the reply fail, but a hub that is not
// running does not.
bool openItemScreen(ReplyContext& context, void (GameWorld::*gotoScreen)(Item_Details*, char)) {
    const std::int32_t id = context.message.read_int();
    const char channel = context.message.read_char();
    if (context.message.failed())
        return false;
    Item_Details* item = GameData::getInstance()->getOneGoods(id);
    if (!item)
        return false;
    if (GameWorld* hub = world())
        (hub->*gotoScreen)(item, channel);
    return true;
}

// For openers whose reply has no body to read, so nothing can fail and the result is true with or
// without a hub.
bool openPlainScreen(void (GameWorld::*gotoScreen)()) {
    if (GameWorld* hub = world())
        (hub->*gotoScreen)();
    return true;
}

} // namespace

void leaveForStartMenu() {
    GameData* model = GameData::getInstance();
    // Sync has to be switched off while the model still holds the hub. Once the pointer is
    // cleared, hubExists is false and the lookups in HubReplyTargets give null, so later replies
    // find no hub to act on.
    if (HubView* hub = model->getPToGameWorld())
        hub->setSync(false);
    model->setPToGameWorld(nullptr);
    StartMenuFlags flags;
    flags.tips = true;
    openStartMenu(flags);
}

// ---- special routes ----

bool noticeBoard(ReplyContext& context) {
    // The row's decoder runs before the scene is built. What it stored stays in the model even if
    // no scene comes back and the action returns false.
    ReplyDispatch::decode(context);
    GameManage* scenes = GameManage::getInstance();
    Scene* scene = scenes->newOneScene(SceneNoticeBoard);
    if (!scene)
        return false;
    if (auto* board = dynamic_cast<GameAnnouncement*>(scene->getChildByTag(kRootLayerTag)))
        board->gameInit();
    scenes->replaceScene(scene, SceneNoticeBoard);
    return true;
}

bool backToStartMenu(ReplyContext&) {
    leaveForStartMenu();
    return true;
}

bool openTopup(ReplyContext& context) {
    const std::int8_t flag = context.message.read_char();
    GameWorld* hub = world();
    // Only a flag of 0 opens the top-up screen; the test that follows keeps a second one from
    // being opened over the first.
    if (context.message.failed() || flag != 0 || hub == nullptr)
        return false;
    if (hub->getTopup())
        return false;
    hub->gotoTopup();
    return true;
}

bool rewardCentreCount(ReplyContext& context) {
    // Tested before decoding, so without a hub the body is left unread and the model is not
    // changed.
    if (!hubExists() || !context.route.decoder)
        return false;
    const int count = ReplyDispatch::decode(context);
    if (context.message.failed())
        return false;
    // Must be set before toScreen, which hands the context on to the home page's handler.
    context.extra = count;
    return ReplyDispatch::toScreen(context, screen_tag::GameHomePage, context.route.handler);
}

bool goodsContents(ReplyContext& context) {
    ByteArray& message = context.message;
    Entries entries;
    // The count byte is read while the arguments are evaluated, before readEntries starts. A count
    // of 0 is complete, so the panel then opens with an empty list.
    const bool complete = readEntries(message, message.read_uchar(), entries) && !message.failed();
    Node* tipLayer = hubLayer(HubReplyTargets::kTipLayerTag);
    if (complete && tipLayer) {
        if (GameExplain* panel = GameExplain::create()) {
            // Set before the panel is filled and added, so the priority is in place by the time it
            // takes touches.
            panel->setMenuHandlerPriorityAsRewrite(kRewardNoticePriority);
            panel->gameInit_ReWard(entries, 1);
            tipLayer->addChild(panel);
        }
    }
    // Outside the test above, so the overlay also goes when the body was short or the tip layer is
    // missing.
    dismissWaitOverlay(kGoodsContents);
    return complete;
}

bool appraisal(ReplyContext& context) {
    // Each open screen of the row gets the rest of the body and the item id read here.
    context.extra = context.message.read_int();
    // On this path no screen is called, so the overlay has to be dismissed here; after a good read
    // this function leaves it alone.
    if (context.message.failed()) {
        dismissWaitOverlay(context.actionId);
        return false;
    }
    return toEachScreen(context);
}

bool toEachScreen(ReplyContext& context) {
    // The row's main screen comes first, then the further ones it lists. The result is true if at
    // least one of them took the reply.
    bool reached = ReplyDispatch::toScreen(context, context.route.tag, context.route.handler);
    for (const ScreenTarget& target : context.route.alsoTo)
        reached = ReplyDispatch::toScreen(context, target.tag, target.handler) || reached;
    return reached;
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
    // An empty answer block does not by itself prevent the popup; only a failed read does, and
    // then nothing is queued.
    const bool complete = !message.failed();
    if (complete) {
        record.setLeftData(left.data(), static_cast<int>(left.size()));
        record.setRightData(right.data(), static_cast<int>(right.size()));
        GamePopUpManage::getInstance()->addGameCueDate(record);
    }
    dismissAnyWaitOverlay();
    return complete;
}

bool dropText(ReplyContext& context) {
    // Done before anything can return, so the overlay goes whether or not the tip can be shown.
    dismissWaitOverlay(kDropText);
    const std::string text = context.message.read_string();
    if (context.message.failed())
        return false;
    Node* panelLayer = hubLayer(HubReplyTargets::kPanelLayerTag);
    if (!panelLayer)
        return false;
    GameTip* tip = GameTip::create();
    if (!tip)
        return false;
    // The server's text is shown as written, never obeyed as markup.
    tip->gameInit_Left(escapeMarkup(text), kDropTipSeconds);
    centreOnWindow(tip);
    panelLayer->addChild(tip);
    return true;
}

bool syncStop(ReplyContext& context) {
    const std::int8_t mode = context.message.read_char();
    if (context.message.failed())
        return false;
    // Sync stops for every mode that could be read. Only mode 2 goes on to forget the hub and open
    // the start menu, in that order, because setSync needs the pointer.
    if (HubView* hub = GameData::getInstance()->getPToGameWorld())
        hub->setSync(false);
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
    // Stored before sync is switched on, so that syncing resumes under the new session. Without a
    // hub the session is still kept.
    context.link.setSession(session);
    if (HubView* hub = GameData::getInstance()->getPToGameWorld())
        hub->setSync(true);
    return true;
}

bool eventInfoPanel(ReplyContext& context) {
    ByteArray& message = context.message;
    const std::int8_t kind = message.read_char();
    const int count = message.read_uchar();
    Entries entries;
    // The same `kind` byte is put into each entry, because the body carries it once, ahead of the
    // count.
    if (message.failed() || !readEntries(message, count, entries, kind))
        return false;
    Node* animationLayer = hubLayer(HubReplyTargets::kAnimationLayerTag);
    // The screen host is only tested for being there; the panel itself goes on the animation
    // layer.
    if (!hubLayer(HubReplyTargets::kScreenHostTag) || !animationLayer)
        return false;
    GameExplain* panel = GameExplain::create();
    if (!panel)
        return false;
    panel->setMenuHandlerPriorityAsRewrite(kPanelPriority);
    panel->gameInit_ActionInfo(entries, 0);
    centreOnWindow(panel);
    animationLayer->addChild(panel);
    return true;
}

bool rewardNotice(ReplyContext& context) {
    ByteArray& message = context.message;
    const int count = message.read_uchar();
    Entries entries;
    // A failed count byte stops here, before any entry is read.
    const bool complete = !message.failed() && readEntries(message, count, entries);
    // A missing hub only skips the display: the result still reports whether the body was read
    // whole.
    if (GameWorld* hub = world(); complete && hub != nullptr)
        hub->show_Award_Tip(entries);
    dismissWaitOverlay(kRewardNotice);
    return complete;
}

bool messagePopup(ReplyContext& context) {
    // Comes before the read, so even a message that cannot be read releases the player from the
    // wait.
    dismissAnyWaitOverlay();
    const std::string text = context.message.read_string();
    if (context.message.failed())
        return false;
    GamePopUpManage::getInstance()->addGameCueDate(GamePopUpData(GamePopUpData::kOneButton, text));
    return true;
}

bool syncReply(ReplyContext& context) {
    // The byte is read and dropped; the sync reply asks for no action here.
    context.message.read_char();
    return true;
}

// ---- openers ----

bool openIntensify(ReplyContext& context) {
    return openItemScreen(context, &GameWorld::gotoIntensify);
}

bool openEvolve(ReplyContext& context) {
    return openItemScreen(context, &GameWorld::gotoEvolve);
}

bool openCEvolve(ReplyContext& context) {
    const std::int32_t id = context.message.read_int();
    const char channel = context.message.read_char();
    // The lookup is skipped after a failed read, so a broken id is not searched for. Both cases
    // end in the same null test.
    Card_Details* card = context.message.failed() ? nullptr : GameData::getInstance()->getOneCard(id);
    if (!card)
        return false;
    if (GameWorld* hub = world())
        hub->gotoCEvolve(card, channel);
    return true;
}

bool openTavern(ReplyContext&) {
    return openPlainScreen(&GameWorld::gotoTavern);
}

bool openRob(ReplyContext&) {
    return openPlainScreen(&GameWorld::gotoRob);
}

bool openStaircase(ReplyContext&) {
    return openPlainScreen(&GameWorld::gotoStaircase);
}

bool openCopyFb(ReplyContext& context) {
    const std::int32_t id = context.message.read_int();
    if (context.message.failed())
        return false;
    // Kept for the open copy screen, which receives the id along with the reply.
    context.extra = id;
    const auto& kids = GameData::getInstance()->copyFb_Kids;
    std::size_t position = 0;
    // Null slots are passed over. A match at index 6 opens the copy screen of type 1, while a
    // match at index 2 fits no row of kCopyEntries and opens nothing.
    while (position < kids.size() && !(kids[position] && kids[position]->id == id))
        ++position;
    for (const CopyEntry& entry : kCopyEntries) {
        if (entry.position != position)
            continue;
        if (GameWorld* hub = world())
            hub->gotoCopyFb(entry.type);
    }
    // An already open copy screen takes the reply even when nothing was opened.
    return true;
}

} // namespace reply_actions
