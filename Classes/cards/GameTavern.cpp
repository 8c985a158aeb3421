/*
 * Drives the tavern's taps, countdown and server replies, while the card data stays in two lists
 * the screen owns: the shop's offers and the latest results. A tap raises the wait overlay and
 * sends a request; the matching recv_ method parses the reply into locals, lets settled() remove
 * the overlay and judge the read, and then stores the values and rebuilds the face. Child lookups
 * depend on the current face, because the faces reuse tag numbers. The countdown belongs to the
 * panels face, so it is stopped before another face is built and started again by
 * onRefreshInterface.
 */
#include "cards/GameTavern.h"

#include "cards/GameCardsDetail.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "model/GameData.h"
#include "model/TutorialGuide.h"
#include "model/records/Card_Details.h"
#include "net/ByteArray.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <limits>

using namespace engine;

namespace {

constexpr int kEpicReply = 10622;
constexpr int kRefreshReply = 10623;
constexpr int kBuyReply = 10624;
constexpr signed char kCardsPart = 0;
constexpr float kBottomMenu = 79;

// These values go out with the draw request and are compared with the first byte of the reply, so
// they are part of the protocol and cannot be renumbered on this side alone.
enum DrawKind : char { kCommonDraw = 0, kOneDraw = 1, kTenDraw = 2 };
// Which action the result face's continue button takes; the reply that opened the face sets it.
enum Continue : char { kContinueCommon = 0, kContinueKindZero = 1, kContinueShop = 2 };

// The caller owns the card. A reply that runs short still yields a card object, so check the
// stream through settled() before storing it.
std::unique_ptr<Card_Details> readCard(ByteArray& in) {
    auto card = std::make_unique<Card_Details>();
    GameData::getInstance()->assignmentCard(card.get(), &in, false);
    return card;
}

// Reads every offer of the list (so the fields after it line up) and keeps the first `keep`. The offer's
// price overwrites the card's fifth flag byte and the int after the flags.
void readOffers(ByteArray& in, std::vector<Destiny_Card>& out, std::size_t keep) {
    // With a count of 8 and keep at 6, all eight offers are consumed and two are dropped. The
    // failed() test ends the loop early when the data runs out before the count is reached.
    const std::size_t n = in.readSignedCount8(0);
    for (std::size_t i = 0; i < n && !in.failed(); ++i) {
        Destiny_Card slot;
        slot.card = readCard(in);
        slot.card->EDU[4] = in.read_char();
        slot.card->value1 = in.read_int();
        if (out.size() < keep)
            out.push_back(std::move(slot));
    }
}

GameWorld* hub() {
    return GameWorld::running();
}

// The reply's overlay goes; false (logged) when the reply was cut short, and then nothing changes.
bool settled(const ByteArray& in, ActionId actionId) {
    // The overlay goes before the check, so a reply that was cut short does not leave the player
    // waiting behind it.
    GameGc::disappear(actionId, false);
    if (!in.failed())
        return true;
    log("GameTavern: reply %d cut short; the screen stays as it was", actionId);
    return false;
}

// A draw or purchase result closes the hub's dungeon or arena menu.
void closeHubMenu() {
    GameWorld* world = hub();
    if (world == nullptr)
        return;
    // With neither menu open there is nothing to close, and whatever else the hub shows is left
    // alone.
    if (!world->getCurPopuLayer(GameWorld::kMenuDungeon) && !world->getCurPopuLayer(GameWorld::kMenuArena))
        return;
    Node* form = world->getFormLayer();
    world->setPopuLayerRecover(form != nullptr ? form->getChildByTag(GameWorld::kPopuLayerTag) : nullptr);
}

} // namespace

void registerGameTavernScreen() {
    registerScreen<GameTavern>(&WorldScreens::tavern, GameTavern::kPanelsFace, true);
}

GameTavern* GameTavern::create() {
    return createAutoreleased<GameTavern>();
}

GameTavern::GameTavern() : HubScreen({kTouchPriority, kControlPriority}) {}

GameTavern::~GameTavern() {
    clearMemory();
    log("~GameTavern");
}

bool GameTavern::init() {
    return initWithBaseLayers(kBottomMenu, kBottomMenu / 2, Color4B{255, 0, 0, 128}, kContentTag);
}

void GameTavern::onExit() {
    // The tick and the pop animation both act on this layer, so they end before the base class
    // takes it off the stage.
    stopTimer();
    stopActionByTag(kPopActionTag);
    Layer::onExit();
}

Node* GameTavern::content() const {
    return getChildByTag(kContentTag);
}

Node* GameTavern::recruitPanel(int index) const {
    // The face test matters: tag 2 is the panel layer here but the slot table in the shop, and
    // without it a panel index would be looked up among the shop's offers.
    Node* layer = m_forGui == kPanelsFace && content() != nullptr ? content()->getChildByTag(kPanelLayerTag) : nullptr;
    return layer != nullptr ? layer->getChildByTag(index) : nullptr;
}

Node* GameTavern::cardArea() const {
    Node* layer = content();
    if (layer == nullptr || m_forGui != kResultFace)
        return nullptr;
    // Backdrop and card area both carry tag 0, and getChildByTag would stop at the first. Walking
    // all the children and keeping the last match yields the card area.
    Node* found = nullptr;
    for (Node* child : layer->getChildren()) {
        if (child->getTag() == kCardAreaTag)
            found = child;
    }
    return found;
}

GameTableView* GameTavern::slotTable() const {
    // The panel layer shares this tag, so the face is checked first and the cast then confirms the
    // type.
    Node* layer = m_forGui == kShopFace ? content() : nullptr;
    return layer != nullptr ? dynamic_cast<GameTableView*>(layer->getChildByTag(kSlotTableTag)) : nullptr;
}

Node* GameTavern::bar() const {
    Node* layer = content();
    return layer != nullptr && m_forGui != kPanelsFace ? layer->getChildByTag(kBarTag) : nullptr;
}

// ---- the countdown ----

void GameTavern::onRefreshInterface(int secondsCommon, int secondsEpic, short onePrice, short tenPrice,
                                    short refreshPrice, short recruitPrice) {
    // The arguments are what gets drawn, but the tick counts down m_secondsEpic. Callers therefore
    // store the new values in the members before passing them here.
    log(" getSecondsCommon:%d", secondsCommon);
    log(" getSecondsEpic:%d", secondsEpic);
    log(" getOnePrice:%d", onePrice);
    log(" getTenPrice:%d", tenPrice);
    log(" getRefreshPrice:%d", refreshPrice);
    log(" getRecruitPrice:%d", recruitPrice);
    // The common panel's cost is fixed at one draw.
    setPanelCost(0, "Tavern_Recruit_Cost_0", 1);
    // Panel 0 is the one that shows its countdown holder; panels 1 and 2 get theirs hidden.
    rebuildHolder(0, secondsEpic, true);
    // The old tick is dropped first, so a repeated refresh leaves a single tick that starts on a
    // full second.
    stopTimer();
    schedule(schedule_selector(GameTavern::onEpicCountDown), 1.0f, kRepeatForever, 0);
    setPanelCost(1, "Tavern_Recruit_Cost_1", onePrice);
    rebuildHolder(1, secondsEpic, false);
    setPanelCost(2, "Tavern_Recruit_Cost_1", tenPrice);
    rebuildHolder(2, secondsEpic, false);

    // At most one guide step advances per refresh, and this comes last so that the costs and
    // holders are already in place.
    TutorialGuide& guide = tutorialGuide();
    if (guide.takesOverAt(GuideStep::Step9_2))
        guide.enter(GuideStep::Step9_3, this);
    else if (guide.takesOverAt(GuideStep::Step9_7))
        guide.enter(GuideStep::Step9_8, this);
    else if (guide.takesOverAt(GuideStep::Step14_2))
        guide.enter(GuideStep::Step14_3, this);
}

// Runs once a second. From 2, the first tick stores 1 and redraws; the second stores 0, shows the
// holder and ends the schedule. A start at 0 or below ends on the first tick.
void GameTavern::onEpicCountDown(float) {
    // A server value at the bottom of the range stays there rather than wrapping round.
    if (m_secondsEpic > std::numeric_limits<std::int32_t>::min())
        --m_secondsEpic;
    if (m_secondsEpic > 0) {
        // Without a holder the tick draws nothing, but the second has already been counted.
        Node* holder = recruitPanel(0) != nullptr ? recruitPanel(0)->getChildByTag(kHolderTag) : nullptr;
        if (holder == nullptr)
            return;
        // The holder is about to be rebuilt, so its visibility is read first and carried over.
        const bool visible = holder->isVisible();
        rebuildHolder(0, m_secondsEpic, visible);
        return;
    }
    rebuildHolder(0, m_secondsEpic, true);
    unschedule(schedule_selector(GameTavern::onEpicCountDown));
}

// Never scheduled; kept so stopTimer ends both ticks.
void GameTavern::onCommonCountDown(float) {}

void GameTavern::stopTimer() {
    unschedule(schedule_selector(GameTavern::onEpicCountDown));
    unschedule(schedule_selector(GameTavern::onCommonCountDown));
}

void GameTavern::makeOneAction() {
    // An unfinished pop is removed by its tag, so two scale actions never compete when faces
    // change quickly. The layer restarts at half size and reaches full size in 0.1 seconds.
    stopActionByTag(kPopActionTag);
    setScale(0.5f);
    Action* grow = ScaleTo::create(kPopSeconds, 1.0f);
    grow->setTag(kPopActionTag);
    runAction(grow);
}

void GameTavern::clearMemory() {
    // Both lists own their cards, so clearing them destroys the cards and ends any raw pointer
    // taken from them.
    m_slots.clear();
    clearMemory_Card_DetailsVec();
}

void GameTavern::clearMemory_Card_DetailsVec() {
    m_results.clear();
}

// ---- drawing ----

bool GameTavern::drawWithBagCheck(char kind) {
    // A true answer from the hub means the bag has no room, and no draw is sent. With no hub
    // running the check is skipped and the draw goes out.
    GameWorld* world = hub();
    if (world != nullptr && world->onRequest_Expand_Knapsack(kCardsPart))
        return false;
    sendDraw(kind);
    return true;
}

void GameTavern::sendDraw(char kind) {
    // All three draw kinds wait on the same reply id, and the overlay is up before the request
    // leaves.
    GameGc::show(kEpicReply);
    GameApp::send_Tavern_Recruit_Epic(kind);
}

void GameTavern::onCommonCallback(Object*) {
    drawWithBagCheck(kCommonDraw);
}

void GameTavern::onOneEpicCallback(Object*) {
    drawWithBagCheck(kOneDraw);
}

void GameTavern::onTenEpicCallback(Object*) {
    drawWithBagCheck(kTenDraw);
}

void GameTavern::onDestinyCallback(Object*) {
    // The shop is built from the offers already stored, so no request is sent. The tick stops
    // first because it redraws a recruit panel that the shop replaces.
    stopTimer();
    makeOneAction();
    buyInterface(m_slots, kShopFace);
}

// The repeat buttons draw as the panels do, bag check included.
void GameTavern::onOneRecruitCallback(Object*) {
    drawWithBagCheck(kOneDraw);
}

void GameTavern::onTenRecruitCallback(Object*) {
    drawWithBagCheck(kTenDraw);
}

void GameTavern::onViewCallback(Object*) {
    // After a draw of several cards this opens the first one.
    if (!m_results.empty())
        openCardView(m_results.front().get(), false);
}

void GameTavern::onContinueCallback(Object* sender) {
    switch (m_continueAn) {
    case kContinueCommon:
        onCommonCallback(sender);
        return;
    case kContinueKindZero:
        sendDraw(kCommonDraw);
        return;
    case kContinueShop:
        stopTimer();
        makeOneAction();
        buyInterface(m_slots, kShopFace);
        return;
    default:
        return;
    }
}

void GameTavern::onExitCallback(Object*) {
    backToPanels();
}

void GameTavern::onCloseCallback(Object*) {
    backToPanels();
}

void GameTavern::backToPanels() {
    // The panels must be rebuilt before the refresh, which writes costs and holders into them.
    makeOneAction();
    gameInit(kPanelsFace, false);
    onRefreshInterface(m_secondsCommon, m_secondsEpic, m_onePrice, m_tenPrice, m_refreshPrice, m_recruitPrice);
}

void GameTavern::openCardView(Card_Details* card, bool fromShop) {
    GameWorld* world = hub();
    // The card view is attached to the hub's form rather than to this layer; without a card, a hub
    // or that form, nothing opens.
    Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    GameCardsDetail* detail = card != nullptr && panels != nullptr ? GameCardsDetail::create() : nullptr;
    if (detail == nullptr)
        return;
    if (fromShop)
        detail->setMenuHandlerPriorityAsRewrite(kPopupPriority);
    detail->gameInit(1, card, 0, 0, false);
    detail->setfullScreen(true, false, fromShop);
    detail->setOriginal(true, false, fromShop);
    if (!fromShop)
        detail->setMenuHandlerPriorityAsRewrite(kPopupPriority);
    detail->setPosition(0, 0);
    panels->addChild(detail);
}

// ---- the shop ----

bool GameTavern::notifyForIndex(GameTableView*, int previous, int current) {
    if (current < 0 || current >= static_cast<int>(m_slots.size()))
        return false;
    const Destiny_Card& slot = m_slots[static_cast<std::size_t>(current)];
    // The first tap on an offer selects it and a second tap on the same one opens its card. A
    // bought slot accepts the second tap but opens nothing.
    if (current == previous) {
        if (!slot.bought)
            openCardView(slot.card.get(), true);
        return true;
    }
    setSignLine(kBuySignTag, priceLine("消耗", *slot.card));
    GameTableView* table = slotTable();
    // Each small card form is tagged with its slot index, so an index from the table finds its
    // form directly.
    auto showFrame = [table](int index, bool on) {
        Node* form = table != nullptr ? table->getChildByTag(index) : nullptr;
        Node* selection = form != nullptr ? form->getChildByTag(kSelectionTag) : nullptr;
        if (selection != nullptr)
            selection->setVisible(on);
    };
    showFrame(current, true);
    // A previous index of -1 means nothing was selected, so there is no frame to hide.
    if (previous >= 0)
        showFrame(previous, false);
    // The narrow type is enough, since the list holds at most six offers and the index runs from 0
    // to 5.
    m_selectCur = static_cast<signed char>(current);
    return true;
}

void GameTavern::onRecruitCallback(Object*) {
    if (m_slots.empty() || m_selectCur < 0 || m_selectCur >= static_cast<int>(m_slots.size()))
        return;
    const Destiny_Card& slot = m_slots[static_cast<std::size_t>(m_selectCur)];
    if (slot.bought)
        return;
    GameWorld* world = hub();
    if (world != nullptr && world->onRequest_Expand_Knapsack(kCardsPart))
        return;
    GameGc::show(kBuyReply);
    // The purchase names the card by table id, not by slot; recv_Data_Recruit_Destiny uses the
    // same id to find the slot again.
    GameApp::send_Tavern_Recruit_Destiny(slot.card->tableId);
}

void GameTavern::onRefreshCallback(Object*) {
    GameGc::show(kRefreshReply);
    GameApp::send_Tavern_Recruit_Destiny_Refresh();
}

// ---- replies ----

void GameTavern::recv_Data_Tavern_Mod(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return GameGc::disappear(actionId, false);
    ByteArray& in = *body;
    const std::int32_t secondsCommon = in.read_int();
    const std::int32_t secondsEpic = in.read_int();
    const std::int16_t onePrice = in.read_short();
    const std::int16_t tenPrice = in.read_short();
    // The offers sit between two pairs of prices and are read into a local list, so a reply that
    // fails later on leaves the stored offers untouched.
    std::vector<Destiny_Card> slots;
    readOffers(in, slots, kSlots);
    const std::int16_t refreshPrice = in.read_short();
    const std::int16_t recruitPrice = in.read_short();
    if (!settled(in, actionId))
        return;
    clearMemory();
    m_slots = std::move(slots);
    // A reply with four offers gets two more slots marked as bought. Each still receives a blank
    // card, because other code dereferences slot.card without testing it.
    while (m_slots.size() < static_cast<std::size_t>(kSlots)) {
        Destiny_Card empty;
        empty.bought = true;
        empty.card = std::make_unique<Card_Details>();
        m_slots.push_back(std::move(empty));
    }
    m_secondsCommon = secondsCommon;
    m_secondsEpic = secondsEpic;
    m_onePrice = onePrice;
    m_tenPrice = tenPrice;
    m_refreshPrice = refreshPrice;
    m_recruitPrice = recruitPrice;
    onRefreshInterface(m_secondsCommon, m_secondsEpic, m_onePrice, m_tenPrice, m_refreshPrice, m_recruitPrice);
}

void GameTavern::recv_Data_Recruit_Common(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return GameGc::disappear(actionId, false);
    const std::int32_t seconds = body->read_int();
    std::unique_ptr<Card_Details> card = readCard(*body);
    if (!settled(*body, actionId))
        return;
    m_secondsCommon = seconds;
    clearMemory_Card_DetailsVec();
    m_results.push_back(std::move(card));
    m_continueAn = kContinueCommon;
    showResults();
}

void GameTavern::recv_Data_Recruit_Epic(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return GameGc::disappear(actionId, false);
    ByteArray& in = *body;
    const std::int8_t kind = in.read_char();
    // Only kind 0 carries a new countdown; starting from the current value keeps it unchanged for
    // the other kinds.
    std::int32_t seconds = m_secondsEpic;
    std::vector<std::unique_ptr<Card_Details>> cards;
    // Kind 0 is followed by the seconds and one card, kinds 1 and 2 by a count and that many
    // cards.
    if (kind == kCommonDraw) {
        seconds = in.read_int();
        cards.push_back(readCard(in));
    } else if (kind == kOneDraw || kind == kTenDraw) {
        const std::size_t n = in.readSignedCount8(0);
        for (std::size_t i = 0; i < n && !in.failed(); ++i)
            cards.push_back(readCard(in));
    }
    if (!settled(in, actionId))
        return;
    // Another kind reads nothing more and shows the last result again.
    if (kind == kCommonDraw || kind == kOneDraw || kind == kTenDraw) {
        m_secondsEpic = seconds;
        m_results = std::move(cards);
    }
    m_continueAn = kContinueKindZero;
    showResults();
}

void GameTavern::recv_Data_Recruit_Destiny_Refresh(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return GameGc::disappear(actionId, false);
    std::vector<Destiny_Card> slots;
    readOffers(*body, slots, kSlots);
    if (!settled(*body, actionId))
        return;
    clearMemory();
    m_slots = std::move(slots);
    // The new offers are not the ones the player picked from.
    m_selectCur = -1;
    // The table keeps its own indices, so they are reset along with m_selectCur; otherwise a tap
    // on the old position could pass for a second tap and open the card. On another face there is
    // no table to reset.
    if (GameTableView* table = slotTable()) {
        table->setCurrentIndex(-1);
        table->setPreviousIndex(-1);
    }
    setSignLine(kBuySignTag, " ");
    onRefreshInterface_Destiny(m_slots);
}

void GameTavern::recv_Data_Recruit_Destiny(ByteArray* body, ActionId actionId) {
    if (body == nullptr)
        return GameGc::disappear(actionId, false);
    std::unique_ptr<Card_Details> card = readCard(*body);
    if (!settled(*body, actionId))
        return;
    // One purchase marks one slot. With offers 7, 9, 7, a bought card 7 marks the first slot, and
    // buying 7 again marks the third, because bought slots are skipped.
    for (Destiny_Card& slot : m_slots) {
        if (!slot.bought && slot.card->tableId == card->tableId) {
            slot.bought = true;
            break;
        }
    }
    clearMemory_Card_DetailsVec();
    m_results.push_back(std::move(card));
    m_continueAn = kContinueShop;
    showResults();
}

void GameTavern::showResults() {
    // The tick ends before the panels are replaced, and the hub's menu closes before the result
    // face is built from m_results, which the caller has already filled.
    stopTimer();
    makeOneAction();
    closeHubMenu();
    showInterface(m_results, kResultFace);
}
