// The battle screen's playback: a fight record's bouts, their dialogues and cameras, each camera in four
// phases, and the speed, skip and auto-battle buttons.
#include "battle/FightRecordReader.h"
#include "battle/GameBattle.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"
#include "SkeletonFramework/Kit/GameTip/GameTip.h"
#include "SkeletonFramework/Kit/Localization/LocalizedString.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpData.h"
#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"
#include "model/GameData.h"
#include "model/records/BattleData.h"
#include "model/records/CopyFb_Section.h"
#include "net/ByteArray.h"
#include "tutorial/GameDialogue.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

using namespace engine;

namespace {

constexpr std::int8_t kCampaignChannel = 0;
constexpr float kTipSeconds = 1.0f;

} // namespace

// Runs the callback as an action on the given node, or on the battle itself when the node is null.
// The generation is captured at the call, so a callback that outlives its record finds another
// number and does nothing: queued under 4, it is dropped once the counter reads 5.
void GameBattle::after(Node* node, float seconds, std::function<void()> then) {
    Node* host = node != nullptr ? node : this;
    const int generation = m_playbackGeneration;
    host->runAction(Sequence::create(DelayTime::create(seconds), CallFunc::create([this, generation, then] {
                                         if (generation == m_playbackGeneration)
                                             then();
                                     })));
}

// Resets the playback, reads the record, then hands over to the start delay. GameGc is taken down
// on each path, the early return included, so a reply that is not played does not leave it
// standing.
void GameBattle::recv_Data_Battle_Fight(ByteArray* body, ActionId actionId, float startDelay) {
    if (m_gameOver) {
        // A record after the end (a late or repeated reply) must not play over the banner.
        GameGc::disappear(actionId, false);
        return;
    }
    // Must come before the bout lists are cleared: pending callbacks compare against this number,
    // and the new value turns them into no-ops.
    ++m_playbackGeneration;
    m_curBout = 0;
    m_curCamera = 0;
    m_bouts.clear();
    // The generation is bumped: nothing left of the last record can still call back.
    m_retiredBouts.clear();
    m_retiredCameras.clear();
    FightRecord record;
    // A null body counts as unreadable. The record is read into a local, and its bouts, result and
    // stars reach the members only after the whole of it was read.
    const bool whole = body != nullptr && FightRecordReader::read(*body, m_data, record);
    GameGc::disappear(actionId, false);
    lockLineup();
    if (!whole) {
        log("GameBattle: fight record %d unreadable, the battle is left", actionId);
        return leaveOnRefusedRecord();
    }
    m_bout = record.bout;
    m_skipBout = record.skipBout;
    m_result = record.result;
    m_star = record.star;
    m_bouts = std::move(record.bouts);
    playDelayTimeOfCartoon(startDelay);
}

// Closes the seats while a record plays: the table stops taking input, the fight button is
// disabled and the seat frames stop blinking. onOneSelfRecycle() undoes all three once the next
// wave is in place.
void GameBattle::lockLineup() {
    if (GameTableView* own = ownLineup())
        own->setIsEnabled(false);
    Node* field = battlefield();
    if (field == nullptr)
        return;
    setFightState(field->getChildByTag(kFightHolderTag), Button::kStateDisabled, false);
    stopCaseBlink(field->getChildByTag(kSeatFrameTag), false);
}

void GameBattle::playDelayTimeOfCartoon(float seconds) {
    Node* layer = content();
    const int generation = m_playbackGeneration;
    Action* delay = Sequence::create(DelayTime::create(seconds), CallFunc::create([this, generation] {
                                         if (generation == m_playbackGeneration)
                                             onDelayTimeOfCartoonRecycle();
                                     }));
    // The tag lets onDelayTimeOfCartoonRecycle() find and stop this action.
    delay->setTag(kStartDelayActionTag);
    layer->runAction(delay);
}

void GameBattle::onDelayTimeOfCartoonRecycle() {
    content()->stopActionByTag(kStartDelayActionTag);
    // startBout() reads the front bout without a check, so an empty record has to go straight to
    // the end of the turn.
    if (m_bouts.empty())
        return endBoutOfBattle();
    startBout();
}

void GameBattle::updateBoutLabel(const BoutOfBattle& bout) {
    Node* bar = topBar();
    // Bouts are counted from 1 after the skipped ones, and the label does not go below 1. Index 4
    // with 2 skipped shows 3; index 0 with 2 skipped gives -1 and shows 1.
    const int shown = bout.boutIndex + 1 - m_skipBout;
    if (bar != nullptr)
        setBoutFrame(bar->getChildByTag(kBoutLabelTag), shown < 2 ? 1 : shown, kBoutDenominator,
                     LocalizedString("Bout_Str"));
}

// Returns true when a dialogue was put up. The playback then stands still until
// onDialogueCallback() gets the same variate back: 0 for lines before the bout, 1 for lines after
// it. False means there are no lines for this bout and the caller has to go on by itself.
bool GameBattle::showDialogue(const Play* play, int boutIndex, int variate) {
    const Play::Lines* lines = play != nullptr ? play->lines(boutIndex) : nullptr;
    if (lines == nullptr || lines->empty())
        return false;
    auto* dialogue = new GameDialogue(Rect(), kDialoguePriority, true);
    // Hands the creating reference to the pool, so addChild() below is what keeps the dialogue
    // alive.
    dialogue->autorelease();
    dialogue->setGameDialogueDelegate(this);
    dialogue->setVariate(variate);
    const Hero* hero = GameData::getInstance()->hero.get();
    dialogue->gameInit(hero ? static_cast<char>(hero->sex) : 0, hero ? hero->name : std::string(), play, boutIndex,
                       kDialogueScene);
    removeChildByTag(kDialogueTag, true);
    addChild(dialogue, kDialogueTag, kDialogueTag);
    return true;
}

// Needs at least one bout in the list. Lines spoken before the bout come first, and the cameras
// then start from onDialogueCallback() instead of from here.
void GameBattle::startBout() {
    const BoutOfBattle& bout = m_bouts.front();
    if (showDialogue(bout.playBefore.get(), bout.boutIndex, 0)) {
        // An open dialogue counts as playback, so onFightCallback() refuses a new fight request
        // meanwhile.
        m_playbacking = true;
        return;
    }
    if (bout.cameraVec.empty())
        return endBoutOfBattle();
    m_playbacking = true;
    updateBoutLabel(bout);
    m_curBout = bout.boutIndex;
    m_curCamera = 0;
    playCameraOfBattle(0);
}

void GameBattle::onDialogueCallback(GameDialogue* dialogue, int variate) {
    if (dialogue != nullptr)
        dialogue->removeFromParentAndCleanup(true);
    // Non-zero closes the lines after a bout, so that bout is finished. Zero closes the lines
    // before it, and its first camera is still to be played.
    if (variate != 0)
        return nextBoutOfBattle();
    if (m_bouts.empty() || m_bouts.front().cameraVec.empty())
        return endBoutOfBattle();
    updateBoutLabel(m_bouts.front());
    playCameraOfBattle(0);
}

// Runs when the front bout has no cameras left. The bout stays in front while its closing lines
// are shown; nextBoutOfBattle() moves it away, so the reference must not be used after that call.
void GameBattle::endBout() {
    const BoutOfBattle& bout = m_bouts.front();
    if (!showDialogue(bout.playAfter.get(), bout.boutIndex, 1))
        nextBoutOfBattle();
}

// Moves the bouts aside instead of destroying them, since this can run from inside a callback of
// the playback. recv_Data_Battle_Fight() frees them when the next record arrives.
void GameBattle::retireBouts() {
    for (BoutOfBattle& bout : m_bouts)
        m_retiredBouts.push_back(std::move(bout));
    m_bouts.clear();
}

// The bout must still have a camera; playNextCameraOfBattle() checks that before calling.
void GameBattle::retireCamera(BoutOfBattle& bout) {
    m_retiredCameras.push_back(std::move(bout.cameraVec.front()));
    bout.cameraVec.erase(bout.cameraVec.begin());
}

void GameBattle::nextBoutOfBattle() {
    if (!m_bouts.empty()) {
        m_retiredBouts.push_back(std::move(m_bouts.front()));
        m_bouts.erase(m_bouts.begin());
    }
    if (m_bouts.empty())
        return endBoutOfBattle();
    startBout();
}

void GameBattle::nextCameraOfBattle() {
    BoutOfBattle& bout = m_bouts.front();
    if (bout.cameraVec.empty())
        return endBout();
    m_curBout = bout.boutIndex;
    m_curCamera = bout.cameraVec.front().cameraCur;
    playCameraOfBattle(0);
}

// The step between two cameras, and the place where a requested skip takes effect. After a skip
// the bout list is empty, so nextBoutOfBattle() goes on to endBoutOfBattle().
void GameBattle::playNextCameraOfBattle() {
    if (m_skip)
        onSkipOutBattleCallback();
    if (m_bouts.empty())
        return nextBoutOfBattle();
    BoutOfBattle& bout = m_bouts.front();
    if (!bout.cameraVec.empty())
        retireCamera(bout);
    nextCameraOfBattle();
}

// Starts one phase of the front camera: 0 buffs, 1 sing, 2 course, 3 hits; a higher step finishes
// the camera. The counters start from zero in each phase, because countOne() uses them to tell
// when the phase is over.
void GameBattle::playCameraOfBattle(int step) {
    m_step = static_cast<std::int8_t>(step);
    m_callBackNo = 0;
    m_callBackNum = 0;
    // Step 0 means a new camera, so the serial goes up once per camera and not once per phase.
    if (step == 0) {
        m_earthquake = false;
        ++m_cameraSerial;
    }
    switch (step) {
    case 0:
        return playBuffs();
    case 1:
        return playSing();
    case 2:
        return playCourse();
    case 3:
        return playHits(-1);
    default:
        return cameraDone();
    }
}

void GameBattle::nextPhase() {
    playCameraOfBattle(m_step + 1);
}

void GameBattle::cameraDone() {
    playNextCameraOfBattle();
}

// Called once for each finished piece of a phase. With m_callBackNum at 3 the first two calls
// return and the third moves on, to the next phase or, from step 3, to the next camera.
void GameBattle::countOne() {
    ++m_callBackNo;
    if (m_callBackNo < m_callBackNum)
        return;
    if (m_step >= 3)
        return cameraDone();
    nextPhase();
}

// Brings the cards to the state the cameras would have left. A combatant recorded with status 1
// and no hp is laid down if its card still looks alive; then the remaining bouts are dropped and
// the request is cleared.
void GameBattle::onSkipOutBattleCallback() {
    if (m_data != nullptr) {
        for (int camp = 0; camp < 2; ++camp) {
            const auto& records = camp == 0 ? m_data->mySelfForce_record : m_data->enemyForce_record;
            for (int seat = 0; seat < kSeats && static_cast<std::size_t>(seat) < records.size(); ++seat) {
                const Combatant* c = records[seat].get();
                Node* frame = card(camp, seat);
                if (c != nullptr && c->status == 1 && c->hp < 1 && isAlive(frame))
                    setCardDie(frame, false, 0, false);
            }
        }
    }
    retireBouts();
    m_skip = false;
}

void GameBattle::tip(const char* key) {
    GameWorld* world = GameWorld::running();
    Node* panel = world != nullptr ? world->getShowingExtForm() : nullptr;
    // One tip at a time: while the form holds any child, a further tip is dropped and not queued.
    if (panel == nullptr || panel->getChildrenCount() > 0)
        return;
    GameTip* box = GameTip::create();
    if (box == nullptr)
        return;
    box->gameInit(LocalizedString(key), kTipSeconds);
    const Size window = Director::getInstance()->getWinSize();
    box->setPosition(window.width / 2, window.height / 2);
    panel->addChild(box);
}

// A skip is granted in two cases: a campaign section whose status is 1, and the last wave of the
// tutorial. It just sets m_skip, so the camera being played runs to its end first.
void GameBattle::onSkipCallback(Object*) {
    if (!m_playbacking) {
        if (m_channel != kTutorialChannel)
            tip("Skip_Tips_Str_2");
        return;
    }
    if (m_channel == kCampaignChannel) {
        const CopyFb_Section* section =
            GameData::getInstance()->getSection(m_difficultyValueCur, m_chapterID, m_sectionID);
        if (section != nullptr && section->status == 1) {
            m_skip = true;
            return;
        }
        return tip("Skip_Tips_Str_0");
    }
    if (m_channel == kTutorialChannel) {
        if (m_skip)
            return;
        if (m_curTurn < m_maxTurn) {
            GamePopUpManage::getInstance()->addGameCueDate(
                GamePopUpData(GamePopUpData::kOneButton, "curTurn or maxTurn is error"));
            return;
        }
        m_skip = true;
        return;
    }
    tip("Skip_Tips_Str_1");
}

// Steps the speed and wraps to 0 past the top. With m_maxSpeed at 3, m_multiple goes 0, 1, 2, 0,
// the time scale 1.5, 2.5, 3.5, 1.5 and the stored speed 1, 2, 3, 1.
void GameBattle::onRateCallback(Object* sender) {
    m_multiple += 1;
    // Tested before the wrap: with m_maxSpeed at 2 the value reaches 2 here, shows the tip and
    // only then returns to 0.
    if (vipLevel() <= 1 && m_multiple >= 2.0f)
        tip("Expedite_Tips_Str_3");
    if (m_multiple > m_maxSpeed - 1)
        m_multiple = 0;
    Node* bar = bottomBar();
    setRateFrame(bar != nullptr ? bar->getChildByTag(kSpeedButtonTag) : dynamic_cast<Node*>(sender), m_multiple);
    claimTimeScale(m_multiple + 1.5f);
    if (m_channel != kTutorialChannel)
        GameData::getInstance()->setISpeed(m_multiple + 1);
}

// Flips automatic fighting and stores it in the model. The new value does not start a fight by
// itself; onOneSelfRecycle() reads it when the next wave is in place.
void GameBattle::onTrusteeshipCallback(Object*) {
    if (m_channel == kTutorialChannel)
        return;
    m_trusteeship = !m_trusteeship;
    Node* bar = bottomBar();
    if (bar != nullptr)
        tintTrusteeship(bar->getChildByTag(kTrusteeshipButtonTag), m_trusteeship);
    GameData::getInstance()->setTrusteeship(m_trusteeship);
}
