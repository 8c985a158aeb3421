#include "app/GameManage.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Scene.h"

using namespace engine;

namespace {
GameManage* g_instance = nullptr;
}

GameManage* GameManage::getInstance() {
    if (g_instance == nullptr)
        g_instance = new GameManage();
    return g_instance;
}

void GameManage::purgeInstance() {
    if (g_instance == nullptr)
        return;
    g_instance->release();
    g_instance = nullptr;
}

void GameManage::setSceneFactory(SceneType type, SceneFactory factory) {
    if (!isKnown(type)) {
        log("GameManage: no scene number %d", static_cast<int>(type));
        return;
    }
    m_factories[type] = std::move(factory);
}

Scene* GameManage::getScene(SceneType type) {
    return newOneScene(type);
}

Scene* GameManage::newOneScene(SceneType type) {
    if (!isKnown(type) || !m_factories[type])
        return nullptr;
    return m_factories[type]();
}

bool GameManage::runWithScene(SceneType type) {
    Scene* scene = newOneScene(type);
    if (scene == nullptr) {
        log("GameManage: cannot make scene %d", static_cast<int>(type));
        return false;
    }
    Director::getInstance()->runWithScene(scene);
    setcurScene(type);
    return true;
}

bool GameManage::replaceScene(Scene* scene, SceneType type) {
    if (scene == nullptr) {
        log("GameManage: no scene of type %d to switch to", static_cast<int>(type));
        return false;
    }
    Director::getInstance()->replaceScene(scene);
    if (m_currentType != SceneNone)
        m_previousType = m_currentType;
    m_currentType = type;
    setcurScene(type);
    return true;
}

bool GameManage::runPreviousScene() {
    if (m_previousType == SceneNone)
        return false;
    Scene* scene = newOneScene(m_previousType);
    if (scene == nullptr)
        return false;
    Director::getInstance()->replaceScene(scene);
    m_currentType = m_previousType;
    m_previousType = SceneNone;
    setcurScene(m_currentType);
    return true;
}

bool GameManage::isLoadingScene() const {
    Scene* running = Director::getInstance()->getRunningScene();
    return running != nullptr && running->getTag() == kLoadingSceneTag;
}

bool GameManage::loadingSceneToNextScene() {
    if (!isLoadingScene())
        return false;
    return runNextScene(nullptr);
}

bool GameManage::runNextScene(Scene* scene) {
    if (scene == nullptr && m_nextType != SceneNone)
        scene = newOneScene(m_nextType);
    if (scene == nullptr)
        return false;
    Director::getInstance()->replaceScene(scene);
    // Without a recorded next type the types stay, rather than recording "none" as current.
    if (m_nextType != SceneNone) {
        m_currentType = m_nextType;
        m_nextType = SceneNone;
        setcurScene(m_currentType);
    }
    return true;
}
