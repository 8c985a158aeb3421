#include "tutorial/GameGuideManage.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace {
GameGuideManage* s_instance = nullptr;
}

engine::Rect guideBox(engine::Node* node) {
    if (node == nullptr)
        return engine::Rect();
    const engine::Size size = node->getContentSize();
    const engine::Point centre = node->convertToWorldSpace(engine::Point(size.width / 2, size.height / 2));
    return engine::Rect(centre.x - size.width / 2, centre.y - size.height / 2, size.width, size.height);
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

void GameGuideManage::setGuideRect(int slot, const engine::Rect& rect) {
    if (slot < 0 || slot >= kGuideRectCount) {
        engine::log("GameGuideManage: guide slot %d out of range; hint: slots are 0 to 115", slot);
        return;
    }
    guideRect[static_cast<std::size_t>(slot)] = rect;
}

engine::Rect GameGuideManage::getGuideRect(int slot) const {
    if (slot < 0 || slot >= kGuideRectCount)
        return engine::Rect();
    return guideRect[static_cast<std::size_t>(slot)];
}

bool GameGuideManage::iContinueGuideDue() const {
    if (isGuide != 1)
        return false;
    // The chapter and step at which the resume hook starts the next step.
    struct Due {
        int chapter;
        int schedule;
    };
    static constexpr Due kDue[] = {{2, 5}, {3, 0}, {3, 1}, {3, 3}, {3, 12}};
    for (const Due& due : kDue) {
        if (step == due.chapter && schedule == due.schedule)
            return true;
    }
    return false;
}

bool GameGuideManage::iContinueGuide() {
    return m_resumeHook ? m_resumeHook() : false;
}

void GameGuideManage::enter(const char* name, engine::Object* sender) {
    if (m_entryHook)
        m_entryHook(name, sender);
}

// The opening chapter sets its state itself: the hub and role creation rely on it.
void GameGuideManage::onGuide_0_0_Callback(engine::Object* sender) {
    isGuide = 1;
    step = 0;
    schedule = 0;
    enter("onGuide_0_0_Callback", sender);
}

#define GAME_GUIDE_DEFINE(n)                                                                                           \
    void GameGuideManage::onGuide_##n##_Callback(engine::Object* sender) {                                             \
        enter("onGuide_" #n "_Callback", sender);                                                                      \
    }
GAME_GUIDE_CALLBACKS(GAME_GUIDE_DEFINE)
#undef GAME_GUIDE_DEFINE
