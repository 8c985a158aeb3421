#pragma once
// The home page opened through the hub's goto on a hub with the player record from a 10100 reply, the
// packaged next-target table and the tutorial's steps recorded by its double.
#include "WorldTestSupport.h"

#include "hub/GameHomePage.h"
#include "model/records/HomePageData.h"
#include "support/TutorialGuideDouble.h"
#include "tutorial/GameGuideManage.h"

#include <optional>

namespace test_support {

using namespace test_support;

class GameHomePageTest : public WorldTest {
protected:
    void SetUp() override {
        WorldTest::SetUp();
        registerGameHomePageScreen();
        files.packaged("text/toTarget.plist",
                       test_support::KitFiles::read(test_support::kAssets + "text/toTarget.plist"));
        deliver(10100, headline(hero));
        GameGuideManage::purgeInstance();
        tutorial.emplace();
        homeRecord.jarCD = 3725;
    }
    void TearDown() override {
        tutorial.reset();
        GameGuideManage::purgeInstance();
        WorldTest::TearDown();
    }

    GameHomePage* open(float angle = 45, bool announcement = false) {
        world->gotoHomePage(&homeRecord, angle, announcement);
        stage.advance(0.2);
        sent.clear();
        return page();
    }
    GameHomePage* page() const { return dynamic_cast<GameHomePage*>(world->getScreen(screen_tag::GameHomePage)); }
    engine::Node* content(int tag) const { return at(page(), {GameHomePage::kContentTag, tag}); }
    engine::Node* building(int tag) const { return page() ? page()->town()->getChildByTag(tag) : nullptr; }
    engine::Node* menu(int group, int index) const { return at(content(group), {index}); }
    void tapMenu(int group, int index) { tapButton(at(menu(group, index), {index})); }
    // The page opens folded: the joint unfolds the portrait row and the landscape column first.
    void tapUnfolded(int group, int index) {
        tapButton(content(GameHomePage::kJointTag));
        stage.advance(0.5);
        tapMenu(group, index);
    }

    HeroBytes hero;
    HomePageData homeRecord;
    std::optional<TutorialGuideDouble> tutorial;
};

} // namespace test_support
