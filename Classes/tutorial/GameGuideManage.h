#pragma once
// The tutorial controller as the application core, the hub and the home page see it: the chapter
// state, the 116 guide-target rectangles that screens fill, and the chapter and step entry points.
// The chapters themselves come with the tutorial; until then each entry point records the state
// change it is asked for and hands the call to a hook, so callers can be exercised and observed.

#include "model/TutorialGuide.h"

#include "engine/Geometry.h"
#include "engine/Object.h"

#include <array>
#include <functional>
#include <string>

class GameWorld;
namespace engine {
class Node;
}

// A node's box in world space, as the guide-target slots hold it; empty for a null node.
engine::Rect guideBox(engine::Node* node);

// The chapter and step entry points that only hand over to the tutorial, named by chapter and step.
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
    static constexpr int kGuideRectCount = 116;

    static GameGuideManage* getInstance();
    static void purgeInstance();

    // 1 while a chapter runs.
    signed char isGuide = 0;
    // The chapter, and the step within it.
    int step = 0;
    int schedule = 0;
    // The hub; set before every chapter start.
    GameWorld* pToGameWorld = nullptr;
    // World-space rectangles of the widgets the steps point at (origin = centre - size / 2).
    std::array<engine::Rect, kGuideRectCount> guideRect{};

    // A slot outside 0..115 is ignored (with a hint in the log); reading one gives an empty rect.
    void setGuideRect(int slot, const engine::Rect& rect);
    engine::Rect getGuideRect(int slot) const;
    // Whether the resume hook would hand over to a tutorial step now; asks only, starts nothing.
    bool iContinueGuideDue() const;

    // Chapter 0, step 0: the opening scripted battle.
    void onGuide_0_0_Callback(engine::Object* sender);

    // What the model's decoders ask of the controller.
    void setGuideStep(int chapter) override { step = chapter; }
    void startOpeningBattle() override { onGuide_0_0_Callback(nullptr); }
#define GAME_GUIDE_DECLARE(n) void onGuide_##n##_Callback(engine::Object* sender);
    GAME_GUIDE_CALLBACKS(GAME_GUIDE_DECLARE)
#undef GAME_GUIDE_DECLARE

    // A screen's resume point: true when the tutorial step due there took over (the caller then does
    // nothing more). Until the chapters come the resume hook answers; without one nothing takes over.
    bool iContinueGuide();
    void setResumeHook(std::function<bool()> hook) {
        m_resumeHook = std::move(hook);
    }

    // Receives each entry point by name ("onGuide_3_0_Callback") with its sender.
    using EntryHook = std::function<void(const std::string& name, engine::Object* sender)>;
    void setEntryHook(EntryHook hook) {
        m_entryHook = std::move(hook);
    }

private:
    GameGuideManage() = default;
    void enter(const char* name, engine::Object* sender);

    EntryHook m_entryHook;
    std::function<bool()> m_resumeHook;
};
