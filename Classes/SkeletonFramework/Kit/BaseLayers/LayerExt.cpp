/*
 * Turns on keypad input in init so that the back key reaches keyBackClicked, which logs the press
 * and calls finishGame.
 */
#include "SkeletonFramework/Kit/BaseLayers/LayerExt.h"

#include "app/SdkWrappers.h"

#include "engine/Log.h"

using namespace engine;

LayerExt* LayerExt::create() {
    auto* layer = new LayerExt();
    if (!layer->init()) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool LayerExt::init() {
    if (!Layer::init())
        return false;
    setKeypadEnabled(true);
    return true;
}

void LayerExt::keyBackClicked() {
    log("Android- KeyBackClicked!");
    finishGame();
}
