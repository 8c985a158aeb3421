#include "tutorial/GameGuideManage.h"

#include "engine/Log.h"

namespace {
GameGuideManage* s_instance = nullptr;
}

GameGuideManage* GameGuideManage::getInstance() {
    if (!s_instance)
        s_instance = new GameGuideManage();
    return s_instance;
}

void GameGuideManage::purgeInstance() {
    if (!s_instance)
        return;
    // The model must not keep reaching a controller that is gone.
    if (TutorialGuideSeam::get() == s_instance)
        TutorialGuideSeam::set(nullptr);
    s_instance->release();
    s_instance = nullptr;
}

void GameGuideManage::setGuideRect(GuideSlot slot, const engine::Rect& rect) {
    if (slotIndex(slot) >= kGuideSlotCount) {
        engine::log("GameGuideManage: guide slot %zu out of range; hint: name a GuideSlot", slotIndex(slot));
        return;
    }
    m_guideRect[slotIndex(slot)] = rect;
}

engine::Rect GameGuideManage::getGuideRect(GuideSlot slot) const {
    if (slotIndex(slot) >= kGuideSlotCount)
        return engine::Rect();
    return m_guideRect[slotIndex(slot)];
}

bool GameGuideManage::takesOverAt(GuideStep step) const {
    const GuideStepRow& row = guideStepRow(step);
    return m_isGuide != 0 && m_step == row.chapter && m_schedule == row.schedule;
}

void GameGuideManage::holdAt(GuideStep step) {
    const GuideStepRow& row = guideStepRow(step);
    m_step = row.chapter;
    m_schedule = row.schedule;
    m_isGuide = 1;
}

bool GameGuideManage::iContinueGuideDue() const {
    // The steps at which the resume hook starts the next step.
    static constexpr GuideStep kDue[] = {GuideStep::Step2_5, GuideStep::Step3_0, GuideStep::Step3_1, GuideStep::Step3_3,
                                         GuideStep::Step3_12};
    for (GuideStep due : kDue) {
        if (takesOverAt(due))
            return true;
    }
    return false;
}

bool GameGuideManage::iContinueGuide() {
    return m_resumeHook ? m_resumeHook() : false;
}

void GameGuideManage::enter(GuideStep step, engine::Object* sender) {
    switch (step) {
    case GuideStep::Step0_0:
        onGuide_0_0_Callback(sender);
        return;
#define GAME_GUIDE_ENTER(n)                                                                                            \
    case GuideStep::Step##n:                                                                                           \
        onGuide_##n##_Callback(sender);                                                                                \
        return;
        GAME_GUIDE_CALLBACKS(GAME_GUIDE_ENTER)
#undef GAME_GUIDE_ENTER
    default:
        break;
    }
    const std::string_view name = guideStepRow(step).name;
    engine::log("GameGuideManage: %.*s has no operation; hint: a screen asks at it and enters the step after it",
                static_cast<int>(name.size()), name.data());
}

// The opening chapter sets its state itself: the hub and role creation rely on it.
void GameGuideManage::onGuide_0_0_Callback(engine::Object*) {
    holdAt(GuideStep::Step0_0);
}

// The chapters fill these in; until then entering a step changes nothing.
#define GAME_GUIDE_DEFINE(n)                                                                                           \
    void GameGuideManage::onGuide_##n##_Callback(engine::Object*) {}
GAME_GUIDE_CALLBACKS(GAME_GUIDE_DEFINE)
#undef GAME_GUIDE_DEFINE
