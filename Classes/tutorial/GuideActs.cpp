/*
 * Steers the hub for the tutorial's later chapters, passing GameWorld the model's own records as
 * plain pointers.
 */
#include "tutorial/GuideActs.h"

#include "model/GameData.h"

namespace guide_acts {

void closeForms(GameWorld* world) {
    if (world == nullptr)
        return;
    // The form is put back through the recover call, and only then do both launch flags drop.
    world->setPopuLayerRecover(world->getCopyFBForm());
    world->setLanchingCopyFB(false);
    world->setLanchingAthletics(false);
}

void openLineup(GameWorld* world) {
    if (world == nullptr || world->getTroops())
        return;
    world->gotoTroops(GameData::getInstance()->troopsData.get());
    closeForms(world);
}

void goHome(GameWorld* world, float angle) {
    if (world != nullptr)
        world->gotoHomePage(GameData::getInstance()->homePageData.get(), angle, false);
}

} // namespace guide_acts
