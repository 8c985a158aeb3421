#pragma once
// The new player's world on the real hub against the scripted server's "new_player" scenario: the tutorial's
// packaged tables, the screens its chapters lead through, the link to the server, and what a chapter test
// reads and taps (the overlay shown, a tap on its target where it is drawn, the chapters sent with 10132, the
// replies the server answered). A test may set the stored chapter and the level first with enterAt().

#include "../modes/CampaignTestSupport.h"

#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "battle/GameBattle.h"
#include "battle/GameClearing.h"
#include "cards/GameTavern.h"
#include "cards/GameTroops.h"
#include "hub/GameHomePage.h"
#include "services/GameRewardCentre.h"
#include "support/GuideBoxCheck.h"
#include "support/ScriptedServer.h"
#include "tutorial/GameGuide.h"
#include "tutorial/GameGuideManage.h"

#include <gtest/gtest.h>

namespace test_support {

class NewPlayerTest : public WorldTest {
protected:
    NewPlayerTest() : server("new_player") {}
    void SetUp() override {
        // The account enters where the test wants it, before the hub asks for the initial load.
        if (m_chapter >= 0) {
            ASSERT_EQ(server.control("{\"guide\": {\"chapter\": " + std::to_string(m_chapter) +
                                     ", \"level\": " + std::to_string(m_level) + "}}"),
                      200);
        }
        WorldTest::SetUp();
        registerGameHomePageScreen();
        registerGameWorldCopyFBScreen();
        registerGameBattleScreen();
        registerGameClearingScreen();
        registerGameTroopsScreen();
        registerGameTavernScreen();
        registerGameRewardCentreScreen();
        // The story, the scripted battle's tables and the next targets, as the game ships them.
        for (const char* name :
             {"dialogue/play.csv", "text/cg.plist", "text/cg_init.csv", "text/cg_bout_0.csv", "text/cg_bout_1.csv",
              "dialogue/aside.csv", "dialogue/aside_l.csv", "text/toTarget.plist"})
            files.packaged(name, KitFiles::read(kAssets + name));
        GameApp::setSendHookForTest([this](int action, ByteArray* body, int connect, int read) {
            sent.push_back({action, std::string(body->base(), body->wr_ptr()), stage.now()});
            link->sendAction(action, body, connect, read);
        });
        link->startThread();
        link->setServerURL(server.url().c_str());
    }
    // The stored chapter and level the account enters with; call in the fixture's constructor.
    void enterAt(int chapter, int level) {
        m_chapter = chapter;
        m_level = level;
    }

    static GameGuideManage* guide() { return GameGuideManage::getInstance(); }
    bool standsAt(int chapter, int schedule) const {
        return guide()->step() == chapter && guide()->schedule() == schedule;
    }
    bool reach(int chapter, int schedule) {
        return frameUntil([&] { return standsAt(chapter, schedule) && guide()->guideOverlay() != nullptr; });
    }
    Guidance shown() const {
        auto* overlay = dynamic_cast<GameGuide*>(guide()->guideOverlay());
        return overlay ? overlay->getGuidanceCur() : Guidance();
    }
    // As a player taps: once the wait overlay of a request has gone, on a box that lies over the button it names.
    void tapTarget() {
        frameUntil([] { return !GameGc::isShow(); });
        const engine::Rect box = shown().targetRect;
        stage.advance(0.3);
        expectOverTheButtonItNames(box);
        stage.tap(engine::Point(box.origin.x + box.size.width / 2, box.origin.y + box.size.height / 2));
        stage.frame();
    }
    std::vector<int> saves() const {
        std::vector<int> chapters;
        for (const Sent& s : sent) {
            if (s.action == 10132 && s.body.size() == 2)
                chapters.push_back(s.body[1]);
        }
        return chapters;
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
    // Frames until the battle on show is over, reading its asides with a tap on the centre every 15 frames.
    // Once the result is up the taps stop: one landing on its continue button would leave the battle before
    // a prompt due over it shows, as a late reply can make it.
    bool playUntil(const std::function<bool()>& done) {
        int frames = 0;
        return frameUntil(done, [&] {
            if (++frames % 15 == 0 && !resultShown())
                stage.tap(engine::Point(160, 240));
        });
    }
    bool resultShown() const {
        engine::Node* battle = world->getBattlePTO();
        engine::Node* content = battle != nullptr ? battle->getChildByTag(GameBattle::kContentTag) : nullptr;
        return content != nullptr && content->getChildByTag(GameBattle::kResultTag) != nullptr;
    }

    ScriptedServer server;

private:
    int m_chapter = -1;
    int m_level = 1;
};

} // namespace test_support
