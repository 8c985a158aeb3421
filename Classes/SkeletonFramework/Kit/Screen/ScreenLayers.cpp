/*
 * Stacks a screen's transparent backing and its coloured content layer, both sized from the window
 * at the time of the call.
 */
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"

#include "SkeletonFramework/Kit/Screen/ScreenLayout.h"

#include "engine/Scene.h"

using namespace engine;

namespace screen_kit {

Node* addBaseLayers(Node* screen, float heightCut, float lift, const Color4B& colour, int contentTag) {
    const Size window = winSize();
    screen->addChild(LayerColor::create(Color4B{0, 0, 0, 0}, window.width, window.height), 0, 0);
    LayerColor* content = LayerColor::create(colour, window.width, window.height - heightCut);
    // In a 480-point-high window, a heightCut of 60 and a lift of 10 give a 420-high layer centred
    // at 250, spanning 40 to 460.
    centre(content, Point(window.width / 2, window.height / 2 + lift));
    screen->addChild(content, contentTag, contentTag);
    return content;
}

} // namespace screen_kit
