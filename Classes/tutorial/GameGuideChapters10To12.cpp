// Chapters 10 to 12: a card into the lineup's seat 2 and its strengthening (10), the lucky jar drawn twice on
// the home page (11), one-key wear and strengthen on the lineup (12). A step whose screen is not open (or has
// not stored the box the step points at) stands at its state without an overlay, so the player is never held.
#include "tutorial/GameGuideManage.h"

#include "tutorial/GuideActs.h"

#include "hub/GameHomePage.h"
#include "hub/GameWorld.h"
#include "hub/GuidedLineup.h"
#include "hub/JarWheel.h"
#include "hub/ScreenTags.h"

#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"

#include "engine/Log.h"

using namespace engine;
using screen_kit::at;

namespace {

// The lineup's member panel, its seat strip and the picker it holds.
constexpr int kLineupContentTag = 1;
constexpr int kMemberPanelTag = 3;
constexpr int kStripTag = 4;
constexpr int kStripTableTag = 1;
constexpr int kPickerTag = 2;
constexpr int kOperationsTag = 12;
constexpr int kStrengthenOperationTag = 0;
constexpr int kOneKeyStrengthenTag = 6;
constexpr int kOneKeyWearTag = 7;
// The picker's counter.
constexpr int kPickerContentTag = 1;
constexpr int kPickerCounterTag = 3;
// The card strengthening screen's button bar: auto-add and confirm.
constexpr int kStrengthenContentTag = 1;
constexpr int kStrengthenFormsTag = 2;
constexpr int kStrengthenBarTag = 4;
constexpr int kAutoAddTag = 1;
constexpr int kStrengthenSureTag = 2;
// The town's jar node and its button.
constexpr int kJarTag = 5;
constexpr int kJarButtonTag = 0;

constexpr int kGuidedSeat = 2;
constexpr int kFirstSeat = 0;
constexpr std::int8_t kOpenSeat = 0;
constexpr std::int8_t kSeated = 1;
constexpr int kPickerPriority = -129;
constexpr float kHomeAngle = -45.0f;

Node* lineupNode(GameWorld* hub) {
    return hub != nullptr ? hub->getScreen(screen_tag::GameTroops) : nullptr;
}

GuidedLineup* lineup(GameWorld* hub) {
    return guide_acts::openView<GuidedLineup>(hub, screen_tag::GameTroops);
}

GuidedPicker* picker(GameWorld* hub) {
    return dynamic_cast<GuidedPicker*>(screen_kit::child(lineupNode(hub), kPickerTag));
}

Node* strengthenNode(GameWorld* hub) {
    return hub != nullptr ? hub->getScreen(screen_tag::GameCIntensify) : nullptr;
}

GameHomePage* homePage(GameWorld* hub) {
    return guide_acts::openView<GameHomePage>(hub, screen_tag::GameHomePage);
}

TeamMember* seatMember(int seat) {
    const TroopsData* troops = GameData::getInstance()->troopsData.get();
    return troops != nullptr ? troops->getMember(seat) : nullptr;
}

} // namespace

// ---- chapter 10 ----

void GameGuideManage::onGuide_10_0_Callback(Object*) {
    begin(10, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_30", menu_selector(GameGuideManage::onGuide_10_1_Callback));
}

void GameGuideManage::onGuide_10_1_Callback(Object*) {
    begin(10, 1);
    showPointer(bottomBarBox(1), 0, menu_selector(GameGuideManage::onGuide_10_2_Callback));
}

void GameGuideManage::onGuide_10_2_Callback(Object*) {
    begin(10, 2);
    guide_acts::openLineup(refreshWorld());
    onGuide_10_3_Callback(nullptr);
}

void GameGuideManage::onGuide_10_3_Callback(Object*) {
    begin(10, 3);
    showSpeech("GuideCct_Str_31", menu_selector(GameGuideManage::onGuide_10_4_Callback));
}

void GameGuideManage::onGuide_10_4_Callback(Object*) {
    begin(10, 4);
    if (lineup(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::LineupSeat2), 180, menu_selector(GameGuideManage::onGuide_10_5_Callback));
}

void GameGuideManage::onGuide_10_5_Callback(Object*) {
    begin(10, 5);
    GameWorld* hub = refreshWorld();
    GuidedLineup* troops = lineup(hub);
    Node* screen = lineupNode(hub);
    TeamMember* member = seatMember(kGuidedSeat);
    if (troops == nullptr || member == nullptr)
        return;
    troops->setSelectSeat(kGuidedSeat);
    log("gameTroops->getSelectSeat() = %d  team->status = %d", troops->getSelectSeat(), member->status);
    troops->setTeamMemberShow(at(screen, {kLineupContentTag, kMemberPanelTag}), member, kGuidedSeat, member->suitCur,
                              false);
    Node* icons = at(screen, {kLineupContentTag, kStripTag, kStripTableTag});
    troops->setSIconForm(screen_kit::child(icons, kGuidedSeat), member, true);
    troops->setSIconForm(screen_kit::child(icons, kFirstSeat), seatMember(kFirstSeat), false);
    // An occupied or closed seat opens nothing: the chapter waits here without an overlay.
    if (member->status != kOpenSeat)
        return;
    // The picker's construction hands over to 10_6 when it lists a card.
    troops->openCardPicker(0, kGuidedSeat, member->cID, kPickerPriority);
}

void GameGuideManage::onGuide_10_6_Callback(Object*) {
    begin(10, 6);
    // The picker's construction calls this with its box just stored, before the lineup holds it.
    refreshWorld();
    showPointer(getGuideRect(GuideSlot::PickerFirstCard10_6), 0, menu_selector(GameGuideManage::onGuide_10_7_Callback));
}

void GameGuideManage::onGuide_10_7_Callback(Object*) {
    begin(10, 7);
    GameWorld* hub = refreshWorld();
    GuidedPicker* cards = picker(hub);
    if (cards == nullptr || cards->entryCount() == 0)
        return;
    constexpr int kFirst = 0;
    Node* row = cards->rowShowing(cards->entryId(kFirst));
    bool selected = false;
    if (cards->getMemberNum() < cards->getMaxNums()) {
        selected = !cards->entrySelected(kFirst);
        cards->setEntrySelected(kFirst, selected);
    } else {
        cards->setEntrySelected(kFirst, false);
        cards->recount();
    }
    cards->recount();
    cards->setExplainForm(at(lineupNode(hub), {kPickerTag, kPickerContentTag, kPickerCounterTag}),
                          cards->getMemberNum(), cards->getMaxNums());
    if (row != nullptr)
        cards->markRow(row, kFirst, selected);
    showPointer(getGuideRect(GuideSlot::PickerConfirm10_7), 0, menu_selector(GameGuideManage::onGuide_10_8_Callback));
}

void GameGuideManage::onGuide_10_8_Callback(Object*) {
    begin(10, 8);
    GuidedPicker* cards = picker(refreshWorld());
    log("Guide----gameAddtion");
    // The confirm sends the seat change and closes the picker.
    if (cards != nullptr)
        cards->onSureItemCallback(cards->confirmButton());
    onGuide_10_9_Callback(nullptr);
}

void GameGuideManage::onGuide_10_9_Callback(Object*) {
    begin(10, 9);
    saveChapter(11);
    onGuide_10_10_Callback(nullptr);
}

void GameGuideManage::onGuide_10_10_Callback(Object*) {
    begin(10, 10);
    showSpeech("GuideCct_Str_32", menu_selector(GameGuideManage::onGuide_10_11_Callback));
}

void GameGuideManage::onGuide_10_11_Callback(Object*) {
    begin(10, 11);
    if (lineup(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::LineupStrengthenCard10_11), 0,
                menu_selector(GameGuideManage::onGuide_10_12_Callback));
}

void GameGuideManage::onGuide_10_12_Callback(Object*) {
    begin(10, 12);
    GameWorld* hub = refreshWorld();
    GuidedLineup* troops = lineup(hub);
    if (troops == nullptr)
        return;
    const TeamMember* member = seatMember(troops->getSelectSeat());
    const bool seated = member != nullptr && member->status == kSeated;
    // Strengthen opens the card strengthening screen for a seated card.
    troops->onOperationCallback(
        at(lineupNode(hub), {kLineupContentTag, kMemberPanelTag, kOperationsTag, kStrengthenOperationTag}));
    if (seated)
        onGuide_10_13_Callback(nullptr);
    else
        onGuide_10_18_Callback(nullptr);
}

void GameGuideManage::onGuide_10_13_Callback(Object*) {
    begin(10, 13);
    if (strengthenNode(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::StrengthenAutoAdd10_13), 0,
                menu_selector(GameGuideManage::onGuide_10_14_Callback));
}

void GameGuideManage::onGuide_10_14_Callback(Object*) {
    begin(10, 14);
    Node* screen = strengthenNode(refreshWorld());
    // The refresh after the auto-add reply hands over to 10_15.
    if (auto* strengthen = dynamic_cast<GuidedStrengthen*>(screen))
        strengthen->onAddAutoCallback(
            at(screen, {kStrengthenContentTag, kStrengthenFormsTag, kStrengthenBarTag, kAutoAddTag}));
}

void GameGuideManage::onGuide_10_15_Callback(Object*) {
    begin(10, 15);
    showPointer(getGuideRect(GuideSlot::StrengthenConfirm10_15), 0,
                menu_selector(GameGuideManage::onGuide_10_16_Callback));
}

void GameGuideManage::onGuide_10_16_Callback(Object*) {
    // The overlay stays until the next step replaces it.
    m_isGuide = 1;
    m_step = 10;
    m_schedule = 16;
    Node* screen = strengthenNode(refreshWorld());
    if (auto* strengthen = dynamic_cast<GuidedStrengthen*>(screen))
        strengthen->onIntensifySureCallback(
            at(screen, {kStrengthenContentTag, kStrengthenFormsTag, kStrengthenBarTag, kStrengthenSureTag}));
    onGuide_10_17_Callback(nullptr);
}

void GameGuideManage::onGuide_10_17_Callback(Object*) {
    begin(10, 17);
    showPointerSpeech(bottomBarBox(0), 90, "GuideCct_Str_33", menu_selector(GameGuideManage::onGuide_10_18_Callback));
}

void GameGuideManage::onGuide_10_18_Callback(Object*) {
    begin(10, 18);
    GameWorld* hub = refreshWorld();
    if (hub != nullptr)
        guide_acts::goHome(hub, hub->getJointAngle());
}

// ---- chapter 11 ----

void GameGuideManage::onGuide_11_0_Callback(Object*) {
    begin(11, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_35", menu_selector(GameGuideManage::onGuide_11_1_Callback));
}

void GameGuideManage::onGuide_11_1_Callback(Object*) {
    begin(11, 1);
    if (homePage(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::HomeJar), 0, menu_selector(GameGuideManage::onGuide_11_2_Callback));
}

void GameGuideManage::onGuide_11_2_Callback(Object*) {
    begin(11, 2);
    // The draw's result panel hands over to 11_3; a full bag sends nothing and the chapter waits.
    if (GameHomePage* home = homePage(refreshWorld()))
        home->onJarCallback(at(home->town(), {kJarTag, kJarButtonTag}));
}

void GameGuideManage::onGuide_11_3_Callback(Object*) {
    begin(11, 3);
    showSpeech("GuideCct_Str_36", menu_selector(GameGuideManage::onGuide_11_4_Callback));
}

void GameGuideManage::onGuide_11_4_Callback(Object*) {
    begin(11, 4);
    GameHomePage* home = homePage(refreshWorld());
    if (home == nullptr || home->jarWheel() == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::JarAgain), 0, menu_selector(GameGuideManage::onGuide_11_5_Callback));
}

void GameGuideManage::onGuide_11_5_Callback(Object*) {
    begin(11, 5);
    // The panel's refresh after the draw hands over to 11_6.
    if (GameHomePage* home = homePage(refreshWorld()))
        home->onAgainJarCallback(jar_wheel::againButton(home->jarWheel()));
}

void GameGuideManage::onGuide_11_6_Callback(Object*) {
    begin(11, 6);
    saveChapter(12);
    onGuide_11_7_Callback(nullptr);
}

void GameGuideManage::onGuide_11_7_Callback(Object*) {
    begin(11, 7);
    showSpeech("GuideCct_Str_37", menu_selector(GameGuideManage::onGuide_11_8_Callback));
}

void GameGuideManage::onGuide_11_8_Callback(Object*) {
    begin(11, 8);
    GameHomePage* home = homePage(refreshWorld());
    if (home == nullptr || home->jarWheel() == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::JarClose), 0, menu_selector(GameGuideManage::onGuide_11_9_Callback));
}

void GameGuideManage::onGuide_11_9_Callback(Object*) {
    begin(11, 9);
    if (GameHomePage* home = homePage(refreshWorld()))
        home->onCloseCallback_JarInfo(jar_wheel::closeButton(home->jarWheel()));
}

// ---- chapter 12 ----

void GameGuideManage::onGuide_12_0_Callback(Object*) {
    begin(12, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_39", menu_selector(GameGuideManage::onGuide_12_1_Callback));
}

void GameGuideManage::onGuide_12_1_Callback(Object*) {
    begin(12, 1);
    showPointer(bottomBarBox(1), 0, menu_selector(GameGuideManage::onGuide_12_2_Callback));
}

void GameGuideManage::onGuide_12_2_Callback(Object*) {
    begin(12, 2);
    guide_acts::openLineup(refreshWorld());
    onGuide_12_3_Callback(nullptr);
}

void GameGuideManage::onGuide_12_3_Callback(Object*) {
    begin(12, 3);
    showSpeech("GuideCct_Str_40", menu_selector(GameGuideManage::onGuide_12_4_Callback));
}

void GameGuideManage::onGuide_12_4_Callback(Object*) {
    begin(12, 4);
    if (lineup(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::LineupWear12_4), 0, menu_selector(GameGuideManage::onGuide_12_5_Callback));
}

void GameGuideManage::onGuide_12_5_Callback(Object*) {
    begin(12, 5);
    GameWorld* hub = refreshWorld();
    if (GuidedLineup* troops = lineup(hub))
        troops->onWearingCallback(at(lineupNode(hub), {kLineupContentTag, kMemberPanelTag, kOneKeyWearTag}));
    onGuide_12_6_Callback(nullptr);
}

void GameGuideManage::onGuide_12_6_Callback(Object*) {
    begin(12, 6);
    saveChapter(13);
    onGuide_12_7_Callback(nullptr);
}

void GameGuideManage::onGuide_12_7_Callback(Object*) {
    begin(12, 7);
    showSpeech("GuideCct_Str_41", menu_selector(GameGuideManage::onGuide_12_8_Callback));
}

void GameGuideManage::onGuide_12_8_Callback(Object*) {
    begin(12, 8);
    if (lineup(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::LineupStrengthenAll12_8), 0,
                menu_selector(GameGuideManage::onGuide_12_9_Callback));
}

void GameGuideManage::onGuide_12_9_Callback(Object*) {
    begin(12, 9);
    GameWorld* hub = refreshWorld();
    if (GuidedLineup* troops = lineup(hub))
        troops->onIntensifyCallback(at(lineupNode(hub), {kLineupContentTag, kMemberPanelTag, kOneKeyStrengthenTag}));
    onGuide_12_10_Callback(nullptr);
}

void GameGuideManage::onGuide_12_10_Callback(Object*) {
    begin(12, 10);
    showSpeech("GuideCct_Str_42", menu_selector(GameGuideManage::onGuide_12_11_Callback));
}

void GameGuideManage::onGuide_12_11_Callback(Object*) {
    begin(12, 11);
    guide_acts::goHome(refreshWorld(), kHomeAngle);
}
