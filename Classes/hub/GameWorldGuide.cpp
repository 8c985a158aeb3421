// The tutorial cut-over: a level-up that reaches the level of the stored chapter starts that chapter,
// on the home page or, elsewhere, with a speech box.
#include "hub/GameWorld.h"

#include "hub/FightMusic.h"
#include "hub/GameHomePage.h"

#include "app/GameRes.h"
#include "model/GameData.h"
#include "tutorial/GameGuideManage.h"

#include "engine/AudioEngine.h"
#include "engine/Log.h"

using namespace engine;

namespace {

using Start = void (GameGuideManage::*)(Object*);

struct CutOver {
    int chapter;
    int level;
    Start onHomePage;
    Start elsewhere;
};

// Chapter 19 is reached at level 16 but starts nothing from here.
constexpr int kSilentChapter = 19;
// Chapter 6 starts with the revolving menu as it is.
constexpr int kKeepsJointChapter = 6;

const CutOver kCutOvers[] = {
    {6, 3, &GameGuideManage::onGuide_6_0_Callback, &GameGuideManage::onGuide_6_0_0_Callback},
    {8, 4, &GameGuideManage::onGuide_8_0_Callback, &GameGuideManage::onGuide_8_0_0_Callback},
    {9, 5, &GameGuideManage::onGuide_9_0_Callback, &GameGuideManage::onGuide_9_0_0_Callback},
    {11, 7, &GameGuideManage::onGuide_11_0_Callback, &GameGuideManage::onGuide_11_0_0_Callback},
    {12, 8, &GameGuideManage::onGuide_12_0_Callback, &GameGuideManage::onGuide_12_0_0_Callback},
    {13, 10, &GameGuideManage::onGuide_13_0_Callback, &GameGuideManage::onGuide_13_0_0_Callback},
    {16, 11, &GameGuideManage::onGuide_16_0_Callback, &GameGuideManage::onGuide_16_0_0_Callback},
    {17, 12, &GameGuideManage::onGuide_17_0_Callback, &GameGuideManage::onGuide_17_0_0_Callback},
    {18, 15, &GameGuideManage::onGuide_18_0_Callback, &GameGuideManage::onGuide_18_0_0_Callback},
    {kSilentChapter, 16, nullptr, nullptr},
    {20, 17, &GameGuideManage::onGuide_20_0_Callback, &GameGuideManage::onGuide_20_0_0_Callback},
    {22, 18, &GameGuideManage::onGuide_22_0_Callback, &GameGuideManage::onGuide_22_0_0_Callback},
    {23, 20, &GameGuideManage::onGuide_23_0_Callback, &GameGuideManage::onGuide_23_0_0_Callback},
    {24, 23, &GameGuideManage::onGuide_24_0_Callback, &GameGuideManage::onGuide_24_0_0_Callback},
    {25, 25, &GameGuideManage::onGuide_25_0_Callback, &GameGuideManage::onGuide_25_0_0_Callback},
    {26, 27, &GameGuideManage::onGuide_26_0_Callback, &GameGuideManage::onGuide_26_0_0_Callback},
};

const CutOver* cutOverFor(int chapter, int level) {
    for (const CutOver& one : kCutOvers) {
        if (one.chapter == chapter && one.level == level)
            return &one;
    }
    return nullptr;
}

} // namespace

void GameWorld::cut_over_guide(int level, int) {
    const int chapter = GameRes::getInstance()->getLoginsrv("loginsrv.bin").guideStep;
    GameGuideManage* guide = GameGuideManage::getInstance();
    guide->pToGameWorld = dynamic_cast<GameWorld*>(GameData::getInstance()->getPToGameWorld());
    log("level = %d,guideStep = %d ", level, chapter);
    const CutOver* cutOver = cutOverFor(chapter, level);
    if (cutOver == nullptr)
        return;
    const bool silent = cutOver->chapter == kSilentChapter;
    auto* battle = dynamic_cast<FightMusic*>(getBattlePTO());
    if (!silent && battle != nullptr && battle->getMusic()) {
        // The chapter plays over the world's music, not the fight's.
        stopBackgroundMusic();
        initBackgroundMusic();
        AudioEngine::getInstance()->playBackgroundMusic("music/100.mp3", true);
    }
    if (getHomePage()) {
        auto* page = dynamic_cast<GameHomePage*>(getScreen(screen_tag::GameHomePage));
        if (page != nullptr && cutOver->chapter != kKeepsJointChapter && page->getDtJointAngle() > 0) {
            Node* joint = page->getChildByTag(GameHomePage::kContentTag);
            joint = joint ? joint->getChildByTag(GameHomePage::kJointTag) : nullptr;
            page->onRevolvingJointCallback(joint ? joint->getChildByTag(0) : nullptr);
        }
        if (!silent)
            (guide->*cutOver->onHomePage)(nullptr);
        return;
    }
    if (!silent)
        (guide->*cutOver->elsewhere)(nullptr);
}
