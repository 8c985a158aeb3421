#pragma once
// The town (hub screen tag 0): the scrolling town picture with its buildings, the menu columns behind the
// revolving joint, the event row, the reward-centre button and the jar node, plus the tutorial start for the
// player's level. Every tap opens a screen through the hub's gotos or sends a request; replies for the page
// come through the dispatch and are dropped while another screen is open. Records are read from the model
// when used, never kept; of the home-page record the page keeps the jar's cool-down and kick count. A draw
// reply opens the jar's wheel over the page (a cover that holds the town's taps) until its close button.

#include "hub/ScreenTags.h"
#include "model/ScreenViews.h"
#include "net/ActionId.h"
#include "net/IntroduceStruct.h"

#include "engine/Scene.h"
#include "engine/ScrollView.h"

#include <cstdint>
#include <list>
#include <vector>

class ByteArray;
class Variable_Const;
struct HomePageData;

// Fills the hub's home-page opener; the app calls it at launch.
void registerGameHomePageScreen();

class GameHomePage : public engine::Layer, public engine::ScrollViewDelegate, public HomePageView {
public:
    static constexpr int kTag = screen_tag::GameHomePage;
    // Children of the page.
    static constexpr int kBackTag = 0;
    static constexpr int kContentTag = 1;
    // Children of the content layer (z equal to the tag).
    static constexpr int kScrollTag = 0;
    static constexpr int kPortraitRowTag = 1;
    static constexpr int kLandscapeColumnTag = 2;
    static constexpr int kJointTag = 3;
    static constexpr int kRewardCentreTag = 4;
    static constexpr int kEventRowTag = 5;
    // Children of the town.
    static constexpr int kTownPictureTag = 0;
    static constexpr int kTavernTag = 1;
    static constexpr int kHotelTag = 2;
    static constexpr int kEquipBoxTag = 3;
    static constexpr int kMaterialBoxTag = 4;
    static constexpr int kJarTag = 5;
    static constexpr int kMailBoxTag = 6;
    static constexpr int kExplorationsTag = 7;
    static constexpr int kSparkleATag = 8;
    static constexpr int kSparkleBTag = 9;
    static constexpr int kFogTag = 10;
    static constexpr int kSecondFogTag = 11;
    static constexpr int kBannerEffectTag = 12;
    static constexpr int kSurpriseLayerTag = 13;
    // Children of the jar node.
    static constexpr int kJarButtonTag = 0;
    static constexpr int kJarKickTag = 1;
    static constexpr int kJarCountdownTag = 2;
    // The jar's wheel: a swallowing cover (page tag and z 2) holding the wheel (tag 0).
    static constexpr int kJarCoverTag = 2;
    static constexpr int kJarWheelTag = 0;
    // All at the town's button priority: among equals the later registration is asked first, so the cover
    // holds the town's taps, the wheel's buttons take theirs before the cover, the drawn entry's panel
    // before the wheel.
    static constexpr int kJarCoverPriority = -129;
    static constexpr int kJarButtonPriority = -129;
    static constexpr int kJarResultPriority = -129;
    // Children of a menu button node: the button (tagged with the node's index), its badge, and (event 7)
    // the next-target level.
    static constexpr int kBadgeTag = 1;
    static constexpr int kTargetLevelTag = 2;
    // The badge's count.
    static constexpr int kBadgeCountTag = 0;
    static constexpr int kEffectTag = 100;

    static constexpr int kTouchPriority = -128;
    static constexpr int kControlPriority = -129;
    static constexpr float kJointAngle = 45.0f;
    static constexpr float kFoldSeconds = 0.2f;
    static constexpr float kJointGuardSeconds = 0.4f;
    static constexpr int kFoldActionTag = 0;
    static constexpr int kBadgeLimit = 99;
    static constexpr int kPortraitButtons = 4;
    static constexpr int kLandscapeButtons = 3;
    static constexpr int kEventButtons = 8;
    static constexpr int kClickSound = 500;
    static constexpr int kTargetLevelLimit = 36;
    static constexpr float kFogSeconds = 0.1f;
    static constexpr float kFogSteps = 800;
    static constexpr float kAnnouncementDelay = 0.5f;

    static GameHomePage* create();
    GameHomePage();
    ~GameHomePage() override;

    bool init() override;
    void gameInit(HomePageData* record, bool iAnnouncement, float jointAngle);
    void onEnter() override;
    void onExit() override;
    void clearMemory();

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    // ---- the town scroll view ----
    void scrollViewDidScroll(engine::ScrollView* view) override;
    void scrollViewDidZoom(engine::ScrollView* view) override;

    // ---- properties, in slot order ----
    virtual bool getiAnnouncement() const { return m_iAnnouncement; }
    virtual void setiAnnouncement(bool value) { m_iAnnouncement = value; }
    virtual std::int16_t getGuideStep() const { return m_guideStep; }
    virtual void setGuideStep(std::int16_t value) { m_guideStep = value; }
    virtual float getDtJointAngle() const { return m_dtJointAngle; }
    virtual void setDtJointAngle(float value) { m_dtJointAngle = value; }
    virtual bool getLanching() const { return m_lanching; }
    virtual void setLanching(bool value) { m_lanching = value; }
    virtual int getLocation() const { return m_location; }
    virtual void setLocation(int value) { m_location = value; }
    virtual bool getPlaying() const { return m_playing; }
    virtual void setPlaying(bool value) { m_playing = value; }
    virtual int getSecondsCountDown() const { return m_secondsCountDown; }
    virtual void setSecondsCountDown(int value) { m_secondsCountDown = value; }

    // ---- taps ----
    void onCloseCallback(engine::Object* sender);
    void onTavernCallback(engine::Object* sender);
    void onHotelCallback(engine::Object* sender);
    void onEquipBoxCallback(engine::Object* sender);
    void onMaterialBoxCallback(engine::Object* sender);
    void onJarCallback(engine::Object* sender);
    void onMailBoxCallback(engine::Object* sender);
    void onExplorationsCallback(engine::Object* sender);
    void onRevolvingJointCallback(engine::Object* sender);
    void onRevolvingJointRecycle(engine::Node* joint);
    void onOneOperationPortraitCallback(engine::Object* sender);
    void onOneOperationLandscapeCallback(engine::Object* sender);
    void onActivityOperationPortraitCallback(engine::Object* sender);
    void onRewardCentreCallback(engine::Object* sender);
    void onRequestAnnouncementCallback(float dt);

    // ---- replies ----
    // 10146: the reward-centre list; the wait overlay goes on every path.
    void recv_Data_Open_RewardCentre(ByteArray* reply, ActionId actionId);
    // 10147, after the model took one reward: the button stays only while rewards remain.
    void onSetRewardCentreCallback(short remaining);

    // 10141, after the model stored the jar's cool-down and kick count.
    void setJarInfo();
    // 10142: the won entry's id; opens the wheel or spins the open one. The overlay goes on every path.
    void recv_Data_Jar_Kick(ByteArray* reply, ActionId actionId);
    // 10143, after the model replaced the jar's entries: new wedges, the pointer back at 0°.
    void refreshJarInfo();

    // ---- the jar's wheel ----
    void onAgainJarCallback(engine::Object* sender);
    void onModJarCallback(engine::Object* sender);
    void onCloseCallback_JarInfo(engine::Object* sender);
    engine::Node* makeJarInfo(const std::vector<IntroduceStruct>& entries, std::int32_t wonId, int kickCount);
    void setJarInfoFrom(engine::Node* panel, const std::vector<IntroduceStruct>& entries, std::int32_t wonId,
                        int kickCount);
    engine::Node* makeJarItemFrom(const char* frameName, const IntroduceStruct& entry);
    engine::Node* makeBtnFrom(const char* background, const char* againImage, const char* refreshImage);
    void playJarAction(engine::Node* pointer, int location);
    // The spin's end: the drawn entries' panel on the hub's animation layer.
    void onRotateCallback();
    // The open wheel, or null.
    engine::Node* jarWheel() const;
    const std::vector<IntroduceStruct>& jarResults() const { return m_jarResults; }

    // ---- what the model asks ----
    void makeSurpriseCartoon() override;
    // Event button 7's label and visibility from the player's level now.
    void refreshTargetLevel() override;

    // ---- tutorial and next target ----
    // True when the stored chapter was handled for the player's level.
    bool cut_over_guide(std::int16_t chapter);
    bool cut_over_toTargetInfo(std::int16_t);
    // Chapter 3 opens the chapter map and then starts.
    void onChapterThreeCallback(float dt);
    // The 1-based row of the next target for a level; 0 past the last one.
    static std::int16_t returnTag(std::int16_t level);
    // The label of event button 7 for a level ("5级" for a tag of 0).
    static std::string targetLevelText(std::int16_t level);
    void toTargetInfo(float dt);

    // Entries 3 to 9 of the limits, counted from the model's records.
    static void renewalSign(Variable_Const*& limits);
    // "%02d:%02d:%02d" of a count of seconds.
    static std::string countdownText(int seconds);

    // ---- builders ----
    void makeBackdropForm();
    engine::Node* makeOneOperation(const char* frameFormat, int index, engine::SEL_MenuHandler selector,
                                   std::int16_t count, int effect);
    void makeFogCartoon(engine::Node* town, int tag);
    // The jar's draws-left text: centred at half its height, shown while draws are left.
    void showKickCount(engine::Node* jar, int kicks);
    engine::Node* makeSurpriseObject(const IntroduceStruct& entry);

    // ---- timers ----
    void onCommonCountDown(float dt);
    void onFogCartoon(float dt);
    void popupOutSurpriseCallback(float dt);
    void onSurpriseRecycle(engine::Node* icon);

    // The surprise queue (tests fill it; nothing else does).
    std::list<IntroduceStruct>& surpriseQueue() { return m_surpriseQueue; }
    engine::Node* content() const;
    engine::Node* town() const;
    // A menu button node's badge count shown (-1 when hidden or missing).
    static int badgeCount(engine::Node* menuNode);
    // Scrolls the town so that the building is in view and stores the tutorial's boxes again: a step that
    // points at a building beyond the window's edge could never be tapped.
    void scrollToBuilding(int buildingTag);

private:
    void makeRevolvingJoint();
    void makePortraitRow();
    void makeLandscapeColumn();
    void makeEventRow();
    // Event button 7's next-target label, replacing the one shown.
    void placeTargetLevel(engine::Node* node);
    void makeRewardCentre();
    void makeTownButtons(engine::Node* town);
    void makeJarNode(engine::Node* town);
    void fillGuideRects();
    void placeFolded(engine::Node* column, float dx, float dy);
    // The tavern and the hotel: the pop-menus closed, then the request under its wait overlay.
    void sendFromBuilding(int reply, void (*send)());
    bool playClick() const;
    void jarTutorialTargets(engine::Node* wheel);
    float jointX() const;

    int m_jarCoolDown = 0;
    int m_kickTime = 0;
    std::list<IntroduceStruct> m_surpriseQueue;
    std::vector<IntroduceStruct> m_jarResults;
    bool m_iAnnouncement = false;
    std::int16_t m_guideStep = 0;
    float m_dtJointAngle = kJointAngle;
    bool m_lanching = false;
    int m_location = 0;
    bool m_playing = false;
    int m_secondsCountDown = 0;
    bool m_chapterStarted = false;
};
