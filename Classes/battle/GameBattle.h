#pragma once
// The battle screen (hub screen tag 11): the enemy lineup at the top, the player's at the bottom over a
// scrolling battlefield, and the playback of the server's fight records turn by turn. It decides nothing
// about a fight. A fight record that does not read whole ends the battle with no result and no clearing: a
// tip, then back to the mode's screen (the home page when it has none) or the tutorial; a card that
// a record names but the grid does not hold is skipped and counts as finished, so playback never stalls.
// Leaving the screen puts the engine's time scale back to 1.0 unless a newer battle has set it. A revive reply counts
// only for a card that was offered, and a next-wave reply nobody asked for slides nothing. Main thread only.

#include "battle/FightRecord.h"
#include "hub/FightMusic.h"
#include "hub/FightRecordPlayer.h"
#include "hub/GuidedScreens.h"
#include "hub/ScreenTags.h"
#include "tutorial/GameDialogueDelegate.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "model/GuideSlot.h"
#include "net/ActionId.h"

#include "engine/Geometry.h"
#include "engine/Scene.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

class ByteArray;
class GameTableView;
struct BattleData;
struct Combatant;

// The clearing request a mode channel sends after a win (and channel 5 after a defeat too), and the reply it
// waits for; 0 for a channel without one.
int clearingReplyOf(int channel);

// Fills the hub's battle opener; the app calls it at launch.
void registerGameBattleScreen();

class GameBattle : public engine::Layer,
                   public GameTableViewDelegate,
                   public FightMusic,
                   public FightRecordPlayer,
                   public GuidedBattle,
                   public GameDialogueDelegate {
public:
    static constexpr int kTag = screen_tag::GameBattle;
    // Children of the screen.
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    static constexpr int kDialogueTag = 2;
    // The story dialogue over the battle, and the scene code it is told.
    static constexpr int kDialoguePriority = -129;
    static constexpr char kDialogueScene = 1;
    static constexpr int kNameLabelTag = 100;
    // Children of the content layer.
    static constexpr int kBattlefieldTag = 0;
    static constexpr int kTopBarTag = 1;
    static constexpr int kBottomBarTag = 2;
    static constexpr int kBannerTag = 3;
    static constexpr int kResultTag = 4;
    // Children of the battlefield.
    static constexpr int kMapTag = 0;
    static constexpr int kSeatFrameTag = 1;
    static constexpr int kEnemyLineupTag = 2;
    static constexpr int kOwnLineupTag = 3;
    static constexpr int kNextTurnHolderTag = 4;
    static constexpr int kFightHolderTag = 5;
    static constexpr int kAsideTag = 7;
    static constexpr int kHolderButtonTag = 1;
    // Children of the top bar (booty counters are 0 and 1) and of the bottom bar.
    static constexpr int kBoutLabelTag = 2;
    static constexpr int kSpeedButtonTag = 0;
    static constexpr int kSkipButtonTag = 1;
    static constexpr int kTrusteeshipButtonTag = 2;
    // Children of a card frame.
    static constexpr int kCardBodyTag = 0;
    static constexpr int kHpBackTag = 1;
    static constexpr int kHpBarTag = 2;
    static constexpr int kBuffLayerTag = 3;
    static constexpr int kStateLabelTag = 4;
    // Children of the card body.
    static constexpr int kCardBackTag = 0;
    static constexpr int kCardCaseTag = 1;
    static constexpr int kPortraitTag = 2;
    static constexpr int kCardNameTag = 3;
    // Effects, numbers and captions laid on cards (tag plus the entry's index).
    static constexpr int kGraveEffectTag = 1040;
    static constexpr int kDeathEffectTag = 1001;
    static constexpr int kBuffNumberTag = 4006;
    static constexpr int kBuffCaptionTag = 4012;
    static constexpr int kHitEffectTag = 3000;
    static constexpr int kHitNumberTag = 3006;
    static constexpr int kAttackCaptionTag = 3012;
    static constexpr int kStatusCaptionTag = 3018;
    static constexpr int kSuckBloodEffectTag = 1004;
    static constexpr int kReboundEffectTag = 1003;
    static constexpr int kTravelEffectTag = 2000;
    static constexpr int kMissCaptionTag = 3024;
    static constexpr int kDropIconTag = 5000;
    // Action tags.
    static constexpr int kSlideActionTag = 0;
    static constexpr int kBlinkActionTag = 1;
    static constexpr int kStartDelayActionTag = 2;
    static constexpr int kShakeActionTag = 15;
    static constexpr int kEarthquakeActionTag = 16;
    static constexpr int kBannerActionTag = 18;
    // Children of the banner and of the defeat panel.
    static constexpr int kBannerBackTag = 0;
    static constexpr int kBannerTitleTag = 1;
    static constexpr int kBannerStarsTag = 2;
    static constexpr int kBannerGlowTag = 1003;
    static constexpr int kDefeatBannerTag = 0;
    static constexpr int kContinueFormTag = 1;
    static constexpr int kIntensifyCardFormTag = 2;
    static constexpr int kIntensifyEquipmentFormTag = 3;
    static constexpr int kVideoFormTag = 4;
    static constexpr int kFormButtonTag = 0;
    static constexpr int kFormTextTag = 1;
    static constexpr int kTutorialChannel = 12;
    static constexpr int kWorldBossChannel = 5;

    static constexpr int kSeats = 6;
    static constexpr int kHudTouchPriority = -129;
    static constexpr int kScreenTouchPriority = -128;
    static constexpr float kLineupWidth = 246;
    static constexpr float kLineupHeight = 187;
    static constexpr float kFieldWidth = 320;
    static constexpr float kCardWidth = 76;
    static constexpr float kCardHeight = 100;
    static constexpr int kBoutDenominator = 30;
    // The own lineup's first state label reads these.
    static constexpr const char* kStateEmpty = "0";
    static constexpr const char* kStateAlive = "1";
    static constexpr const char* kStateDead = "2";
    static constexpr float kAutoFightDelay = 1.0f;
    static constexpr ActionId kFightReply = 10242;
    static constexpr ActionId kNextTurnReply = 10241;
    static constexpr ActionId kReviveReply = 10243;
    static constexpr const char* kTroopFile = "troop.bin";

    static GameBattle* create();

    GameBattle();
    ~GameBattle() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    // Builds the screen for the set-up record (owned by the client model); `shifted` places the picture and
    // the enemy lineup one turn step higher. False for a null record.
    bool gameInit(BattleData* data, bool shifted);
    // Rebuilds both lineups for the next turn and slides the new wave in.
    void updataBattleEmbattle(BattleData* data, bool shifted);
    // Drops the played record and the booty, and has the model free the set-up record while it is still
    // this screen's (a newer battle may hold the model's record by then); the screen reads it no more.
    // Leaving the stage clears the screen.
    void clearMemory();

    // ---- builders ----
    engine::Node* makeMapFrame(int mapId, int maxTurn, int curTurn);
    engine::Node* makeEmbattleCaseFrame(int n);
    void makeEmbattleFrame(engine::Node* node, const std::vector<std::unique_ptr<Combatant>>& list, int camp);
    engine::Node* makeCombatantFrame(const Combatant& combatant, int camp);
    // A revived card: the frame shows the living combatant again.
    void setCombatantFrame(engine::Node* frame, const Combatant& combatant);
    void setCombatantHaemalStrand(engine::Node* frame, int hpPercent);
    engine::Node* makeBoutFrame(int n, int of, const char* title);
    void setBoutFrame(engine::Node* label, int n, int of, const char* title);
    engine::Node* makeUpSignFrame(int kind, int count);
    void setUpSignFrame(engine::Node* frame, int count);
    engine::Node* makeRateFrame(float multiple);
    void setRateFrame(engine::Node* button, float multiple);
    void setCaseBlink(engine::Node* node, float period, bool visible);
    void stopCaseBlink(engine::Node* node, bool visible);
    void setFightState(engine::Node* holder, unsigned int state, bool visible);

    // ---- own lineup (drag to swap) ----
    bool notifyForIndex(GameTableView*, int, int) override { return true; }
    bool shiftForIndex(GameTableView* view, int from, int to) override;
    void shiftDidScroll(GameTableView*, int) override { m_moveing = true; }
    void shiftDidPress(GameTableView*, int) override {}
    void shiftDidEnd(GameTableView*, int) override;
    // The story dialogue's callback: variate 0 the opening one was read, 1 the closing one.
    void onDialogueCallback(GameDialogue* dialogue, int variate) override;

    // ---- fight record and playback ----
    // The server's record starts 0.5 s after it arrives; a scripted one passes its own delay.
    void recv_Data_Battle_Fight(ByteArray* body, ActionId actionId) { recv_Data_Battle_Fight(body, actionId, 0.5f); }
    void recv_Data_Battle_Fight(ByteArray* body, ActionId actionId, float startDelay) override;
    void onFightCallback(engine::Object* sender) override;
    void onForwardCallback(engine::Object* sender);
    // The screen part of reply 10241, after the model has taken the next wave's lineups.
    void recv_Data_Battle_Goon(ByteArray* body, ActionId actionId);
    void onGoonFightCallback(engine::Node* map, engine::Node* enemyLineup, engine::Node* ownLineup);
    void onOneSelfRecycle();
    // Reply 10243: revives the own combatant whose id was sent; any other id changes and counts nothing.
    void recv_Data_Battle_Revive(ByteArray* body, ActionId actionId);
    void onRateCallback(engine::Object* sender) override;
    void onSkipCallback(engine::Object* sender);
    void onTrusteeshipCallback(engine::Object* sender) override;
    // The result screen over the battle and the channel's clearing request; nothing above channel 8.
    void forceEndBattle(bool unused = false) override;
    // The win (result not 0) or defeat banner.
    engine::Node* makeResultsOfBattle(int result);
    void onVictoryFlagRecycle();
    void onFailFlagRecycle();
    // ---- the defeat panel (GameBattleDefeat.cpp) ----
    engine::Node* makeSweetTipsForm();
    engine::Node* makeButtonTipsForm(const char* image, const char* text, engine::SEL_MenuHandler selector);
    void onContinueCallback(engine::Object* sender);
    void onIntensifyCardCallback(engine::Object* sender);
    void onIntensifyEquipmentCallback(engine::Object* sender);
    void onVideoCallback(engine::Object* sender);
    // ---- music: kind 1 the battle's, 2 the start menu's, any other the world's ----
    void initBackgroundMusic(int kind);
    void playBackgroundMusic(int kind);
    void stopBackgroundMusic();
    void playDelayTimeOfCartoon(float seconds);
    void onDelayTimeOfCartoonRecycle();
    void nextBoutOfBattle();
    void nextCameraOfBattle();
    void playNextCameraOfBattle();
    void playCameraOfBattle(int step);
    void onSkipOutBattleCallback();
    void endBoutOfBattle();
    // Where the tutorial overlay points (slots 19, 22, 24); a zero rectangle for any other slot.
    engine::Rect guideRect(GuideSlot slot) const;

    // ---- properties ----
    std::int8_t getDifficultyValueCur() const { return m_difficultyValueCur; }
    std::int32_t getChapterID() const { return m_chapterID; }
    std::int32_t getSectionID() const { return m_sectionID; }
    std::int32_t getMapID() const { return m_mapID; }
    std::int8_t getChannel() const { return m_channel; }
    void setChannel(std::int8_t value) { m_channel = value; }
    std::int8_t getCurTurn() const { return m_curTurn; }
    void setCurTurn(std::int8_t value) { m_curTurn = value; }
    std::int8_t getMaxTurn() const { return m_maxTurn; }
    void setMaxTurn(std::int8_t value) { m_maxTurn = value; }
    std::int8_t getBout() const { return m_bout; }
    std::int8_t getSkipBout() const { return m_skipBout; }
    bool getSkip() const { return m_skip; }
    bool getTrusteeship() const { return m_trusteeship; }
    float getMultiple() const { return m_multiple; }
    float getMaxSpeed() const { return m_maxSpeed; }
    float getAmplification() const { return m_amplification; }
    bool getPlaybacking() const { return m_playbacking; }
    bool getMoveing() const { return m_moveing; }
    int getCallBackNum() const { return m_callBackNum; }
    int getCallBackNo() const { return m_callBackNo; }
    int getReviveNum() const { return m_reviveNum; }
    int getReviveCost() const { return m_reviveCost; }
    std::int8_t getResult() const { return m_result; }
    bool getGameOver() const { return m_gameOver; }
    bool getVictory() const { return m_victory; }
    std::int8_t getStar() const { return m_star; }
    const BoutOfBattleList& getBoutOfBattleVec() const { return m_bouts; }
    std::int8_t getStep() const { return m_step; }
    bool getEarthquake() const { return m_earthquake; }
    bool getMusic() const override { return m_music; }
    bool getSound() const { return m_sound; }
    int getBooty(int kind) const { return kind == 0 || kind == 1 ? m_booty[kind] : 0; }

private:
    engine::Node* content() const;
    engine::Node* battlefield() const;
    engine::Node* lineup(int camp) const;
    engine::Node* topBar() const;
    engine::Node* bottomBar() const;
    GameTableView* ownLineup() const;
    void buildTopBar();
    engine::Node* buildEnemyLineup(bool shifted);
    engine::Node* buildOwnLineup(bool enabled);
    void fillLivingFrame(engine::Node* frame, const Combatant& combatant);
    // The engine's time scale belongs to the newest battle: an older screen still being torn down must
    // not put a newer battle's speed back to 1.0.
    void claimTimeScale(float scale);
    void releaseTimeScale();
    // ---- turn flow (GameBattleTurns.cpp) ----
    void endBattle();
    void showBanner();
    void putResultScreen();
    void sendClearing();
    void offerRevival(int seat);
    void leaveForTutorial();
    // A fight record that does not read has no outcome to show or clear: a tip, and the way back.
    void leaveOnRefusedRecord();
    void backToWorldMusic(int kind);
    engine::Node* nextTurnHolder() const;
    void buildBottomBar();
    void storeGuideRects();
    void lockLineup();
    void updateBoutLabel(const BoutOfBattle& bout);
    void startBout();
    void endBout();
    bool showDialogue(const Play* play, int boutIndex, int variate);
    // Played bouts and cameras wait here until the next fight record: a late effect callback may still
    // read the hit it belongs to.
    void retireBouts();
    void retireCamera(BoutOfBattle& bout);
    void nextPhase();
    void cameraDone();
    void countOne();
    void tip(const char* key);
    // The auto-battle button in the picture's own colour when on, greyed when off.
    static void tintTrusteeship(engine::Node* button, bool on);
    int vipLevel() const;
    void playSound(int number);

    // ---- animations (GameBattleCartoon.cpp) ----
    engine::Node* card(int camp, int seat) const;
    static bool isAlive(engine::Node* card);
    // The screen's transparent layers: a node of that size draws nothing, where a colour layer of alpha 0
    // would still blend every one of its pixels.
    static engine::Node* clearBox(float width, float height);
    void raise(engine::Node* card, int z);
    void settle(engine::Node* card);
    void after(engine::Node* node, float seconds, std::function<void()> then);
    float effectSeconds(int effect, float frameTime, float particleFrames) const;
    engine::Node* playEffectOnce(engine::Node* node, int effect, int tag, float frameTime, bool flip);
    void playBuffs();
    void playSing();
    void playCourse();
    void playTravelEffects();
    void playHits(int only);
    float playInjuredOfCartoon(const InjuredOfCartoon& hit, int index, bool counted);
    float applyHitResult(const InjuredOfCartoon& hit, engine::Node* victim, engine::Node* actor);
    float playSacrificeOfCartoon(const std::vector<InjuredOfCartoon>& hits);
    float playAsideOfCartoon(int asideID);
    void setHarm_Physics(engine::Node* card, int hp, int tag, float at);
    void setCaption(engine::Node* card, const std::string& frame, int tag, float at, bool top);
    void setMiss(engine::Node* victim, int tag, float at);
    void setSuckBlood(engine::Node* actor, const InjuredOfCartoon& hit, float at);
    void setRebound(engine::Node* actor, engine::Node* victim, const InjuredOfCartoon& hit, float at);
    void setCardDie(engine::Node* card, bool grave, float delay, bool deathSkill);
    void setMemento(engine::Node* card, int dropType, int dropNum, float delay);
    void setCombatantBuffer(engine::Node* card, int effect, bool on);
    void setShake(engine::Node* card);
    void setEarthquake(float delay);
    engine::Node* makeNumberFrame(const char* strip, int value, bool withSign);
    engine::Node* victimOf(int camp, int target, int seat) const;

    BattleData* m_data = nullptr;
    std::int8_t m_difficultyValueCur = 0;
    std::int32_t m_chapterID = 0;
    std::int32_t m_sectionID = 0;
    std::int32_t m_mapID = 0;
    std::int8_t m_channel = 0;
    std::int8_t m_curTurn = 1;
    std::int8_t m_maxTurn = 3;
    std::int8_t m_bout = 0;
    std::int8_t m_skipBout = 0;
    bool m_skip = false;
    bool m_trusteeship = false;
    float m_multiple = 0;
    float m_maxSpeed = 2.0f;
    float m_amplification = 1.2f;
    bool m_playbacking = false;
    bool m_moveing = false;
    int m_callBackNum = 0;
    int m_callBackNo = 0;
    int m_reviveNum = 1;
    int m_reviveCost = 1000;
    // Card ids of revivals offered; a reply counts only for one of them.
    std::vector<std::int32_t> m_reviveOffers;
    // The next wave was asked for and has not come: a second or unasked 10241 slides nothing.
    bool m_waveAsked = false;
    std::int8_t m_result = 0;
    bool m_gameOver = false;
    bool m_victory = false;
    std::int8_t m_star = 0;
    BoutOfBattleList m_bouts;
    BoutOfBattleList m_retiredBouts;
    std::vector<CameraOfBattle> m_retiredCameras;
    // Bumped by every camera: a projectile of an earlier camera arriving late plays nothing.
    int m_cameraSerial = 0;
    std::int8_t m_step = 0;
    bool m_earthquake = false;
    bool m_music = true;
    bool m_sound = true;
    int m_booty[2] = {0, 0};
    std::vector<engine::Point> m_seatPositions;
    int m_curBout = 0;
    int m_curCamera = 0;
    std::map<GuideSlot, engine::Rect> m_guideRects;
    // Bumped by every fight record and by leaving: a callback of an older playback does nothing.
    int m_playbackGeneration = 0;
};
