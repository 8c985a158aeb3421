/*
 * Sets the opacity of the children present when setFade is called and starts an endless blink on
 * them; a child added later needs another call.
 */
#include "SkeletonFramework/Kit/GameFade/GameFade.h"

#include "engine/Log.h"

#include "engine/IntervalActions.h"
#include "engine/TextureCache.h"

using namespace engine;

GameFade* GameFade::create() {
    return createAutoreleased<GameFade>();
}

bool GameFade::init() {
    return Node::init();
}

GameFade::~GameFade() {
    // Children go first, so that textures only they were using count as unused below.
    removeAllChildrenWithCleanup(true);
    engine::log("~GameFade");
    TextureCache::getInstance()->removeUnusedTextures();
}

void GameFade::setFade(float fadeTime, float delayBefore, float delayAfter, int opacity) {
    // 300 becomes 44, and 256 becomes 0.
    const auto lowByte = static_cast<std::uint8_t>(opacity & 0xff);
    const std::vector<Node*> children = retainedChildren();
    for (Node* child : children) {
        if (auto* rgba = dynamic_cast<RGBAProtocol*>(child))
            rgba->setOpacity(lowByte);
        FadeIn* fadeIn = FadeIn::create(fadeTime);
        // One round lasts delayBefore + 2 * fadeTime + delayAfter: 0.5, 1 and 0.5 give 3 seconds.
        auto* once = Sequence::create(DelayTime::create(delayBefore), fadeIn, fadeIn->reverse(),
                                      DelayTime::create(delayAfter), nullptr);
        child->runAction(RepeatForever::create(once));
    }
    releaseAll(children);
}
