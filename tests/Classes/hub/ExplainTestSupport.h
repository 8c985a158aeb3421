#pragma once
// The information panel's test world: a hub on stage with its tree built, a counting top-up screen, and
// panels opened the way the screens open them (centred on the hub's panel layer).
#include "EntryTestSupport.h"

#include "hub/GameExplain.h"
#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "engine/Log.h"
#include "engine/Node.h"

#include <algorithm>
#include <string>

namespace test_support {

using namespace test_support;

class ExplainTest : public EntryTest {
protected:
    void SetUp() override {
        WorldScreens::reset();
        WorldScreens::instance().topup = [this]() -> engine::Node* {
            ++topups;
            return engine::Layer::create();
        };
        stage.run(GameWorld::scene());
        world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        stage.frame();
    }
    void TearDown() override { WorldScreens::reset(); }

    // A panel at `priority`, built by `build`, centred on the panel layer and one frame on stage.
    template <class Build> GameExplain* open(int priority, Build&& build) {
        GameExplain* panel = GameExplain::create();
        panel->setMenuHandlerPriorityAsRewrite(priority);
        build(panel);
        const engine::Size window = stage.director()->getWinSize();
        panel->setAnchorPoint(engine::Point(0.5f, 0.5f));
        panel->ignoreAnchorPointForPosition(false);
        panel->setPosition(window.width / 2, window.height / 2);
        world->getShowingExtForm()->addChild(panel);
        stage.frame();
        return panel;
    }
    bool panelUp() const { return world->getShowingExtForm()->getChildrenCount() > 0; }

    std::string bars() const {
        std::string shown;
        for (int tag : {GameWorld::kHornFormTag, GameWorld::kHeadLineFormTag, GameWorld::kOperationFormTag})
            shown += at(world, {GameWorld::kFormLayerTag, tag})->isVisible() ? '1' : '0';
        return shown;
    }
    void setBars(bool horn, bool headline, bool operation) {
        world->setHornFormVisible(horn);
        world->setHeadLineFormVisible(headline);
        world->setOperationFormVisible(operation);
    }
    static bool logged(const std::string& line) {
        const auto lines = engine::logRecord();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
    // Taps further apart than the button's tap guard.
    void tapLater(engine::Node* button) {
        stage.advance(0.3);
        tapButton(button);
    }

    GameWorld* world = nullptr;
    int topups = 0;
};

} // namespace test_support
