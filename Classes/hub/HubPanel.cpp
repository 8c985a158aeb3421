#include "hub/HubPanel.h"

#include "hub/GameWorld.h"

#include "SkeletonFramework/Kit/GameEffectCache/GameEffectCache.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/TextureCache.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

HubPanel::HubPanel(const char* name, Textures textures) : m_name(name), m_textures(textures) {}

HubPanel::~HubPanel() {
    GameEffectCache::purgeInstance();
    removeAllChildrenWithCleanup(true);
    if (m_textures == Textures::kPurgeUnused)
        TextureCache::getInstance()->removeUnusedTextures();
    log("~%s", m_name);
}

void HubPanel::setfullScreen(bool horn, bool headline, bool operation) {
    GameWorld* world = GameWorld::running();
    if (world == nullptr)
        return;
    world->setHornFormVisible(horn);
    world->setHeadLineFormVisible(headline);
    world->setOperationFormVisible(operation);
}

void HubPanel::setOriginal(bool horn, bool headline, bool operation) {
    m_horn = horn;
    m_headline = headline;
    m_operation = operation;
}

void HubPanel::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_menuHandlerPriorityAsRewrite, true);
}

void HubPanel::restoreBars() {
    setfullScreen(m_horn, m_headline, m_operation);
}

void HubPanel::closeRestoringBars() {
    restoreBars();
    closeNow();
}

void HubPanel::closeNow() {
    // The caller may be one of our own buttons or actions: stay alive until we are off the tree.
    RefPtr<HubPanel> keep(this);
    removeAllChildrenWithCleanup(true);
    removeFromParentAndCleanup(true);
}
