#pragma once
// The tutorial controller as the application core, the hub and the screens see it: the chapter state,
// the 116 guide-target boxes that screens fill, and the step operations by name. The chapters themselves
// come with the tutorial; until then the step operations change nothing but the opening chapter's state.
// Screens reach it only through the TutorialGuide seam.

#include "model/TutorialGuide.h"

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <array>
#include <functional>
#include <string>
#include <vector>

class ByteArray;
class CSVFile;
class GameWorld;
struct BattleData;

// The step operations besides 0_0, by chapter and step; GuideStep::Step<n> names each.
#define GAME_GUIDE_CALLBACKS(X)                                                                                        \
    X(0_5)                                                                                                             \
    X(1_0)                                                                                                             \
    X(2_0)                                                                                                             \
    X(3_0)                                                                                                             \
    X(4_0)                                                                                                             \
    X(5_0)                                                                                                             \
    X(6_0)                                                                                                             \
    X(7_0)                                                                                                             \
    X(8_0)                                                                                                             \
    X(9_0)                                                                                                             \
    X(10_0)                                                                                                            \
    X(11_0)                                                                                                            \
    X(12_0)                                                                                                            \
    X(13_0)                                                                                                            \
    X(14_0)                                                                                                            \
    X(15_0)                                                                                                            \
    X(16_0)                                                                                                            \
    X(17_0)                                                                                                            \
    X(18_0)                                                                                                            \
    X(20_0)                                                                                                            \
    X(21_0)                                                                                                            \
    X(22_0)                                                                                                            \
    X(23_0)                                                                                                            \
    X(24_0)                                                                                                            \
    X(25_0)                                                                                                            \
    X(26_0)                                                                                                            \
    X(19_0)                                                                                                            \
    X(11_3)                                                                                                            \
    X(11_6)                                                                                                            \
    X(6_3)                                                                                                             \
    X(8_3)                                                                                                             \
    X(2_2)                                                                                                             \
    X(5_3)                                                                                                             \
    X(7_3)                                                                                                             \
    X(8_9)                                                                                                             \
    X(19_3)                                                                                                            \
    X(17_3)                                                                                                            \
    X(17_12)                                                                                                           \
    X(26_2)                                                                                                            \
    X(23_2)                                                                                                            \
    X(24_2)                                                                                                            \
    X(25_2)                                                                                                            \
    X(22_3)                                                                                                            \
    X(23_4)                                                                                                            \
    X(24_4)                                                                                                            \
    X(25_4)                                                                                                            \
    X(9_3)                                                                                                             \
    X(9_6)                                                                                                             \
    X(9_8)                                                                                                             \
    X(14_3)                                                                                                            \
    X(14_6)                                                                                                            \
    X(6_0_0)                                                                                                           \
    X(8_0_0)                                                                                                           \
    X(9_0_0)                                                                                                           \
    X(11_0_0)                                                                                                          \
    X(12_0_0)                                                                                                          \
    X(13_0_0)                                                                                                          \
    X(16_0_0)                                                                                                          \
    X(17_0_0)                                                                                                          \
    X(18_0_0)                                                                                                          \
    X(20_0_0)                                                                                                          \
    X(22_0_0)                                                                                                          \
    X(23_0_0)                                                                                                          \
    X(24_0_0)                                                                                                          \
    X(25_0_0)                                                                                                          \
    X(26_0_0)                                                                                                          \
    X(10_15)                                                                                                           \
    X(15_15)                                                                                                           \
    X(18_4)                                                                                                            \
    X(Null)

class GameGuideManage : public engine::Object, public TutorialGuide {
public:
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

    // Chapter 0, step 0: the opening scripted battle.
    void onGuide_0_0_Callback(engine::Object* sender);
#define GAME_GUIDE_DECLARE(n) void onGuide_##n##_Callback(engine::Object* sender);
    GAME_GUIDE_CALLBACKS(GAME_GUIDE_DECLARE)
#undef GAME_GUIDE_DECLARE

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
    // nothing more). Until the chapters come the resume hook answers; without one nothing takes over.
    bool iContinueGuide();
    void setResumeHook(std::function<bool()> hook) {
        m_resumeHook = std::move(hook);
    }

private:
    GameGuideManage() = default;

    signed char m_isGuide = 0;
    int m_step = 0;
    int m_schedule = 0;
    GameWorld* m_pToGameWorld = nullptr;
    // World-space rectangles of the widgets the steps point at (origin = centre - size / 2).
    std::array<engine::Rect, kGuideSlotCount> m_guideRect{};
    std::function<bool()> m_resumeHook;
};
