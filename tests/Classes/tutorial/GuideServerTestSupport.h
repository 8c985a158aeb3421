#pragma once
// The later tutorial chapters against the scripted server's new player, on top of its world: the screens of
// chapters 10 to 12 and 22 to 26, the stored chapter and level set by the control command from the test's
// body (before the hub's initial load goes out), and a tap on a target at its part inside the window.
#include "NewPlayerTestSupport.h"

#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "cards/GameCIntensify.h"
#include "modes/GameAthletics.h"
#include "modes/GameCopyFb.h"
#include "modes/GameUndergroundPalace.h"

#include <algorithm>
#include <string>
#include <vector>

namespace test_support {

class GuideServerTest : public NewPlayerTest {
protected:
    void SetUp() override {
        NewPlayerTest::SetUp();
        registerGameCIntensifyScreen();
        registerGameAthleticsScreen();
        registerGameCopyFbScreen();
        registerGameUndergroundPalaceScreen();
    }

    // The account enters with this chapter stored at this level; before the first frame that asks for the load.
    void storeChapter(int chapter, int level) {
        ASSERT_NE(server.port(), 0) << server.error();
        const std::string command =
            "{\"guide\": {\"chapter\": " + std::to_string(chapter) + ", \"level\": " + std::to_string(level) + "}}";
        ASSERT_EQ(server.control(command), 200);
    }

    // A tap where the player sees the overlay's target, once the wait overlay of a request is gone.
    void tapTarget() {
        frameUntil([] { return !GameGc::isShow(); });
        const engine::Rect box = shown().targetRect;
        stage.advance(0.3);
        expectOverTheButtonItNames(box);
        stage.tap(visibleCentre(box));
        stage.frame();
    }
    // The centre of the part of the box inside the window: a widget wider than the window is tapped where
    // the player sees it.
    static engine::Point visibleCentre(const engine::Rect& box) {
        const engine::Size w = engine::Director::getInstance()->getWinSize();
        const float left = std::max(box.origin.x, 0.0f);
        const float right = std::min(box.origin.x + box.size.width, w.width);
        const float bottom = std::max(box.origin.y, 0.0f);
        const float top = std::min(box.origin.y + box.size.height, w.height);
        return engine::Point((left + right) / 2, (bottom + top) / 2);
    }
    // Reaches the step and taps its overlay.
    void tapAt(int chapter, int schedule) {
        ASSERT_TRUE(reach(chapter, schedule))
            << chapter << "_" << schedule << " stands at " << guide()->step() << "_" << guide()->schedule() << "\n"
            << server.log();
        tapTarget();
    }
    int sentCount(int action) const {
        int count = 0;
        for (const Sent& s : sent)
            count += s.action == action ? 1 : 0;
        return count;
    }
    // The body of the last request of this action; a periodic sync may have gone out after it.
    std::string lastBody(int action) const {
        for (auto it = sent.rbegin(); it != sent.rend(); ++it)
            if (it->action == action)
                return it->body;
        return {};
    }
    // The world box of a node, as a slot holds it.
    static engine::Rect boxOf(engine::Node* node) { return screen_kit::guideBox(node); }
    template <class Screen> Screen* open() const { return dynamic_cast<Screen*>(world->getScreen(Screen::kTag)); }
};

} // namespace test_support
