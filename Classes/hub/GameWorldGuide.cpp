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

// Matches the stored tutorial chapter and the new level against a table and, on a hit, enters the
// step meant for the home page or for any other screen. Before that step it may swap the fight
// music for the world's and turn the home page's revolving menu back. Each row holds a chapter,
// the level that triggers it and the two steps. The tutorial manager is given its world on each
// call, even when no row matches.
struct CutOver {
    int chapter;
    int level;
    GuideStep onHomePage;
    GuideStep elsewhere;
};

// Chapter 19 is reached at level 16 but starts nothing from here.
constexpr int kSilentChapter = 19;
// Chapter 6 starts with the revolving menu as it is.
constexpr int kKeepsJointChapter = 6;

// The StepNull in the silent row is never entered, since both calls that enter a step are skipped
// for that chapter.
const CutOver kCutOvers[] = {
    {6, 3, GuideStep::Step6_0, GuideStep::Step6_0_0},
    {8, 4, GuideStep::Step8_0, GuideStep::Step8_0_0},
    {9, 5, GuideStep::Step9_0, GuideStep::Step9_0_0},
    {11, 7, GuideStep::Step11_0, GuideStep::Step11_0_0},
    {12, 8, GuideStep::Step12_0, GuideStep::Step12_0_0},
    {13, 10, GuideStep::Step13_0, GuideStep::Step13_0_0},
    {16, 11, GuideStep::Step16_0, GuideStep::Step16_0_0},
    {17, 12, GuideStep::Step17_0, GuideStep::Step17_0_0},
    {18, 15, GuideStep::Step18_0, GuideStep::Step18_0_0},
    {kSilentChapter, 16, GuideStep::Step19_0, GuideStep::StepNull},
    {20, 17, GuideStep::Step20_0, GuideStep::Step20_0_0},
    {22, 18, GuideStep::Step22_0, GuideStep::Step22_0_0},
    {23, 20, GuideStep::Step23_0, GuideStep::Step23_0_0},
    {24, 23, GuideStep::Step24_0, GuideStep::Step24_0_0},
    {25, 25, GuideStep::Step25_0, GuideStep::Step25_0_0},
    {26, 27, GuideStep::Step26_0, GuideStep::Step26_0_0},
};

// Both values must match exactly: chapter 8 at level 4 finds its row, while chapter 8 at level 5
// finds none and starts nothing.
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
    GameGuideManage::getInstance()->setPToGameWorld(
        dynamic_cast<GameWorld*>(GameData::getInstance()->getPToGameWorld()));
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
        // An angle above 0 means the menu has been turned; its own callback is then run as if it
        // had been tapped.
        if (page != nullptr && cutOver->chapter != kKeepsJointChapter && page->getDtJointAngle() > 0) {
            Node* joint = page->getChildByTag(GameHomePage::kContentTag);
            // Each step of the lookup may come back null, in which case the callback receives null
            // as its sender.
            joint = joint ? joint->getChildByTag(GameHomePage::kJointTag) : nullptr;
            page->onRevolvingJointCallback(joint ? joint->getChildByTag(0) : nullptr);
        }
        // On the home page the silent chapter still gets the menu handling above; only the
        // tutorial step is left out.
        if (!silent)
            tutorialGuide().enter(cutOver->onHomePage, nullptr);
        return;
    }
    if (!silent)
        tutorialGuide().enter(cutOver->elsewhere, nullptr);
}
