#pragma once
// The later tutorial chapters against the scripted server's new player: the control command stores the
// chapter and the level before the initial load, the real screens open on the server's replies, and the
// overlays are tapped where they are drawn. Battles are played with a tap on the centre every 15 frames, which
// reads their asides.
#include "../hub/WorldTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "battle/GameBattle.h"
#include "battle/GameClearing.h"
#include "cards/GameCIntensify.h"
#include "cards/GameTroops.h"
#include "hub/GameHomePage.h"
#include "modes/GameAthletics.h"
#include "modes/GameCopyFb.h"
#include "modes/GameUndergroundPalace.h"
#include "modes/GameWorldCopyFB.h"
#include "net/GameApp.h"
#include "support/ScriptedServer.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace test_support {

class GuideServerTest : public WorldTest {
protected:
    GuideServerTest() : server("new_player") {}
    void SetUp() override {
        WorldTest::SetUp();
        registerGameHomePageScreen();
        registerGameTroopsScreen();
        registerGameCIntensifyScreen();
        registerGameWorldCopyFBScreen();
        registerGameAthleticsScreen();
        registerGameCopyFbScreen();
        registerGameUndergroundPalaceScreen();
        registerGameBattleScreen();
        registerGameClearingScreen();
        for (const char* name : {"dialogue/play.csv", "text/cg.plist", "text/cg_init.csv", "text/cg_bout_0.csv",
                                 "text/cg_bout_1.csv", "dialogue/aside.csv", "dialogue/aside_l.csv"})
            files.packaged(name, KitFiles::read(kAssets + name));
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int connect, int read) {
            sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
            link->sendAction(action, body, connect, read);
        });
        link->startThread();
        link->setServerURL(server.url().c_str());
    }

    // The account enters with this chapter stored at this level.
    void enterAt(int chapter, int level) {
        ASSERT_NE(server.port(), 0) << server.error();
        const std::string command =
            "{\"guide\": {\"chapter\": " + std::to_string(chapter) + ", \"level\": " + std::to_string(level) + "}}";
        ASSERT_EQ(server.control(command), 200);
    }

    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    bool standsAt(int chapter, int schedule) const {
        return guide()->step() == chapter && guide()->schedule() == schedule;
    }
    // The step stands with its overlay up.
    bool reach(int chapter, int schedule) {
        return frameUntil([&] { return standsAt(chapter, schedule) && guide()->guideOverlay() != nullptr; });
    }
    Guidance shown() const {
        auto* overlay = dynamic_cast<GameGuide*>(guide()->guideOverlay());
        return overlay ? overlay->getGuidanceCur() : Guidance();
    }
    // A tap where the player sees the overlay's target, once the wait overlay of a request is gone.
    void tapTarget() {
        const engine::Rect box = shown().targetRect;
        frameUntil([] { return !GameGc::isShow(); });
        stage.advance(0.3);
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
    // The chapters the client sent with 10132, in order.
    std::vector<int> saves() const {
        std::vector<int> chapters;
        for (const Sent& s : sent) {
            if (s.action == 10132 && s.body.size() == 2)
                chapters.push_back(s.body[1]);
        }
        return chapters;
    }
    int sentCount(int action) const {
        int count = 0;
        for (const Sent& s : sent)
            count += s.action == action ? 1 : 0;
        return count;
    }
    // Whether a batch's answer held the action (the log lists them as "answered a,b,c").
    bool answered(int action) {
        const std::string log = server.log();
        const std::string id = std::to_string(action);
        for (std::size_t at = log.find("answered "); at != std::string::npos; at = log.find("answered ", at + 1)) {
            const std::string list = "," + log.substr(at + 9, log.find('\n', at) - at - 9) + ",";
            if (list.find("," + id + ",") != std::string::npos)
                return true;
        }
        return false;
    }
    // The world box of a node, as a slot holds it.
    static engine::Rect boxOf(engine::Node* node) { return guideBox(node); }
    template <class Screen> Screen* open() const { return dynamic_cast<Screen*>(world->getScreen(Screen::kTag)); }

    ScriptedServer server;
};

} // namespace test_support
