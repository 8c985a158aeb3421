#pragma once
// Shared by the overlay tests: the fixture art (written by fixtures/make_art.py) as the package, a
// scene whose root layer (child 0) polls the popup queue every 0.5 s as the game's scenes do, and a
// probe that counts the touches reaching a given priority.

#include "SkeletonFramework/Kit/PopUp/GamePopUpManage.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"

#include <string>

namespace test_support {

inline const std::string kArtRoot =
    std::string(KESTREL_SOURCE_DIR) + "/tests/Classes/SkeletonFramework/Kit/OverlaySupport/fixtures";

inline void useFixtureArt() {
    engine::FileUtils::getInstance()->setResourceRoot(kArtRoot);
}

// A scene root layer that polls the popup queue as every scene's root layer does.
class PollingLayer : public engine::Layer {
public:
    static PollingLayer* create() { return engine::createAutoreleased<PollingLayer>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        schedule(schedule_selector(PollingLayer::isHavePopu), 0.5f);
        return true;
    }
    void isHavePopu(float) {
        GamePopUpManage* queue = GamePopUpManage::getInstance();
        if (!queue->isShow())
            queue->show(this);
    }
};

inline engine::Scene* pollingScene() {
    engine::Scene* scene = engine::Scene::create();
    scene->addChild(PollingLayer::create(), 0, 0);
    return scene;
}

// Claims every touch at its priority and counts the touches that reach it.
class TouchProbe : public engine::Layer {
public:
    static TouchProbe* create(int priority) {
        auto* probe = engine::createAutoreleased<TouchProbe>();
        probe->m_priority = priority;
        probe->setTouchMode(engine::TouchMode::OneByOne);
        probe->setTouchEnabled(true);
        return probe;
    }
    void registerWithTouchDispatcher() override {
        engine::Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
    }
    bool ccTouchBegan(engine::Touch*, engine::Event*) override {
        ++m_touches;
        return true;
    }
    int touches() const { return m_touches; }

private:
    int m_priority = 0;
    int m_touches = 0;
};

} // namespace test_support
