// Chapters 10 to 12: a card into the lineup's seat 2 and its strengthening (10), the lucky jar drawn twice on
// the home page (11), one-key wear and strengthen on the lineup (12). A step whose screen is not open (or has
// not stored the box the step points at) stands at its state without an overlay, so the player is never held.
#include "tutorial/GameGuideManage.h"

#include "tutorial/GuideActs.h"
#include "tutorial/GuideSeatChapter.h"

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

// Shows the seat on the lineup and, when it is open, the card picker for it.
void openSeatPicker(GameWorld* hub, int seat) {
    GuidedLineup* troops = lineup(hub);
    Node* screen = lineupNode(hub);
    TeamMember* member = seatMember(seat);
    if (troops == nullptr || member == nullptr)
        return;
    troops->setSelectSeat(seat);
    log("gameTroops->getSelectSeat() = %d  team->status = %d", troops->getSelectSeat(), member->status);
    troops->setTeamMemberShow(at(screen, {kLineupContentTag, kMemberPanelTag}), member, seat, member->suitCur, false);
    Node* icons = at(screen, {kLineupContentTag, kStripTag, kStripTableTag});
    troops->setSIconForm(screen_kit::child(icons, seat), member, true);
    troops->setSIconForm(screen_kit::child(icons, kFirstSeat), seatMember(kFirstSeat), false);
    // An occupied or closed seat opens nothing: the chapter waits here without an overlay.
    if (member->status != kOpenSeat)
        return;
    troops->openCardPicker(0, seat, member->cID, kPickerPriority);
}

// Selects the picker's first card as a tap would; false when the picker is gone or empty.
bool markFirstCard(GameWorld* hub) {
    GuidedPicker* cards = picker(hub);
    if (cards == nullptr || cards->entryCount() == 0)
        return false;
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
    return true;
}

void strengthenAutoAdd(GameWorld* hub) {
    Node* screen = strengthenNode(hub);
    if (auto* strengthen = dynamic_cast<GuidedStrengthen*>(screen))
        strengthen->onAddAutoCallback(
            at(screen, {kStrengthenContentTag, kStrengthenFormsTag, kStrengthenBarTag, kAutoAddTag}));
}

void strengthenConfirm(GameWorld* hub) {
    Node* screen = strengthenNode(hub);
    if (auto* strengthen = dynamic_cast<GuidedStrengthen*>(screen))
        strengthen->onIntensifySureCallback(
            at(screen, {kStrengthenContentTag, kStrengthenFormsTag, kStrengthenBarTag, kStrengthenSureTag}));
}

} // namespace

// ---- chapter 10 ----

// Chapter 10 seats its card on seat 2 and stores chapter 11.
const GuideSeatChapter kSeatChapter10 = {
    10,
    2,
    11,
    GuideSlot::LineupSeat2,
    GuideSlot::PickerFirstCard10_6,
    GuideSlot::PickerConfirm10_7,
    GuideSlot::LineupStrengthenCard10_11,
    GuideSlot::StrengthenAutoAdd10_13,
    GuideSlot::StrengthenConfirm10_15,
    {"GuideCct_Str_30", "GuideCct_Str_31", "GuideCct_Str_32", "GuideCct_Str_33"},
    GUIDE_SEAT_SELECTORS(10),
};

GUIDE_SEAT_STEPS(10)

// Steps 0 to 18 of a seat chapter. A step whose screen is not open stands without an overlay.
void GameGuideManage::seatChain(const GuideSeatChapter& c, int step) {
    if (step < 0 || step >= GuideSeatChapter::kSteps)
        return;
    auto go = [&](int n) { (this->*c.steps[n])(nullptr); };
    if (step == 16) {
        // The overlay stays until the next step replaces it.
        m_isGuide = 1;
        m_step = c.chapter;
        m_schedule = 16;
        strengthenConfirm(refreshWorld());
        return go(17);
    }
    begin(c.chapter, step);
    GameWorld* hub = refreshWorld();
    switch (step) {
    case 0:
        return showSpeech(c.speeches[0], c.steps[1]);
    case 1:
        return showPointer(bottomBarBox(1), 0, c.steps[2]);
    case 2:
        guide_acts::openLineup(hub);
        return go(3);
    case 3:
        return showSpeech(c.speeches[1], c.steps[4]);
    case 4:
        if (lineup(hub) != nullptr)
            showPointer(getGuideRect(c.seatBox), 180, c.steps[5]);
        return;
    case 5:
        // The picker's construction hands over to step 6 when it lists a card.
        return openSeatPicker(hub, c.seat);
    case 6:
        // The picker's construction calls this with its box just stored, before the lineup holds it.
        return showPointer(getGuideRect(c.firstCardBox), 0, c.steps[7]);
    case 7:
        if (markFirstCard(hub))
            showPointer(getGuideRect(c.confirmBox), 0, c.steps[8]);
        return;
    case 8:
        log("Guide----gameAddtion");
        // The confirm sends the seat change and closes the picker.
        if (GuidedPicker* cards = picker(hub))
            cards->onSureItemCallback(cards->confirmButton());
        return go(9);
    case 9:
        saveChapter(c.savedChapter);
        return go(10);
    case 10:
        return showSpeech(c.speeches[2], c.steps[11]);
    case 11:
        if (lineup(hub) != nullptr)
            showPointer(getGuideRect(c.strengthenCardBox), 0, c.steps[12]);
        return;
    case 12: {
        GuidedLineup* troops = lineup(hub);
        if (troops == nullptr)
            return;
        const TeamMember* member = seatMember(troops->getSelectSeat());
        const bool seated = member != nullptr && member->status == kSeated;
        // Strengthen opens the card strengthening screen for a seated card.
        troops->onOperationCallback(
            at(lineupNode(hub), {kLineupContentTag, kMemberPanelTag, kOperationsTag, kStrengthenOperationTag}));
        return go(seated ? 13 : 18);
    }
    case 13:
        if (strengthenNode(hub) != nullptr)
            showPointer(getGuideRect(c.autoAddBox), 0, c.steps[14]);
        return;
    case 14:
        // The refresh after the auto-add reply hands over to step 15.
        return strengthenAutoAdd(hub);
    case 15:
        return showPointer(getGuideRect(c.strengthenConfirmBox), 0, c.steps[16]);
    case 17:
        return showPointerSpeech(bottomBarBox(0), 90, c.speeches[3], c.steps[18]);
    case 18:
        if (hub != nullptr)
            guide_acts::goHome(hub, hub->getJointAngle());
        return;
    default:
        return;
    }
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
