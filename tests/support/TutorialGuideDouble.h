#pragma once
// A tutorial controller for screen tests: registered in the TutorialGuide seam for its lifetime (the one
// registered before comes back after), it stands at the step a test puts it at and records what screens
// tell it: the steps entered, the slots filled.

#include "model/TutorialGuide.h"

#include <initializer_list>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string_view>
#include <vector>

class TutorialGuideDouble final : public TutorialGuide {
public:
    TutorialGuideDouble() : m_previous(TutorialGuideSeam::get()) { TutorialGuideSeam::set(this); }
    ~TutorialGuideDouble() override { TutorialGuideSeam::set(m_previous); }
    TutorialGuideDouble(const TutorialGuideDouble&) = delete;
    TutorialGuideDouble& operator=(const TutorialGuideDouble&) = delete;

    // A chain running at no step a screen asks about, at a step, or no chain.
    void running() {
        m_running = true;
        m_at.reset();
    }
    void standAt(GuideStep step) {
        m_running = true;
        m_at = step;
    }
    void idle() {
        m_running = false;
        m_at.reset();
    }

    const std::vector<GuideStep>& entered() const { return m_entered; }
    void clearEntered() { m_entered.clear(); }
    bool filled(GuideSlot slot) const { return m_rects.count(slot) != 0; }
    // The last box stored in the slot; empty when none was.
    engine::Rect rect(GuideSlot slot) const {
        const auto found = m_rects.find(slot);
        return found != m_rects.end() ? found->second : engine::Rect();
    }
    std::set<GuideSlot> filledSlots() const {
        std::set<GuideSlot> slots;
        for (const auto& [slot, box] : m_rects)
            slots.insert(slot);
        return slots;
    }
    int openingBattles() const { return m_openingBattles; }
    // How often a screen asked at its resume point, and what the next asks answer.
    int resumeAsks() const { return m_resumeAsks; }
    void answerResume(bool takesOver) { m_resumeAnswer = takesOver; }

    void setGuideStep(int) override {}
    void startOpeningBattle() override { ++m_openingBattles; }
    bool isGuiding() const override { return m_running; }
    bool takesOverAt(GuideStep step) const override { return m_running && m_at == step; }
    void enter(GuideStep step, engine::Object*) override { m_entered.push_back(step); }
    void holdAt(GuideStep step) override { standAt(step); }
    void setGuideRect(GuideSlot slot, const engine::Rect& rect) override { m_rects[slot] = rect; }
    bool iContinueGuide() override {
        ++m_resumeAsks;
        return m_resumeAnswer;
    }

private:
    TutorialGuide* m_previous;
    bool m_running = false;
    std::optional<GuideStep> m_at;
    std::vector<GuideStep> m_entered;
    std::map<GuideSlot, engine::Rect> m_rects;
    int m_openingBattles = 0;
    int m_resumeAsks = 0;
    bool m_resumeAnswer = false;
};

// Failures print the names.
inline void PrintTo(GuideStep step, std::ostream* out) {
    *out << guideStepRow(step).name;
}
inline void PrintTo(GuideSlot slot, std::ostream* out) {
    *out << kGuideSlotRows[slotIndex(slot)].name;
}

// The slots the table says these screens fill: a test compares them with filledSlots() after opening them.
inline std::set<GuideSlot> slotsFilledBy(std::initializer_list<std::string_view> screens) {
    std::set<GuideSlot> slots;
    for (const GuideSlotRow& row : kGuideSlotRows) {
        for (std::string_view screen : screens) {
            if (row.screen == screen)
                slots.insert(row.slot);
        }
    }
    return slots;
}

// The slots filled, but for those the table gives to these screens (open behind the one under test).
inline std::set<GuideSlot> filledBesides(const TutorialGuideDouble& guide,
                                         std::initializer_list<std::string_view> screens) {
    std::set<GuideSlot> slots = guide.filledSlots();
    for (GuideSlot slot : slotsFilledBy(screens))
        slots.erase(slot);
    return slots;
}
