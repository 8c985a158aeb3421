// The tutorial's chapters 4 to 9 at levels 2 to 5: the lineup's one-key wear and strengthen (4), a campaign
// stage (5), the reward centre (6), another stage (7), the next-target panel and a stage (8) and the tavern's
// common recruit (9). A step presses a screen's button as a tap would; a screen that is gone leaves the step
// standing with nothing shown, so the chapter starts again at its next trigger.
#include "tutorial/GameGuideManage.h"

#include "hub/GameExplain.h"
#include "hub/GameHomePage.h"
#include "hub/GameWorld.h"
#include "hub/GuidedScreens.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"
#include "model/records/WorldCopyFBData.h"
#include "net/GameApp.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/SpriteFrame.h"
#include "engine/SpriteFrameCache.h"

using namespace engine;

namespace {

// Chapter 4 goes back to the home page at this fixed angle, while the last step of chapter 9
// passes the angle the world already has.
constexpr float kHomeAngle = -45.0f;
constexpr int kClickSound = 500;
constexpr int kTavernReply = 10620;
// The section rows' head frame, whose height the restacked fight button moves by.
constexpr const char* kRowHeadFrame = "barrierCase_1_01.png";
// Together with the fight tag this is the path inside one section row: the child tagged 0, then
// its child tagged 2.
constexpr int kRowBodyTag = 0;
constexpr int kRowFightTag = 2;
// The panels' layers on the hub's form layer.
constexpr int kShowingExtTag = 9;
// The rewards panel closed at step 6_6 lies on this layer, whereas the receive-all button and the
// next-target panel are looked up on layer 9.
constexpr int kShowingTipTag = 10;

Size window() {
    return Director::getInstance()->getWinSize();
}

// Gives null both for a missing world and for whatever getScreen finds missing, so callers have
// one case to handle.
Node* screenOf(GameWorld* world, int tag) {
    return world != nullptr ? world->getScreen(tag) : nullptr;
}

// The button at a node, or the first button among its children (a home page entry holds its button).
Button* buttonIn(Node* holder) {
    // The cast of a null holder gives null, so a missing node falls through to the check below
    // instead of being read.
    if (auto* button = dynamic_cast<Button*>(holder))
        return button;
    if (holder == nullptr)
        return nullptr;
    // Only direct children are looked at, and the first button in child order wins. A button
    // nested one level deeper has to be reached by a longer tag path from the caller.
    for (Node* node : holder->getChildren()) {
        if (auto* button = dynamic_cast<Button*>(node))
            return button;
    }
    return nullptr;
}

// Calls the button's handler with the button as sender, as a tap on it does.
bool press(Node* holder, const char* what) {
    Button* button = buttonIn(holder);
    // With no button the target stays null, and the test below stops at its first half, so
    // getSelector is not called on a null button.
    Object* target = button != nullptr ? button->getTarget() : nullptr;
    if (target == nullptr || button->getSelector() == nullptr) {
        // A failed press is only logged. The steps here don't use the returned false, so a step
        // that calls its successor after pressing goes on to it either way.
        log("GameGuideManage: no %s to press", what);
        return false;
    }
    (target->*button->getSelector())(button);
    return true;
}

// The panel on a layer of the form: the one tagged 0, else the first panel of that kind.
GameExplain* explainOn(GameWorld* world, int layerTag) {
    // The layer's tag is looked up directly under the form layer: kShowingExtTag for the
    // next-target panel, kShowingTipTag for the rewards.
    Node* layer = world != nullptr ? screen_kit::at(world->getFormLayer(), {layerTag}) : nullptr;
    if (layer == nullptr)
        return nullptr;
    // A child tagged 0 of another type makes the cast fail, and the search goes on through the
    // other children.
    if (auto* tagged = dynamic_cast<GameExplain*>(layer->getChildByTag(0)))
        return tagged;
    for (Node* node : layer->getChildren()) {
        if (auto* panel = dynamic_cast<GameExplain*>(node))
            return panel;
    }
    return nullptr;
}

GuidedCampaign* openCampaign(GameWorld* world) {
    // Null when the map is not open, and also when the screen under that tag does not offer the
    // GuidedCampaign interface.
    return dynamic_cast<GuidedCampaign*>(screenOf(world, screen_tag::GameWorldCopyFB));
}

// The map's chapter and its first section being played, with the section's position in id order.
struct CurrentSection {
    // Both pointers are borrowed from the campaign model, so the struct is used within one call
    // and not kept between steps.
    CopyFb_Chapter* chapter = nullptr;
    CopyFb_Section* section = nullptr;
    // Stays at -1 as long as section is null, so it must not be used as a row number before
    // section has been tested.
    int position = -1;
};

CurrentSection currentSection() {
    CurrentSection current;
    WorldCopyFBData* campaign = GameData::getInstance()->worldCopyFBData.get();
    // The chapter is picked by the difficulty and chapter id the model holds as current, not by
    // what the tutorial last pointed at.
    current.chapter =
        campaign != nullptr ? campaign->chapter(campaign->difficultyValueCur, campaign->chapterIDCur) : nullptr;
    if (current.chapter == nullptr)
        return current;
    int position = 0;
    // The position counts the entries passed over, whatever their status. With statuses 3, 3, 2, 2
    // the third entry is taken and its position is 2, which is also the row number given to the
    // map.
    for (auto& [id, section] : current.chapter->sectionMap) {
        if (section->status == 2) {
            current.section = section.get();
            current.position = position;
            return current;
        }
        ++position;
    }
    // No section has status 2: the chapter is set but the section is null. Callers therefore test
    // the section, which also covers a missing chapter.
    return current;
}

float rowHeadHeight() {
    SpriteFrameCache* frames = SpriteFrameCache::getInstance();
    // An unloaded frame counts as height 0. The fight button's box is then lowered by the fixed
    // gap and the window's share only.
    if (!frames->hasSpriteFrame(kRowHeadFrame))
        return 0;
    SpriteFrame* head = frames->spriteFrameByName(kRowHeadFrame);
    return head != nullptr ? head->getRect().size.height : 0;
}

} // namespace

// ---- shared by chapters 5, 7 and 8 ----

void GameGuideManage::pointAtCurrentSection(GuideSlot slot, int unfoldedAfter, SEL_MenuHandler next) {
    // Needs the map open with its section list built, which is why steps 5_6, 7_6 and 8_12 open
    // the list just before this runs. It unfolds the row being played, works out where its fight
    // button will stand, stores that box in the slot and points at it.
    GuidedCampaign* map = openCampaign(m_pToGameWorld);
    const CurrentSection current = currentSection();
    if (map == nullptr || current.section == nullptr) {
        // Nothing to fight here: no overlay stays over the map, the next home page entry starts again.
        log("GameGuideManage: no section being played on the campaign map at step %d_%d", m_step, m_schedule);
        return;
    }
    log("gameWorldCopyFB->getPreviousIndex() = %d", map->getPreviousIndex());
    // The row is unfolded before its fight button is looked up, and the index is written after the
    // unfold so that the caller's value is the one left on the map. Chapters 5, 7 and 8 pass 1, 2
    // and 4.
    map->unfoldSection(current.position);
    map->setPreviousIndex(unfoldedAfter);
    Node* fight = screen_kit::at(map->sectionRow(current.position), {kRowBodyTag, kRowFightTag});
    if (fight == nullptr || fight->getParent() == nullptr) {
        // No box of this run to point at.
        log("GameGuideManage: the current section has no fight button at step %d_%d", m_step, m_schedule);
        return;
    }
    // The rows restack after the unfold: the button ends one head lower than it stands now.
    Rect box = screen_kit::guideBox(fight);
    // The y axis points up, so subtracting lowers the box. With a head 60 high, a window 480 high
    // gives 60 + 16 + 0 = 76, and one 640 high gives 60 + 16 + 40 = 116.
    box.origin.y -= rowHeadHeight() + 16 + (window().height - 480) / 4;
    // The box is stored first and read back for the pointer, so the slot and the overlay agree for
    // whoever asks for the slot later.
    setGuideRect(slot, box);
    showPointer(getGuideRect(slot), 0, next);
}

void GameGuideManage::startCurrentStage() {
    // The section is looked up afresh and not carried over from the pointing step, so the request
    // follows the model as it is at the tap. With no section being played, nothing is sent.
    const CurrentSection current = currentSection();
    if (current.section == nullptr) {
        log("GameGuideManage: no stage to start at step %d_%d", m_step, m_schedule);
        return;
    }
    // The stage being played by its own ids, as the map's fight button sends it.
    requestStage(current.chapter->CID, current.section->sID);
}

// ---- chapter 4 ----

void GameGuideManage::onGuide_4_0_Callback(Object*) {
    // Each step calls begin first: it takes the old overlay away and records chapter and step, and
    // the overlay shown next copies those two numbers from there.
    begin(4, 0);
    showSpeech("GuideCct_Str_12", menu_selector(GameGuideManage::onGuide_4_1_Callback));
}

void GameGuideManage::onGuide_4_1_Callback(Object*) {
    begin(4, 1);
    // This step shows nothing and passes straight on. The sender is null because the steps here
    // ignore that argument.
    onGuide_4_2_Callback(nullptr);
}

void GameGuideManage::onGuide_4_2_Callback(Object*) {
    begin(4, 2);
    // Entry 1 starts 53 from the left of the centred 320-wide bar, so in a window 320 wide the box
    // covers x 53 to 107.
    showPointer(bottomBarBox(1), 0, menu_selector(GameGuideManage::onGuide_4_3_Callback));
}

void GameGuideManage::onGuide_4_3_Callback(Object*) {
    begin(4, 3);
    GameWorld* world = m_pToGameWorld;
    // An open lineup is left as it is. Otherwise it is opened here, because the boxes for steps
    // 4_5, 4_9, 4_12 and 4_13 come from it.
    if (world != nullptr && !world->getTroops()) {
        // The lineup stores the boxes of its buttons while it is built.
        world->gotoTroops(GameData::getInstance()->troopsData.get());
        closePopuMenus();
    }
    // Called in the same pass as gotoTroops, whether or not the lineup had to be opened.
    onGuide_4_4_Callback(nullptr);
}

void GameGuideManage::onGuide_4_4_Callback(Object*) {
    begin(4, 4);
    showSpeech("GuideCct_Str_13", menu_selector(GameGuideManage::onGuide_4_5_Callback));
}

void GameGuideManage::onGuide_4_5_Callback(Object*) {
    begin(4, 5);
    // The box is read now and copied into the overlay. A lineup that moves its buttons later does
    // not move the pointer.
    showPointer(getGuideRect(GuideSlot::LineupWear4_5), 0, menu_selector(GameGuideManage::onGuide_4_6_Callback));
}

void GameGuideManage::onGuide_4_6_Callback(Object*) {
    begin(4, 6);
    // The tag path ends in 7 for wear and in 6 for strengthen at step 4_10. If the lineup's child
    // tags change, both paths and their log names have to follow.
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameTroops), {1, 3, 7}), "one-key wear");
    onGuide_4_7_Callback(nullptr);
}

void GameGuideManage::onGuide_4_7_Callback(Object*) {
    begin(4, 7);
    // Halfway: a player who leaves now meets chapter 5 next.
    saveChapter(5);
    onGuide_4_8_Callback(nullptr);
}

void GameGuideManage::onGuide_4_8_Callback(Object*) {
    begin(4, 8);
    showSpeech("GuideCct_Str_14", menu_selector(GameGuideManage::onGuide_4_9_Callback));
}

void GameGuideManage::onGuide_4_9_Callback(Object*) {
    begin(4, 9);
    // The pointer covers the button, and the tap on the overlay leads to 4_10, which then presses
    // the real button from code.
    showPointer(getGuideRect(GuideSlot::LineupStrengthenAll4_9), 0,
                menu_selector(GameGuideManage::onGuide_4_10_Callback));
}

void GameGuideManage::onGuide_4_10_Callback(Object*) {
    begin(4, 10);
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameTroops), {1, 3, 6}), "one-key strengthen");
    onGuide_4_11_Callback(nullptr);
}

void GameGuideManage::onGuide_4_11_Callback(Object*) {
    begin(4, 11);
    showSpeech("GuideCct_Str_15", menu_selector(GameGuideManage::onGuide_4_12_Callback));
}

void GameGuideManage::onGuide_4_12_Callback(Object*) {
    begin(4, 12);
    // The framed steps only explain: the next step presses nothing and merely moves the frame or
    // shows the next speech.
    showFramed(getGuideRect(GuideSlot::LineupOrderButton), "GuideCct_Str_16", Guidance::defaultTextPosition(),
               menu_selector(GameGuideManage::onGuide_4_13_Callback));
}

void GameGuideManage::onGuide_4_13_Callback(Object*) {
    begin(4, 13);
    // The text is centred across the window, just under a quarter of the way up: 320 by 480 gives
    // (160, 112).
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::LineupLargeCard), "GuideCct_Str_17", Point(w.width / 2, w.height / 4 - 8),
               menu_selector(GameGuideManage::onGuide_4_14_Callback));
}

void GameGuideManage::onGuide_4_14_Callback(Object*) {
    begin(4, 14);
    showSpeech("GuideCct_Str_18", menu_selector(GameGuideManage::onGuide_4_15_Callback));
}

void GameGuideManage::onGuide_4_15_Callback(Object*) {
    begin(4, 15);
    // The home page is opened before chapter 5 speaks, so 5_1 can point at the bottom bar. Chapter
    // 5 was already stored at 4_7 and needs no second save here.
    if (GameWorld* world = m_pToGameWorld)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), kHomeAngle, false);
    // Chapter 5 follows at once without waiting for a trigger, as chapter 7 follows chapter 6.
    onGuide_5_0_Callback(nullptr);
}

// ---- chapter 5 ----

void GameGuideManage::onGuide_5_0_Callback(Object*) {
    begin(5, 0);
    showSpeech("GuideCct_Str_19", menu_selector(GameGuideManage::onGuide_5_1_Callback));
}

void GameGuideManage::onGuide_5_1_Callback(Object*) {
    begin(5, 1);
    // Entry 2 of the bar leads to the dungeon menu. Chapters 7 and 8 point at the same entry.
    showPointer(bottomBarBox(2), 0, menu_selector(GameGuideManage::onGuide_5_2_Callback));
}

void GameGuideManage::onGuide_5_2_Callback(Object*) {
    begin(5, 2);
    // The end of the slide hands over to 5_3.
    openDungeonMenu();
}

void GameGuideManage::onGuide_5_3_Callback(Object*) {
    begin(5, 3);
    // Each of the three campaign chapters has its own slot for this button, so the box must be
    // stored under the slot of the running chapter.
    showPointer(getGuideRect(GuideSlot::CampaignFormCampaign5_3), 0,
                menu_selector(GameGuideManage::onGuide_5_4_Callback));
}

void GameGuideManage::onGuide_5_4_Callback(Object*) {
    begin(5, 4);
    // The next step runs in the same call and reads its chapter box at once, so the box must be
    // stored by the time the map's opening returns.
    openCampaignMap();
    onGuide_5_5_Callback(nullptr);
}

void GameGuideManage::onGuide_5_5_Callback(Object*) {
    begin(5, 5);
    showPointer(getGuideRect(GuideSlot::CurrentCampaignChapter5_5), 0,
                menu_selector(GameGuideManage::onGuide_5_6_Callback));
}

void GameGuideManage::onGuide_5_6_Callback(Object*) {
    begin(5, 6);
    // The list has to be open before 5_7, which looks for the section's row immediately.
    openFirstSectionList();
    onGuide_5_7_Callback(nullptr);
}

void GameGuideManage::onGuide_5_7_Callback(Object*) {
    begin(5, 7);
    // The slot is filled by this call itself, unlike the slots whose boxes are read ready-made
    // with getGuideRect.
    pointAtCurrentSection(GuideSlot::SectionFightButton5_7, 1, menu_selector(GameGuideManage::onGuide_5_8_Callback));
}

void GameGuideManage::onGuide_5_8_Callback(Object*) {
    begin(5, 8);
    // The stage is requested first and the next chapter stored after it, both within the same tap.
    startCurrentStage();
    onGuide_5_9_Callback(nullptr);
}

void GameGuideManage::onGuide_5_9_Callback(Object*) {
    begin(5, 9);
    // The chapter ends here: 6 is stored as the chapter to start from, and no new overlay is
    // shown, so the one begin removed is not replaced.
    saveChapter(6);
}

// ---- chapter 6 ----

void GameGuideManage::onGuide_6_0_Callback(Object*) {
    begin(6, 0);
    showSpeech("GuideCct_Str_21", menu_selector(GameGuideManage::onGuide_6_1_Callback));
}

void GameGuideManage::onGuide_6_1_Callback(Object*) {
    begin(6, 1);
    // Only the box comes from the slot. The button itself is found again by its tag path at 6_2,
    // so the slot and the path must mean the same button.
    showPointer(getGuideRect(GuideSlot::HomeRewardCentre), 0, menu_selector(GameGuideManage::onGuide_6_2_Callback));
}

void GameGuideManage::onGuide_6_2_Callback(Object*) {
    begin(6, 2);
    // The list's reply opens the reward centre, which hands over to 6_3.
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameHomePage), {GameHomePage::kContentTag, 4, 0}),
          "reward-centre button");
}

void GameGuideManage::onGuide_6_3_Callback(Object*) {
    begin(6, 3);
    showPointer(getGuideRect(GuideSlot::RewardCentreReceiveAll), 0,
                menu_selector(GameGuideManage::onGuide_6_4_Callback));
}

void GameGuideManage::onGuide_6_4_Callback(Object*) {
    begin(6, 4);
    // The reward centre is a panel on the form layer and not a screen with a tag of its own, so
    // the path starts at the form: layer 9, panel 0, then 2 and 2.
    Node* form = m_pToGameWorld != nullptr ? m_pToGameWorld->getFormLayer() : nullptr;
    if (form != nullptr)
        press(screen_kit::at(form, {kShowingExtTag, 0, 2, 2}), "receive-all button");
    onGuide_6_5_Callback(nullptr);
}

void GameGuideManage::onGuide_6_5_Callback(Object*) {
    begin(6, 5);
    showSpeech("GuideCct_Str_22", menu_selector(GameGuideManage::onGuide_6_6_Callback));
}

void GameGuideManage::onGuide_6_6_Callback(Object*) {
    begin(6, 6);
    // Stored before the panel is closed, so a player who leaves during chapter 7's first speech
    // starts at 7.
    saveChapter(7);
    // The close handler is called directly with a null sender. When the panel has already gone
    // there is nothing to close, and chapter 7 starts all the same.
    if (GameExplain* rewards = explainOn(m_pToGameWorld, kShowingTipTag))
        rewards->onCloseCallback_No_Operation(nullptr);
    onGuide_7_0_Callback(nullptr);
}

// ---- chapter 7 ----

void GameGuideManage::onGuide_7_0_Callback(Object*) {
    begin(7, 0);
    showSpeech("GuideCct_Str_23", menu_selector(GameGuideManage::onGuide_7_1_Callback));
}

void GameGuideManage::onGuide_7_1_Callback(Object*) {
    begin(7, 1);
    showPointer(bottomBarBox(2), 0, menu_selector(GameGuideManage::onGuide_7_2_Callback));
}

void GameGuideManage::onGuide_7_2_Callback(Object*) {
    begin(7, 2);
    // Does not call 7_3: as at 5_2, the end of the menu's slide hands over, since the menu's
    // button has no settled place before that.
    openDungeonMenu();
}

void GameGuideManage::onGuide_7_3_Callback(Object*) {
    begin(7, 3);
    showPointer(getGuideRect(GuideSlot::CampaignFormCampaign7_3), 0,
                menu_selector(GameGuideManage::onGuide_7_4_Callback));
}

void GameGuideManage::onGuide_7_4_Callback(Object*) {
    begin(7, 4);
    // Same order as in chapter 5: open the map, then point at the chapter in the same call.
    openCampaignMap();
    onGuide_7_5_Callback(nullptr);
}

void GameGuideManage::onGuide_7_5_Callback(Object*) {
    begin(7, 5);
    showPointer(getGuideRect(GuideSlot::CurrentCampaignChapter7_5), 0,
                menu_selector(GameGuideManage::onGuide_7_6_Callback));
}

void GameGuideManage::onGuide_7_6_Callback(Object*) {
    begin(7, 6);
    openFirstSectionList();
    onGuide_7_7_Callback(nullptr);
}

void GameGuideManage::onGuide_7_7_Callback(Object*) {
    begin(7, 7);
    // Differs from chapter 5 only in its slot, the index left on the map and the step that
    // follows.
    pointAtCurrentSection(GuideSlot::SectionFightButton7_7, 2, menu_selector(GameGuideManage::onGuide_7_8_Callback));
}

void GameGuideManage::onGuide_7_8_Callback(Object*) {
    begin(7, 8);
    startCurrentStage();
    onGuide_7_9_Callback(nullptr);
}

void GameGuideManage::onGuide_7_9_Callback(Object*) {
    begin(7, 9);
    // Chapter 8 is stored but not started. It begins when its own entry step is called.
    saveChapter(8);
}

// ---- chapter 8 ----

void GameGuideManage::onGuide_8_0_Callback(Object*) {
    begin(8, 0);
    showSpeech("GuideCct_Str_25", menu_selector(GameGuideManage::onGuide_8_1_Callback));
}

void GameGuideManage::onGuide_8_1_Callback(Object*) {
    begin(8, 1);
    // As with the reward centre, the box comes from a slot and the button for 8_2 from a tag path
    // under the home page's content.
    showPointer(getGuideRect(GuideSlot::HomeNextTarget), 0, menu_selector(GameGuideManage::onGuide_8_2_Callback));
}

void GameGuideManage::onGuide_8_2_Callback(Object*) {
    begin(8, 2);
    // The panel hands over to 8_3 while it is built.
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameHomePage), {GameHomePage::kContentTag, 5, 7}),
          "next-target button");
}

void GameGuideManage::onGuide_8_3_Callback(Object*) {
    begin(8, 3);
    // This text stands lower than the one at 4_13: in a window 320 by 480 it is at (160, 64).
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::NextTargetPanel), "GuideCct_Str_26", Point(w.width / 2, w.height / 4 - 56),
               menu_selector(GameGuideManage::onGuide_8_4_Callback));
}

void GameGuideManage::onGuide_8_4_Callback(Object*) {
    begin(8, 4);
    showPointer(getGuideRect(GuideSlot::NextTargetClose), 0, menu_selector(GameGuideManage::onGuide_8_5_Callback));
}

void GameGuideManage::onGuide_8_5_Callback(Object*) {
    begin(8, 5);
    // Closes the panel through its own handler instead of pressing the button pointed at. A panel
    // that has gone is skipped, and 8_6 follows in both cases.
    if (GameExplain* panel = explainOn(m_pToGameWorld, kShowingExtTag))
        panel->onCloseCallback_No_Operation(nullptr);
    onGuide_8_6_Callback(nullptr);
}

void GameGuideManage::onGuide_8_6_Callback(Object*) {
    begin(8, 6);
    showSpeech("GuideCct_Str_27", menu_selector(GameGuideManage::onGuide_8_7_Callback));
}

void GameGuideManage::onGuide_8_7_Callback(Object*) {
    begin(8, 7);
    showPointer(bottomBarBox(2), 0, menu_selector(GameGuideManage::onGuide_8_8_Callback));
}

void GameGuideManage::onGuide_8_8_Callback(Object*) {
    begin(8, 8);
    // Stops here for the slide, as 5_2 and 7_2 do; 8_9 is not called from this step.
    openDungeonMenu();
}

void GameGuideManage::onGuide_8_9_Callback(Object*) {
    begin(8, 9);
    showPointer(getGuideRect(GuideSlot::CampaignFormCampaign8_9), 0,
                menu_selector(GameGuideManage::onGuide_8_10_Callback));
}

void GameGuideManage::onGuide_8_10_Callback(Object*) {
    begin(8, 10);
    openCampaignMap();
    onGuide_8_11_Callback(nullptr);
}

void GameGuideManage::onGuide_8_11_Callback(Object*) {
    begin(8, 11);
    showPointer(getGuideRect(GuideSlot::CurrentCampaignChapter8_11), 0,
                menu_selector(GameGuideManage::onGuide_8_12_Callback));
}

void GameGuideManage::onGuide_8_12_Callback(Object*) {
    begin(8, 12);
    openFirstSectionList();
    onGuide_8_13_Callback(nullptr);
}

void GameGuideManage::onGuide_8_13_Callback(Object*) {
    begin(8, 13);
    // The fight button has no lasting box: it is worked out anew from the row's place at this
    // moment, even though earlier chapters did the same.
    pointAtCurrentSection(GuideSlot::SectionFightButton8_13, 4, menu_selector(GameGuideManage::onGuide_8_14_Callback));
}

void GameGuideManage::onGuide_8_14_Callback(Object*) {
    begin(8, 14);
    startCurrentStage();
    onGuide_8_15_Callback(nullptr);
}

void GameGuideManage::onGuide_8_15_Callback(Object*) {
    begin(8, 15);
    saveChapter(9);
}

// ---- chapter 9 ----

void GameGuideManage::onGuide_9_0_Callback(Object*) {
    begin(9, 0);
    showSpeech("GuideCct_Str_29", menu_selector(GameGuideManage::onGuide_9_1_Callback));
}

void GameGuideManage::onGuide_9_1_Callback(Object*) {
    begin(9, 1);
    // At an angle of exactly 90 the pointer bobs sideways instead of up and down.
    showPointer(getGuideRect(GuideSlot::HomeTavern9_1), 90, menu_selector(GameGuideManage::onGuide_9_2_Callback));
}

void GameGuideManage::onGuide_9_2_Callback(Object*) {
    begin(9, 2);
    // No home page button is pressed here. The step itself does what the tap needs: sound, closing
    // the menus and the tavern request.
    if (GameWorld* world = m_pToGameWorld)
        world->playSound(kClickSound);
    closePopuMenus();
    // The reply opens the tavern, which hands over to 9_3.
    GameGc::show(kTavernReply);
    GameApp::send_Tavern_Recruit_Mod();
}

void GameGuideManage::onGuide_9_3_Callback(Object*) {
    begin(9, 3);
    showPointerSpeech(getGuideRect(GuideSlot::TavernCommonRecruit9_3), 0, "GuideCct_Str_104",
                      menu_selector(GameGuideManage::onGuide_9_4_Callback));
}

void GameGuideManage::onGuide_9_4_Callback(Object*) {
    begin(9, 4);
    // The path goes from the tavern screen through 1, 2 and 0 to a holder tagged 0. buttonIn
    // accepts either a button there or one among its direct children.
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameTavern), {1, 2, 0, 0}), "common recruit");
    onGuide_9_5_Callback(nullptr);
}

void GameGuideManage::onGuide_9_5_Callback(Object*) {
    begin(9, 5);
    // Stored as soon as the recruit is asked for: the draw's result hands over to 9_6.
    saveChapter(10);
}

void GameGuideManage::onGuide_9_6_Callback(Object*) {
    begin(9, 6);
    // Not called by any step here. It runs once the draw's result is on screen, so the exit's box
    // can be read from its slot.
    showPointer(getGuideRect(GuideSlot::TavernResultExit9_6), 0, menu_selector(GameGuideManage::onGuide_9_7_Callback));
}

void GameGuideManage::onGuide_9_7_Callback(Object*) {
    begin(9, 7);
    // Back on the tavern's front, which hands over to 9_8.
    press(screen_kit::at(screenOf(m_pToGameWorld, screen_tag::GameTavern), {1, 3, 2}), "result's exit");
}

void GameGuideManage::onGuide_9_8_Callback(Object*) {
    begin(9, 8);
    showSpeech("GuideCct_Str_105", menu_selector(GameGuideManage::onGuide_9_9_Callback));
}

void GameGuideManage::onGuide_9_9_Callback(Object*) {
    begin(9, 9);
    showFramed(getGuideRect(GuideSlot::TavernRecruitPanel1), "GuideCct_Str_106", Guidance::defaultTextPosition(),
               menu_selector(GameGuideManage::onGuide_9_10_Callback));
}

void GameGuideManage::onGuide_9_10_Callback(Object*) {
    begin(9, 10);
    // Third height for a framed text: a window 480 high puts it at 120 - 24 = 96.
    const Size w = window();
    showFramed(getGuideRect(GuideSlot::TavernRecruitPanel2), "GuideCct_Str_107", Point(w.width / 2, w.height / 4 - 24),
               menu_selector(GameGuideManage::onGuide_9_11_Callback));
}

void GameGuideManage::onGuide_9_11_Callback(Object*) {
    begin(9, 11);
    // Entry 0 is the leftmost of the bar, starting a third of a point left of the 320-wide area,
    // and the pointer bobs sideways.
    showPointerSpeech(bottomBarBox(0), 90, "GuideCct_Str_108", menu_selector(GameGuideManage::onGuide_9_12_Callback));
}

void GameGuideManage::onGuide_9_12_Callback(Object*) {
    begin(9, 12);
    // The angle is kept as the world has it now. Nothing is stored here, because chapter 10 was
    // saved at 9_5 when the recruit was asked for.
    if (GameWorld* world = m_pToGameWorld)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), world->getJointAngle(), false);
}
