#include "tutorial/GuideActs.h"

#include "model/GameData.h"

namespace {

// The forms, as the hub's open-form query names them.
constexpr int kArenaForm = 3;

} // namespace

namespace guide_acts {

void closeForms(GameWorld* world) {
    if (world == nullptr)
        return;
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

void openCampaignForm(GameWorld* world) {
    engine::Node* layer = world != nullptr ? world->getCopyFBForm() : nullptr;
    if (layer == nullptr)
        return;
    if (world->getCurPopuLayer(kArenaForm))
        world->setPopuLayerRecover(layer);
    world->makeCopyFBForm(layer);
    world->setLanchingCopyFB(!world->getLanchingCopyFB());
    world->setPopuFormCartoon(layer, world->getLanchingCopyFB());
}

} // namespace guide_acts
