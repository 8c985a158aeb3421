// The campaign screen's stage start and what else the section list sends or shows: sweeps, chests, bought
// attempts, the mercenary tick, the story before a stage, the sweep results and the level-up notice.
#include "modes/GameWorldCopyFB.h"
#include "modes/ModesKit.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "SkeletonFramework/Kit/Screen/ScreenArt.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"
#include "model/CommonHeader.h"
#include "model/GameData.h"
#include "model/Play.h"
#include "model/TutorialGuide.h"
#include "model/records/EmbattleData.h"
#include "model/records/Hero.h"
#include "model/records/WipeOutData.h"
#include "model/records/WorldCopyFBData.h"
#include "net/GameApp.h"
#include "tutorial/GameDialogue.h"

#include "engine/Log.h"

#include <algorithm>

using namespace engine;
using namespace screen_kit;

namespace {

// Each of these ids is passed to GameGc::show just before the request it belongs to is sent.
constexpr ActionId kRewardReply = 10202;
constexpr ActionId kWipeOutReply = 10203;
constexpr ActionId kBuyReply = 10204;
constexpr ActionId kBattleReply = 10240;
// Inclusive: sendBattleInit still sends seat 5 and stops at seat 6.
constexpr int kLastTroopSeat = 5;

// Before the hero record is loaded the level counts as 1, so the level gate in onHelperCallback
// needs no null check.
int heroLevel() {
    const Hero* hero = GameData::getInstance()->hero.get();
    return hero ? hero->level : 1;
}

} // namespace

// Without a running world or a showing form there is nowhere to put the tip, so the message is
// silently dropped. The layer is tested first, so no tip is created without a parent to own it.
void GameWorldCopyFB::showTip(const char* key) const {
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getShowingExtForm() : nullptr;
    GameTip* tip = layer ? GameTip::create() : nullptr;
    if (tip == nullptr)
        return;
    tip->gameInit(LocalizedString(key), kTipSeconds);
    const Size window = winSize();
    tip->setPosition(window.width / 2, window.height / 2);
    layer->addChild(tip);
}

void GameWorldCopyFB::onFightCallback(Object* sender) {
    playClick();
    CopyFb_Chapter* chapter = m_data ? m_data->chapter(difficulty(), m_data->chapterIDCur) : nullptr;
    int position = -1;
    // The section is looked up only if the chapter named by m_data is the one on screen. Otherwise
    // the pressed button could be matched to a section of another chapter.
    CopyFb_Section* section =
        chapter && chapter == currentChapter() ? sectionOf(sender, kBodyIdTag, &position) : nullptr;
    if (section == nullptr)
        return;
    // Must be set before startStage: the buy, hire and battle requests read the section id from
    // m_data, not from the section passed along.
    m_data->sectionIDCur = section->sID;
    log("sectionIDCur is assignment:%d", section->sID);
    startStage(*chapter, *section, position);
}

// Runs the checks in order and stops at the first that applies: closed stage, unseen story, no
// attempts left, mercenary wanted, full bags. Only a press that passes them all sends the battle
// request. Needs m_data to be set, which onFightCallback ensures.
void GameWorldCopyFB::startStage(CopyFb_Chapter& chapter, CopyFb_Section& section, int) {
    if (section.status == 0) {
        GamePopUpData popup(GamePopUpData::kOneButton, LocalizedString("CopyFb_World_Not_Open_0"), " ", " ", " ");
        GamePopUpManage::getInstance()->addGameCueDate(popup);
        return;
    }
    // Only difficulty 0 plays stories. Showing one sets plot to 2, so the next press on the same
    // section skips this block and goes on to the attempts check.
    if (difficulty() == 0 && section.plot == 1 && section.status == 2) {
        const auto& stories = chapter.storyList;
        const auto listed = std::find(stories.begin(), stories.end(), section.sID);
        // A story that cannot be shown (not listed, or its chapter no longer being played) would hold the
        // button for ever: the stage starts instead.
        if (listed != stories.end() && iShowPlaySomeOne(&chapter, static_cast<int>(listed - stories.begin())))
            return;
        log("GameWorldCopyFB: section %d's story cannot be shown", section.sID);
    }
    // With no attempts left the press only asks to buy; the battle is not started from here.
    if (section.times <= 0) {
        GameGc::show(kBuyReply);
        GameApp::send_Data_WorldCopyFB_Buy(static_cast<char>(m_data->difficultyValueCur), m_data->chapterIDCur,
                                           m_data->sectionIDCur);
        return;
    }
    GameData* model = GameData::getInstance();
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    // A ticked helper (see onHelperCallback) hands the stage to the hire form, and no battle
    // request is sent from this method.
    if (section.hire >= 1) {
        world->gotoHire(0, static_cast<char>(m_data->difficultyValueCur), m_data->chapterIDCur, m_data->sectionIDCur,
                        model->lansquenetData.get());
        return;
    }
    model->recv_Data_EmbattleData(model->troopsData.get(), {}, 0);
    // True means the bag extension has taken over, so the battle is not requested.
    if (world->onRequest_Expand_Knapsack(-1))
        return;
    sendBattleInit();
}

// Builds two parallel lists, where entry n of both describes the same seat. Without a formation
// both stay empty and the request is still sent.
void GameWorldCopyFB::sendBattleInit() {
    const EmbattleData* formation = GameData::getInstance()->embattleData.get();
    std::vector<int> mercenaries;
    std::vector<int> cards;
    if (formation != nullptr) {
        for (const auto& [seat, slot] : formation->slots) {
            // Leaving the loop, rather than skipping the seat, relies on the slots being walked in
            // ascending seat order. Seats 1, 3 and 6 give two entries.
            if (seat > kLastTroopSeat)
                break;
            mercenaries.push_back(slot->mercenaryId);
            // A seat without a card sends 0 instead of being left out, which keeps both lists the
            // same length.
            cards.push_back(slot->card ? slot->card->cid : 0);
        }
    }
    GameGc::show(kBattleReply);
    GameApp::send_Data_Battle_Init(0, static_cast<char>(m_data->difficultyValueCur), m_data->chapterIDCur,
                                   m_data->sectionIDCur, mercenaries, cards);
}

// The swept section's id comes straight from the pressed button, so sectionIDCur keeps the last
// stage chosen for a fight.
void GameWorldCopyFB::onWipeOutCallback(Object* sender) {
    playClick();
    CopyFb_Section* section = m_data ? sectionOf(sender, kBodyIdTag) : nullptr;
    if (section == nullptr)
        return;
    GameGc::show(kWipeOutReply);
    GameApp::send_Data_WorldCopyFB_WipeOut(static_cast<char>(m_data->difficultyValueCur), m_data->chapterIDCur,
                                           section->sID);
}

// Shared by both chest buttons: 0 is the low chest, 1 the advanced one. The chapter and difficulty
// are those currently selected in m_data.
void GameWorldCopyFB::claim(char which) {
    playClick();
    if (m_data == nullptr)
        return;
    // A claimed chest puts its rewards in the bags: a full bag is offered its extension instead.
    GameWorld* world = GameWorld::running();
    if (world != nullptr && world->onRequest_Expand_Knapsack(-1))
        return;
    GameGc::show(kRewardReply);
    GameApp::send_Data_WorldCopyFB_Get_Reward(static_cast<char>(m_data->difficultyValueCur), m_data->chapterIDCur,
                                              which);
}

void GameWorldCopyFB::onGetLowCallback(Object*) {
    claim(0);
}

void GameWorldCopyFB::onGetAdvancedCallback(Object*) {
    claim(1);
}

void GameWorldCopyFB::onHelperCallback(Object* sender) {
    playClick();
    if (heroLevel() < kHireLevel) {
        showTip("CopyFb_World_Not_Open_2");
        return;
    }
    CopyFb_Section* section = sectionOf(sender, kBodyIdTag);
    if (section == nullptr)
        return;
    // Flips the choice on the section record itself and sends nothing; startStage reads it at the
    // next fight press. Any nonzero value turns to 0, and 0 turns to 1.
    section->hire = section->hire != 0 ? 0 : 1;
    auto* node = dynamic_cast<Node*>(sender);
    // The tick picture is a sibling of the pressed button, so it is searched for by tag under
    // their common parent.
    Node* holder = node ? node->getParent() : nullptr;
    screen_kit::setHalf(holder ? holder->getChildByTag(kHelperTickTag) : nullptr, "forGui/pair03", section->hire != 0);
}

void GameWorldCopyFB::makeWipeOutPopu(const std::vector<WipeOutData>& runs) {
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = layer ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(modes_kit::kPopupTouchPriority);
    // The panel is given a copy, so the caller's list stays untouched.
    std::vector<WipeOutData> list = runs;
    panel->gameInit_WipeOut(list, FIT_STR2X("forGui/f113", "png").c_str());
    panel->setOriginal(true, true, true);
    panel->setfullScreen(true, true, true);
    const Size window = winSize();
    screen_kit::centre(panel, Point(window.width / 2, window.height / 2));
    layer->addChild(panel);
}

void GameWorldCopyFB::makeSurpriseCartoon() {
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getShowingExtForm() : nullptr;
    GameExplain* panel = layer ? GameExplain::create() : nullptr;
    if (panel == nullptr)
        return;
    panel->setMenuHandlerPriorityAsRewrite(modes_kit::kPopupTouchPriority);
    panel->gameInit_ActionInfo({}, 0);
    const Size window = winSize();
    screen_kit::centre(panel, Point(window.width / 2, window.height / 2));
    layer->addChild(panel);
}

// The index is a position in storyList, not a section id. Nothing is changed before the last check
// has passed, so on false the caller can carry on as if no story had been tried.
bool GameWorldCopyFB::iShowPlaySomeOne(CopyFb_Chapter* chapter, int index) {
    if (chapter == nullptr || chapter->status != 2 || chapter->storyList.empty())
        return false;
    if (index < 0 || index >= static_cast<int>(chapter->storyList.size()))
        return false;
    CopyFb_Section* section = nullptr;
    // The list holds section ids, which are the keys of sectionMap. Using find keeps an unknown id
    // from adding an empty entry to the map.
    auto found = chapter->sectionMap.find(chapter->storyList[static_cast<std::size_t>(index)]);
    if (found != chapter->sectionMap.end())
        section = found->second.get();
    if (section == nullptr || section->status != 2 || section->plot != 1)
        return false;
    const Hero* hero = GameData::getInstance()->hero.get();
    GameWorld* world = GameWorld::running();
    Node* layer = world ? world->getPlayForm() : nullptr;
    if (layer == nullptr)
        return false;
    GameData* model = GameData::getInstance();
    auto* dialogue = new GameDialogue(Rect(), kDialoguePriority, true);
    // The layer holds the dialogue once it is added, so the reference from new is handed to the
    // autorelease pool.
    dialogue->autorelease();
    // The dialogue reports back through onDialogueCallback, which removes it.
    dialogue->setGameDialogueDelegate(this);
    dialogue->setVariate(0);
    dialogue->gameInit(hero ? static_cast<char>(hero->sex) : 0, hero ? hero->name : std::string(), model->play.get(),
                       section->dialogueID, 0);
    layer->addChild(dialogue, 0, 0);
    // Seen once: the story is not offered again.
    section->plot = 2;
    // Erasing shifts later stories down: from 3, 7, 9, index 1 removes 7 and leaves 9 at index 1.
    // It also invalidates the iterator startStage holds, which is why that method returns at once
    // on true.
    chapter->storyList.erase(chapter->storyList.begin() + index);
    return true;
}

// The extra reference keeps the dialogue alive until this method ends, even though leaving its
// parent may drop the last other one. A null dialogue skips the removal, but the tutorial still
// continues.
void GameWorldCopyFB::onDialogueCallback(GameDialogue* dialogue, int) {
    // The dialogue goes first: the tutorial's next step may rebuild the hub's layers.
    RefPtr<GameDialogue> keep(dialogue);
    if (dialogue != nullptr)
        dialogue->removeFromParentAndCleanup(true);
    tutorialGuide().iContinueGuide();
}
