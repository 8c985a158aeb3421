// The hub's screen switching: the goto rule, the bars each goto sets, the queries and the openers.
#include "EntryTestSupport.h"

#include "hub/GameWorld.h"
#include "hub/WorldScreens.h"

#include "engine/Node.h"

using namespace test_support;

namespace {

// A screen that stands in for any feature screen.
class FakeScreen : public engine::Layer {
public:
    // Autoreleased, as a screen factory's result is expected to be: the host it is added to keeps
    // it alive.
    static FakeScreen* create() { return engine::createAutoreleased<FakeScreen>(); }
};

// Puts a hub on stage with an empty screen registry. A test installs factories for the screens it
// needs, calls a goto, and then reads the host node, the flags and the bars. A goto whose factory
// was not installed is therefore the "no such screen" case.
class GameWorldTest : public EntryTest {
protected:
    void SetUp() override {
        // The registry is shared by the whole process, so it is emptied before the hub is made and
        // again on tear-down.
        WorldScreens::reset();
        engine::Scene* scene = GameWorld::scene();
        stage.run(scene);
        // The hub can be looked up only once its scene runs; gameInit then builds the tree that
        // the gotos and the bars helper rely on.
        world = GameWorld::running();
        ASSERT_NE(world, nullptr);
        world->gameInit();
        stage.frame();
    }
    void TearDown() override { WorldScreens::reset(); }

    std::vector<bool> flags() const {
        // Through a const hub: the refine and card-intensify queries overload their flags' names.
        const GameWorld* hub = world;
        // The list macro expands to one getter call per flag, so a flag added to the list is
        // counted by openFlags with no change here.
        return {
#define KESTREL_WORLD_FLAG(flag, screen) hub->get##flag(),
            KESTREL_WORLD_FLAGS(KESTREL_WORLD_FLAG)
#undef KESTREL_WORLD_FLAG
        };
    }
    int openFlags() const {
        int open = 0;
        for (bool flag : flags())
            open += flag ? 1 : 0;
        return open;
    }
    // One digit per bar in the order horn, headline, operation: "101" means the headline bar alone
    // is hidden.
    std::string bars() const {
        std::string shown;
        for (int tag : {GameWorld::kHornFormTag, GameWorld::kHeadLineFormTag, GameWorld::kOperationFormTag})
            shown += at(world, {GameWorld::kFormLayerTag, tag})->isVisible() ? '1' : '0';
        return shown;
    }

    GameWorld* world = nullptr;
};

TEST_F(GameWorldTest, EachGotoOpensItsScreenUnderItsTagWithItsBarsAndOneFlag) {
    struct Case {
        const char* name;
        std::function<void()> fill;
        std::function<void()> open;
        int tag;
        // A pointer to the const query, which also picks the right overload where a query shares
        // its flag's name.
        bool (GameWorld::*flag)() const;
        const char* bars;
    };
    WorldScreens& s = WorldScreens::instance();
    HomePageData* page = nullptr;
    float givenAngle = 0;
    bool givenFlag = false;
    // The entries share one hub and their order matters. The campaign map expects the "101" left
    // by the handbook before it; placed after the battle it would have to expect "000".
    const Case cases[] = {
        {"home page",
         [&] {
             s.homePage = [&](HomePageData*, bool flag, float angle) -> engine::Node* {
                 givenFlag = flag;
                 givenAngle = angle;
                 return FakeScreen::create();
             };
         },
         [&] { world->gotoHomePage(page, 30.0f, true); }, screen_tag::GameHomePage, &GameWorld::getHomePage, "111"},
        {"battle", [&] { s.battle = [](BattleData*) -> engine::Node* { return FakeScreen::create(); }; },
         [&] { world->gotoBattle(nullptr); }, screen_tag::GameBattle, &GameWorld::getBattle, "000"},
        {"lineup", [&] { s.troops = [](TroopsData*) -> engine::Node* { return FakeScreen::create(); }; },
         [&] { world->gotoTroops(nullptr); }, screen_tag::GameTroops, &GameWorld::getTroops, "001"},
        {"copy panel", [&] { s.copyFb = [](char) -> engine::Node* { return FakeScreen::create(); }; },
         [&] { world->gotoCopyFb(1); }, screen_tag::GameCopyFb, &GameWorld::getCopyFb, "111"},
        {"arena", [&] { s.staircase = []() -> engine::Node* { return FakeScreen::create(); }; },
         [&] { world->gotoStaircase(); }, screen_tag::GameAthletics, &GameWorld::getStaircase, "101"},
        {"handbook", [&] { s.handbook = []() -> engine::Node* { return FakeScreen::create(); }; },
         [&] { world->gotoHandbook(); }, screen_tag::GameHandBook, &GameWorld::getHandbook, "101"},
        // The campaign map leaves the bars as the previous goto set them.
        {"campaign map",
         [&] {
             s.worldCopyFB = [](WorldCopyFBData*, CopyFb_Chapter*, char) -> engine::Node* {
                 return FakeScreen::create();
             };
         },
         [&] { world->gotoWroldCopyFB(nullptr, nullptr, 0); }, screen_tag::GameWorldCopyFB, &GameWorld::getWorldCopyFB,
         "101"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.fill();
        c.open();
        engine::Node* host = world->getShowingForm();
        // Exactly one child means the screen of the previous entry has left the host.
        ASSERT_EQ(host->getChildrenCount(), 1u);
        engine::Node* screen = host->getChildByTag(c.tag);
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(world->getScreen(c.tag), screen);
        // Read before any frame has run, so this is the starting scale of the pop-in. After 0.2 s
        // the screen is at full size and the tagged action has removed itself.
        EXPECT_FLOAT_EQ(screen->getScale(), 0.5f);
        EXPECT_TRUE((world->*c.flag)());
        // Together with the check above, this shows that the previous screen's flag was cleared
        // and not just the new one set.
        EXPECT_EQ(openFlags(), 1);
        EXPECT_EQ(bars(), c.bars);
        stage.advance(0.2);
        EXPECT_FLOAT_EQ(screen->getScale(), 1.0f);
        EXPECT_EQ(screen->getActionByTag(GameWorld::kPopInActionTag), nullptr);
    }
    // The goto takes the angle before the flag and the factory takes them the other way round, so
    // both are checked on arrival.
    EXPECT_TRUE(givenFlag);
    EXPECT_FLOAT_EQ(givenAngle, 30.0f);
}

TEST_F(GameWorldTest, AGotoWithoutItsScreenLeavesTheHubAsItWas) {
    WorldScreens::instance().troops = [](TroopsData*) -> engine::Node* { return FakeScreen::create(); };
    world->gotoTroops(nullptr);
    const std::string before = bars();
    // No market factory is installed, and the hub finds that out before it touches anything: the
    // old screen, its flag and the bars all stay.
    world->gotoMarket(nullptr);
    EXPECT_TRUE(world->getTroops());
    EXPECT_NE(world->getScreen(screen_tag::GameTroops), nullptr);
    EXPECT_EQ(bars(), before);
}

TEST_F(GameWorldTest, AScreenThatCannotBeMadeLeavesTheHostEmptyAndNoFlag) {
    WorldScreens& s = WorldScreens::instance();
    s.troops = [](TroopsData*) -> engine::Node* { return FakeScreen::create(); };
    // The factory exists but yields null. By then the lineup has already been removed and its flag
    // cleared, and the tavern's bars are set, so the hub ends with an empty host rather than going
    // back.
    s.tavern = []() -> engine::Node* { return nullptr; };
    world->gotoTroops(nullptr);
    world->gotoTavern();
    EXPECT_EQ(world->getShowingForm()->getChildrenCount(), 0u);
    EXPECT_EQ(openFlags(), 0);
    EXPECT_EQ(bars(), "101");
}

TEST_F(GameWorldTest, QueriesAreNullBeforeTheFirstGotoAndWithoutTheTree) {
    EXPECT_EQ(world->openScreen<HomePageView>(), nullptr);
    EXPECT_EQ(world->getBattlePTO(), nullptr);
    EXPECT_EQ(world->getScreen(screen_tag::GameRefine), nullptr);
    EXPECT_EQ(openFlags(), 0);
    // The hosts hang under this layer, so removing it makes both host queries null. The factory
    // installed next ensures that the goto stops for want of a host, not for want of a screen.
    world->removeChildByTag(GameWorld::kFormLayerTag, true);
    WorldScreens::instance().set = []() -> engine::Node* { return FakeScreen::create(); };
    world->gotoSet();
    EXPECT_EQ(world->getShowingForm(), nullptr);
    EXPECT_EQ(world->getShowingExtForm(), nullptr);
    EXPECT_EQ(world->getScreen(screen_tag::GameSet), nullptr);
    EXPECT_EQ(openFlags(), 0);
}

TEST_F(GameWorldTest, TheModelForgetsTheHubWhenItGoes) {
    EXPECT_EQ(GameData::getInstance()->getPToGameWorld(), world);
    // Replacing the scene destroys the hub. From here on the fixture's pointer dangles, so the
    // checks compare against null and never use it.
    stage.run(engine::Scene::create());
    stage.frame();
    EXPECT_EQ(GameData::getInstance()->getPToGameWorld(), nullptr);
    EXPECT_EQ(GameWorld::running(), nullptr);
}

} // namespace
