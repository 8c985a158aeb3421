// The tutorial chapters 19 and 20: chapter 19 never runs (the hub's hook at its step 2 still finds an
// operation), chapter 20 opens crafting from the home page's forge building and compounds once.
#include "tutorial/GameGuideManage.h"

#include "hub/GameWorld.h"
#include "hub/GuidedScreens.h"

#include "SkeletonFramework/Kit/Screen/NodePath.h"
#include "model/GameData.h"

#include "engine/Log.h"

using namespace engine;

namespace {

constexpr float kHomeAngle = -45.0f;

// The bottom bar's slide-up forms fold away, as a goto from the bar does.
void closeBottomForms(GameWorld* world) {
    if (Node* layer = world->getCopyFBForm())
        world->setPopuLayerRecover(layer);
    world->setLanchingCopyFB(false);
    world->setLanchingAthletics(false);
}

} // namespace

// ---- chapter 19 ----

void GameGuideManage::onGuide_19_0_Callback(Object*) {
    log("GameGuideManage: chapter 19 has no steps");
}

void GameGuideManage::onGuide_19_3_Callback(Object*) {
    log("GameGuideManage: chapter 19 has no steps");
}

// ---- chapter 20 ----

void GameGuideManage::onGuide_20_0_Callback(Object*) {
    if (m_pToGameWorld == nullptr)
        refreshWorld();
    begin(20, 0);
    showSpeech("GuideCct_Str_75", menu_selector(GameGuideManage::onGuide_20_1_Callback));
}

void GameGuideManage::onGuide_20_1_Callback(Object*) {
    begin(20, 1);
    showPointer(getGuideRect(GuideSlot::HomeForge), 0, menu_selector(GameGuideManage::onGuide_20_2_Callback));
}

void GameGuideManage::onGuide_20_2_Callback(Object*) {
    begin(20, 2);
    GameWorld* world = m_pToGameWorld;
    // An open crafting screen is not built again, so its hook does not run: the chapter waits.
    if (world == nullptr || world->getCompound())
        return;
    world->gotoCompound();
    closeBottomForms(world);
}

void GameGuideManage::onGuide_20_3_Callback(Object*) {
    begin(20, 3);
    showSpeech("GuideCct_Str_76", menu_selector(GameGuideManage::onGuide_20_4_Callback));
}

void GameGuideManage::onGuide_20_4_Callback(Object*) {
    begin(20, 4);
    showPointer(getGuideRect(GuideSlot::CompoundSign), 0, menu_selector(GameGuideManage::onGuide_20_5_Callback));
}

void GameGuideManage::onGuide_20_5_Callback(Object*) {
    begin(20, 5);
    GameWorld* world = m_pToGameWorld;
    Node* screen = world != nullptr ? world->getScreen(screen_tag::GameCompound) : nullptr;
    if (auto* crafting = dynamic_cast<GuidedCrafting*>(screen))
        crafting->onCompoundCallback(screen_kit::at(screen, {1, 8, 0, 1}));
    onGuide_20_6_Callback(nullptr);
}

void GameGuideManage::onGuide_20_6_Callback(Object*) {
    begin(20, 6);
    saveChapter(21);
    onGuide_20_7_Callback(nullptr);
}

void GameGuideManage::onGuide_20_7_Callback(Object*) {
    begin(20, 7);
    showSpeech("GuideCct_Str_77", menu_selector(GameGuideManage::onGuide_20_8_Callback));
}

void GameGuideManage::onGuide_20_8_Callback(Object*) {
    begin(20, 8);
    if (GameWorld* world = m_pToGameWorld)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), kHomeAngle, false);
}
