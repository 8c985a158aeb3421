#pragma once
// The tutorial controller: the chapter state, the 116 guide-target boxes that screens fill, the overlay it
// shows over the hub (tag 12 on the hub's form layer), saving a finished chapter (the login file and request
// 10132) and one operation per step. Screens reach it only through the TutorialGuide seam; the hub's chapter
// starts and the battle's resume point call it directly. A step whose screen or hub is gone sets its state
// and shows nothing, so that a later hook can still go on. Main thread only.

#include "model/TutorialGuide.h"
#include "tutorial/GameGuideSteps10To12.h"
#include "tutorial/GameGuideSteps13To18.h"
#include "tutorial/GameGuideSteps19To21.h"
#include "tutorial/GameGuideSteps22To26.h"
#include "tutorial/GameGuideSteps4To9.h"
#include "tutorial/Guidance.h"

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ByteArray;
class CSVFile;
struct GuideSeatChapter;
class GameWorld;
struct BattleData;
namespace engine {
class Node;
}

// The chapters whose level-up away from the home page shows a prompt c_0_0.
#define GAME_GUIDE_PROMPTS(X)                                                                                          \
    X(6)                                                                                                               \
    X(8)                                                                                                               \
    X(9)                                                                                                               \
    X(11)                                                                                                              \
    X(12)                                                                                                              \
    X(13)                                                                                                              \
    X(16)                                                                                                              \
    X(17)                                                                                                              \
    X(18)                                                                                                              \
    X(20)                                                                                                              \
    X(22)                                                                                                              \
    X(23)                                                                                                              \
    X(24)                                                                                                              \
    X(25)                                                                                                              \
    X(26)

// The steps of chapters 0 to 3 besides 0_0.
#define GAME_GUIDE_EARLY_STEPS(X)                                                                                      \
    X(0_1)                                                                                                             \
    X(0_2)                                                                                                             \
    X(0_3)                                                                                                             \
    X(0_4)                                                                                                             \
    X(0_5)                                                                                                             \
    X(1_0)                                                                                                             \
    X(1_1)                                                                                                             \
    X(1_2)                                                                                                             \
    X(1_3)                                                                                                             \
    X(1_4)                                                                                                             \
    X(1_5)                                                                                                             \
    X(1_6)                                                                                                             \
    X(2_0)                                                                                                             \
    X(2_1)                                                                                                             \
    X(2_2)                                                                                                             \
    X(2_3)                                                                                                             \
    X(2_4)                                                                                                             \
    X(2_5)                                                                                                             \
    X(3_0)                                                                                                             \
    X(3_1)                                                                                                             \
    X(3_2)                                                                                                             \
    X(3_3)                                                                                                             \
    X(3_4)                                                                                                             \
    X(3_5)                                                                                                             \
    X(3_6)                                                                                                             \
    X(3_7)                                                                                                             \
    X(3_8)                                                                                                             \
    X(3_9)                                                                                                             \
    X(3_10)                                                                                                            \
    X(3_11)                                                                                                            \
    X(3_12)                                                                                                            \
    X(3_13)                                                                                                            \
    X(3_14)                                                                                                            \
    X(3_15)

class GameGuideManage : public engine::Object, public TutorialGuide {
public:
    // The overlay's z order and tag on the hub's form layer.
    static constexpr int kGuideTag = 12;
    // The chapter after the last one.
    static constexpr int kFinishedChapter = 27;

    static GameGuideManage* getInstance();
    static void purgeInstance();

    // 1 while a chapter runs.
    signed char isGuide() const { return m_isGuide; }
    // The chapter, and the step within it.
    int step() const { return m_step; }
    int schedule() const { return m_schedule; }
    // The hub; set before every chapter start, cleared by the hub when it goes.
    GameWorld* getPToGameWorld() const { return m_pToGameWorld; }
    void setPToGameWorld(GameWorld* world) { m_pToGameWorld = world; }

    engine::Rect getGuideRect(GuideSlot slot) const;
    // Whether the resume hook would hand over to a tutorial step now; asks only, starts nothing.
    bool iContinueGuideDue() const;

    // Shows the overlay for the record over the hub; nothing without the hub's form layer.
    void makeGuide(const Guidance& record);
    // Removes the overlay when one is shown.
    void exitGuide();
    // The overlay shown now; null when none.
    engine::Node* guideOverlay() const;
    // Stores the chapter in the login file (only its guideStep changes) and sends it with request 10132.
    void saveChapter(int chapter);

    // Chapter 0, step 0: the opening scripted battle.
    void onGuide_0_0_Callback(engine::Object* sender);
#define GAME_GUIDE_DECLARE(n) void onGuide_##n##_Callback(engine::Object* sender);
    GAME_GUIDE_EARLY_STEPS(GAME_GUIDE_DECLARE)
    GAME_GUIDE_STEPS_10_TO_12(GAME_GUIDE_DECLARE)
    GAME_GUIDE_STEPS_22_TO_26(GAME_GUIDE_DECLARE)
    GAME_GUIDE_STEPS_13_TO_18(GAME_GUIDE_DECLARE)
    GAME_GUIDE_ENTERED_4_TO_9(GAME_GUIDE_DECLARE)
    GAME_GUIDE_STEPS_4_TO_9(GAME_GUIDE_DECLARE)
    GAME_GUIDE_STEPS_19_TO_21(GAME_GUIDE_DECLARE)
#undef GAME_GUIDE_DECLARE
#define GAME_GUIDE_DECLARE_PROMPT(c) void onGuide_##c##_0_0_Callback(engine::Object* sender);
    GAME_GUIDE_PROMPTS(GAME_GUIDE_DECLARE_PROMPT)
#undef GAME_GUIDE_DECLARE_PROMPT
    // The tap on a prompt: opens the home page, or over a campaign result the campaign's progress.
    void onGuide_Null_Callback(engine::Object* sender);
    // The skip button: the chapter counts as done and the next one starts where it can.
    void onGuide_Skip_Callback(engine::Object* sender);
    void cut_over_guide(char chapter, int level);

    // The scripted battles (steps 0_0 and 2_5): build the set-up and the fight record from the packaged tables
    // and play them on a new battle screen under the running scene's root layer, with this z order and tag.
    // False when the battle screen could not be made; a broken table plays what it can.
    bool playScriptedBattle(int zOrderAndTag);
    // The readers of the scripted battles' tables, every name through the packaged-file lookup. The set-up
    // fills the record's header and lineups (false, record untouched, when the table does not open); a bout
    // appends its actions and its two asides to the message, whole even from a broken table; the dialogue
    // reader appends the four texts of every aside row of that id. The block readers write from the
    // table's current row.
    bool readBInitConfigDataByFullPath_Play(BattleData*& record, const char* path, int unused);
    void readBFightConfigDataByFullPath_Play(ByteArray*& message, const char* path, char asideId, char openingFlag,
                                             char closingFlag);
    void readSignConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message);
    void readCourseConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message);
    void readInjuredConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message);
    void readBufferConfigDataByFullPath_Play(CSVFile& table, ByteArray*& message);
    void readDialogueConfigDataByFullPath_Play(std::vector<std::string>& out, const char* path, int asideId);

    // What the model's decoders ask of the controller.
    void setGuideStep(int chapter) override {
        m_step = chapter;
    }
    void startOpeningBattle() override {
        onGuide_0_0_Callback(nullptr);
    }
    // What the screens ask and tell.
    bool isGuiding() const override {
        return m_isGuide != 0;
    }
    bool takesOverAt(GuideStep step) const override;
    // A step without an operation of its own is logged and ignored.
    void enter(GuideStep step, engine::Object* sender) override;
    void holdAt(GuideStep step) override;
    void setGuideRect(GuideSlot slot, const engine::Rect& rect) override;

    // A screen's resume point: true when the tutorial step due there took over (the caller then does
    // nothing more). A screen's own tests may answer in its place with a hook.
    bool iContinueGuide() override;
    void setResumeHook(std::function<bool()> hook) {
        m_resumeHook = std::move(hook);
    }

    // The boxes of the hub's bottom bar: 0 home, 1 lineup, 2 campaign form, 3 arena form.
    static engine::Rect bottomBarBox(int entry);
    // The pointer's bobbing: 4 points up and back every 0.2 s, sideways at angle 90.
    static engine::Action* pointerBob(float angle);

private:
    GameGuideManage() = default;

    // Removes the overlay and stands at the step; every step begins so.
    void begin(int chapter, int schedule, bool guiding = true);
    // Step `step` of chapter 10 or 15, which seat a card, strengthen it and go home.
    void seatChain(const GuideSeatChapter& chapter, int step);
    // The step layouts; the record continues with `next`.
    Guidance layout(signed char kind, engine::SEL_MenuHandler next) const;
    void showSpeech(const char* key, engine::SEL_MenuHandler next);
    Guidance pointerLayout(signed char kind, const engine::Rect& box, float angle, engine::SEL_MenuHandler next) const;
    void showPointer(const engine::Rect& box, float angle, engine::SEL_MenuHandler next);
    void showPointerSpeech(const engine::Rect& box, float angle, const char* key, engine::SEL_MenuHandler next);
    void showFramed(const engine::Rect& box, const char* key, const engine::Point& textPosition,
                    engine::SEL_MenuHandler next);
    void showPrompt(int chapter, int key);
    // The hub from the model, as a chapter start takes it.
    GameWorld* refreshWorld();
    // Opens the campaign map and starts 3_0, as chapter 3 starts.
    void startChapterThree();
    // What later chapters do as chapters 2 and 3 first did: open the dungeon pop-menu as its button does; close
    // the pop-menus; open the campaign map; build the first chapter's section list with its pending story (false
    // when no list was built); send a campaign stage's set-up with the player's troop (false when the bag is
    // full and its popup shows instead).
    void openDungeonMenu();
    void closePopuMenus();
    void openCampaignMap();
    bool openFirstSectionList();
    bool requestStage(int chapter, int section);
    // Chapters 5, 7 and 8: unfolds the current section (the first being played) on the open map, stores its
    // fight button's box and points at it; the unfolded row index is then set to `unfoldedAfter`. Without a
    // current section nothing is shown and the chapter waits for its next start.
    void pointAtCurrentSection(GuideSlot slot, int unfoldedAfter, engine::SEL_MenuHandler next);
    // Starts the stage of the current section; the set-up reply opens the battle.
    void startCurrentStage();

    signed char m_isGuide = 0;
    int m_step = 0;
    int m_schedule = 0;
    GameWorld* m_pToGameWorld = nullptr;
    // World-space rectangles of the widgets the steps point at (origin = centre - size / 2).
    std::array<engine::Rect, kGuideSlotCount> m_guideRect{};
    std::function<bool()> m_resumeHook;
};
