#pragma once
// The result and reward screen that closes a battle: the battle screen puts it on its own content layer
// (tag 4) and sends the mode's clearing request; the clearing reply fills it. It decides no outcome: every
// number it shows comes from the reply or the player record. A clearing reply that does not read whole
// changes nothing (screen and model stay as they were) but still takes its wait overlay down; without an
// applied reply continue waits while the overlay is up, then leaves by the battle's channel and ids (a mode
// without a screen of its own for the home page), sending no clearing. Main thread only.

#include "battle/Spoils_0.h"
#include "hub/GuidedScreens.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"
#include "net/ActionId.h"

#include "engine/Scene.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class ByteArray;
namespace engine {
class LabelAtlas;
}

class GameClearing_0 : public engine::Layer, public GameTableViewDelegate, public GuidedResult {
public:
    // Children of the screen.
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer.
    static constexpr int kPanelTag = 1;
    static constexpr int kHintTag = 2;
    static constexpr int kUpGradeFormTag = 3;
    // Children of the panel.
    static constexpr int kTitleSignTag = 0;
    static constexpr int kPlateTag = 2;
    static constexpr int kRewardBoxTag = 5;
    static constexpr int kExpBarTag = 6;
    static constexpr int kCoinsCounterTag = 7;
    static constexpr int kExpCounterTag = 8;
    // Children of the title sign, the plate, the reward box, a counter and the experience bar.
    static constexpr int kTitleSpriteTag = 0;
    static constexpr int kStarStripTag = 1;
    static constexpr int kPlateLabelTag = 0;
    static constexpr int kBoxHeaderTag = 0;
    static constexpr int kGridTag = 1;
    static constexpr int kCounterIconTag = 0;
    static constexpr int kCounterLabelTag = 0;
    static constexpr int kBarFrameTag = 0;
    static constexpr int kBarProgressTag = 1;
    static constexpr int kBarCaptionTag = 2;
    // Children of a reward cell.
    static constexpr int kCellFrameTag = 0;
    static constexpr int kCellThumbnailTag = 1;
    static constexpr int kCellNameTag = 2;
    static constexpr int kCellCountTag = 3;
    // Children of the level-up popup; a shortcut row holds its label (0) and button (1).
    static constexpr int kFormBoxTag = 0;
    static constexpr int kFormTitleTag = 1;
    static constexpr int kFormDividerTag = 2;
    static constexpr int kFormPromoteTag = 3;
    static constexpr int kFormInfoTag = 4;
    static constexpr int kFormShortcutTag = 5;
    static constexpr int kFormSureTag = 6;
    static constexpr int kFormOrnamentTag = 7;
    static constexpr int kShortcutLabelTag = 0;
    static constexpr int kShortcutButtonTag = 1;
    // The bar's segment action and the hint's blink.
    static constexpr int kBarActionTag = 0;
    static constexpr int kHintActionTag = 0;
    static constexpr float kHintBlinkSeconds = 0.8f;

    static constexpr int kTouchPriority = -130;
    static constexpr int kFormTouchPriority = -131;
    static constexpr float kUpGradeFormDelay = 5.5f;
    static constexpr int kStars = 5;
    static constexpr int kCoinsCounter = 0;
    static constexpr int kExpCounter = 1;
    static constexpr const char* kMusicFile = "music/100.mp3";
    static constexpr const char* kLoginsrvName = "loginsrv.bin";

    static GameClearing_0* create();
    ~GameClearing_0() override;
    bool init() override;
    void onExit() override;
    void registerWithTouchDispatcher() override;

    // Stores the map id, outcome and stars, then builds the screen.
    void gameInit(int mapId, int8_t result, int8_t star);

    // ---- the clearing replies ----
    void recv_Data_Battle_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_CopyFb_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_Underground_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_Rob_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_Staircase_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_BCampaign_Clearing(ByteArray* body, ActionId actionId);
    void recv_Data_Social_Clearing(ByteArray* body, ActionId actionId);

    void renewalGui();
    void clearMemory();
    const std::vector<std::unique_ptr<Spoils_0>>& getSpoils() const { return m_spoils; }

    // ---- taps ----
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    bool notifyForIndex(GameTableView* view, int currentIndex, int row) override;
    void notifyUnForIndex(GameTableView* view) override;
    bool shiftForIndex(GameTableView* view, int source, int target) override;
    void shiftDidScroll(GameTableView* view, int tag) override;
    void shiftDidPress(GameTableView* view, int row) override;
    void shiftDidEnd(GameTableView* view, int tag) override;
    void onContinueCallback(engine::Object* sender, bool flag);
    void onSureCallback(engine::Object* sender);
    void onGotoLadderCallback(engine::Object* sender);
    void onGotoUndergroundCallback(engine::Object* sender);
    void onGotoCompoundCallback(engine::Object* sender);
    void onGotoRobCallback(engine::Object* sender);

    // ---- builders and animations ----
    engine::Node* makeTitSign(int8_t result, int8_t star, bool showStars);
    engine::Node* makeHaemalStrandFrame(const std::string& caption, float percent);
    engine::Node* makeCctFrame(const char* icon, int value);
    engine::Node* makeSpoilsToIntroduceForm(const Spoils_0& spoils);
    engine::Node* makeUpGradeForm();
    engine::Node* makeShortcutForm(const char* labelKey, const char* buttonKey, engine::SEL_MenuHandler handler);
    void setHaemalStrand(engine::Node* bar, float target, int played, int levels);
    void onSetHaemalStrandCallback();
    void setCctNumber(engine::Node* counter, int value, bool animate);
    void setTrendsNumber(engine::LabelAtlas* label, int value, float seconds);
    void onTrendsNumberCallback(float dt);
    void onUpGrageCallback(float dt);
    void onUpGrageCallback_0(float dt);
    void setUpGrageForm();
    void initBackgroundMusic();
    void playBackgroundMusic();

    // ---- properties, in slot order ----
    bool getRec() const override { return m_rec; }
    virtual void setRec(bool value) { m_rec = value; }
    // The battle hands over its mode and ids; the reply's own values replace them.
    int8_t getChannel() const override { return m_channel; }
    virtual void setChannel(int8_t channel) { m_channel = channel; }
    int8_t getDifficultyValue() const override { return m_difficultyValue; }
    virtual void setDifficultyValue(int8_t difficulty) { m_difficultyValue = difficulty; }
    int32_t getChapterID() const override { return m_chapterID; }
    virtual void setChapterID(int32_t chapterId) { m_chapterID = chapterId; }
    int32_t getSectionID() const override { return m_sectionID; }
    virtual void setSectionID(int32_t sectionId) { m_sectionID = sectionId; }
    virtual std::string getBattlefieldStr() const { return m_battlefieldStr; }
    virtual void setBattlefieldStr(std::string value) { m_battlefieldStr = std::move(value); }
    virtual int32_t getMID() const { return m_mID; }
    virtual void setMID(int32_t value) { m_mID = value; }
    virtual int8_t getResult() const { return m_result; }
    virtual void setResult(int8_t value) { m_result = value; }
    virtual int8_t getStar() const { return m_star; }
    virtual void setStar(int8_t value) { m_star = value; }
    virtual int32_t getLevel() const { return m_level; }
    virtual void setLevel(int32_t value) { m_level = value; }
    virtual int32_t getCombatValue() const { return m_combatValue; }
    virtual void setCombatValue(int32_t value) { m_combatValue = value; }
    virtual int32_t getGoldCoins() const { return m_goldCoins; }
    virtual void setGoldCoins(int32_t value) { m_goldCoins = value; }
    virtual int32_t getGameCoins() const { return m_gameCoins; }
    virtual void setGameCoins(int32_t value) { m_gameCoins = value; }
    virtual int32_t getReputationValue() const { return m_reputationValue; }
    virtual void setReputationValue(int32_t value) { m_reputationValue = value; }
    virtual int32_t getPhyCur() const { return m_phyCur; }
    virtual void setPhyCur(int32_t value) { m_phyCur = value; }
    virtual int32_t getPhyMax() const { return m_phyMax; }
    virtual void setPhyMax(int32_t value) { m_phyMax = value; }
    virtual int32_t getExpCur() const { return m_expCur; }
    virtual void setExpCur(int32_t value) { m_expCur = value; }
    virtual int32_t getExpMax() const { return m_expMax; }
    virtual void setExpMax(int32_t value) { m_expMax = value; }
    virtual int32_t getVip() const { return m_vip; }
    virtual void setVip(int32_t value) { m_vip = value; }
    virtual int32_t getObtainGameCoins() const { return m_obtainGameCoins; }
    virtual void setObtainGameCoins(int32_t value) { m_obtainGameCoins = value; }
    virtual int32_t getObtainExp() const { return m_obtainExp; }
    virtual void setObtainExp(int32_t value) { m_obtainExp = value; }
    virtual int8_t getUpGrade() const { return m_upGrade; }
    virtual void setUpGrade(int8_t value) { m_upGrade = value; }
    virtual std::string getUpgradeInfo() const { return m_upgradeInfo; }
    virtual void setUpgradeInfo(std::string value) { m_upgradeInfo = std::move(value); }
    virtual bool getUpGradeStatus() const { return m_upGradeStatus; }
    virtual void setUpGradeStatus(bool value) { m_upGradeStatus = value; }
    virtual int32_t getActHaemalStrandMaxNum() const { return m_actHaemalStrandMaxNum; }
    virtual void setActHaemalStrandMaxNum(int32_t value) { m_actHaemalStrandMaxNum = value; }
    virtual int32_t getActHaemalStrandCurNum() const { return m_actHaemalStrandCurNum; }
    virtual void setActHaemalStrandCurNum(int32_t value) { m_actHaemalStrandCurNum = value; }
    virtual float getExpDestinationRatio() const { return m_expDestinationRatio; }
    virtual void setExpDestinationRatio(float value) { m_expDestinationRatio = value; }
    // Each counter rolls on its own: `counter` is kCoinsCounter or kExpCounter (anything else reads 0).
    virtual int32_t getDtNumber(int counter) const { return rolling(counter).dtNumber; }
    virtual void setDtNumber(int counter, int32_t value);
    virtual int32_t getMaxNumber(int counter) const { return rolling(counter).maxNumber; }
    virtual void setMaxNumber(int counter, int32_t value);
    virtual int32_t getCurNumber(int counter) const { return rolling(counter).curNumber; }
    virtual void setCurNumber(int counter, int32_t value);
    virtual float getDtTime() const { return m_dtTime; }
    virtual void setDtTime(float value) { m_dtTime = value; }
    virtual engine::LabelAtlas* getLabelAtlas(int counter) const { return rolling(counter).labelAtlas; }
    virtual void setLabelAtlas(int counter, engine::LabelAtlas* label);
    virtual bool getTouch() const { return m_touch; }
    virtual void setTouch(bool value) { m_touch = value; }
    virtual bool getMusic() const { return m_music; }
    virtual void setMusic(bool value) { m_music = value; }

private:
    // One rolling counter; `labelAtlas` is null while it does not roll.
    struct Rolling {
        int32_t dtNumber = 0;
        int32_t maxNumber = 0;
        int32_t curNumber = 0;
        engine::LabelAtlas* labelAtlas = nullptr;
    };
    struct Reply;

    // The player's experience as a percentage of the next level's, 0 to 100 (0 without a maximum).
    static int heroExpPercent();
    const Rolling& rolling(int counter) const;
    Rolling* rollingFor(int counter);
    engine::Node* panel() const;
    engine::Node* panelChild(int tag) const;
    engine::Node* upGradeForm() const;
    // Reads the reply whole, then applies it; a short or lying reply changes nothing.
    void receive(ByteArray* body, ActionId actionId);
    void apply(Reply& reply, ActionId actionId);
    void placeCounterLabel(engine::Node* label) const;
    void runBarSegment(engine::Node* bar);

    bool m_rec = false;
    int8_t m_channel = 0;
    int8_t m_difficultyValue = 0;
    int32_t m_chapterID = 0;
    int32_t m_sectionID = 0;
    std::string m_battlefieldStr = "BattlefieldStr";
    int32_t m_mID = 0;
    int8_t m_result = 0;
    int8_t m_star = 0;
    int32_t m_level = 0;
    int32_t m_combatValue = 0;
    int32_t m_goldCoins = 0;
    int32_t m_gameCoins = 0;
    int32_t m_reputationValue = 0;
    int32_t m_phyCur = 0;
    int32_t m_phyMax = 0;
    int32_t m_expCur = 0;
    int32_t m_expMax = 0;
    int32_t m_vip = 0;
    int32_t m_obtainGameCoins = 0;
    int32_t m_obtainExp = 0;
    int8_t m_upGrade = 0;
    std::string m_upgradeInfo = "setUpgradeInfo";
    bool m_upGradeStatus = false;
    int32_t m_actHaemalStrandMaxNum = 0;
    int32_t m_actHaemalStrandCurNum = 0;
    float m_expDestinationRatio = 0;
    Rolling m_rolling[2];
    float m_dtTime = 2.0f;
    bool m_touch = true;
    bool m_music = false;
    std::vector<std::unique_ptr<Spoils_0>> m_spoils;
};
