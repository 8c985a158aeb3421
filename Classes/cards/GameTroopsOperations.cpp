// The lineup's operations: the member buttons, taps on the large card and the slots, the pickers it
// opens, one-key wear and strengthen, the lineup order and the seat order stored after an enrolment.
#include "cards/GameTroops.h"

#include "cards/CardsKit.h"
#include "cards/GameAddition.h"
#include "cards/GameCardsDetail.h"
#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "app/GameRes.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// The lineup's panels keep only the bottom bar while they are up, and restore it when they close.
GameExplain* lineupPanel() {
    // Without a running hub there is nowhere to put a panel, so none is created; both callers
    // return on null.
    if (GameWorld::running() == nullptr)
        return nullptr;
    GameExplain* panel = GameExplain::create();
    if (panel == nullptr)
        return nullptr;
    panel->setMenuHandlerPriorityAsRewrite(-129);
    panel->setfullScreen(false, false, true);
    panel->setOriginal(false, false, true);
    return panel;
}

// Places the panel by its centre in the middle of the window, whereas showPanel puts its panel at
// the origin. Nothing is shown when the hub or its panel layer is absent.
void showOnHub(GameExplain* panel) {
    GameWorld* world = GameWorld::running();
    engine::Node* panels = world != nullptr ? world->getShowingExtForm() : nullptr;
    if (panels == nullptr)
        return;
    const Size window = Director::getInstance()->getWinSize();
    panel->setAnchorPoint(Point(0.5f, 0.5f));
    panel->ignoreAnchorPointForPosition(false);
    panel->setPosition(Point(window.width / 2, window.height / 2));
    panels->addChild(panel);
}

constexpr const char* kTroopFile = "troop.bin";
constexpr int kWearEffect = 3111;
constexpr float kEffectFrameTime = 0.1f;
constexpr float kEffectScale = 1.7f;
constexpr float kEffectLift = 12;
// Highest position that still belongs to the lineup: walkFormation visits position 5 and stops at
// 6.
constexpr int kFormationSeats = 5;
constexpr std::size_t kSeatOrderLength = 6;

// Tags of the member buttons; onOperationCallback switches on the sender's tag, so the buttons
// must carry exactly these numbers.
enum Operation { kStrengthen = 0, kEvolve = 1, kReplace = 2, kTakeOff = 3 };
// Stored as char because the value travels in that type, both in the enrolment request and in the
// kind field handed to the card picker.
enum Enrollment : char { kFillSeat = 0, kReplaceCard = 1, kTakeCardOff = 2 };

bool seated(const TeamMember* member) {
    return member != nullptr && member->isOccupied() && member->card != nullptr;
}

// Panels of the lineup go on the hub's panel layer with the bars (false, false, true).
template <class Panel> void showPanel(Panel* panel) {
    GameWorld* world = GameWorld::running();
    Node* layer = world != nullptr ? world->getShowingExtForm() : nullptr;
    if (layer == nullptr)
        return;
    panel->setfullScreen(false, false, true);
    panel->setOriginal(false, false, true);
    panel->setPosition(0, 0);
    layer->addChild(panel);
}

// Formation slots up to the first mercenary candidate, in key order.
template <class Visit> void walkFormation(Visit visit) {
    const EmbattleData* formation = GameData::getInstance()->embattleData.get();
    if (formation == nullptr)
        return;
    for (const auto& [number, slot] : formation->slots) {
        if (slot->position > kFormationSeats)
            break;
        visit(*slot);
    }
}

} // namespace

void GameTroops::onOperationCallback(Object* sender) {
    auto* node = dynamic_cast<Node*>(sender);
    // May be null, which is why the cases below go through seated() before they touch the card.
    TeamMember* member = selectedMember();
    if (node == nullptr)
        return;
    switch (node->getTag()) {
    case kStrengthen:
        if (seated(member))
            if (GameWorld* world = GameWorld::running())
                world->gotoCIntensify(member->card, 0);
        return;
    case kEvolve:
        if (!seated(member))
            return;
        // Called ahead of the request, so it is already up when the reply arrives. Reply handlers
        // end it by action id, as showOtherTeam does with GameGc::disappear.
        GameGc::show(10610);
        GameApp::send_Card_Evolve_Open(member->card->cid, 0);
        return;
    case kReplace:
        if (!seated(member)) {
            log("GameTroops: seat %d has no card to replace", m_selectSeat);
            return;
        }
        // Only opens the picker; no request is sent here. The card being replaced is identified by
        // cID and the seat by its index.
        openCardPicker(kReplaceCard, m_selectSeat, member->cID, kPopupPriority);
        return;
    case kTakeOff:
        // The leading seat cannot be emptied.
        if (m_selectSeat < 1 || !seated(member))
            return;
        GameGc::show(10162);
        GameApp::send_Data_Troops_Enrollment(static_cast<char>(m_selectSeat), member->cID, kTakeCardOff);
        return;
    default:
        return;
    }
}

void GameTroops::openCardDetail(TeamMember& member) {
    if (!seated(&member))
        return;
    // Brings the equipment attributes up to date with what the member wears before the detail view
    // is built from the card.
    cards_kit::rebuildEquipmentAttributes(member);
    GameCardsDetail* detail = GameCardsDetail::create();
    if (detail == nullptr)
        return;
    detail->setMenuHandlerPriorityAsRewrite(kPopupPriority);
    detail->gameInit(0, member.card, 1, static_cast<char>(m_selectSeat), true);
    showPanel(detail);
}

// Opens the goods popup for a worn item, or the item picker for an empty slot. The slot counts
// within the active suit; a position without a dressing record does nothing.
void GameTroops::openSlot(TeamMember& member, int slot) {
    const TeamMemberDresseing* dressing = member.dressingAt(member.suitCur * kSlots + slot);
    if (dressing == nullptr)
        return;
    Item_Details* item = dressing->isWorn() ? GameData::getInstance()->getOneGoods(dressing->eID) : nullptr;
    // Null has two causes: nothing is worn, or getOneGoods does not find the worn id among the
    // player's goods. Both lead to the picker in its wear form, not its change form.
    if (item == nullptr) {
        openItemPicker(member, slot, false);
        return;
    }
    GoodsDetailOpening opening;
    opening.channel = 1;
    opening.item = item;
    opening.operations = 1;
    // This field carries the active suit, not the seat index in the lineup.
    opening.seat = static_cast<char>(member.suitCur);
    opening.change = true;
    opening.menuPriority = kPopupPriority;
    // The lineup may have closed while the popup was up.
    opening.onChange = [] {
        // Finds the lineup again through the hub when the callback runs, so nothing here captures
        // this. The cast gives null if the hub holds no lineup by then, and the change is dropped.
        GameWorld* hub = GameWorld::running();
        if (auto* lineup = hub != nullptr ? dynamic_cast<GameTroops*>(hub->getTroopsPTO()) : nullptr)
            lineup->gotoAddition();
    };
    WorldScreens::showGoodsDetail(opening);
}

// Runs later than the tap that opened the popup, so it checks everything anew: the member, the
// range of m_selectSuitIndex and whether the slot still wears something. It acts on the seat and
// slot selected now, not on values saved when the popup opened.
void GameTroops::gotoAddition() {
    TeamMember* member = selectedMember();
    if (!seated(member) || m_selectSuitIndex < 0 || m_selectSuitIndex >= kSlots)
        return;
    const TeamMemberDresseing* dressing = member->dressingAt(member->suitCur * kSlots + m_selectSuitIndex);
    if (dressing == nullptr || !dressing->isWorn())
        return;
    openItemPicker(*member, m_selectSuitIndex, true);
}

// The picker becomes a child of the lineup rather than of the hub's panel layer, so it goes away
// together with the lineup. The shared tag lets either opener remove an earlier picker.
void GameTroops::addPicker(GameAddition* picker) {
    picker->setfullScreen(false, false, true);
    picker->setOriginal(false, false, true);
    picker->setPosition(0, 0);
    addChild(picker, kPickerTag, kPickerTag);
}

// Opens the list of cards for a seat. All settings are made before gameInit, which builds the
// list, and the picker is attached last.
void GameTroops::openCardPicker(char kind, int seat, std::int32_t targetId, int menuPriority) {
    removeChildByTag(kPickerTag, true);
    GameAddition* picker = GameAddition::create();
    if (picker == nullptr)
        return;
    picker->setMenuHandlerPriorityAsRewrite(menuPriority);
    picker->setIStatus(0);
    if (TroopsData* troops = troop()) {
        // Hands over each card already seated in the team, the one in the target seat included.
        // Without a team the picker still opens, with no cards bundled.
        for (const auto& [key, member] : troops->members) {
            if (seated(member.get()))
                picker->setBundled(BundledObject{nullptr, member->card});
        }
    }
    BundledVariate variate;
    variate.kind = kind;
    variate.seat = static_cast<std::int16_t>(seat);
    variate.targetId = targetId;
    picker->setBundledVariate(variate);
    picker->gameInit(GameAddition::kListCards, GameAddition::kEnrollment, 1);
    addPicker(picker);
}

// With change false it offers items for an empty slot; with change true it also needs the worn
// item, for the bundle and for the take-off entry.
void GameTroops::openItemPicker(TeamMember& member, int slot, bool change) {
    const TeamMemberDresseing* dressing = member.dressingAt(member.suitCur * kSlots + slot);
    if (dressing == nullptr)
        return;
    Item_Details* worn = change ? GameData::getInstance()->getOneGoods(dressing->eID) : nullptr;
    // Returns before the old picker is removed, so a failed lookup leaves an open picker in place.
    if (change && worn == nullptr)
        return;
    removeChildByTag(kPickerTag, true);
    GameAddition* picker = GameAddition::create();
    if (picker == nullptr)
        return;
    picker->setMenuHandlerPriorityAsRewrite(kPopupPriority);
    picker->setIStatus(0);
    picker->setType(0);
    // Uses the slot number stored in the dressing, not the position passed in as an argument.
    picker->setAstrict(dressing->slot);
    picker->setAuthenticate(1);
    if (change) {
        picker->setBundled(BundledObject{worn, nullptr});
        AdditionItem takeOff;
        takeOff.kind = AdditionItem::kAttributeItem;
        takeOff.item = worn;
        takeOff.tag = "undown";
        picker->setUserDefined(takeOff);
    }
    BundledVariate variate;
    // Kinds are numbered separately from Enrollment: here 2 means changing a worn item and 0
    // filling an empty slot. The seat field below holds the suit, while openCardPicker puts the
    // lineup seat into it.
    variate.kind = change ? 2 : 0;
    variate.seat = member.suitCur;
    variate.targetId = member.cID;
    picker->setBundledVariate(variate);
    picker->gameInit(GameAddition::kListItems, GameAddition::kEquipment, 1);
    addPicker(picker);
}

void GameTroops::onWearingCallback(Object*) {
    const Size window = Director::getInstance()->getWinSize();
    // Plays on each tap, even when the seat has no card; only the request below depends on a
    // seated member.
    GameEffectCache::getInstance()->playCartoon_Recycle(this, kWearEffect, kEffectTag, kEffectFrameTime,
                                                        Point(window.width / 2, window.height / 2 + kEffectLift), false,
                                                        kEffectScale);
    TeamMember* member = selectedMember();
    if (!seated(member))
        return;
    GameGc::show(10167);
    GameApp::send_Data_Troops_Auto_Dress(member->cID, static_cast<char>(m_selectSeat), member->suitCur);
}

void GameTroops::onIntensifyCallback(Object*) {
    TeamMember* member = selectedMember();
    if (!seated(member))
        return;
    std::vector<int> ids;
    for (int i = 0; i < kSlots; ++i) {
        const TeamMemberDresseing* dressing = member->dressingAt(member->suitCur * kSlots + i);
        // An empty slot adds 0 rather than being left out, so an id's place in the list is its
        // slot number and the length matches the kSlots sent with it. Items in slots 0 and 2 only
        // give id, 0, id, then zeros.
        ids.push_back(dressing != nullptr && dressing->isWorn() ? dressing->eID : 0);
    }
    GameGc::show(10166);
    GameApp::send_Data_Troops_Auto_Intensify(member->cID, static_cast<char>(m_selectSeat), member->suitCur, ids,
                                             kSlots);
}

void GameTroops::onEmbattleCallback(Object*) {
    // Updates the model's formation from the current team, because walkFormation below reads its
    // slots from the model.
    GameData::getInstance()->recv_Data_EmbattleData(troop(), {}, 0);
    std::vector<int> cardIds;
    std::vector<int> mercenaryIds;
    walkFormation([&](const Embattle& slot) {
        // Both lists grow by one entry per slot visited, so the same index in each refers to the
        // same slot. A slot without a card gives 0.
        cardIds.push_back(slot.card ? slot.card->cid : 0);
        mercenaryIds.push_back(slot.mercenaryId);
    });
    GameExplain* panel = lineupPanel();
    if (panel == nullptr)
        return;
    panel->gameInit_EmbattleFrom(troop(), cardIds, mercenaryIds);
    showOnHub(panel);
}

void GameTroops::onExplainCallback(Object*) {
    GameExplain* panel = lineupPanel();
    if (panel == nullptr)
        return;
    // The paragraphs are added one by one in reading order, before gameInit supplies the heading
    // and picture.
    for (const char* key : {"Troops_Explain_0", "Troops_Explain_1", "Troops_Explain_2"})
        panel->setBundledVariate(LocalizedString(key));
    panel->gameInit(LocalizedString("Troops_EXplain_Str"), FIT_STR("forGui/f110", "png", true), 1.0f);
    showOnHub(panel);
}

// Works out which member stands at each position, writes that into the members and the local file,
// then sends the resulting card ids to the server. Does nothing without a team.
void GameTroops::upDataEmbattleCallback() {
    TroopsData* troops = troop();
    if (troops == nullptr)
        return;
    GameData* model = GameData::getInstance();
    model->recv_Data_EmbattleData(troops, {}, 0);
    std::vector<TeamMember*> order;
    walkFormation([&](const Embattle& slot) {
        // A position held by a mercenary or by no card becomes null instead of being skipped, so
        // that the later entries keep their position numbers.
        const bool own = slot.mercenaryId == 0 && slot.card && slot.card->cid != 0;
        order.push_back(own ? troops->findByCard(slot.card->cid) : nullptr);
    });
    // Always six positions, on the server and in the file.
    order.resize(kSeatOrderLength, nullptr);
    std::vector<std::int32_t> saved;
    for (std::size_t i = 0; i < order.size(); ++i) {
        // With members A and B at positions 0 and 2, the file gets A's cID, -1, B's cID, -1, -1,
        // -1, and their order fields become 0 and 2. Members found at no position keep the order
        // they had.
        saved.push_back(order[i] != nullptr ? order[i]->cID : -1);
        if (order[i] != nullptr)
            order[i]->order = static_cast<std::int32_t>(i);
    }
    // A failed write is only logged: the order in memory stands and is still sent.
    if (!GameRes::getInstance()->saveTroopSrv(kTroopFile, saved))
        log("GameTroops: the seat order could not be stored");
    // Repeated now that the order fields and the file have changed, since the list for the server
    // is read from the model's formation and not from the saved one.
    model->recv_Data_EmbattleData(troops, {}, 0);
    std::vector<int> sent;
    walkFormation([&](const Embattle& slot) { sent.push_back(slot.filled == 1 && slot.card ? slot.card->cid : -1); });
    // Fills up with -1 when fewer slots were visited, so the count sent with the list is always 6.
    sent.resize(kSeatOrderLength, -1);
    GameApp::send_Data_Troops_Seat_ReSet(sent, static_cast<char>(sent.size()));
}
