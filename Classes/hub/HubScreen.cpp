/*
 * Gives the hub's screens their shared touch handling, base layers, bar switching and clean-up. A
 * panel's opener records the bars with setOriginal, which changes nothing on view; restoreBars
 * applies them later through setHubBars.
 */
#include "hub/HubScreen.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"
#include "SkeletonFramework/Kit/Screen/ScreenLayers.h"
#include "hub/GameWorld.h"

#include "engine/Director.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

HubScreen::HubScreen(Priorities priorities, Purge purge) : m_priorities(priorities), m_purge(purge) {}

HubScreen::~HubScreen() {
    if (m_purge == Purge::kNothing)
        return;
    GameEffectCache::purgeInstance();
    // The children go before the texture purge because a sprite still alive holds its texture,
    // which would then count as used and stay in memory.
    removeAllChildrenWithCleanup(true);
    if (m_purge == Purge::kEffectsAndTextures)
        TextureCache::getInstance()->removeUnusedTextures();
}

void HubScreen::setHubBars(bool horn, bool headline, bool operation) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->setHornFormVisible(horn);
    world->setHeadLineFormVisible(headline);
    world->setOperationFormVisible(operation);
}

void HubScreen::setfullScreen(bool horn, bool headline, bool operation) {
    setHubBars(horn, headline, operation);
}

void HubScreen::setOriginal(bool horn, bool headline, bool operation) {
    m_horn = horn;
    m_headline = headline;
    m_operation = operation;
}

void HubScreen::restoreBars() {
    setHubBars(m_horn, m_headline, m_operation);
}

void HubScreen::registerWithTouchDispatcher() {
    // The last argument makes the delegate swallow the touches it claims, and ccTouchBegan claims
    // each one, so delegates later in the order get none of them.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priorities.touch, true);
}

bool HubScreen::ccTouchBegan(Touch*, Event*) {
    return true;
}

bool HubScreen::initWithBaseLayers(float heightCut, float lift, const Color4B& colour, int contentTag) {
    if (!Layer::init())
        return false;
    screen_kit::addBaseLayers(this, heightCut, lift, colour, contentTag);
    setTouchEnabled(true);
    return true;
}
