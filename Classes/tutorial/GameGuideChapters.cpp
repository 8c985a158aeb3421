// The tutorial's first chapters: the opening battle (0), the guide's introduction of the home page (1), the
// way to the campaign map ending in the second scripted battle (2) and the first campaign stage (3).
#include "tutorial/GameGuideManage.h"

#include "hub/GameWorld.h"
#include "hub/GuidedScreens.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/EmbattleData.h"
#include "model/records/WorldCopyFBData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"

using namespace engine;

namespace {

// The scripted battles' place under the running scene's root layer.
constexpr int kOpeningBattleTag = 3;
constexpr int kSecondBattleTag = 1111;
// The battle's buttons: the bottom bar's speed and auto-battle buttons, the field's fight holder.
constexpr int kBattleContentTag = 1;
// Tags are looked up one parent at a time, so equal values do not clash: 0 is the field under the
// content node and also the speed button under the bottom bar.
constexpr int kBattleFieldTag = 0;
constexpr int kBattleBottomBarTag = 2;
constexpr int kSpeedButtonTag = 0;
constexpr int kAutoButtonTag = 2;
constexpr int kFightHolderTag = 5;
// A section row's body and its fight button.
constexpr int kRowBodyTag = 0;
constexpr int kRowFightTag = 2;
constexpr int kBattleInitReply = 10240;
// Inclusive: seat 5 still goes into the stage request, seat 6 ends the loop in requestStage.
constexpr int kLastFormationSeat = 5;
// The arena pop-menu, which the dungeon menu replaces.
constexpr int kArenaMenu = 3;

Size window() {
    return Director::getInstance()->getWinSize();
}

// Null both when no battle is open and when the node held there is not a GuidedBattle, so callers
// test the result before using it.
GuidedBattle* openBattle(GameWorld* world) {
    return world != nullptr ? dynamic_cast<GuidedBattle*>(world->getBattlePTO()) : nullptr;
}

// Walks child tags down from the battle node; {1, 2, 0} goes through the content and the bottom
// bar to the speed button. The steps use it to hand a battle handler the button it would get from
// a real tap.
Node* battleNode(GameWorld* world, std::initializer_list<int> path) {
    return world != nullptr ? screen_kit::at(world->getBattlePTO(), path) : nullptr;
}

GuidedCampaign* openCampaign(GameWorld* world) {
    return world != nullptr ? dynamic_cast<GuidedCampaign*>(world->getScreen(screen_tag::GameWorldCopyFB)) : nullptr;
}

} // namespace

// ---- chapter 0 ----

void GameGuideManage::onGuide_0_0_Callback(Object*) {
    // Entered before the check below, so a second call still sets step 0_0 while the running
    // battle is left alone.
    begin(0, 0);
    Scene* scene = Director::getInstance()->getRunningScene();
    Node* root = scene != nullptr ? scene->getChildByTag(0) : nullptr;
    // One opening battle at a time, whoever asks.
    if (root != nullptr && dynamic_cast<GuidedBattle*>(root->getChildByTag(kOpeningBattleTag)) != nullptr) {
        log("GameGuideManage: the opening battle is already playing");
        return;
    }
    playScriptedBattle(kOpeningBattleTag);
}

void GameGuideManage::onGuide_0_1_Callback(Object*) {
    begin(0, 1);
    // Each speech carries the selector of the following step; that selector is what links the
    // chain, so a new step has to be wired into its predecessor.
    showSpeech("GuideCct_Str_0", menu_selector(GameGuideManage::onGuide_0_2_Callback));
}

void GameGuideManage::onGuide_0_2_Callback(Object*) {
    begin(0, 2);
    showSpeech("GuideCct_Str_1", menu_selector(GameGuideManage::onGuide_0_3_Callback));
}

void GameGuideManage::onGuide_0_3_Callback(Object*) {
    begin(0, 3);
    showSpeech("GuideCct_Str_2", menu_selector(GameGuideManage::onGuide_0_4_Callback));
}

void GameGuideManage::onGuide_0_4_Callback(Object*) {
    begin(0, 4);
    showSpeech("GuideCct_Str_3", menu_selector(GameGuideManage::onGuide_0_5_Callback));
}

void GameGuideManage::onGuide_0_5_Callback(Object*) {
    begin(0, 5, false);
    // Stored before 1_0 is entered, so the saved progress already names chapter 1 when its first
    // overlay appears.
    saveChapter(1);
    onGuide_1_0_Callback(nullptr);
}

// ---- chapter 1 ----

void GameGuideManage::onGuide_1_0_Callback(Object*) {
    begin(1, 0);
    showSpeech("GuideCct_Str_0", menu_selector(GameGuideManage::onGuide_1_1_Callback));
}

void GameGuideManage::onGuide_1_1_Callback(Object*) {
    begin(1, 1);
    showSpeech("GuideCct_Str_1", menu_selector(GameGuideManage::onGuide_1_2_Callback));
}

void GameGuideManage::onGuide_1_2_Callback(Object*) {
    begin(1, 2);
    refreshWorld();
    const Size w = window();
    // Covers the full width and the last 96 units of height. In a 320 x 480 window the frame spans
    // y 384 to 480 and the text sits at (160, 96).
    showFramed(Rect(0, w.height - 96, w.width, 96), "GuideCct_Str_2", Point(w.width / 2, w.height / 4 - 24),
               menu_selector(GameGuideManage::onGuide_1_3_Callback));
}

void GameGuideManage::onGuide_1_3_Callback(Object*) {
    begin(1, 3);
    refreshWorld();
    const Size w = window();
    // The same size of band, further down: at height 480 it spans y 280 to 376, leaving 8 units to
    // the band of step 1_2.
    showFramed(Rect(0, w.height - 200, w.width, 96), "GuideCct_Str_3", Guidance::defaultTextPosition(),
               menu_selector(GameGuideManage::onGuide_1_4_Callback));
}

void GameGuideManage::onGuide_1_4_Callback(Object*) {
    begin(1, 4);
    refreshWorld();
    const Size w = window();
    // Height beyond a 480-unit window: 0 at 480, 88 at 568, negative in a shorter window.
    const float tall = w.height - 480;
    // The frame grows by tall / 4 while its origin drops by tall / 8, so its centre stays 35 below
    // the window's middle. Height 480 gives y 80 to 330, height 568 gives y 113 to 385. Changing
    // one fraction alone would shift the centre.
    showFramed(Rect(0, w.height / 2 - 160 - tall / 8, w.width, 250 + tall / 4), "GuideCct_Str_4",
               Point(w.width / 2, 48), menu_selector(GameGuideManage::onGuide_1_5_Callback));
}

void GameGuideManage::onGuide_1_5_Callback(Object*) {
    begin(1, 5);
    refreshWorld();
    const Size w = window();
    const float tall = w.height - 480;
    // The terms cancel out to a fixed place: x is always 100 right of the window's middle (260 at
    // width 320, 420 at width 640) and y is 64 at any height. Only the text moves with the height,
    // from y 152 at 480 to 212 at 960.
    showFramed(Rect(w.width - 60 - (w.width - 320) / 2, w.height / 4 - 56 - tall / 4, 50, 50), "GuideCct_Str_5",
               Point(w.width / 2, w.height / 4 + 32 - tall / 8), menu_selector(GameGuideManage::onGuide_1_6_Callback));
}

void GameGuideManage::onGuide_1_6_Callback(Object*) {
    begin(1, 6);
    // Leads into chapter 2 without a save. The next one is in 2_5 and stores 3, so chapter 2 is
    // not stored as progress on this path.
    showSpeech("GuideCct_Str_6", menu_selector(GameGuideManage::onGuide_2_0_Callback));
}

// ---- chapter 2 ----

void GameGuideManage::onGuide_2_0_Callback(Object*) {
    begin(2, 0);
    showPointer(bottomBarBox(2), 0, menu_selector(GameGuideManage::onGuide_2_1_Callback));
}

void GameGuideManage::onGuide_2_1_Callback(Object*) {
    begin(2, 1);
    // The end of the slide hands over to 2_2.
    openDungeonMenu();
}

void GameGuideManage::openDungeonMenu() {
    GameWorld* world = m_pToGameWorld;
    Node* layer = world != nullptr ? world->getCopyFBForm() : nullptr;
    if (layer == nullptr)
        return;
    // As the campaign form button does.
    if (world->getCurPopuLayer(kArenaMenu))
        world->setPopuLayerRecover(layer);
    world->makeCopyFBForm(layer);
    // A toggle, not a plain open: with the flag already set, this call slides the menu out.
    // closePopuMenus clears the flag, so the next call opens it again.
    world->setLanchingCopyFB(!world->getLanchingCopyFB());
    // Reads the flag after the toggle, so the slide's direction follows the new state; swapping
    // the two lines would reverse it.
    world->setPopuFormCartoon(layer, world->getLanchingCopyFB());
}

void GameGuideManage::onGuide_2_2_Callback(Object*) {
    begin(2, 2);
    showPointer(getGuideRect(GuideSlot::CampaignFormCampaign2_2), 0,
                menu_selector(GameGuideManage::onGuide_2_3_Callback));
}

void GameGuideManage::onGuide_2_3_Callback(Object*) {
    begin(2, 3);
    // The map stores the first chapter's box while it is built at this step.
    openCampaignMap();
    // Has to follow openCampaignMap, because 2_4 reads the chapter's box at once. Entered earlier,
    // it would point at whatever the slot held before.
    onGuide_2_4_Callback(nullptr);
}

void GameGuideManage::openCampaignMap() {
    if (GameWorld* world = m_pToGameWorld) {
        // The record is lent as a raw pointer; GameData's smart pointer keeps the ownership.
        world->gotoWroldCopyFB(GameData::getInstance()->worldCopyFBData.get(), nullptr, 0);
        closePopuMenus();
    }
}

void GameGuideManage::closePopuMenus() {
    GameWorld* world = m_pToGameWorld;
    if (world == nullptr)
        return;
    if (Node* layer = world->getCopyFBForm())
        world->setPopuLayerRecover(layer);
    // Both flags are cleared even when there is no form layer, so the arena and dungeon toggles
    // start from closed.
    world->setLanchingCopyFB(false);
    world->setLanchingAthletics(false);
}

void GameGuideManage::onGuide_2_4_Callback(Object*) {
    begin(2, 4);
    showPointerSpeech(getGuideRect(GuideSlot::FirstCampaignChapter2_4), 180, "GuideCct_Str_7",
                      menu_selector(GameGuideManage::onGuide_2_5_Callback));
}

void GameGuideManage::onGuide_2_5_Callback(Object*) {
    begin(2, 5);
    // The result is only kept here, because the hold and the save below are done with or without a
    // battle and have to precede the direct call of 3_0.
    const bool playing = playScriptedBattle(kSecondBattleTag);
    holdAt(GuideStep::Step3_0);
    saveChapter(3);
    // Without a battle there is no battle end to hand over: chapter 3 goes on at once.
    if (!playing)
        onGuide_3_0_Callback(nullptr);
}

// ---- chapter 3 ----

void GameGuideManage::onGuide_3_0_Callback(Object*) {
    begin(3, 0);
    // Looks the world up only when none is held yet, unlike the steps that refresh it each time.
    if (m_pToGameWorld == nullptr)
        refreshWorld();
    showPointerSpeech(getGuideRect(GuideSlot::FirstCampaignChapter3_0), 180, "GuideCct_Str_8",
                      menu_selector(GameGuideManage::onGuide_3_1_Callback));
}

void GameGuideManage::onGuide_3_1_Callback(Object*) {
    begin(3, 1);
    // The story's end asks the tutorial to go on (3_2); without one the chapter waits for its next start.
    openFirstSectionList();
}

// Puts the campaign on its first chapter and lists that chapter's sections. True means the list
// was opened, not that a story plays; 3_1 ignores the result and simply stays at its step on
// false.
bool GameGuideManage::openFirstSectionList() {
    GameData* model = GameData::getInstance();
    WorldCopyFBData* campaign = model->worldCopyFBData.get();
    GuidedCampaign* map = openCampaign(m_pToGameWorld);
    // Both the record and an open map are needed, and nothing has been changed yet when either is
    // missing.
    if (campaign == nullptr || map == nullptr)
        return false;
    // The first chapter is a normal one: another difficulty on show gives way to it.
    campaign->difficultyValueCur = 0;
    CopyFb_Chapter* chapter = GameData::getOneChapterID(campaign->chapters(0), 0);
    // A missing chapter or one with status 0 opens no list. The difficulty has already been set to
    // 0 by then and stays so.
    if (chapter == nullptr || chapter->status == 0)
        return false;
    campaign->chapterIDCur = chapter->CID;
    CopyFb_Section* section = GameData::getOneSectionID(chapter->sectionMap, 0);
    map->makeOneAction();
    map->gameInit_Barrier(campaign, chapter, 1);
    // The story needs section 0 to exist with status 2 and plot 1. Otherwise the list stays open
    // without one, and no story end follows to enter 3_2.
    if (section != nullptr && section->status == 2 && section->plot == 1)
        map->iShowPlaySomeOne(chapter, 0);
    return true;
}

void GameGuideManage::onGuide_3_2_Callback(Object*) {
    begin(3, 2);
    GuidedCampaign* map = openCampaign(m_pToGameWorld);
    if (map != nullptr) {
        // Unfolded before the box is taken, since the fight button is measured on the unfolded
        // row.
        map->unfoldSection(0);
        setGuideRect(GuideSlot::SectionFightButton3_2,
                     screen_kit::guideBox(screen_kit::at(map->sectionRow(0), {kRowBodyTag, kRowFightTag})));
    }
    showPointer(getGuideRect(GuideSlot::SectionFightButton3_2), 0,
                menu_selector(GameGuideManage::onGuide_3_3_Callback));
}

void GameGuideManage::onGuide_3_3_Callback(Object*) {
    begin(3, 3);
    // The set-up reply opens the battle, whose start hands over to 3_4.
    requestStage(1, 1);
}

// Sends the set-up request for a stage together with the current formation. False means nothing
// was sent: no world is held, or the knapsack check stopped it. True says only that the request
// went out.
bool GameGuideManage::requestStage(int chapter, int section) {
    GameData* model = GameData::getInstance();
    GameWorld* world = m_pToGameWorld;
    // Runs before embattleData is read below, so the lists are built from the formation as this
    // call leaves it.
    model->recv_Data_EmbattleData(model->troopsData.get(), {}, 0);
    if (world == nullptr || world->onRequest_Expand_Knapsack(-1))
        return false;
    std::vector<int> mercenaries;
    std::vector<int> cards;
    if (const EmbattleData* formation = model->embattleData.get()) {
        // Stopping at the first seat above 5 relies on the slots being iterated in ascending seat
        // order. Without a formation both lists stay empty and the request is still sent.
        for (const auto& [seat, slot] : formation->slots) {
            if (seat > kLastFormationSeat)
                break;
            // Both lists grow together, so one index means the same slot in each, and a slot
            // without a card adds 0 to keep them level. The index is not the seat: seats 1, 3 and
            // 6 give two entries, with seat 3 at index 1.
            mercenaries.push_back(slot->mercenaryId);
            cards.push_back(slot->card ? slot->card->cid : 0);
        }
    }
    GameGc::show(kBattleInitReply);
    GameApp::send_Data_Battle_Init(0, 0, chapter, section, mercenaries, cards);
    return true;
}

void GameGuideManage::onGuide_3_4_Callback(Object*) {
    begin(3, 4);
    showSpeech("GuideCct_Str_9", menu_selector(GameGuideManage::onGuide_3_5_Callback));
}

void GameGuideManage::onGuide_3_5_Callback(Object*) {
    begin(3, 5);
    showPointer(getGuideRect(GuideSlot::BattleSpeedButton), 0, menu_selector(GameGuideManage::onGuide_3_6_Callback));
}

void GameGuideManage::onGuide_3_6_Callback(Object*) {
    begin(3, 6);
    // The pointer's tap lands on the overlay's selector, so the button's own handler is called
    // here. With no battle open it is skipped and 3_7 still follows.
    if (GuidedBattle* battle = openBattle(m_pToGameWorld))
        battle->onRateCallback(battleNode(m_pToGameWorld, {kBattleContentTag, kBattleBottomBarTag, kSpeedButtonTag}));
    onGuide_3_7_Callback(nullptr);
}

void GameGuideManage::onGuide_3_7_Callback(Object*) {
    begin(3, 7);
    // Explains the auto-battle button first; 3_8 then points at the same stored box for the tap.
    showFramed(getGuideRect(GuideSlot::BattleAutoButton), "GuideCct_Str_10", Guidance::defaultTextPosition(),
               menu_selector(GameGuideManage::onGuide_3_8_Callback));
}

void GameGuideManage::onGuide_3_8_Callback(Object*) {
    begin(3, 8);
    showPointer(getGuideRect(GuideSlot::BattleAutoButton), 0, menu_selector(GameGuideManage::onGuide_3_9_Callback));
}

void GameGuideManage::onGuide_3_9_Callback(Object*) {
    begin(3, 9);
    if (GuidedBattle* battle = openBattle(m_pToGameWorld))
        battle->onTrusteeshipCallback(
            battleNode(m_pToGameWorld, {kBattleContentTag, kBattleBottomBarTag, kAutoButtonTag}));
    onGuide_3_10_Callback(nullptr);
}

void GameGuideManage::onGuide_3_10_Callback(Object*) {
    begin(3, 10);
    showSpeech("GuideCct_Str_11", menu_selector(GameGuideManage::onGuide_3_11_Callback));
}

void GameGuideManage::onGuide_3_11_Callback(Object*) {
    begin(3, 11);
    showPointer(getGuideRect(GuideSlot::BattleFightButton), 0, menu_selector(GameGuideManage::onGuide_3_12_Callback));
}

void GameGuideManage::onGuide_3_12_Callback(Object*) {
    begin(3, 12);
    // The fight is requested and played; its flag's end hands over to 3_13.
    if (GuidedBattle* battle = openBattle(m_pToGameWorld))
        battle->onFightCallback(battleNode(m_pToGameWorld, {kBattleContentTag, kBattleFieldTag, kFightHolderTag}));
}

void GameGuideManage::onGuide_3_13_Callback(Object*) {
    begin(3, 13);
    // The battle is ended before chapter 4 is stored. Steps 3_14 and 3_15 still run under chapter
    // 3, although the saved progress is already past it.
    if (GuidedBattle* battle = openBattle(m_pToGameWorld))
        battle->forceEndBattle(false);
    saveChapter(4);
}

void GameGuideManage::onGuide_3_14_Callback(Object*) {
    begin(3, 14);
    showPointer(bottomBarBox(0), 0, menu_selector(GameGuideManage::onGuide_3_15_Callback));
}

void GameGuideManage::onGuide_3_15_Callback(Object*) {
    begin(3, 15, false);
    if (GameWorld* world = m_pToGameWorld)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
