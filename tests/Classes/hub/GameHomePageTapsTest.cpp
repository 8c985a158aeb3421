// Every button of the home page and the hub's bottom bar tapped where the player sees it: drawn with the
// host's placeholder art, each tap lands on the middle of the part of the button's picture that shows, and
// opens that button's screen, sends its request or unfolds its menu. Nothing is reached by calling a
// callback. (The mail box lies behind the bottom bar in this layout: no tap reaches it.)
#include "HomePageTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/GameGc/GameGc.h"
#include "hub/GameHomePage.h"
#include "model/records/Reward_Centre.h"
#include "services/GameSocial.h"

#include "engine/ScrollView.h"

#include <algorithm>
#include <functional>

using namespace test_support;

namespace {

// Fixture that turns a real tap into a recorded result. SetUp swaps the screen factories of the
// WorldScreens singleton for stubs that append a name to opened and return an empty node. tapShown
// aims at the centre of the part of a button's picture left after clipping to its view rect, so a
// tap that something else takes shows up as a wrong or absent entry in opened, or as a wrong
// request. The helpers find their buttons by tag path, so they need a page that is already open.
class GameHomePageTapsTest : public test_support::GameHomePageTest {
protected:
    void SetUp() override {
        // Set before the base set-up runs, so whatever that set-up draws already has pictures.
        // shownBox measures a picture, and without one tapShown fails.
        stage.director()->setPlaceholderArtEnabled(true);
        GameHomePageTest::SetUp();
        WorldScreens& screens = WorldScreens::instance();
        // Copied into each factory below together with the fixture's pointer, so the factories may
        // be called only while this fixture lives.
        auto made = [this](const std::string& name) {
            opened.push_back(name);
            return engine::Node::create();
        };
        screens.social = [made](FriendsData*) { return made("friends"); };
        screens.handbook = [made] { return made("handbook"); };
        screens.mail = [made](MailData*) { return made("mail"); };
        screens.set = [made] { return made("settings"); };
        screens.attendanceBook = [made](AttendanceBook*) { return made("sign-in"); };
        screens.achievement = [made](Achievement*) { return made("achievements"); };
        screens.task = [made](Debriefing*) { return made("daily tasks"); };
        screens.activity = [made](ActivityData*) { return made("events"); };
        // std::to_string turns the char into its number, not its character: tab 1 is logged as
        // "stove 1", and the bag's tab 0 as "bag 0".
        screens.stove = [made](char tab) { return made("stove " + std::to_string(tab)); };
        screens.compound = [made] { return made("crafting"); };
        screens.worldCopyFB = [made](WorldCopyFBData*, CopyFb_Chapter*, char) { return made("chapter map"); };
        screens.troops = [made](TroopsData*) { return made("lineup"); };
        screens.knapsack = [made](char tab) { return made("bag " + std::to_string(tab)); };
        screens.market = [made](MarketData*) { return made("shop"); };
    }

    // The box of what the button shows inside the window and its view rect (a building shows only between
    // the hub's bars), in design points.
    static engine::Rect shownBox(engine::Node* node) {
        // Only a Button has a view rect to clip against, so another kind of node, null, or a
        // button without a picture gives an empty box.
        auto* button = dynamic_cast<Button*>(node);
        engine::Node* picture = button ? button->getChildByTag(Button::kTagImage) : nullptr;
        if (picture == nullptr)
            return {};
        const engine::Size size = picture->getContentSize();
        // Two opposite corners are converted instead of adding the size to one, so scaling by the
        // parents is counted too.
        const engine::Point low = picture->convertToWorldSpace(engine::Point());
        const engine::Point high = picture->convertToWorldSpace(engine::Point(size.width, size.height));
        const engine::Rect view = button->getViewRect();
        // Intersection of picture and view. A picture from x 100 to 200 in a view from 0 to 150
        // gives left 100 and width 50, so the tap lands at 125 and not at the hidden 150. With no
        // overlap the subtraction goes below zero, so a building must be scrolled into view first.
        const float left = std::max(low.x, view.getMinX());
        const float bottom = std::max(low.y, view.getMinY());
        return {left, bottom, std::min(high.x, view.getMaxX()) - left, std::min(high.y, view.getMaxY()) - bottom};
    }
    static engine::Point shownCentre(engine::Node* button) {
        const engine::Rect box = shownBox(button);
        return {box.getMidX(), box.getMidY()};
    }
    void tapShown(engine::Node* button) {
        // A failed ASSERT leaves this helper only, not the test that called it: the test is marked
        // failed but runs on to its next line.
        ASSERT_NE(button, nullptr);
        ASSERT_NE(button->getChildByTag(Button::kTagImage), nullptr) << "a button shows its picture";
        stage.tap(shownCentre(button));
        stage.frame();
    }
    // The index is used twice: it picks the menu's node, and the button inside that node carries
    // the same number as its tag.
    engine::Node* menuButton(int group, int index) const { return at(menu(group, index), {index}); }
    engine::Node* barButton(int entry) const {
        return at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag, entry, GameWorld::kEntryButtonTag});
    }
    void unfold() {
        tapShown(content(GameHomePage::kJointTag));
        // Outlasts both the unfolding (a fifth of a second) and the joint's 0.4 s guard, during
        // which the next tap would be ignored.
        stage.advance(0.5);
        ASSERT_TRUE(content(GameHomePage::kPortraitRowTag)->isVisible());
    }
    void scrollToTheRightEnd() {
        auto* view = dynamic_cast<engine::ScrollView*>(content(GameHomePage::kScrollTag));
        // The container moves left to show what lies on the right, so its smallest offset is the
        // town's right end.
        view->setContentOffset(view->minContainerOffset());
        stage.frame();
    }

    std::vector<std::string> opened;
};

TEST_F(GameHomePageTapsTest, EachTapOnAButtonsPictureOpensItsScreen) {
    struct Case {
        const char* screen;
        std::function<void()> before;
        std::function<engine::Node*()> button;
    };
    auto none = [] {};
    // These helpers return functions, not nodes, because the table is built before a page is open.
    // Each button is looked up only when its case runs, on the page opened for that case.
    auto unfolded = [this] { unfold(); };
    auto portrait = [this](int i) { return [this, i] { return menuButton(GameHomePage::kPortraitRowTag, i); }; };
    auto landscape = [this](int i) { return [this, i] { return menuButton(GameHomePage::kLandscapeColumnTag, i); }; };
    auto events = [this](int i) { return [this, i] { return menuButton(GameHomePage::kEventRowTag, i); }; };
    auto town = [this](int tag) { return [this, tag] { return building(tag); }; };
    auto bar = [this](int entry) { return [this, entry] { return barButton(entry); }; };
    const Case cases[] = {
        {"friends", unfolded, portrait(0)},
        {"handbook", unfolded, portrait(1)},
        {"mail", unfolded, portrait(2)},
        {"settings", unfolded, portrait(3)},
        {"sign-in", unfolded, landscape(0)},
        {"achievements", unfolded, landscape(1)},
        {"daily tasks", unfolded, landscape(2)},
        {"events", none, events(0)},
        {"events", none, events(1)},
        {"stove 1", none, town(GameHomePage::kEquipBoxTag)},
        {"lineup", none, bar(1)},
        {"bag 0", none, bar(4)},
        {"shop", none, bar(5)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.screen);
        ASSERT_NE(open(), nullptr);
        c.before();
        // Cleared after the preparation, so the list compared below holds only what this tap
        // opened.
        opened.clear();
        tapShown(c.button());
        // Comparing the whole list also catches a tap that opens two screens, or none.
        EXPECT_EQ(opened, std::vector<std::string>{c.screen});
        EXPECT_FALSE(world->getHomePage());
        // The next button is pressed on a page opened afresh, after the button's own tap guard.
        stage.advance(0.3);
    }
}

TEST_F(GameHomePageTapsTest, TheFriendsButtonOpensTheFriendsScreenOnTheModelsFriends) {
    // Runs after SetUp has put the "friends" stub in place, so the real screen is the one opened.
    // With the stub, openScreen<GameSocial>() would have no GameSocial to find.
    registerGameSocialScreen();
    // The last field, 10001, is the player id that the opened screen must show.
    deliver(10170, ReplyWriter().i8(0).i8(0).i8(20).i32(10001));
    ASSERT_NE(open(), nullptr);
    unfold();
    tapShown(menuButton(GameHomePage::kPortraitRowTag, 0));
    stage.advance(0.3);
    GameSocial* social = world->openScreen<GameSocial>();
    ASSERT_NE(social, nullptr);
    EXPECT_EQ(social->getPlayerID(), 10001);
    EXPECT_FALSE(world->getHomePage());
}

TEST_F(GameHomePageTapsTest, EachTapOnABuildingOrTheJarSendsItsRequest) {
    struct Case {
        const char* what;
        int request;
        std::function<void()> before;
        std::function<engine::Node*()> button;
    };
    // The hotel needs the scroll because its box is clipped to the view. For the jar and the
    // reward centre the button is a child of the tagged node, hence the extra step in the path.
    const Case cases[] = {
        {"tavern", 10620, [] {}, [this] { return building(GameHomePage::kTavernTag); }},
        {"hotel", 10730, [this] { scrollToTheRightEnd(); }, [this] { return building(GameHomePage::kHotelTag); }},
        {"jar", 10142, [] {}, [this] { return at(building(GameHomePage::kJarTag), {GameHomePage::kJarButtonTag}); }},
        {"reward centre", 10146, [] {}, [this] { return at(content(GameHomePage::kRewardCentreTag), {0}); }},
    };
    // Must be there before the page opens: without a list the reward centre's button stays hidden
    // and takes no tap.
    GameData::getInstance()->reward_Centre = std::make_unique<Reward_Centre>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NE(open(), nullptr);
        c.before();
        tapShown(c.button());
        EXPECT_EQ(sentActions(), std::vector<int>{c.request});
        // No reply comes here to end the wait, so the overlay is taken down by hand before the
        // next case taps.
        GameGc::disappear();
        stage.advance(0.3);
    }
}

// Event button 7, drawn over the tower's middle, takes the taps there; the tower takes them beside it.
TEST_F(GameHomePageTapsTest, TheExplorationsTowerTakesTapsWhereTheNextTargetButtonLeavesItShowing) {
    ASSERT_NE(open(), nullptr);
    const engine::Rect tower = shownBox(building(GameHomePage::kExplorationsTag));
    const engine::Rect seven = shownBox(menuButton(GameHomePage::kEventRowTag, 7));
    // Makes sure the left edge of button 7 really falls inside the tower, so there is a strip of
    // tower to the left of it to tap.
    ASSERT_TRUE(tower.containsPoint(engine::Point(seven.getMinX(), seven.getMidY())));
    // Halfway between the two left edges: with the tower starting at 300 and the button at 340,
    // the tap falls at 320, on the tower alone.
    stage.tap(engine::Point((tower.getMinX() + seven.getMinX()) / 2, tower.getMidY()));
    stage.frame();
    EXPECT_EQ(opened, std::vector<std::string>{"chapter map"});
}

TEST_F(GameHomePageTapsTest, TheJointTheNextTargetAndTheBarsMenusAndHomeTakeTheirTaps) {
    ASSERT_NE(open(), nullptr);
    unfold();
    EXPECT_TRUE(content(GameHomePage::kLandscapeColumnTag)->isVisible());

    // Lowered first, so that finding it raised afterwards can only be the work of the tap.
    GameData::getInstance()->setToTargetInfo(false);
    tapShown(menuButton(GameHomePage::kEventRowTag, 7));
    EXPECT_TRUE(GameData::getInstance()->getToTargetInfo()) << "the next-target panel is up";
    // The panel is removed by hand so that it does not stay up over the page for the taps on the
    // bar.
    world->getShowingExtForm()->removeAllChildrenWithCleanup(true);
    stage.frame();

    // The town's mail box lies behind the bar, under this entry: the bar, drawn over it, takes the tap.
    tapShown(barButton(2));
    stage.advance(0.5);
    // Had the mail box or another screen's button taken the tap, its stub would have left a name
    // here.
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(world->getLanchingCopyFB()) << "the dungeon menu is up";
    // The same entry folds its menu again; the half second before it lets the unfolding finish.
    tapShown(barButton(2));
    stage.advance(0.5);
    EXPECT_FALSE(world->getLanchingCopyFB());
    tapShown(barButton(3));
    stage.advance(0.5);
    EXPECT_TRUE(world->getLanchingAthletics()) << "the arena menu is up";
    tapShown(barButton(3));
    stage.advance(0.5);

    // From another screen the bar's first entry comes home.
    world->gotoTroops(nullptr);
    stage.advance(0.2);
    ASSERT_FALSE(world->getHomePage());
    tapShown(barButton(0));
    stage.advance(0.2);
    EXPECT_TRUE(world->getHomePage());
}

} // namespace
