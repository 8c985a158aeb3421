#pragma once
// The campaign screen (hub screen tag 8). Mode 0 is the chapter map: a sideways-scrolling map with one barrier
// per chapter of the difficulty on show and the difficulty fan; mode 1 is one chapter's section list, whose
// rows fold and unfold and from which a stage starts (a battle set-up request, or the hire screen). The
// screen keeps the model's campaign record and the current chapter by pointer only while it is built from
// them; every tap looks its chapter and section up again by id, and an id the model no longer holds is
// skipped. Main thread only.

#include "hub/GuidedScreens.h"
#include "hub/HubScreen.h"
#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"
#include "net/IntroduceStruct.h"
#include "tutorial/GameDialogueDelegate.h"

#include "SkeletonFramework/Kit/GameTableView/GameTableViewDelegate.h"

#include "engine/Scene.h"
#include "engine/ScrollView.h"

#include <cstdint>
#include <string>
#include <vector>

class GameTableView;
struct CopyFb_Chapter;
struct CopyFb_Section;
struct WorldCopyFBData;
struct WipeOutData;

// Fills the hub's campaign opener; the app calls it at launch.
void registerGameWorldCopyFBScreen();

class GameWorldCopyFB : public HubScreen,
                        public GameTableViewDelegate,
                        public engine::ScrollViewDelegate,
                        public WorldCopyFBView,
                        public GuidedCampaign,
                        public GameDialogueDelegate {
public:
    static constexpr int kTag = screen_tag::GameWorldCopyFB;
    // Children of the screen.
    static constexpr int kShadeTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer in mode 0.
    static constexpr int kMapViewTag = 0;
    static constexpr int kTitleTag = 1;
    static constexpr int kPanelTag = 2;
    // Children of the difficulty panel: the three difficulty buttons are tagged 0 to 2.
    static constexpr int kHolderTag = 3;
    static constexpr int kRotateButtonTag = 0;
    static constexpr int kRotateEffectTag = 1;
    // Children of the map's container.
    static constexpr int kMapSpriteTag = 0;
    static constexpr int kPathLayerTag = 1;
    static constexpr int kBarrierTableTag = 2;
    static constexpr int kPathEffectTag = 9527;
    // Children of a barrier.
    static constexpr int kBarrierPressedTag = 0;
    static constexpr int kBarrierEffectTag = 1;
    static constexpr int kBarrierStarsTag = 2;
    static constexpr int kBarrierNameTag = 3;
    static constexpr int kBarrierFlagTag = 4;
    static constexpr int kBarrierShadeTag = 6;
    // Children of the content layer in mode 1.
    static constexpr int kBackdropTag = 0;
    static constexpr int kTitleBarTag = 1;
    static constexpr int kListTag = 2;
    static constexpr int kTitleNameTag = 1;
    static constexpr int kTitleCloseTag = 2;
    // Children of a section row, its body and its head.
    static constexpr int kBodyTag = 0;
    static constexpr int kHeadTag = 1;
    static constexpr int kPortraitTag = 0;
    static constexpr int kBodyStarsTag = 1;
    static constexpr int kFightTag = 2;
    static constexpr int kWipeOutTag = 3;
    static constexpr int kDividerTag = 4;
    static constexpr int kDropsTag = 5;
    static constexpr int kTimesTag = 6;
    static constexpr int kBodyIdTag = 7;
    static constexpr int kHelperTag = 8;
    static constexpr int kHelperPictureTag = 0;
    static constexpr int kHelperTickTag = 1;
    static constexpr int kHelperButtonTag = 2;
    static constexpr int kNameTag = 0;
    static constexpr int kCostTag = 1;
    static constexpr int kFoldTag = 2;
    static constexpr int kPassTag = 3;
    static constexpr int kHeadIdTag = 4;
    static constexpr int kHeadStarsTag = 5;
    static constexpr int kBossTag = 6;
    static constexpr int kCurrentEffectTag = 7;
    // Children of the chest strip (tag = number of sections) and its inner node.
    static constexpr int kCarnetPictureTag = 0;
    static constexpr int kCarnetInnerTag = 1;
    static constexpr int kCarnetLowerRewardsTag = 0;
    static constexpr int kCarnetLowClaimTag = 1;
    static constexpr int kCarnetUpperRewardsTag = 2;
    static constexpr int kCarnetAdvancedClaimTag = 3;

    static constexpr int kScreenPriority = -128;
    static constexpr int kControlPriority = -129;
    static constexpr int kDialoguePriority = -129;
    // The hub swallows at -128 ahead of the screen: the map, the list and their row buttons sit just below it.
    static constexpr int kListPriority = -129;
    static constexpr int kPopInActionTag = 0;
    static constexpr int kFanActionTag = 0;
    static constexpr float kFanSeconds = 0.2f;
    static constexpr float kRestackSeconds = 1.0f;
    static constexpr float kTipSeconds = 1.0f;
    static constexpr int kClickSound = 500;
    static constexpr int kFlagEffect = 3030;
    static constexpr int kHireLevel = 15;
    static constexpr int kPathRows = 23;

    static GameWorldCopyFB* create();
    GameWorldCopyFB();
    ~GameWorldCopyFB() override;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool ccTouchBegan(engine::Touch*, engine::Event*) override { return true; }

    // ---- table and scroll delegates ----
    bool notifyForIndex(GameTableView* table, int previous, int index) override;
    void rollDidPopup(GameTableView* table, engine::Touch* touch) override;
    void rollDidScroll(GameTableView*, engine::Touch*) override {}
    void rollDidPress(GameTableView* table, engine::Touch* touch, int index) override;
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;
    // The story has ended: the tutorial goes on and the dialogue goes.
    void onDialogueCallback(GameDialogue* dialogue, int variate) override;

    // ---- properties, in slot order ----
    virtual signed char getForGui() const { return m_forGui; }
    virtual void setForGui(signed char value) { m_forGui = value; }
    virtual float getScopePosX() const { return m_scopePosX; }
    virtual void setScopePosX(float value) { m_scopePosX = value; }
    virtual engine::Color3B getOcolor() const { return m_ocolor; }
    virtual void setOcolor(const engine::Color3B& value) { m_ocolor = value; }
    virtual signed char getWipeOutMax() const { return m_wipeOutMax; }
    virtual void setWipeOutMax(signed char value) { m_wipeOutMax = value; }
    virtual bool getLanching() const { return m_lanching; }
    virtual void setLanching(bool value) { m_lanching = value; }
    virtual int getCallBackNum() const { return m_callBackNum; }
    virtual void setCallBackNum(int value) { m_callBackNum = value; }
    virtual int getCallBackNo() const { return m_callBackNo; }
    virtual void setCallBackNo(int value) { m_callBackNo = value; }
    virtual bool getCartoon() const { return m_cartoon; }
    virtual void setCartoon(bool value) { m_cartoon = value; }
    virtual engine::Node* getFightFlag() const { return m_fightFlag; }
    virtual void setFightFlag(engine::Node* value) { m_fightFlag = value; }
    int getPreviousIndex() const override { return m_previousIndex; }
    void setPreviousIndex(int value) override { m_previousIndex = value; }

    void clearMemory();
    void makeOneAction() override;
    void onReleaseLayerCallback(engine::Node* node);

    // ---- mode 0: the chapter map ----
    bool gameInit(WorldCopyFBData* data, char forGui);
    engine::ScrollView* makeBackdropForm(int difficulty);
    void makeBarrier(GameTableView* table, int difficulty);
    engine::Node* makeBarrierForm(const CopyFb_Chapter& chapter, int index, int current);
    static engine::Node* makeFlagBarrierForm(const char* image, int lit, int count);
    void makeWPath(engine::Node* layer, int difficulty);
    void onRevolvingJointCallback(engine::Object* sender);
    void onAlignmentRecycle(engine::Node* button, bool visible);
    void onSelectDifferentCallback(engine::Object* sender);

    // ---- mode 1: the section list ----
    bool gameInit_Barrier(WorldCopyFBData* data, CopyFb_Chapter* chapter, char forGui) override;
    void onCloseCallback(engine::Object* sender);
    engine::Node* makeSection(CopyFb_Chapter& chapter, const engine::Size& size, int open);
    engine::Node* makeSectionForm(const CopyFb_Section& section, int index);
    void setSectionForm(engine::Node* row, const CopyFb_Section& section, bool unfold);
    void updataSection(engine::Node* list, int index, bool unfolding, float duration);
    void onShortcutCallback(engine::Object* sender);
    engine::Node* makeCarnetForm(const CopyFb_Chapter& chapter);
    void updataCarnet(CopyFb_Chapter* chapter) override;
    static engine::Node* makeStarForm(int count, const char* image);
    static void setStarForm(engine::Node* node, int count);
    static engine::Node* makeRandomRewardForm(const std::vector<IntroduceStruct>& list, const std::string& caption);

    // ---- stage start, sweeps, chests, the tick and the story ----
    void onFightCallback(engine::Object* sender);
    void onWipeOutCallback(engine::Object* sender);
    void onGetLowCallback(engine::Object* sender);
    void onGetAdvancedCallback(engine::Object* sender);
    void onHelperCallback(engine::Object* sender);
    void makeWipeOutPopu(const std::vector<WipeOutData>& runs) override;
    void makeSurpriseCartoon() override;
    // False when the chapter or the listed section is not waiting for its story (an index outside the list
    // included).
    bool iShowPlaySomeOne(CopyFb_Chapter* chapter, int index) override;
    void unfoldSection(int index) override;

    // The list's scroll view in mode 1, its table and a row; null when missing.
    engine::ScrollView* sectionList() const;
    GameTableView* sectionTable() const;
    engine::Node* sectionRow(int index) const override;
    // The map's scroll view and barrier table in mode 0.
    engine::ScrollView* mapView() const;
    GameTableView* barrierTable() const;
    // The chapter on show in mode 1, looked up by id in the model; null when it has gone.
    CopyFb_Chapter* currentChapter() const;

private:
    engine::Node* content() const;
    int difficulty() const;
    bool playClick() const;
    void centreOnFlag(engine::ScrollView* view);
    void writeGuideTargets();
    bool notifySection(GameTableView* table, int previous, int index);
    void showTip(const char* key) const;
    void loadMapAtlases() const;
    void tintMap(engine::Node* map, int difficulty) const;
    void setRotateImages(engine::Node* button, int difficulty) const;
    void fold(engine::Node* list, int index, bool unfold);
    // The section named by a hidden id label under the sender's parent; null when it has gone.
    CopyFb_Section* sectionOf(engine::Object* sender, int idTag, int* position = nullptr) const;
    void claim(char which);
    void startStage(CopyFb_Chapter& chapter, CopyFb_Section& section, int position);
    void sendBattleInit();

    WorldCopyFBData* m_data = nullptr;
    std::int32_t m_chapterId = 0;
    bool m_haveChapter = false;
    signed char m_forGui = 0;
    float m_scopePosX = 0;
    engine::Color3B m_ocolor{255, 255, 255};
    signed char m_wipeOutMax = 0;
    bool m_lanching = false;
    int m_callBackNum = 3;
    int m_callBackNo = 0;
    bool m_cartoon = false;
    engine::Node* m_fightFlag = nullptr;
    int m_previousIndex = -1;
};
