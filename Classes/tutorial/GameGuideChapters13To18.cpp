// Chapters 13 to 18: the month card claimed on the events screen (13), one tavern recruit (14), a card into
// the lineup's seat 3 and its strengthening (15), the card-flip lottery (16), the plunder's compound and rob
// (17) and the card evolve (18). A step whose screen is not open stands at its state without an overlay, so
// the player is never held; a later hook of that screen goes on from there.
#include "tutorial/GameGuideManage.h"
#include "tutorial/GuideSeatChapter.h"

#include "tutorial/GuideActs.h"

#include "hub/GameExplain.h"
#include "hub/GameHomePage.h"
#include "hub/GameWorld.h"
#include "hub/GuidedCards.h"
#include "hub/GuidedLineup.h"
#include "hub/GuidedPlunder.h"
#include "hub/GuidedScreens.h"
#include "hub/ScreenTags.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/ActivityData.h"
#include "model/records/TeamMember.h"
#include "model/records/TroopsData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TableView.h"

using namespace engine;
using screen_kit::at;

namespace {

constexpr int kContentTag = 1;
// The home page's event bar and its month-card entry.
constexpr int kEventRowTag = 5;
constexpr int kMonthCardEntry = 6;
// The events screen: the month card's claim button, the lottery's operation strip.
constexpr int kMonthPageTag = 4;
constexpr int kMonthFramesTag = 4;
constexpr int kMonthClaimTag = 3;
constexpr int kLotteryStripTag = 5;
constexpr int kLotteryRefreshTag = 0;
constexpr int kLotteryStartTag = 1;
constexpr std::size_t kGuidedCard = 3;
constexpr std::int8_t kCardOpen = 1;
constexpr int kDrawReply = 10183;
// The rewards panel on the hub's tip layer and its close button.
constexpr int kRewardsPanelTag = 0;
constexpr int kPanelCloseTag = 2;
// The tavern: the common recruit panel's button, the draw result's leave button.
constexpr int kTavernPanelsTag = 2;
constexpr int kTavernCommonTag = 0;
constexpr int kTavernResultTag = 3;
constexpr int kTavernExitTag = 2;
constexpr int kTavernReply = 10620;
constexpr int kClickSound = 500;
// The plunder screen: its bottom bar's compound button, the disk (whose backdrop's tag names fragment 0), the
// opponent list's table and a row's rob button.
constexpr int kRobBottomTag = 8;
constexpr int kRobCompoundTag = 0;
constexpr int kRobDiskTag = 6;
constexpr int kRobFirstFragmentTag = 0;
constexpr int kRobListTag = 6;
constexpr int kRobTableTag = 0;
constexpr int kRobRowTag = 0;
constexpr int kRobButtonTag = 4;
constexpr int kRobReply = 10720;
// The lineup's operation buttons and the evolve screen's confirm.
constexpr int kMemberPanelTag = 3;
constexpr int kOperationsTag = 12;
constexpr int kEvolveOperationTag = 1;
constexpr int kUpgradeFormsTag = 2;
constexpr int kUpgradeBarTag = 4;
constexpr int kEvolveSureTag = 1;

// The arena form as the hub's open-form query names it, and the campaign form it closes first.
constexpr int kCampaignForm = 2;

Size window() {
    return Director::getInstance()->getWinSize();
}

Node* screenNode(GameWorld* hub, int tag) {
    return hub != nullptr ? hub->getScreen(tag) : nullptr;
}

GuidedActivity* events(GameWorld* hub) {
    return guide_acts::openView<GuidedActivity>(hub, screen_tag::GameActivity);
}

GuidedRob* plunder(GameWorld* hub) {
    return guide_acts::openView<GuidedRob>(hub, screen_tag::GameRob);
}

GuidedLineup* lineup(GameWorld* hub) {
    return guide_acts::openView<GuidedLineup>(hub, screen_tag::GameTroops);
}

// The arena form built and slid in (or out when it is open), the campaign form closed first; the end of the
// slide stores the form's entries and hands over to the waiting step.
void openArenaForm(GameWorld* hub) {
    Node* layer = hub != nullptr ? hub->getCopyFBForm() : nullptr;
    if (layer == nullptr)
        return;
    if (hub->getCurPopuLayer(kCampaignForm))
        hub->setPopuLayerRecover(layer);
    hub->makeAthleticsForm(layer);
    hub->setLanchingAthletics(!hub->getLanchingAthletics());
    hub->setPopuFormCartoon(layer, hub->getLanchingAthletics());
}

} // namespace

// ---- chapter 13 ----

void GameGuideManage::onGuide_13_0_Callback(Object*) {
    begin(13, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_44", menu_selector(GameGuideManage::onGuide_13_1_Callback));
}

void GameGuideManage::onGuide_13_1_Callback(Object*) {
    begin(13, 1);
    showPointer(getGuideRect(GuideSlot::HomeMonthCard), 0, menu_selector(GameGuideManage::onGuide_13_2_Callback));
}

void GameGuideManage::onGuide_13_2_Callback(Object*) {
    begin(13, 2);
    GameWorld* hub = refreshWorld();
    auto* home = guide_acts::openView<GameHomePage>(hub, screen_tag::GameHomePage);
    if (home == nullptr)
        return;
    // The entry's node carries its index as its button does; the month-card page's build hands over to 13_3.
    home->onActivityOperationPortraitCallback(
        at(screenNode(hub, screen_tag::GameHomePage), {kContentTag, kEventRowTag, kMonthCardEntry}));
}

void GameGuideManage::onGuide_13_3_Callback(Object*) {
    begin(13, 3);
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::MonthCardPanel), "GuideCct_Str_45", Point(w.width / 2, w.height / 2),
               menu_selector(GameGuideManage::onGuide_13_4_Callback));
}

void GameGuideManage::onGuide_13_4_Callback(Object*) {
    begin(13, 4);
    showPointer(getGuideRect(GuideSlot::MonthCardClaim), 0, menu_selector(GameGuideManage::onGuide_13_5_Callback));
}

void GameGuideManage::onGuide_13_5_Callback(Object*) {
    begin(13, 5);
    saveChapter(14);
    onGuide_13_6_Callback(nullptr);
}

void GameGuideManage::onGuide_13_6_Callback(Object*) {
    begin(13, 6);
    GameWorld* hub = refreshWorld();
    if (GuidedActivity* screen = events(hub))
        screen->onMonthGetCallback(at(screenNode(hub, screen_tag::GameActivity),
                                      {kContentTag, kMonthPageTag, kMonthFramesTag, kMonthClaimTag}));
    onGuide_13_7_Callback(nullptr);
}

void GameGuideManage::onGuide_13_7_Callback(Object*) {
    begin(13, 7);
    showSpeech("GuideCct_Str_22", menu_selector(GameGuideManage::onGuide_13_8_Callback));
}

void GameGuideManage::onGuide_13_8_Callback(Object*) {
    begin(13, 8);
    GameWorld* hub = refreshWorld();
    // Without a rewards panel yet (the claim's reply has not shown one) there is nothing to close.
    Node* tips = hub != nullptr ? hub->getShowingTipForm() : nullptr;
    if (auto* panel = dynamic_cast<GameExplain*>(screen_kit::child(tips, kRewardsPanelTag)))
        panel->onCloseCallback_No_Operation(at(panel, {kContentTag, kContentTag, kPanelCloseTag}));
    onGuide_13_9_Callback(nullptr);
}

void GameGuideManage::onGuide_13_9_Callback(Object*) {
    begin(13, 9);
    saveChapter(15);
    if (GameWorld* hub = m_pToGameWorld)
        guide_acts::goHome(hub, hub->getJointAngle());
}

// ---- chapter 14 ----

void GameGuideManage::onGuide_14_0_Callback(Object*) {
    begin(14, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_46", menu_selector(GameGuideManage::onGuide_14_1_Callback));
}

void GameGuideManage::onGuide_14_1_Callback(Object*) {
    begin(14, 1);
    showPointer(getGuideRect(GuideSlot::HomeTavern14_1), 90, menu_selector(GameGuideManage::onGuide_14_2_Callback));
}

void GameGuideManage::onGuide_14_2_Callback(Object*) {
    begin(14, 2);
    GameWorld* hub = refreshWorld();
    if (hub == nullptr)
        return;
    // The tavern building's tap without its sliding-menu check; the reply opens the tavern (14_3).
    if (hub->getSound())
        hub->playSound(kClickSound);
    guide_acts::closeForms(hub);
    GameGc::show(kTavernReply);
    GameApp::send_Tavern_Recruit_Mod();
}

void GameGuideManage::onGuide_14_3_Callback(Object*) {
    begin(14, 3);
    showPointerSpeech(getGuideRect(GuideSlot::TavernCommonRecruit14_3), 0, "GuideCct_Str_47",
                      menu_selector(GameGuideManage::onGuide_14_4_Callback));
}

void GameGuideManage::onGuide_14_4_Callback(Object*) {
    begin(14, 4);
    GameWorld* hub = refreshWorld();
    if (auto* tavern = guide_acts::openView<GuidedTavern>(hub, screen_tag::GameTavern))
        tavern->onCommonCallback(
            at(screenNode(hub, screen_tag::GameTavern), {kContentTag, kTavernPanelsTag, 0, kTavernCommonTag}));
    onGuide_14_5_Callback(nullptr);
}

void GameGuideManage::onGuide_14_5_Callback(Object*) {
    begin(14, 5);
    // The draw result's display hands over to 14_6; a recruit refused for a full bag never shows one.
    saveChapter(15);
}

void GameGuideManage::onGuide_14_6_Callback(Object*) {
    begin(14, 6);
    showPointer(getGuideRect(GuideSlot::TavernResultExit14_6), 0,
                menu_selector(GameGuideManage::onGuide_14_7_Callback));
}

void GameGuideManage::onGuide_14_7_Callback(Object*) {
    begin(14, 7);
    GameWorld* hub = refreshWorld();
    if (auto* tavern = guide_acts::openView<GuidedTavern>(hub, screen_tag::GameTavern))
        tavern->onExitCallback(
            at(screenNode(hub, screen_tag::GameTavern), {kContentTag, kTavernResultTag, kTavernExitTag}));
    onGuide_14_8_Callback(nullptr);
}

void GameGuideManage::onGuide_14_8_Callback(Object*) {
    begin(14, 8);
    showPointerSpeech(bottomBarBox(0), 90, "GuideCct_Str_48", menu_selector(GameGuideManage::onGuide_14_9_Callback));
}

void GameGuideManage::onGuide_14_9_Callback(Object*) {
    begin(14, 9);
    if (GameWorld* hub = refreshWorld())
        guide_acts::goHome(hub, hub->getJointAngle());
}

// ---- chapter 15: chapter 10's chain on seat 3 ----

// Chapter 15 runs chapter 10's chain on seat 3 and stores chapter 16.
const GuideSeatChapter kSeatChapter15 = {
    15,
    3,
    16,
    GuideSlot::LineupSeat3,
    GuideSlot::PickerFirstCard15_6,
    GuideSlot::PickerConfirm15_7,
    GuideSlot::LineupStrengthenCard15_11,
    GuideSlot::StrengthenAutoAdd15_13,
    GuideSlot::StrengthenConfirm15_15,
    {"GuideCct_Str_49", "GuideCct_Str_50", "GuideCct_Str_51", "GuideCct_Str_52"},
    GUIDE_SEAT_SELECTORS(15),
};

GUIDE_SEAT_STEPS(15)

// ---- chapter 16 ----

void GameGuideManage::onGuide_16_0_Callback(Object*) {
    begin(16, 0);
    refreshWorld();
    showPointerSpeech(getGuideRect(GuideSlot::HomeEvents), 0, "GuideCct_Str_54",
                      menu_selector(GameGuideManage::onGuide_16_1_Callback));
}

void GameGuideManage::onGuide_16_1_Callback(Object*) {
    begin(16, 1);
    GameWorld* hub = refreshWorld();
    if (hub != nullptr && !hub->getActivity())
        hub->gotoActivity(GameData::getInstance()->activityData.get());
    onGuide_16_2_Callback(nullptr);
}

void GameGuideManage::onGuide_16_2_Callback(Object*) {
    begin(16, 2);
    showSpeech("GuideCct_Str_55", menu_selector(GameGuideManage::onGuide_16_3_Callback));
}

void GameGuideManage::onGuide_16_3_Callback(Object*) {
    begin(16, 3);
    // The lottery's buttons are stored by the events screen's build; without it there is nothing to point at.
    if (events(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::CardFlipRefresh), 0, menu_selector(GameGuideManage::onGuide_16_4_Callback));
}

void GameGuideManage::onGuide_16_4_Callback(Object*) {
    begin(16, 4);
    GameWorld* hub = refreshWorld();
    // The page's refresh after the new cards hands over to 16_5.
    if (GuidedActivity* screen = events(hub))
        screen->onRefreshPrizeCallback(
            at(screenNode(hub, screen_tag::GameActivity), {kContentTag, kLotteryStripTag, kLotteryRefreshTag}));
}

void GameGuideManage::onGuide_16_5_Callback(Object*) {
    begin(16, 5);
    showSpeech("GuideCct_Str_56", menu_selector(GameGuideManage::onGuide_16_6_Callback));
}

void GameGuideManage::onGuide_16_6_Callback(Object*) {
    begin(16, 6);
    if (events(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::CardFlipStart), 0, menu_selector(GameGuideManage::onGuide_16_7_Callback));
}

void GameGuideManage::onGuide_16_7_Callback(Object*) {
    begin(16, 7);
    GameWorld* hub = refreshWorld();
    // The start button's handler ends with the hook of 16_8.
    if (GuidedActivity* screen = events(hub))
        screen->onStartPrizeCallback(
            at(screenNode(hub, screen_tag::GameActivity), {kContentTag, kLotteryStripTag, kLotteryStartTag}));
}

void GameGuideManage::onGuide_16_8_Callback(Object*) {
    begin(16, 8);
    showPointer(getGuideRect(GuideSlot::CardFlipCard3), 0, menu_selector(GameGuideManage::onGuide_16_9_Callback));
}

void GameGuideManage::onGuide_16_9_Callback(Object*) {
    begin(16, 9);
    GuidedActivity* screen = events(refreshWorld());
    const ActivityData* data = GameData::getInstance()->activityData.get();
    const Activity_Wager* wager = data != nullptr ? data->wager.get() : nullptr;
    // A lottery of fewer than four cards has no card 3 to draw; the chapter goes on as after a refused tap.
    const Activity_Lottery* card =
        wager != nullptr && wager->lotteries.size() > kGuidedCard ? wager->lotteries[kGuidedCard].get() : nullptr;
    if (screen == nullptr || card == nullptr) {
        log("GameGuideManage: no card %zu to draw", kGuidedCard);
    } else if (!screen->getDrawPrize() || screen->getShuffling()) {
        log("------洗牌没完毕 不可以抽奖-------");
    } else if (card->status == kCardOpen) {
        log("-------已打开过--------");
    } else {
        GameGc::show(kDrawReply);
        GameApp::send_Data_Activity_Wager_Draw(static_cast<char>(kGuidedCard), card->prize->tableId);
    }
    onGuide_16_10_Callback(nullptr);
}

void GameGuideManage::onGuide_16_10_Callback(Object*) {
    begin(16, 10);
    showSpeech("GuideCct_Str_57", menu_selector(GameGuideManage::onGuide_16_11_Callback));
}

void GameGuideManage::onGuide_16_11_Callback(Object*) {
    begin(16, 11);
    saveChapter(17);
}

// ---- chapter 17 ----

void GameGuideManage::onGuide_17_0_Callback(Object*) {
    begin(17, 0);
    refreshWorld();
    showSpeech("GuideCct_Str_59", menu_selector(GameGuideManage::onGuide_17_1_Callback));
}

void GameGuideManage::onGuide_17_1_Callback(Object*) {
    begin(17, 1);
    showPointer(bottomBarBox(3), 0, menu_selector(GameGuideManage::onGuide_17_2_Callback));
}

void GameGuideManage::onGuide_17_2_Callback(Object*) {
    begin(17, 2);
    // The end of the form's slide stores its plunder entry and hands over to 17_3.
    openArenaForm(refreshWorld());
}

void GameGuideManage::onGuide_17_3_Callback(Object*) {
    begin(17, 3);
    showPointer(getGuideRect(GuideSlot::ArenaFormPlunder), 0, menu_selector(GameGuideManage::onGuide_17_4_Callback));
}

void GameGuideManage::onGuide_17_4_Callback(Object*) {
    begin(17, 4);
    guide_acts::closeForms(refreshWorld());
    GameGc::show(kRobReply);
    GameApp::send_Rob_Open();
    onGuide_17_5_Callback(nullptr);
}

void GameGuideManage::onGuide_17_5_Callback(Object*) {
    begin(17, 5);
    showSpeech("GuideCct_Str_60", menu_selector(GameGuideManage::onGuide_17_6_Callback));
}

void GameGuideManage::onGuide_17_6_Callback(Object*) {
    begin(17, 6);
    // Until the plunder screen has been built from its reply, the compound button's box is not this run's:
    // the step waits for the screen's build, which enters it again.
    if (plunder(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::RobCompound), 0, menu_selector(GameGuideManage::onGuide_17_7_Callback));
}

void GameGuideManage::onGuide_17_7_Callback(Object*) {
    begin(17, 7);
    GameWorld* hub = refreshWorld();
    if (GuidedRob* screen = plunder(hub))
        screen->onCompoundCallback(
            at(screenNode(hub, screen_tag::GameRob), {kContentTag, kRobBottomTag, kRobCompoundTag}));
    onGuide_17_8_Callback(nullptr);
}

void GameGuideManage::onGuide_17_8_Callback(Object*) {
    begin(17, 8);
    saveChapter(18);
    onGuide_17_9_Callback(nullptr);
}

void GameGuideManage::onGuide_17_9_Callback(Object*) {
    begin(17, 9);
    showSpeech("GuideCct_Str_61", menu_selector(GameGuideManage::onGuide_17_10_Callback));
}

void GameGuideManage::onGuide_17_10_Callback(Object*) {
    begin(17, 10);
    if (plunder(refreshWorld()) == nullptr)
        return;
    showPointer(getGuideRect(GuideSlot::RobDiskTopFragment), 0, menu_selector(GameGuideManage::onGuide_17_11_Callback));
}

void GameGuideManage::onGuide_17_11_Callback(Object*) {
    begin(17, 11);
    GameWorld* hub = refreshWorld();
    // A missing fragment asks for its holders, whose list hands over to 17_12; an owned one sends nothing.
    if (GuidedRob* screen = plunder(hub))
        screen->onFightCallback(
            at(screenNode(hub, screen_tag::GameRob), {kContentTag, kRobDiskTag, kRobFirstFragmentTag}));
}

void GameGuideManage::onGuide_17_12_Callback(Object*) {
    begin(17, 12);
    showPointerSpeech(getGuideRect(GuideSlot::RobFirstOpponent), 0, "GuideCct_Str_62",
                      menu_selector(GameGuideManage::onGuide_17_13_Callback));
}

void GameGuideManage::onGuide_17_13_Callback(Object*) {
    begin(17, 13);
    GameWorld* hub = refreshWorld();
    GuidedRob* screen = plunder(hub);
    auto* table =
        dynamic_cast<TableView*>(at(screenNode(hub, screen_tag::GameRob), {kContentTag, kRobListTag, kRobTableTag}));
    Node* cell = table != nullptr ? table->cellAtIndex(0) : nullptr;
    if (screen == nullptr || cell == nullptr)
        return;
    screen->onRobCallback(at(cell, {kRobRowTag, kRobRowTag, kRobButtonTag}));
}

// ---- chapter 18 ----

void GameGuideManage::onGuide_18_0_Callback(Object*) {
    begin(18, 0);
    refreshWorld();
    const Size w = window();
    Guidance record = pointerLayout(Guidance::kPointerSpeech, bottomBarBox(1), 90,
                                    menu_selector(GameGuideManage::onGuide_18_1_Callback));
    record.speechText = LocalizedString("GuideCct_Str_64");
    record.textPosition = Point(w.width / 2, w.height / 4 - 8);
    makeGuide(record);
}

void GameGuideManage::onGuide_18_1_Callback(Object*) {
    begin(18, 1);
    guide_acts::openLineup(refreshWorld());
    onGuide_18_2_Callback(nullptr);
}

void GameGuideManage::onGuide_18_2_Callback(Object*) {
    begin(18, 2);
    if (lineup(refreshWorld()) == nullptr)
        return;
    const Size w = window();
    Guidance record = pointerLayout(Guidance::kPointerSpeech, getGuideRect(GuideSlot::LineupEvolve), 0,
                                    menu_selector(GameGuideManage::onGuide_18_3_Callback));
    record.speechText = LocalizedString("GuideCct_Str_65");
    record.textPosition = Point(w.width / 2, w.height / 4 - 32 + (w.height - 480) * 0.375f);
    makeGuide(record);
}

void GameGuideManage::onGuide_18_3_Callback(Object*) {
    begin(18, 3);
    GameWorld* hub = refreshWorld();
    // A seat with a card asks to open the evolve screen, whose build hands over to 18_4; an empty one sends
    // nothing and the chapter waits here.
    if (GuidedLineup* troops = lineup(hub))
        troops->onOperationCallback(at(screenNode(hub, screen_tag::GameTroops),
                                       {kContentTag, kMemberPanelTag, kOperationsTag, kEvolveOperationTag}));
}

void GameGuideManage::onGuide_18_4_Callback(Object*) {
    begin(18, 4);
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::EvolvePreview), "GuideCct_Str_66",
               Point(w.width / 2, w.height / 4 - 56 + (w.height - 480) * 0.75f),
               menu_selector(GameGuideManage::onGuide_18_5_Callback));
}

void GameGuideManage::onGuide_18_5_Callback(Object*) {
    begin(18, 5);
    showSpeech("GuideCct_Str_67", menu_selector(GameGuideManage::onGuide_18_6_Callback));
}

void GameGuideManage::onGuide_18_6_Callback(Object*) {
    begin(18, 6);
    showPointer(getGuideRect(GuideSlot::EvolveConfirm), 0, menu_selector(GameGuideManage::onGuide_18_7_Callback));
}

void GameGuideManage::onGuide_18_7_Callback(Object*) {
    begin(18, 7);
    GameWorld* hub = refreshWorld();
    if (auto* screen = guide_acts::openView<GuidedEvolve>(hub, screen_tag::GameCEvolve))
        screen->onEvolveSureCallback(at(screenNode(hub, screen_tag::GameCEvolve),
                                        {kContentTag, kUpgradeFormsTag, kUpgradeBarTag, kEvolveSureTag}));
    onGuide_18_8_Callback(nullptr);
}

void GameGuideManage::onGuide_18_8_Callback(Object*) {
    begin(18, 8);
    // Chapter 19 never starts: its save is passed over at once.
    saveChapter(19);
    saveChapter(20);
}
