// The hub's bottom bar and its pop-menus: the gotos of the four screen entries, the dungeon and arena
// menus sliding in and out, their entries' requests and waits, and the refreshes the server sends.
#include "WorldTestSupport.h"

#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/Screen/GuideBox.h"
#include "support/TutorialGuideDouble.h"

#include "engine/Director.h"

using namespace test_support;

namespace {

// One menu entry as the server's lists carry it. State 1 means open and 0 closed; it is sent as a
// single byte.
struct Kid {
    int id;
    int state;
    std::string name;
};

// The tests address entries by their place in this list, so the order matters as much as the ids.
// Exactly the first three are open, which the sparkle test relies on.
const std::vector<Kid> kDungeons = {
    {101, 1, "征战"},   {102, 1, "地宫"},   {103, 1, "魔王甲"}, {104, 0, "魔王乙"},
    {105, 0, "魔王丙"}, {106, 0, "副本一"}, {107, 0, "副本二"}, {108, 0, "副本三"},
};
const std::vector<Kid> kArenas = {{201, 1, "天梯"}, {202, 1, "掠夺"}};

// Writes the count first and then each entry: id, state, two numbers and the name. The 7 and 9
// only fill their places; no test here looks at them. The writer is handed back so that a caller
// can go on with it.
ReplyWriter& kids(ReplyWriter& w, const std::vector<Kid>& list) {
    w.i32(static_cast<int>(list.size()));
    for (const Kid& k : list)
        w.i32(k.id).i8(k.state).i32(7).i32(9).str(k.name);
    return w;
}

// The body of 10120 is the two lists back to back, dungeons first. The function returns by value,
// so the writer is copied out before the local one ends.
ReplyWriter downLine(const std::vector<Kid>& dungeons, const std::vector<Kid>& arenas) {
    ReplyWriter w;
    kids(w, dungeons);
    return kids(w, arenas);
}

// An empty layer for tests that only need to know which screen was asked for.
class FakeScreen : public engine::Layer {
public:
    static FakeScreen* create() { return engine::createAutoreleased<FakeScreen>(); }
};

// A screen whose one button, at the screens' control priority, covers the window above the bottom bar.
class ButtonScreen : public engine::Layer {
public:
    static constexpr float kBottomBarHeight = 80;
    static ButtonScreen* create() { return engine::createAutoreleased<ButtonScreen>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        // Over the window above the bottom bar, where the pop-menus open.
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        const engine::Size area(window.width, window.height - kBottomBarHeight);
        // The face is fully transparent; it is there to give the button, made without any image
        // files, a size that can be tapped.
        engine::LayerColor* face = engine::LayerColor::create(engine::Color4B{0, 0, 0, 0}, area.width, area.height);
        Button* button = Button::buttonWithFiles(this, menu_selector(ButtonScreen::onTap), nullptr, nullptr, nullptr,
                                                 GameWorld::kControlTouchPriority);
        if (button == nullptr)
            return false;
        button->setImageForState(face, Button::kStateNormal);
        // Centres the button in the area above the bar. In a window 480 high the area is 400 high,
        // so the centre is at 80 + 200 = 280 and the button reaches from 80 to 480.
        button->setPosition(area.width / 2, kBottomBarHeight + area.height / 2);
        addChild(button);
        return true;
    }
    void onTap(engine::Object*) { ++taps; }
    int taps = 0;
};

class GameWorldOperationTest : public WorldTest {
protected:
    // The base set-up comes first because it provides the world used here. The lists come last, so
    // every test starts with eight dungeons and two arenas already in the model.
    void SetUp() override {
        WorldTest::SetUp();
        // Only what the bar sends: the hub's resource requests stay out of the record.
        world->unschedule(schedule_selector(GameWorld::onRequest_Res_DataCallback));
        deliver(10120, downLine(kDungeons, kArenas));
    }
    // Both menus share this one layer, and its children are those of the menu opened last. Entries
    // should therefore be looked up again after each opening and not kept from an earlier one.
    engine::Node* layer() const { return at(world, {GameWorld::kFormLayerTag, GameWorld::kPopuLayerTag}); }
    engine::Node* barButton(int entry) const {
        return at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag, entry, GameWorld::kEntryButtonTag});
    }
    // An entry's tag is its place in the list. The closer takes the next number, so it is 8 in the
    // full dungeon menu and 2 in the arena menu.
    engine::Node* entryButton(int index) const { return at(layer(), {index, GameWorld::kPopuButtonTag}); }
    // Taps are kept apart by more than a button's tap guard.
    void press(engine::Node* button) {
        tapButton(button);
        stage.advance(0.01);
    }
    void pressBar(int entry) { press(barButton(entry)); }
    // The wait outlasts the slide, so the entries can be tapped on return. The bar entry is a
    // toggle: calling this with the same menu open slides it out instead.
    void openMenu(int entry) {
        pressBar(entry);
        stage.advance(0.3);
    }
    // Goes through the children in order and includes the closer; a child without a button under
    // the tag is passed over.
    std::vector<bool> disabled() const {
        std::vector<bool> states;
        for (engine::Node* child : layer()->getChildren())
            if (auto* button = dynamic_cast<Button*>(child->getChildByTag(GameWorld::kPopuButtonTag)))
                states.push_back(button->isDisabled());
        return states;
    }
    // The layer's height on screen once it has slid in. For a layer 200 high this is (200 + 158) /
    // 2 - 8 = 171; at rest it is 0.
    float reach() const { return (layer()->getContentSize().height + 158) / 2 - 8; }
    float rest() const { return world->getFormLayer()->getContentSize().width / 2; }
};

TEST_F(GameWorldOperationTest, ScreenEntriesOpenTheirScreensAndGoHomeWhenTheirsIsOpen) {
    WorldScreens& s = WorldScreens::instance();
    GameData* model = GameData::getInstance();
    std::vector<std::string> opened;
    // The hooks check what they are given as well as noting the call: each screen must get the
    // model's own data object and not a copy.
    s.homePage = [&](HomePageData* data, bool flag, float angle) -> engine::Node* {
        EXPECT_EQ(data, model->homePageData.get());
        EXPECT_FALSE(flag);
        EXPECT_FLOAT_EQ(angle, world->getJointAngle());
        opened.push_back("home");
        return FakeScreen::create();
    };
    s.troops = [&](TroopsData* troops) -> engine::Node* {
        EXPECT_EQ(troops, model->troopsData.get());
        opened.push_back("troops");
        return FakeScreen::create();
    };
    s.knapsack = [&](char tab) -> engine::Node* {
        // A char goes to to_string as a number, so tab 0 gives "bag0".
        opened.push_back("bag" + std::to_string(tab));
        return FakeScreen::create();
    };
    s.market = [&](MarketData* market) -> engine::Node* {
        EXPECT_EQ(market, model->marketData.get());
        opened.push_back("shop");
        return FakeScreen::create();
    };
    struct Case {
        int entry;
        std::vector<std::string> first;
        std::vector<std::string> second;
    };
    const Case cases[] = {
        {0, {"home"}, {}},
        {1, {"troops"}, {"home"}},
        {4, {"bag0"}, {"home"}},
        {5, {"shop"}, {"home"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.entry);
        world->setVariableBool();
        opened.clear();
        pressBar(c.entry);
        EXPECT_EQ(opened, c.first);
        stage.advance(0.3);
        // Cleared between the presses so that the second comparison sees only what the second
        // press opened. For the home entry that is nothing, as home is already showing.
        opened.clear();
        pressBar(c.entry);
        EXPECT_EQ(opened, c.second) << "pressed again on its own screen";
        stage.advance(0.3);
    }
    // Four entries pressed twice make eight clicks, so the sound also comes when the home entry
    // has nothing to open.
    EXPECT_EQ(audioCalls("playEffect", "music/500.mp3"), 8);
}

TEST_F(GameWorldOperationTest, TheDungeonMenuSlidesInAndOutWithItsButtonsDisabledOnTheWay) {
    pressBar(2);
    EXPECT_TRUE(world->getLanchingCopyFB());
    EXPECT_TRUE(world->getMoveing());
    EXPECT_TRUE(layer()->isVisible());
    ASSERT_EQ(layer()->getChildrenCount(), kDungeons.size() + 1) << "the entries and the closer";
    EXPECT_EQ(disabled(), std::vector<bool>(kDungeons.size() + 1, true));
    // A second press during the slide is ignored.
    stage.advance(0.1);
    // Were this press accepted, it would start closing the menu and the flag checked next would be
    // false.
    pressBar(2);
    EXPECT_TRUE(world->getLanchingCopyFB());
    // With the short waits inside pressBar, 0.32 s have now passed since the first press, enough
    // for the slide to end and enable the buttons.
    stage.advance(0.2);
    EXPECT_FALSE(world->getMoveing());
    EXPECT_EQ(disabled(), std::vector<bool>(kDungeons.size() + 1, false));
    EXPECT_NEAR(layer()->getPositionY(), reach(), 0.01);
    // No action may stay under the slide's tag once the slide is over.
    EXPECT_EQ(layer()->getActionByTag(GameWorld::kSlideActionTag), nullptr);

    pressBar(2);
    EXPECT_FALSE(world->getLanchingCopyFB()) << "the flag flips when the slide starts";
    EXPECT_TRUE(layer()->isVisible());
    stage.advance(0.3);
    EXPECT_FALSE(layer()->isVisible());
    EXPECT_NEAR(layer()->getPositionY(), 0, 0.01);
    EXPECT_FLOAT_EQ(layer()->getPositionX(), rest());
    EXPECT_FALSE(world->getMoveing());
}

TEST_F(GameWorldOperationTest, EachMenuClosesTheOtherAtOnce) {
    openMenu(3);
    EXPECT_TRUE(world->getLanchingAthletics());
    ASSERT_EQ(layer()->getChildrenCount(), kArenas.size() + 1);
    EXPECT_EQ(textOf(at(layer(), {1, GameWorld::kPopuCaptionTag})), "掠夺");
    // The other menu is pressed while this one stands open. There is no slide out first: the flags
    // change over and the layer is refilled within the same press.
    pressBar(2);
    EXPECT_FALSE(world->getLanchingAthletics());
    EXPECT_TRUE(world->getLanchingCopyFB());
    ASSERT_EQ(layer()->getChildrenCount(), kDungeons.size() + 1);
    // Place 1 exists in both menus, so its changed caption proves that the entries were rebuilt
    // and not just added to.
    EXPECT_EQ(textOf(at(layer(), {1, GameWorld::kPopuCaptionTag})), "地宫");
    stage.advance(0.3);
    EXPECT_NEAR(layer()->getPositionY(), reach(), 0.01) << "slid in from the rest position";
    openMenu(3);
    EXPECT_TRUE(world->getLanchingAthletics());
    EXPECT_FALSE(world->getLanchingCopyFB());
}

TEST_F(GameWorldOperationTest, EightEntriesFormTwoRowsOfFourAndTwoFormTwoRowsOfOne) {
    openMenu(2);
    const engine::Size size = layer()->getContentSize();
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        engine::Node* entry = layer()->getChildByTag(i);
        ASSERT_NE(entry, nullptr);
        // Four columns share the width less 8 at each side. For a width of 320 the step is 304 / 8
        // = 38, which puts the columns at 46, 122, 198 and 274.
        EXPECT_FLOAT_EQ(entry->getPositionX(), (size.width - 16) / 8 * (2 * (i % 4) + 1) + 8);
        // y grows upwards, so the first four entries form the upper row. For a height of 132 the
        // rows are at 90 and 30.
        EXPECT_FLOAT_EQ(entry->getPositionY(), i < 4 ? (size.height - 12) * 3 / 4 : (size.height - 12) / 4);
    }
    // The closer covers the window above the frame.
    engine::Node* closer = at(layer(), {8, GameWorld::kPopuButtonTag});
    ASSERT_NE(closer, nullptr);
    // In a window 480 high with a layer 132 high, the closer is 480 - 132 - 79 = 269 high.
    EXPECT_FLOAT_EQ(closer->getContentSize().height,
                    engine::Director::getInstance()->getWinSize().height - size.height - 79);
    openMenu(3);
    for (int i = 0; i < 2; ++i) {
        engine::Node* entry = layer()->getChildByTag(i);
        ASSERT_NE(entry, nullptr);
        // With a single column the same formula gives the middle: (320 - 16) / 2 + 8 = 160.
        EXPECT_FLOAT_EQ(entry->getPositionX(), size.width / 2);
        EXPECT_FLOAT_EQ(entry->getPositionY(), i == 0 ? (size.height - 12) * 3 / 4 : (size.height - 12) / 4);
    }
}

TEST_F(GameWorldOperationTest, ShortListsLayOutWithoutDividingByZero) {
    // Half of 0 or 1 entries is 0 in whole numbers, which must not become the number of columns to
    // divide by. Three entries cannot fill two equal rows.
    for (std::size_t n : {0u, 1u, 3u}) {
        SCOPED_TRACE(n);
        // Puts the layer back first, since the menu left open by the round before would be closed
        // by the press in openMenu.
        world->setPopuLayerRecover(layer());
        deliver(10120, downLine(std::vector<Kid>(kDungeons.begin(), kDungeons.begin() + n), kArenas));
        openMenu(2);
        ASSERT_EQ(layer()->getChildrenCount(), n + 1);
        const float width = layer()->getContentSize().width;
        for (std::size_t i = 0; i < n; ++i) {
            const float x = layer()->getChildByTag(static_cast<int>(i))->getPositionX();
            // A position that is not a number fails both comparisons, so this also catches a
            // division by zero. With no entries the loop does not run and only the closer is
            // counted.
            EXPECT_GT(x, 0);
            EXPECT_LT(x, width);
        }
    }
}

TEST_F(GameWorldOperationTest, DungeonEntriesAskForTheirEntryThenOpenOrWaitAsTheirKindSays) {
    WorldScreens& s = WorldScreens::instance();
    std::vector<std::string> opened;
    s.worldCopyFB = [&](WorldCopyFBData*, CopyFb_Chapter*, char mode) -> engine::Node* {
        opened.push_back("map" + std::to_string(mode));
        return FakeScreen::create();
    };
    s.undergroundPalace = [&]() -> engine::Node* {
        opened.push_back("palace");
        return FakeScreen::create();
    };
    s.bCampaign = [&](char type) -> engine::Node* {
        opened.push_back("boss" + std::to_string(type));
        return FakeScreen::create();
    };
    // waitFor is the action the overlay waits for and request the second message sent after 10121;
    // 0 means none. The two differ for the last entries, which wait for 10251 without sending it.
    struct Case {
        int index;
        std::vector<std::string> opened;
        int waitFor;
        int request;
        std::string body;
    };
    // The boss request holds a byte and the entry's id. The byte counts from the first boss entry:
    // place 2 sends 0 with id 103, place 4 sends 2 with id 105. The screen hook is given 0 for
    // both.
    const Case cases[] = {
        {0, {"map0"}, 0, 0, ""},
        {1, {"palace"}, 10740, 10740, ""},
        {2, {"boss0"}, 10750, 10750, ReplyWriter().i8(0).i32(103).text()},
        {4, {"boss0"}, 10750, 10750, ReplyWriter().i8(2).i32(105).text()},
        {5, {}, 10251, 0, ""},
        {7, {}, 10251, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.index);
        world->setVariableBool();
        // The overlay is shared by the whole program and may still be up from the case before, so
        // it is taken down to let isShow speak for this case alone.
        GameGc::disappear();
        sent.clear();
        opened.clear();
        openMenu(2);
        press(entryButton(c.index));
        // Stops the test here if nothing was sent, because front() on an empty vector is
        // undefined.
        ASSERT_FALSE(sent.empty());
        EXPECT_EQ(sent.front().action, 10121);
        EXPECT_EQ(sent.front().body, ReplyWriter().i32(kDungeons[static_cast<std::size_t>(c.index)].id).text());
        EXPECT_EQ(sent.size(), c.request ? 2u : 1u);
        if (c.request) {
            ASSERT_NE(lastSent(c.request), nullptr);
            EXPECT_EQ(lastSent(c.request)->body, c.body);
        }
        EXPECT_EQ(opened, c.opened);
        EXPECT_EQ(GameGc::isShow(), c.waitFor != 0);
        if (c.waitFor) {
            EXPECT_EQ(GameGc::getInstance()->getanID(), c.waitFor);
        }
        EXPECT_FALSE(world->getLanchingCopyFB()) << "closed at once";
        EXPECT_FALSE(layer()->isVisible());
        // The entries are removed and not just hidden, so a node pointer taken before the tap must
        // not be used after it.
        EXPECT_EQ(layer()->getChildrenCount(), 0u);
    }
}

TEST_F(GameWorldOperationTest, AnEntryOverAScreensButtonTakesTheTapItself) {
    ButtonScreen* below = nullptr;
    WorldScreens::instance().homePage = [&](HomePageData*, bool, float) -> engine::Node* {
        below = ButtonScreen::create();
        return below;
    };
    // Brings up a screen whose button lies under the place where the menu will open, so the tap
    // below lands on two buttons at once.
    world->gotoHomePage(GameData::getInstance()->homePageData.get(), 0, false);
    stage.advance(0.3);
    ASSERT_NE(below, nullptr);
    openMenu(2);
    sent.clear();
    press(entryButton(5));
    EXPECT_EQ(sentActions(), std::vector<int>{10121});
    // The lower button must not see the tap at all; otherwise one touch would act on the menu and
    // on the screen behind it.
    EXPECT_EQ(below->taps, 0);
}

TEST_F(GameWorldOperationTest, AnOpenScreenKeepsTheMenuOpenAndOnlyTheEntryIsAskedFor) {
    // Only the flag is set, as if the palace were already open. The same entry otherwise sends
    // 10740 as well, raises the overlay and closes the menu.
    world->setUndergroundPalace(true);
    openMenu(2);
    press(entryButton(1));
    EXPECT_EQ(sentActions(), std::vector<int>{10121});
    EXPECT_TRUE(world->getLanchingCopyFB());
    EXPECT_FALSE(GameGc::isShow());
}

TEST_F(GameWorldOperationTest, ArenaEntriesCloseTheMenuAndWaitForTheirScreen) {
    struct Case {
        int index;
        int request;
    };
    for (const Case& c : {Case{0, 10730}, Case{1, 10720}}) {
        SCOPED_TRACE(c.index);
        GameGc::disappear();
        sent.clear();
        // The second round counts on the first tap having closed the menu; were it still open,
        // this press would slide it out and there would be no entry to tap.
        openMenu(3);
        press(entryButton(c.index));
        // The order counts: the entry's own 10122 with its id goes first, then the request for the
        // screen's data, which has no body.
        ASSERT_EQ(sentActions(), (std::vector<int>{10122, c.request}));
        EXPECT_EQ(sent[0].body, ReplyWriter().i32(kArenas[static_cast<std::size_t>(c.index)].id).text());
        EXPECT_EQ(sent[1].body, "");
        EXPECT_TRUE(GameGc::isShow());
        EXPECT_EQ(GameGc::getInstance()->getanID(), c.request);
        EXPECT_FALSE(world->getLanchingAthletics());
    }
}

TEST_F(GameWorldOperationTest, EntryTapsDuringASlideAndEntriesGoneFromTheListAreIgnored) {
    pressBar(2);
    // Called directly because the buttons are disabled during the slide and a tap would not get
    // this far. It tests the callback's own check.
    world->onOneOperationCopyFBCallback(entryButton(0));
    EXPECT_TRUE(sent.empty()) << "during the slide";
    stage.advance(0.3);
    // A shorter list arrives while the menu is open; its old entries stay on screen.
    deliver(10120, downLine({kDungeons[0]}, kArenas));
    // The button for place 6 is still on the layer although the model now holds one dungeon. The
    // callback must compare the place with the list's present size, or it would read past the end.
    press(entryButton(6));
    EXPECT_TRUE(sent.empty());
    EXPECT_TRUE(world->getLanchingCopyFB());
}

TEST_F(GameWorldOperationTest, TheCloserAboveTheMenuClosesItAtOnce) {
    openMenu(3);
    // The arena menu has two entries, so its closer has tag 2. The checks follow with no wait for
    // a slide, as the closer drops the menu straight to its rest position.
    press(at(layer(), {static_cast<int>(kArenas.size()), GameWorld::kPopuButtonTag}));
    EXPECT_FALSE(world->getLanchingAthletics());
    EXPECT_FALSE(layer()->isVisible());
    EXPECT_NEAR(layer()->getPositionY(), 0, 0.01);
}

TEST_F(GameWorldOperationTest, AScreenEntryDuringASlideClosesTheMenuForGood) {
    WorldScreens::instance().knapsack = [](char) -> engine::Node* { return FakeScreen::create(); };
    pressBar(2);
    stage.advance(0.1);
    pressBar(4);
    EXPECT_FALSE(world->getMoveing());
    // Longer than the rest of the interrupted slide, so an action still running would have had
    // time to lift the layer again.
    stage.advance(0.5);
    EXPECT_FALSE(layer()->isVisible()) << "the slide does not bring it back";
    EXPECT_FLOAT_EQ(layer()->getPositionY(), 0);
    EXPECT_FALSE(world->getLanchingCopyFB());
}

TEST_F(GameWorldOperationTest, RefreshesTouchOnlyAnOpenMenuOfTheirKind) {
    openMenu(2);
    // A 10121 reply holds one entry in the layout used by the lists. It is matched by id: 104 is
    // the fourth dungeon, so the caption at place 3 changes.
    deliver(10121, ReplyWriter().i32(104).i8(1).i32(0).i32(0).str("魔王新"));
    EXPECT_EQ(textOf(at(layer(), {3, GameWorld::kPopuCaptionTag})), "魔王新");
    deliver(10122, ReplyWriter().i32(201).i8(0).i32(0).i32(0).str("天梯新"));
    EXPECT_EQ(GameData::getInstance()->athletics_Kids[0]->name, "天梯新");
    // Arena 201 is at place 0 of its own list. A refresh that ignored which menu is open would
    // therefore have written over the first dungeon, which is why that caption is checked.
    EXPECT_EQ(textOf(at(layer(), {0, GameWorld::kPopuCaptionTag})), "征战") << "the arena menu is not open";
    // A whole new list refreshes each entry of the open menu.
    std::vector<Kid> renamed = kDungeons;
    renamed[0].name = "<征战>";
    deliver(10120, downLine(renamed, kArenas));
    // The caption shows the angle brackets of the name in their full-width forms.
    EXPECT_EQ(textOf(at(layer(), {0, GameWorld::kPopuCaptionTag})), "＜征战＞");
}

TEST_F(GameWorldOperationTest, ThreeOpenDungeonsLightTheSparkleAndTwoDoNot) {
    engine::Node* entry = at(world, {GameWorld::kFormLayerTag, GameWorld::kOperationFormTag, 2});
    packSparkle();
    std::vector<Kid> list = kDungeons;
    deliver(10120, downLine(list, kArenas));
    // Noted now because the next reply takes the sparkle away. The list is sent again above since
    // the one from SetUp arrived before packSparkle.
    const bool litWithThree = entry->getChildByTag(GameWorld::kEntrySparkleTag) != nullptr;
    // Closing the third dungeon leaves two open, just under the number that lights the entry.
    list[2].state = 0;
    deliver(10120, downLine(list, kArenas));
    EXPECT_EQ(entry->getChildByTag(GameWorld::kEntrySparkleTag), nullptr);
    EXPECT_TRUE(litWithThree);
}

TEST_F(GameWorldOperationTest, TheSlidesEndWritesTheGuideBoxOfItsEntryAndMovesTheTutorialOn) {
    // The tutorial stands at one step when a menu opens. When the slide ends, the box of the given
    // entry goes into the slot and the tutorial enters the next step.
    struct Case {
        GuideStep at;
        int menu;
        int entry;
        GuideSlot slot;
        GuideStep next;
    };
    const Case cases[] = {
        {GuideStep::Step2_1, 2, 0, GuideSlot::CampaignFormCampaign2_2, GuideStep::Step2_2},
        {GuideStep::Step5_2, 2, 0, GuideSlot::CampaignFormCampaign5_3, GuideStep::Step5_3},
        {GuideStep::Step7_2, 2, 0, GuideSlot::CampaignFormCampaign7_3, GuideStep::Step7_3},
        {GuideStep::Step8_8, 2, 0, GuideSlot::CampaignFormCampaign8_9, GuideStep::Step8_9},
        {GuideStep::Step19_2, 2, 0, GuideSlot::CampaignFormCampaign19_3, GuideStep::Step19_3},
        {GuideStep::Step17_2, 3, 1, GuideSlot::ArenaFormPlunder, GuideStep::Step17_3},
        {GuideStep::Step26_1, 2, 1, GuideSlot::CampaignFormPalace, GuideStep::Step26_2},
        {GuideStep::Step23_1, 2, 6, GuideSlot::CampaignFormCopy6, GuideStep::Step23_2},
        {GuideStep::Step24_1, 2, 7, GuideSlot::CampaignFormCopy7, GuideStep::Step24_2},
        {GuideStep::Step25_1, 2, 5, GuideSlot::CampaignFormCopy5, GuideStep::Step25_2},
    };
    TutorialGuideDouble tutorial;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.at));
        tutorial.standAt(c.at);
        // Forgets the steps entered by earlier cases, so the comparison below allows exactly one
        // new step.
        tutorial.clearEntered();
        openMenu(c.menu);
        EXPECT_EQ(tutorial.entered(), std::vector<GuideStep>{c.next});
        // The expected box is taken from the entry after the slide, so a box written while the
        // layer was still moving would not match.
        EXPECT_EQ(tutorial.rect(c.slot), screen_kit::guideBox(layer()->getChildByTag(c.entry)));
        // Two empty boxes would also be equal, so the width is checked separately.
        EXPECT_GT(tutorial.rect(c.slot).size.width, 0);
        tutorial.running();
        // The same menu again, so this press slides it out and the next case finds it closed.
        openMenu(c.menu);
    }
    // The reward notice fills the hub's last slot.
    std::set<GuideSlot> slides = slotsFilledBy({"GameWorld"});
    slides.erase(GuideSlot::RewardTipSure);
    // Ties the table to the full set of the hub's slots: one that no case above fills makes the
    // sets differ, so a new slot needs a new row.
    EXPECT_EQ(tutorial.filledSlots(), slides);
}

} // namespace
