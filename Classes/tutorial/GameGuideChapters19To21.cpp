// The tutorial chapters 19 to 21: chapter 19 never runs (the hub's hook at its step 2 still finds an
// operation), chapter 20 opens crafting from the home page's forge building and compounds once, chapter 21
// wears equipment with one key and goes from an equipped item's popup on to refining it. A step whose screen
// is not open stands at its state without an overlay; a later hook of that screen goes on from there.
#include "tutorial/GameGuideManage.h"

#include "tutorial/GuideActs.h"

#include "hub/GameWorld.h"
#include "hub/GuidedEquipment.h"
#include "hub/GuidedLineup.h"
#include "hub/GuidedScreens.h"
#include "hub/WorldScreens.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"

#include "engine/Director.h"

#include "engine/Log.h"

using namespace engine;

namespace {

constexpr float kHomeAngle = -45.0f;
// The lineup's one-key wear button, and the equipment position the chapter opens.
constexpr int kLineupContentTag = 1;
constexpr int kMemberPanelTag = 3;
constexpr int kOneKeyWearTag = 7;
constexpr int kGuidedPosition = 3;
// The item popup on the hub's panel layer and its refine operation button.
constexpr int kPopupTag = 0;
constexpr int kPopupContentTag = 1;
constexpr int kPopupOperationsTag = 3;
constexpr int kPopupButtonsTag = 1;
constexpr int kPopupPriority = -129;
constexpr char kPopupChannel = 1;
constexpr char kPopupOperations = 1;

Size window() {
    return Director::getInstance()->getWinSize();
}

// The item worn at position 3 of the suit the selected seat's member shows; null when the seat holds no
// card, the list is too short or the position is empty.
Item_Details* shownSuitItem(const GuidedLineup& troops, std::int8_t* suit) {
    const TroopsData* troopsData = GameData::getInstance()->troopsData.get();
    const TeamMember* member = troopsData != nullptr ? troopsData->getMember(troops.getSelectSeat()) : nullptr;
    if (member == nullptr || !member->isOccupied())
        return nullptr;
    const int index = TeamMember::kSlotsPerSuit * member->suitCur + kGuidedPosition;
    const TeamMemberDresseing* dressing = member->dressingAt(index);
    if (dressing == nullptr) {
        log("GameGuideManage: no equipment position %d in a list of %d", index,
            static_cast<int>(member->dressings.size()));
        return nullptr;
    }
    if (!dressing->isWorn())
        return nullptr;
    *suit = member->suitCur;
    return GameData::getInstance()->getOneGoods(dressing->eID);
}

// The bottom bar's slide-up forms fold away, as a goto from the bar does.
void closeBottomForms(GameWorld* world) {
    if (Node* layer = world->getCopyFBForm())
        world->setPopuLayerRecover(layer);
    world->setLanchingCopyFB(false);
    world->setLanchingAthletics(false);
}

} // namespace

// ---- chapter 19 ----

void GameGuideManage::onGuide_19_0_Callback(Object*) {
    log("GameGuideManage: chapter 19 has no steps");
}

void GameGuideManage::onGuide_19_3_Callback(Object*) {
    log("GameGuideManage: chapter 19 has no steps");
}

// ---- chapter 20 ----

void GameGuideManage::onGuide_20_0_Callback(Object*) {
    if (m_pToGameWorld == nullptr)
        refreshWorld();
    begin(20, 0);
    showSpeech("GuideCct_Str_75", menu_selector(GameGuideManage::onGuide_20_1_Callback));
}

void GameGuideManage::onGuide_20_1_Callback(Object*) {
    begin(20, 1);
    showPointer(getGuideRect(GuideSlot::HomeForge), 0, menu_selector(GameGuideManage::onGuide_20_2_Callback));
}

void GameGuideManage::onGuide_20_2_Callback(Object*) {
    begin(20, 2);
    GameWorld* world = m_pToGameWorld;
    // An open crafting screen is not built again, so its hook does not run: the chapter waits.
    if (world == nullptr || world->getCompound())
        return;
    world->gotoCompound();
    closeBottomForms(world);
}

void GameGuideManage::onGuide_20_3_Callback(Object*) {
    begin(20, 3);
    showSpeech("GuideCct_Str_76", menu_selector(GameGuideManage::onGuide_20_4_Callback));
}

void GameGuideManage::onGuide_20_4_Callback(Object*) {
    begin(20, 4);
    showPointer(getGuideRect(GuideSlot::CompoundSign), 0, menu_selector(GameGuideManage::onGuide_20_5_Callback));
}

void GameGuideManage::onGuide_20_5_Callback(Object*) {
    begin(20, 5);
    GameWorld* world = m_pToGameWorld;
    Node* screen = world != nullptr ? world->getScreen(screen_tag::GameCompound) : nullptr;
    if (auto* crafting = dynamic_cast<GuidedCrafting*>(screen))
        crafting->onCompoundCallback(screen_kit::at(screen, {1, 8, 0, 1}));
    onGuide_20_6_Callback(nullptr);
}

void GameGuideManage::onGuide_20_6_Callback(Object*) {
    begin(20, 6);
    saveChapter(21);
    onGuide_20_7_Callback(nullptr);
}

void GameGuideManage::onGuide_20_7_Callback(Object*) {
    begin(20, 7);
    showSpeech("GuideCct_Str_77", menu_selector(GameGuideManage::onGuide_20_8_Callback));
}

void GameGuideManage::onGuide_20_8_Callback(Object*) {
    begin(20, 8);
    if (GameWorld* world = m_pToGameWorld)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), kHomeAngle, false);
}

// ---- chapter 21 ----

void GameGuideManage::onGuide_21_0_Callback(Object*) {
    begin(21, 0);
    refreshWorld();
    showPointerSpeech(bottomBarBox(1), 90, "GuideCct_Str_78", menu_selector(GameGuideManage::onGuide_21_1_Callback));
}

void GameGuideManage::onGuide_21_1_Callback(Object*) {
    begin(21, 1);
    // An open lineup is not built again, so its hook does not run: the chapter waits.
    guide_acts::openLineup(refreshWorld());
}

void GameGuideManage::onGuide_21_2_Callback(Object*) {
    begin(21, 2);
    refreshWorld();
    showSpeech("GuideCct_Str_79", menu_selector(GameGuideManage::onGuide_21_3_Callback));
}

void GameGuideManage::onGuide_21_3_Callback(Object*) {
    begin(21, 3);
    showPointer(getGuideRect(GuideSlot::LineupWear21_3), 0, menu_selector(GameGuideManage::onGuide_21_4_Callback));
}

void GameGuideManage::onGuide_21_4_Callback(Object*) {
    begin(21, 4);
    GameWorld* hub = refreshWorld();
    if (auto* troops = guide_acts::openView<GuidedLineup>(hub, screen_tag::GameTroops))
        troops->onWearingCallback(screen_kit::at(hub->getScreen(screen_tag::GameTroops),
                                                 {kLineupContentTag, kMemberPanelTag, kOneKeyWearTag}));
    onGuide_21_5_Callback(nullptr);
}

void GameGuideManage::onGuide_21_5_Callback(Object*) {
    begin(21, 5);
    showSpeech("GuideCct_Str_80", menu_selector(GameGuideManage::onGuide_21_6_Callback));
}

void GameGuideManage::onGuide_21_6_Callback(Object*) {
    begin(21, 6);
    showPointer(getGuideRect(GuideSlot::LineupEquipmentSlot3), 0,
                menu_selector(GameGuideManage::onGuide_21_7_Callback));
}

void GameGuideManage::onGuide_21_7_Callback(Object*) {
    begin(21, 7);
    GameWorld* hub = refreshWorld();
    auto* troops = guide_acts::openView<GuidedLineup>(hub, screen_tag::GameTroops);
    Node* panels = hub != nullptr ? hub->getShowingExtForm() : nullptr;
    const auto& open = WorldScreens::instance().goodsDetail;
    if (troops == nullptr || panels == nullptr || !open)
        return;
    std::int8_t suit = 0;
    Item_Details* item = shownSuitItem(*troops, &suit);
    if (item == nullptr)
        return;
    GoodsDetailOpening opening;
    opening.channel = kPopupChannel;
    opening.item = item;
    opening.operations = kPopupOperations;
    opening.seat = static_cast<char>(suit);
    opening.change = true;
    opening.menuPriority = kPopupPriority;
    opening.horn = false;
    opening.headline = false;
    opening.operation = true;
    // The popup's construction hands over to 21_8.
    if (Node* popup = open(opening))
        panels->addChild(popup, 0, kPopupTag);
}

void GameGuideManage::onGuide_21_8_Callback(Object*) {
    begin(21, 8);
    refreshWorld();
    showSpeech("GuideCct_Str_81", menu_selector(GameGuideManage::onGuide_21_9_Callback));
}

void GameGuideManage::onGuide_21_9_Callback(Object*) {
    begin(21, 9);
    showPointer(getGuideRect(GuideSlot::GoodsRefineButton), 0, menu_selector(GameGuideManage::onGuide_21_10_Callback));
}

void GameGuideManage::onGuide_21_10_Callback(Object*) {
    begin(21, 10);
    GameWorld* hub = refreshWorld();
    Node* popup = screen_kit::child(hub != nullptr ? hub->getShowingExtForm() : nullptr, kPopupTag);
    // The refine operation opens the refine screen, whose construction hands over to 21_11.
    if (auto* detail = dynamic_cast<GuidedGoodsDetail*>(popup))
        detail->onOperationCallback(screen_kit::at(
            popup, {kPopupContentTag, kPopupOperationsTag, kPopupButtonsTag, GuidedGoodsDetail::kRefineOperation}));
}

void GameGuideManage::onGuide_21_11_Callback(Object*) {
    begin(21, 11);
    refreshWorld();
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::RefinePreview), "GuideCct_Str_82",
               Point(w.width / 2, w.height / 4 - 56 + (w.height - 480) * 0.75f),
               menu_selector(GameGuideManage::onGuide_21_12_Callback));
}

void GameGuideManage::onGuide_21_12_Callback(Object*) {
    begin(21, 12);
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::RefineMaterialBox), "GuideCct_Str_83", Point(w.width / 2, w.height / 2),
               menu_selector(GameGuideManage::onGuide_21_13_Callback));
}

void GameGuideManage::onGuide_21_13_Callback(Object*) {
    begin(21, 13);
    showPointer(getGuideRect(GuideSlot::RefineFirstMaterial), 0,
                menu_selector(GameGuideManage::onGuide_21_14_Callback));
}

void GameGuideManage::onGuide_21_14_Callback(Object*) {
    begin(21, 14);
    GameWorld* hub = refreshWorld();
    // As a tap on a material position: the picker's construction hands over to 21_15.
    if (auto* refine =
            dynamic_cast<GameTableViewDelegate*>(hub != nullptr ? hub->getScreen(screen_tag::GameRefine) : nullptr))
        refine->notifyForIndex(nullptr, 0, 0);
}

void GameGuideManage::onGuide_21_15_Callback(Object*) {
    begin(21, 15);
    refreshWorld();
    showSpeech("GuideCct_Str_84", menu_selector(GameGuideManage::onGuide_21_16_Callback));
}

void GameGuideManage::onGuide_21_16_Callback(Object*) {
    begin(21, 16);
    saveChapter(22);
}
