#pragma once
// The world hub (scene 6): the standing bars, the screen host under which exactly one feature screen is
// open, and the layers for panels, tips, animations and story. Every screen reaches it through the
// client model (GameWorld::running()). A goto whose screen has no opener yet (WorldScreens) logs and
// leaves the hub as it was; a screen that cannot be made leaves the host empty and sets no flag. The
// layer queries answer null while the tree is not built. Main thread only.

#include "hub/ScreenTags.h"
#include "model/HubView.h"
#include "net/ActionId.h"

#include "engine/Scene.h"

#include <list>
#include <string>
#include <sys/time.h>
#include <utility>
#include <vector>

class ByteArray;
struct Achievement;
struct IntroduceStruct;
class ByteArray;
struct ActivityData;
struct AttendanceBook;
struct Card_Details;
struct Debriefing;
struct EmbattleData;
struct FriendsData;
struct Item_Details;
struct LansquenetData;
struct MailData;
struct MarketData;

// The 33 screen flags in their slot order, each with its screen's tag.
#define KESTREL_WORLD_FLAGS(X)                                                                                         \
    X(HomePage, GameHomePage)                                                                                          \
    X(Troops, GameTroops)                                                                                              \
    X(Activity, GameActivity)                                                                                          \
    X(WorldCopyFB, GameWorldCopyFB)                                                                                    \
    X(Hire, GameHire)                                                                                                  \
    X(Embattle, GameEmbattle)                                                                                          \
    X(Battle, GameBattle)                                                                                              \
    X(Clearing, GameClearing)                                                                                          \
    X(Knapsack, GameKnapsack)                                                                                          \
    X(Stove, GameStove)                                                                                                \
    X(Intensify, GameIntensify)                                                                                        \
    X(Evolve, GameEvolve)                                                                                              \
    X(Refine, GameRefine)                                                                                              \
    X(Enchant, GameEnchant)                                                                                            \
    X(CIntensify, GameCIntensify)                                                                                      \
    X(CEvolve, GameCEvolve)                                                                                            \
    X(Authenticate, GameAuthenticate)                                                                                  \
    X(Achievement, GameAchievement)                                                                                    \
    X(Task, GameTask)                                                                                                  \
    X(Tavern, GameTavern)                                                                                              \
    X(Compound, GameCompound)                                                                                          \
    X(Handbook, GameHandBook)                                                                                          \
    X(Rob, GameRob)                                                                                                    \
    X(Social, GameSocial)                                                                                              \
    X(Market, GameMarket)                                                                                              \
    X(Staircase, GameAthletics)                                                                                        \
    X(UndergroundPalace, GameUndergroundPalace)                                                                        \
    X(BCampaign, GameBCampaign)                                                                                        \
    X(AttendanceBook, GameAttendanceBook)                                                                              \
    X(Mail, GameMail)                                                                                                  \
    X(Set, GameSet)                                                                                                    \
    X(Topup, GameTopup)                                                                                                \
    X(CopyFb, GameCopyFb)

class GameWorld : public engine::Layer, public HubView {
public:
    // Children of the hub.
    static constexpr int kBackLayerTag = 0;
    static constexpr int kFormLayerTag = 1;
    static constexpr int kLoadingTag = 2;
    // Children of the form layer (z equal to the tag, except the pillars at z 8).
    static constexpr int kBackdropTag = 1;
    static constexpr int kScreenHostTag = 2;
    static constexpr int kHornFormTag = 3;
    static constexpr int kHeadLineFormTag = 4;
    static constexpr int kPopuLayerTag = 5;
    static constexpr int kOperationFormTag = 6;
    static constexpr int kHornExtFormTag = 7;
    static constexpr int kPlayFormTag = 8;
    static constexpr int kShowingExtFormTag = 9;
    static constexpr int kShowingTipFormTag = 10;
    static constexpr int kShowingCartoonFormTag = 11;
    static constexpr int kGuideLayerTag = 12;
    static constexpr int kPillarsTag = 13;
    static constexpr int kPillarsZ = 8;
    static constexpr int kTouchPriority = -128;
    // The pop-menus are made after the screen under them: at the screen's own control priority they are
    // asked first.
    static constexpr int kPopuTouchPriority = -129;
    // The pop-in of a newly opened screen.
    static constexpr int kPopInActionTag = 0;
    static constexpr float kPopInSeconds = 0.1f;
    // Children of the status bar.
    static constexpr int kPhyBallTag = 0;
    static constexpr int kExpBallTag = 1;
    static constexpr int kPhyTextTag = 2;
    static constexpr int kExpTextTag = 3;
    static constexpr int kNicknameTag = 4;
    static constexpr int kLevelPlateTag = 5;
    static constexpr int kVipPlateTag = 6;
    static constexpr int kCombatCounterTag = 7;
    static constexpr int kGoldCounterTag = 8;
    static constexpr int kGoldPlusTag = 9;
    static constexpr int kGameCoinsCounterTag = 10;
    static constexpr int kReputationCounterTag = 11;
    static constexpr int kSecondPlusTag = 12;
    static constexpr int kExpStripTag = 13;
    static constexpr int kPortraitTag = 14;
    // Children of a ball: the progress timer, the stamina button, the countdown.
    static constexpr int kBallTimerTag = 0;
    static constexpr int kBallButtonTag = 1;
    static constexpr int kBallCountdownTag = 2;
    // Children of a plate, a counter or a text ball: its picture, its icon, its number.
    static constexpr int kPlateFrameTag = 0;
    static constexpr int kPlateIconTag = 1;
    static constexpr int kPlateLabelTag = 2;
    static constexpr int kTextBallLabelTag = 1;
    static constexpr int kNicknameLabelTag = 1;
    // A bottom-bar entry: its button, and the sparkle when it has one.
    static constexpr int kEntryButtonTag = 0;
    static constexpr int kEntrySparkleTag = 1;
    static constexpr int kOperationEntries = 6;
    static constexpr int kSparkleEffect = 1033;
    // The pop-menus: kinds, the children of an entry, the slide.
    static constexpr int kMenuDungeon = 2;
    static constexpr int kMenuArena = 3;
    static constexpr int kPopuButtonTag = 0;
    static constexpr int kPopuCaptionTag = 2;
    static constexpr int kSlideActionTag = 0;
    static constexpr float kSlideSeconds = 0.2f;
    // The horn strip's text.
    static constexpr int kHornTextTag = 0;
    static constexpr int kControlTouchPriority = -129;
    static constexpr float kDesignWidth = 320;
    // Pushed chat messages waiting for either strip; the oldest go first when more arrive.
    static constexpr std::size_t kQueueLimit = 50;
    static constexpr int kTipCount = 15;

    static GameWorld* create();
    static engine::Scene* scene();
    // The hub the client model holds, or null outside the world.
    static GameWorld* running();

    GameWorld();
    ~GameWorld() override;

    bool init() override;
    // Builds the hub's tree; once, right after create.
    virtual void gameInit();

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch*, engine::Event*) override {}
    void ccTouchEnded(engine::Touch*, engine::Event*) override {}
    void ccTouchCancelled(engine::Touch*, engine::Event*) override {}

    // ---- properties, in slot order ----
    virtual bool getMoveing() const { return m_moveing; }
    virtual void setMoveing(bool value) { m_moveing = value; }
    virtual float getJointAngle() const { return m_jointAngle; }
    virtual void setJointAngle(float value) { m_jointAngle = value; }
    virtual bool getLanchingCopyFB() const { return m_lanchingCopyFB; }
    virtual void setLanchingCopyFB(bool value) { m_lanchingCopyFB = value; }
    virtual bool getLanchingAthletics() const { return m_lanchingAthletics; }
    virtual void setLanchingAthletics(bool value) { m_lanchingAthletics = value; }
#define KESTREL_WORLD_FLAG(flag, screen)                                                                               \
    virtual bool get##flag() const {                                                                                   \
        return m_##flag;                                                                                               \
    }                                                                                                                  \
    virtual void set##flag(bool value) {                                                                               \
        m_##flag = value;                                                                                              \
    }
    KESTREL_WORLD_FLAGS(KESTREL_WORLD_FLAG)
#undef KESTREL_WORLD_FLAG
    virtual bool getSync() const {
        return m_sync;
    }
    void setSync(bool value) override {
        m_sync = value;
    }
    virtual int getScheduleNo() const {
        return m_scheduleNo;
    }
    virtual void setScheduleNo(int value) {
        m_scheduleNo = value;
    }
    virtual bool getMusic() const {
        return m_music;
    }
    virtual void setMusic(bool value) {
        m_music = value;
    }
    virtual bool getSound() const {
        return m_sound;
    }
    virtual void setSound(bool value) {
        m_sound = value;
    }

    // ---- layers (null when the form layer is missing) ----
    engine::Node* getFormLayer() const;
    engine::Node* getShowingForm() const;
    engine::Node* getShowingExtForm() const;
    engine::Node* getShowingTipForm() const;
    engine::Node* getShowingCartoonForm() const;
    engine::Node* getPlayForm() const;
    engine::Node* hornFormPTO() const;
    engine::Node* getHornExtForm() const;

    // ---- standing bars ----
    void setHornFormVisible(bool visible);
    void setHeadLineFormVisible(bool visible);
    void setOperationFormVisible(bool visible);
    void exitHornForm();
    void exitHeadLineForm();
    void exitOperationForm();
    // The horn strip with its first text; the horn's height, 0 without the form layer.
    float makeHornForm(const std::string& text);
    void setHornForm(engine::Node* strip, const std::string& text);
    void makeHornExtForm();
    // The status bar with its top edge at `top` (form coordinates).
    void makeHeadLineForm(float top);
    void makeOperationForm();
    // The sparkle of a bottom-bar entry, on or off.
    void setOperationForm(engine::Node* bar, int entry, bool on);
    // Part -1 everything, 0 stamina, 1 experience, 2 only the texts; the node is not used.
    void updataHeadline(engine::Node* node, signed char part);
    // The status bar's child with that tag, or null.
    engine::Node* headLinePart(int tag) const;
    // Stamina or experience, in percent of a maximum that may be 0.
    static float percentOf(int value, int maximum);
    // "%02d:%02d" of the minutes and seconds; hours are dropped.
    static std::string phyCountdownText(int seconds);

    void onHeroInformationCallback(engine::Object* sender);
    void onAddGoldCoinsCallback(engine::Object* sender);
    void onAddPhyCallback(engine::Object* sender);
    void onBallCartoonRecycle(engine::Node* node);
    // The bottom bar's six entries (home, lineup, dungeons, arena, bag, shop).
    void onOneOperationCallback(engine::Object* sender);

    // ---- the pop-menus above the bottom bar (GameWorldOperation.cpp) ----
    // Form child 5; kind 2 fills it as the dungeon menu, 3 as the arena menu, others leave it empty.
    void makePopuLayerForm(int kind);
    void makeCopyFBForm(engine::Node* layer);
    void makeAthleticsForm(engine::Node* layer);
    // Slides the layer in or out in 0.2 s with its buttons disabled; nothing for a null layer.
    void setPopuFormCartoon(engine::Node* layer, bool open);
    void onPopuCartoonRecycle(engine::Node* layer, bool flag);
    // Closes any menu at once, also in the middle of a slide.
    void setPopuLayerRecover(engine::Node* layer);
    bool getCurPopuLayer(int kind) const;
    void makePopuCaseShortCutCallback(engine::Object* sender);
    // The entries read the model's list by index; an entry no longer in the list does nothing.
    void onOneOperationCopyFBCallback(engine::Object* sender);
    void onOneOperationAthleticsCallback(engine::Object* sender);
    void setOneOperationKid(engine::Node* entry, const std::string& icon, int id, int value1, int value2,
                            const std::string& caption);
    engine::Node* getCopyFBForm() const;

    // True when the part (-1 any, 0 cards, 1 equipment, 2 materials) is full, after queueing the offer to
    // extend it; callers send their request only on false (GameWorldKnapsack.cpp).
    bool onRequest_Expand_Knapsack(signed char kind);

    void clearMemory();

    // ---- timers and services ----
    void onEnter() override;
    void onExit() override;
    void isHavePopu(float dt);
    void onRequest_Res_DataCallback(float dt);
    void playBackgroundMusic(float dt);
    void onHornCallback(float dt);
    void onPhyCountDown(float dt);
    void onSync_Updata(float dt);
    // Milliseconds since the stored time, mod 65535; stores the current time.
    int makeSeed(timeval& stored);
    void recv_Data_Chat(ByteArray* reply, ActionId actionId);
    void setHornExtForm(engine::Node* strip, const std::string& message);
    void onChatOfCartoonRecycle(engine::Node* strip, void* flag);
    void show_Award_Tip(const std::vector<IntroduceStruct>& rewards);
    const std::list<std::string>& tipQueue() const {
        return m_tipQueue;
    }
    const std::list<std::string>& chatQueue() const {
        return m_chatQueue;
    }

    void initBackgroundMusic();
    void playBackgroundMusic();
    void stopBackgroundMusic();
    void pauseBackgroundMusic();
    void resumeBackgroundMusic();
    void initSound(int number);
    void unLoadSound(int number);
    void setSoundVolume(float volume);

    // ---- loading overlay ----
    void setLoading();
    bool iLoading() const;

    // ---- screen switching ----
    // All 33 screen flags false, through their setters in slot order.
    void setVariableBool();

    void gotoHomePage(HomePageData* data, float angle, bool flag) override;
    void gotoTroops(TroopsData* troops);
    void gotoActivity(ActivityData* activity);
    void gotoStove(char tab);
    void gotoWroldCopyFB(WorldCopyFBData* data, CopyFb_Chapter* chapter, char mode) override;
    void gotoHire(char channel, char difficulty, int chapter, int section, LansquenetData* offer);
    void gotoEmbattle(char channel, char difficulty, int chapter, int section, EmbattleData* formation);
    void gotoBattle(BattleData* battle) override;
    void gotoClearing(int value, char first, char second);
    void gotoKnapsack(char tab);
    void gotoIntensify(Item_Details* item, char channel);
    void gotoEvolve(Item_Details* item, char channel);
    void gotoRefine(Item_Details* item, char channel);
    void gotoEnchant(Item_Details* item, char channel);
    void gotoAuthenticate(Item_Details* item, char channel);
    void gotoCIntensify(Card_Details* card, char channel);
    void gotoCEvolve(Card_Details* card, char channel);
    void gotoAchievement(Achievement* achievements);
    void gotoTask(Debriefing* tasks);
    void gotoTavern();
    void gotoCompound();
    void gotoHandbook();
    void gotoRob();
    void gotoSocial(FriendsData* friends);
    void gotoMarket(MarketData* market);
    void gotoStaircase();
    void gotoUndergroundPalace();
    void gotoBCampaign(char type);
    void gotoCopyFb(char type);
    void gotoAttendanceBook(AttendanceBook* book);
    void gotoMail(MailData* mails);
    void gotoSet();
    void gotoTopup();

    // The open screen with that tag, or null; a screen is also found by its type (openScreen<GameTask>()).
    engine::Node* getScreen(int tag) const;
    engine::Node* findOpen(bool (*wanted)(engine::Node* node)) override;
    TroopsView* getTroopsPTO() {
        return openScreen<TroopsView>();
    }
    engine::Node* getBattlePTO() const {
        return getScreen(screen_tag::GameBattle);
    }

    // Closing a screen is always done by opening another one.
#define KESTREL_WORLD_EXIT(flag, screen)                                                                               \
    void exit##flag() {}
    KESTREL_WORLD_FLAGS(KESTREL_WORLD_EXIT)
#undef KESTREL_WORLD_EXIT

    // "music/<n>.mp3" once, when the sound switch is on (500 a click or close, 501 a tab change).
    void playSound(int number);

    // Ends the pop-in (and the ball animations): stops the node's action tag 0.
    void onReleaseLayerCallback(engine::Node* node);

    // ---- what the model asks of the hub ----
    void updataLoading(const std::string& text) override;
    void updataHeadline(Hero* hero) override;
    void updataHeadline(int part) override;
    void updataDownLine() override;
    void setOneOperationKid(CopyFb_Kid* entry, int index) override;
    void setOneOperationKid(Athletics_Kid* entry, int index) override;
    void setOperationForm(int button, bool sparkle) override;
    void cut_over_guide(int level, int flag) override;
    void removeLoading() override;
    void startSync_Updata() override;

    // Reply 10820, another player's lineup: handed to the cards unit, which shows it read-only on the panel
    // layer. A reply that cannot be read whole shows nothing; a null one shows an empty team.
    void recv_Data_TroopsDetails(ByteArray* reply, ActionId actionId);
    // Reply 10145, the announcement board on the panel layer; a reply cut short shows nothing.
    void recv_Data_Open_Announcement(ByteArray* reply, ActionId actionId);

private:
    // The bars a goto sets: 1 shown, 0 hidden, -1 left as they are.
    struct Bars {
        signed char horn;
        signed char headline;
        signed char operation;
    };
    // The goto rule: flags off, bars, the host emptied, the screen made by `make` added under `tag`,
    // popped in, and its flag set through `setFlag`.
    template <class Make>
    void showScreen(const char* name, int tag, Bars bars, void (GameWorld::*setFlag)(bool), bool haveOpener,
                    Make&& make);
    engine::Node* formChild(int tag) const;
    void setFormChildVisible(int tag, bool visible);
    engine::Node* addFormLayer(int tag, int z);
    void makePillars();
    void makeHeadLineBalls(engine::Node* bar, const Hero& record);
    void makeHeadLineTexts(engine::Node* bar, const Hero& record);
    void makeHeadLineButtons(engine::Node* bar, const Hero& record);
    void removeFormChild(int tag);
    void refreshBall(int tag, float from, float to);
    void refreshTextBall(int tag, int value, int maximum, bool keepRightEdge);
    void pushBounded(std::list<std::string>& queue, const std::string& text);
    void toggleMenu(int kind);
    void closeAnyMenu();
    void fillPopuLayer(engine::Node* layer, const std::vector<std::pair<std::string, std::string>>& entries,
                       engine::SEL_MenuHandler handler, const engine::Color3B& closerColour);
    engine::Node* makeOneOperationKid(const std::string& icon, const std::string& caption,
                                      engine::SEL_MenuHandler handler);
    void setPopuButtonsDisabled(engine::Node* layer, bool disabled);

    bool m_moveing = false;
    float m_jointAngle = 45.0f;
    bool m_lanchingCopyFB = false;
    bool m_lanchingAthletics = false;
#define KESTREL_WORLD_FLAG(flag, screen) bool m_##flag = false;
    KESTREL_WORLD_FLAGS(KESTREL_WORLD_FLAG)
#undef KESTREL_WORLD_FLAG
    bool m_sync = false;
    int m_scheduleNo = 0;
    bool m_music = true;
    bool m_sound = true;
    timeval m_storedTime{};
    std::list<std::string> m_tipQueue;
    std::list<std::string> m_chatQueue;
};

// Fills scene 6 of the scene manager (AppDelegate::wireSeams).
void registerGameWorldScene();
