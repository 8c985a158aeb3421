/*
 * Drives a ScrollMenu of image buttons through simulated touches and checks its layout, dragging,
 * selection and editing, then checks ScrollButton by itself. The fixture runs a scene with a
 * touch-counting catcher below the menu, so a test can tell a touch the menu kept from one it let
 * through. A selection is seen through two channels: the menu calls onTab on the shared target
 * with the chosen button, and a tap also posts a notification that reaches onClick. Row tests get
 * their menu from makeRow and aim with tabCentre, which repeats the row's geometry as plain
 * numbers, so the two must change together.
 */
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"

#include "support/Stage.h"

#include "engine/LabelTTF.h"
#include "engine/NotificationCenter.h"
#include "engine/Scene.h"

#include "Classes/SkeletonFramework/Kit/KitTouch.h"

#include <gtest/gtest.h>

#include <vector>

using namespace engine;

namespace {

// Receives both kinds of report. The tags collected in picked keep the order of the calls, so a
// test can check repeats as well as which tab was chosen.
class TabTarget : public Object {
public:
    void onTab(Object* sender) {
        picked.push_back(static_cast<Node*>(sender)->getTag());
        // Removes the menu from inside its own callback, while the menu is still handling the
        // touch. The pointer is cleared afterwards, so a later call does not remove it a second
        // time.
        if (menuToRemove) {
            menuToRemove->removeFromParentAndCleanup(true);
            menuToRemove = nullptr;
        }
    }
    void onClick(Object*) { ++clicks; }
    std::vector<int> picked;
    int clicks = 0;
    Node* menuToRemove = nullptr;
};

using test_support::Catcher;

using test_support::imageOfSize;

// Gives the button an image for both normal and pressed, as two separate nodes. Both are needed
// because a button ignores a change to a state that has no image, and selection is checked through
// the pressed state.
ScrollButton* tab(float width = 50, float height = 40) {
    ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
    item->setImageForState(imageOfSize(width, height), ScrollButton::kStateNormal);
    item->setImageForState(imageOfSize(width, height), ScrollButton::kStatePressed);
    return item;
}

// A horizontal row over (0, 400)–(200, 460): gap 10, first offset 5; tab i is centred at
// (30 + 60 i, 430) in the world while the content is at rest.
Point tabCentre(int i) {
    return Point(30 + 60 * i, 430);
}

// Members are destroyed in reverse order, so target goes before stage. TearDown runs earlier than
// both and takes target out of the notification centre while it still exists.
class ScrollMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = Scene::create();
        catcher = Catcher::create();
        // The z order of -1 puts the catcher under menus added later at the default order, so it
        // counts what they do not claim.
        scene->addChild(catcher, -1);
        stage.run(scene);
        NotificationCenter::getInstance()->addObserver(&target, callfuncO_selector(TabTarget::onClick), "BUTTON_CLICK",
                                                       nullptr);
    }
    void TearDown() override { NotificationCenter::getInstance()->removeAllObservers(&target); }

    // Builds the row one call per tab, each argument list ended by nullptr, so every row also
    // exercises appending. The buttons keep the menu as their own target; the target and selector
    // set here belong to the menu, which passes the chosen button on.
    ScrollMenu* makeRow(int tabs) {
        ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(ScrollMenu::kLayoutHorizontal, Rect(0, 400, 200, 60), 10, 5,
                                                           ScrollMenu::kGrowDownwards, false, -129);
        for (int i = 0; i < tabs; ++i)
            menu->addMenuItems(tab(), nullptr);
        menu->setTarget(&target);
        menu->setSelector(menu_selector(TabTarget::onTab));
        scene->addChild(menu);
        stage.frame();
        return menu;
    }
    // Lifts the finger at the moved point, not at the start, so the offset between press and
    // release is the only thing that differs from case to case.
    void press(const Point& at, const Point& offset) {
        stage.touchDown(at);
        stage.advance(0.5);
        stage.touchMove(at + offset);
        stage.touchUp(at + offset);
        stage.advance(0.5);
    }

    test_support::Stage stage;
    TabTarget target;
    Scene* scene = nullptr;
    Catcher* catcher = nullptr;
};

TEST_F(ScrollMenuTest, ConstructionDefaults) {
    ScrollMenu* menu = makeRow(0);
    EXPECT_EQ(menu->getTagIndex(), 0);
    EXPECT_TRUE(menu->getTouchDispatch()) << "the menu's own flag";
    EXPECT_FLOAT_EQ(menu->getScrollIncrease(), 20);
    EXPECT_FALSE(menu->getCanClickRepeat());
    EXPECT_FLOAT_EQ(menu->getPadding(), 10);
    // With no items yet, x is 0 and y is half of the frame's height of 60.
    EXPECT_EQ(menu->getCurItemPos(), Point(0, 30));
    EXPECT_EQ(menu->getScrollDelegate(), menu);
    EXPECT_TRUE(menu->getLockHorizontal()) << "a horizontal menu starts locked in both axes";
    EXPECT_TRUE(menu->getLockVertical());
    EXPECT_EQ(menu->getMenuItemSelected(), -1);
    EXPECT_EQ(menu->getMenuItems(0), nullptr);
}

TEST_F(ScrollMenuTest, LayoutTypeSetsTheLocks) {
    struct Case {
        ScrollMenuLayoutType type;
        bool lockAll;
        bool lockHorizontal, lockVertical;
    };
    // Without lockAll, type 1 starts with both axes locked and type 2 leaves the vertical one
    // free. With lockAll, both types end up fully locked.
    const Case cases[] = {
        {1, false, true, true}, {2, false, true, false}, {2, true, true, true}, {1, true, true, true}};
    for (const Case& c : cases) {
        ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(c.type, Rect(0, 0, 100, 100), 0, 0,
                                                           ScrollMenu::kGrowDownwards, c.lockAll, -129);
        EXPECT_EQ(menu->getLockHorizontal(), c.lockHorizontal) << c.type << c.lockAll;
        EXPECT_EQ(menu->getLockVertical(), c.lockVertical) << c.type << c.lockAll;
        EXPECT_EQ(menu->getLayoutType(), c.type);
    }
    // Type 2 leaves the vertical axis unlocked, so a lock wrongly set by the unknown type would
    // show. The unknown value itself is still stored.
    ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(2, Rect(0, 0, 100, 100), 0, 0, 1, false, -129);
    menu->setLayoutType(7);
    EXPECT_FALSE(menu->getLockVertical()) << "an unknown type changes no lock";
    EXPECT_EQ(menu->getLayoutType(), 7);
}

TEST_F(ScrollMenuTest, HorizontalItemsAreLaidOutFromTheLeft) {
    ScrollMenu* menu = makeRow(0);
    menu->addMenuItems(tab(), tab(), tab(), nullptr);
    for (int i = 0; i < 3; ++i) {
        ScrollButton* item = menu->getMenuItems(i);
        ASSERT_NE(item, nullptr);
        EXPECT_EQ(item->getTag(), i);
        // The first centre is the offset 5 plus half a width of 25, which gives 30; each further
        // tab adds its width 50 and the gap 10.
        EXPECT_EQ(item->getPosition(), Point(30 + 60 * i, 30));
        EXPECT_EQ(item->getTarget(), menu);
    }
    // The tag index is the tag the next item will get, so it equals the item count here.
    EXPECT_EQ(menu->getTagIndex(), 3);
    menu->addMenuItems(tab(), nullptr);
    EXPECT_EQ(menu->getMenuItems(3)->getPosition(), Point(210, 30)) << "a later call continues the row";
    // Each tab accounts for 60 of the content's width, so four tabs give 240, already wider than
    // the frame's 200.
    EXPECT_EQ(menu->getContentLayer()->getContentSize().width, 240);
}

TEST_F(ScrollMenuTest, ItemsOfLaterCallsKeepTheirOrder) {
    ScrollMenu* menu = makeRow(0);
    ScrollButton* a = tab();
    ScrollButton* b = tab();
    ScrollButton* c = tab();
    menu->addMenuItems(a, b, nullptr);
    menu->addMenuItems(c, nullptr);
    EXPECT_EQ(menu->getMenuItems(0), a);
    EXPECT_EQ(menu->getMenuItems(1), b);
    EXPECT_EQ(menu->getMenuItems(2), c);
    // Laying everything out again must use the same order as adding did: the third tab lands at 30
    // + 2 * 60 = 150.
    menu->resetContentChildrenPosition();
    EXPECT_EQ(c->getPosition(), Point(150, 30));
}

TEST_F(ScrollMenuTest, FittingRowCannotBeDraggedWiderRowDragsSidewaysOnly) {
    // Three tabs need only 180 of the 200 available, so the row stays locked and the content rests
    // with its centre at x = 100.
    ScrollMenu* fitting = makeRow(3);
    stage.drag(tabCentre(1), tabCentre(1) + Point(-60, -30));
    EXPECT_EQ(fitting->getContentLayer()->getPosition(), Point(100, 60));
    EXPECT_TRUE(fitting->getLockHorizontal());
    fitting->removeFromParentAndCleanup(true);

    ScrollMenu* wide = makeRow(5); // ends at 300 > 200
    EXPECT_FALSE(wide->getLockHorizontal());
    EXPECT_TRUE(wide->getLockVertical());
    EXPECT_EQ(wide->getContentLayer()->getContentSize(), Size(300, 60));
    // The content's x is that of its centre: 150 minus half of 300 puts the left edge at 0.
    EXPECT_EQ(wide->getContentLayer()->getPosition(), Point(150, 60)) << "left edge on the frame's";
    stage.advance(0.5);
    stage.touchDown(tabCentre(1));
    stage.advance(0.5);
    stage.touchMove(tabCentre(1) + Point(-60, -30));
    // The finger moves by (-60, -30), but only x follows, from 150 to 90, because the vertical
    // lock is still on.
    EXPECT_EQ(wide->getContentLayer()->getPosition(), Point(90, 60));
    stage.touchUp(tabCentre(1) + Point(-60, -30));
}

TEST_F(ScrollMenuTest, TapSlopIsTwentyTwoPoints) {
    struct Case {
        Point offset;
        bool selects;
    };
    // The limit applies to the straight-line distance and includes 22 itself. The diagonal move
    // stays at 16 on each axis but is about 22.6 long, so it is refused.
    const Case cases[] = {{{20, 0}, true}, {{22, 0}, true}, {{0, 15}, true}, {{23, 0}, false}, {{-16, 16}, false}};
    ScrollMenu* menu = makeRow(3);
    // The same tab is pressed in every case; without this, the presses after the first would be
    // ignored as repeats and the table would prove nothing.
    menu->setCanClickRepeat(true);
    for (const Case& c : cases) {
        target.picked.clear();
        // Starts at x = 80 in a tab that spans 65 to 115. The refused move of 23 to the right
        // therefore ends at 103, still on the tab, which leaves the distance as the reason for
        // refusing it.
        press(tabCentre(1) - Point(10, 0), c.offset);
        EXPECT_EQ(target.picked, c.selects ? std::vector<int>{1} : std::vector<int>{}) << c.offset.x;
    }
}

TEST_F(ScrollMenuTest, MovedAwayAndBackIsNoLongerATap) {
    makeRow(3);
    stage.touchDown(tabCentre(0));
    // A move of 30 exceeds the slop. Passing it once ends the tap for the rest of the touch, even
    // though the release is back at the starting point.
    stage.touchMove(tabCentre(0) + Point(30, 0));
    stage.touchMove(tabCentre(0));
    stage.touchUp(tabCentre(0));
    EXPECT_TRUE(target.picked.empty());
}

TEST_F(ScrollMenuTest, TapSelectsCallsTheTargetPostsAndSwallows) {
    ScrollMenu* menu = makeRow(3);
    stage.tap(tabCentre(2));
    EXPECT_EQ(target.picked, std::vector<int>{2});
    EXPECT_EQ(target.clicks, 1);
    EXPECT_EQ(catcher->touches, 0);
    EXPECT_EQ(menu->getMenuItemSelected(), 2);
    EXPECT_EQ(menu->getMenuItems(2)->getState(), ScrollButton::kStatePressed);
    EXPECT_EQ(menu->getMenuItems(0)->getState(), ScrollButton::kStateNormal);
    // The last tab ends at x = 175, so this touch hits the frame but no button. It selects nothing
    // and still does not reach the catcher.
    stage.tap(Point(190, 430)); // inside the frame, past the last tab
    EXPECT_EQ(target.picked, std::vector<int>{2});
    EXPECT_EQ(catcher->touches, 0) << "the menu claims its whole frame";
    // Below the frame's bottom edge at y = 400, so the touch passes through to the catcher.
    stage.tap(Point(100, 300));
    EXPECT_EQ(catcher->touches, 1);
}

TEST_F(ScrollMenuTest, RepeatedTapCallsAgainOnlyWithCanClickRepeat) {
    ScrollMenu* menu = makeRow(3);
    stage.tap(tabCentre(1));
    stage.tap(tabCentre(1));
    // The second tap hits the tab that is already selected, so neither the callback nor the
    // notification happens again.
    EXPECT_EQ(target.picked, std::vector<int>{1});
    EXPECT_EQ(target.clicks, 1);
    menu->setCanClickRepeat(true);
    stage.tap(tabCentre(1));
    EXPECT_EQ(target.picked, (std::vector<int>{1, 1}));
}

TEST_F(ScrollMenuTest, ProgrammaticSelectionWithoutNotifyAndALaterTap) {
    ScrollMenu* menu = makeRow(3);
    menu->setMenuItemSelected(1, false);
    EXPECT_EQ(menu->getMenuItemSelected(), 1);
    EXPECT_TRUE(target.picked.empty());
    // A selection made without notifying still counts as the current one, so tapping that tab is a
    // repeat and stays silent.
    stage.tap(tabCentre(1));
    EXPECT_TRUE(target.picked.empty());
    menu->setMenuItemSelected(2, true);
    EXPECT_EQ(target.picked, std::vector<int>{2});
    EXPECT_EQ(target.clicks, 0) << "programmatic selection posts nothing";
    // An index past the last of three tabs is ignored and leaves the previous selection in place.
    menu->setMenuItemSelected(9, true);
    EXPECT_EQ(menu->getMenuItemSelected(), 2);
}

TEST_F(ScrollMenuTest, DeletingTheMiddleItemClosesTheGap) {
    ScrollMenu* menu = makeRow(3);
    ScrollButton* last = menu->getMenuItems(2);
    menu->deleteMenuItem(1);
    EXPECT_EQ(menu->getContentLayer()->getChildrenCount(), 2u);
    // Tags always match positions in the row: the tab behind the gap goes from tag 2 to 1 and
    // moves from x = 150 to 90.
    EXPECT_EQ(last->getTag(), 1);
    EXPECT_EQ(last->getPosition(), Point(90, 30));
    EXPECT_EQ(menu->getTagIndex(), 2);
    EXPECT_EQ(menu->getCurItemPos().x, 90);
    const LayerColor* content = menu->getContentLayer();
    EXPECT_FLOAT_EQ(content->getPositionX() - content->getContentSize().width * 0.5f, 0)
        << "the content's left edge stays on the frame's";
    // Adding after a deletion continues from the closed-up row, at 90 + 60 = 150 with tag 2,
    // without skipping a place or reusing a tag.
    menu->addMenuItems(tab(), nullptr);
    EXPECT_EQ(menu->getMenuItems(2)->getPosition(), Point(150, 30));
    EXPECT_EQ(menu->getMenuItems(2)->getTag(), 2);
    // Indices outside the row, negative ones included, delete nothing.
    menu->deleteMenuItem(7);
    menu->deleteMenuItem(-1);
    EXPECT_EQ(menu->getContentLayer()->getChildrenCount(), 3u);
}

TEST_F(ScrollMenuTest, DeletedSelectionDoesNotBlockTheNextItem) {
    ScrollMenu* menu = makeRow(3);
    stage.tap(tabCentre(2));
    menu->removeAllMenuItems();
    EXPECT_EQ(menu->getContentLayer()->getChildrenCount(), 0u);
    EXPECT_EQ(menu->getTagIndex(), 0);
    menu->addMenuItems(tab(), tab(), tab(), nullptr);
    // Repeats are off, so if the menu still remembered index 2 as selected, this tap on the new
    // third tab would be dropped and picked would hold a single 2.
    stage.tap(tabCentre(2));
    EXPECT_EQ(target.picked, (std::vector<int>{2, 2}));
}

TEST_F(ScrollMenuTest, SwapExchangesPositionsAndTags) {
    ScrollMenu* menu = makeRow(3);
    ScrollButton* a = menu->getMenuItems(0);
    ScrollButton* c = menu->getMenuItems(2);
    // The buttons trade both tag and place, so looking up index 0 now finds the one that was last.
    EXPECT_TRUE(menu->swapMenuItem(0, 2));
    EXPECT_EQ(a->getTag(), 2);
    EXPECT_EQ(c->getTag(), 0);
    EXPECT_EQ(a->getPosition(), Point(150, 30));
    EXPECT_EQ(menu->getMenuItems(0), c);
    EXPECT_FALSE(menu->swapMenuItem(3, 0)) << "an index one past the end";
    EXPECT_FALSE(menu->swapMenuItem(0, 3));
}

TEST_F(ScrollMenuTest, VerticalMenusGrowAndUnlock) {
    struct Case {
        ScrollVerticalDirection direction;
        float ys[3];
        float contentY;
    };
    // Three items of height 40 make 120 of content in a frame of 100. Growing downwards, the first
    // is centred at 120 - 20 = 100; growing upwards, at 20. Read as the content's top edge, y =
    // 100 aligns the tops, while y = 120 puts the bottom edge at 0, so the first item is in view
    // either way.
    const Case cases[] = {{ScrollMenu::kGrowDownwards, {100, 60, 20}, 100},
                          {ScrollMenu::kGrowUpwards, {20, 60, 100}, 120}};
    for (const Case& c : cases) {
        ScrollMenu* menu = ScrollMenu::ScrollMenuWithFrame(2, Rect(0, 0, 100, 100), 0, 0, c.direction, false, -129);
        menu->addMenuItems(tab(80, 40), tab(80, 40), tab(80, 40), nullptr);
        EXPECT_EQ(menu->getContentLayer()->getContentSize(), Size(100, 120)) << c.direction;
        EXPECT_FALSE(menu->getLockVertical());
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(menu->getMenuItems(i)->getPosition(), Point(50, c.ys[i])) << c.direction << " " << i;
        EXPECT_EQ(menu->getContentLayer()->getPositionY(), c.contentY);
    }
}

TEST_F(ScrollMenuTest, HiddenMenuTakesNoTouches) {
    ScrollMenu* menu = makeRow(3);
    menu->setVisible(false);
    stage.tap(tabCentre(0));
    EXPECT_EQ(catcher->touches, 1);
    EXPECT_TRUE(target.picked.empty());
}

TEST_F(ScrollMenuTest, TargetMayRemoveTheMenu) {
    ScrollMenu* menu = makeRow(3);
    // onTab will take the menu out of the scene during the tap; the frame afterwards shows that
    // nothing left over from the touch still needs it.
    target.menuToRemove = menu;
    stage.tap(tabCentre(0));
    stage.frame();
    EXPECT_EQ(target.picked, std::vector<int>{0});
    // Only the catcher is left.
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ScrollMenuTest, CancelledTouchSelectsNothing) {
    makeRow(3);
    stage.touchDown(tabCentre(0));
    stage.touchCancel(tabCentre(0));
    stage.frame();
    EXPECT_TRUE(target.picked.empty());
}

TEST_F(ScrollMenuTest, ButtonStatesShowOneImage) {
    ScrollButton* item = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(item->getState(), 0u);
    Node* normal = imageOfSize(50, 40);
    Node* pressed = imageOfSize(52, 42);
    // The pressed image comes first on purpose: it is stored but hidden, and the button's state
    // stays 0 until a normal image arrives.
    item->setImageForState(pressed, ScrollButton::kStatePressed);
    EXPECT_FALSE(pressed->isVisible());
    item->setState(ScrollButton::kStateDisabled); // no such image: nothing changes
    EXPECT_EQ(item->getState(), 0u);
    item->setImageForState(normal, ScrollButton::kStateNormal);
    EXPECT_EQ(item->getState(), ScrollButton::kStateNormal);
    EXPECT_EQ(normal->getTag(), ScrollButton::kTagImage);
    EXPECT_EQ(normal->getZOrder(), 1);
    // The button takes the size of the normal image, not the 52 by 42 of the pressed one.
    EXPECT_EQ(item->getContentSize(), Size(50, 40));
    item->setState(ScrollButton::kStatePressed);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Setting the node that is already there must not remove it or add it twice, so the button
    // keeps two children.
    item->setImageForState(normal, ScrollButton::kStateNormal); // the same node again
    EXPECT_EQ(item->getChildrenCount(), 2u);
    Node* replacement = imageOfSize(50, 40);
    item->setImageForState(replacement, ScrollButton::kStateNormal);
    // Replacing an image detaches the old node from the button.
    EXPECT_EQ(normal->getParent(), nullptr);
    EXPECT_EQ(item->imageForState(ScrollButton::kStateNormal), replacement);
    EXPECT_EQ(item->imageForState(3), nullptr);
    // A null image is ignored rather than clearing the state's current one.
    item->setImageForState(nullptr, ScrollButton::kStateNormal);
    EXPECT_EQ(item->imageForState(ScrollButton::kStateNormal), replacement);
}

TEST_F(ScrollMenuTest, ButtonTitleIsALabelAtTagAndZTwo) {
    ScrollButton* item = tab();
    // A null title creates no label at all.
    item->setTitle(nullptr, 14);
    EXPECT_EQ(item->getChildByTag(ScrollButton::kTagTitle), nullptr);
    // The colour is set before any label exists, so the button has to remember it and apply it
    // when the title is created.
    item->setTitleColor(Color3B{243, 184, 66});
    item->setTitle("背包", 14);
    auto* label = dynamic_cast<LabelTTF*>(item->getChildByTag(ScrollButton::kTagTitle));
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->getZOrder(), 2);
    EXPECT_EQ(label->getString(), "背包");
    EXPECT_EQ(label->getColor(), (Color3B{243, 184, 66}));
    item->setTitle("邮件", 14);
    EXPECT_EQ(item->getTitle(), "邮件");
    // Changing the title reuses the label, so the pointer fetched earlier shows the new text.
    EXPECT_EQ(label->getString(), "邮件");
    // A negative scale is refused and the label stays at 1.
    item->setTitleScale(-1);
    EXPECT_FLOAT_EQ(label->getScale(), 1);
    item->setTitleScale(0.5f);
    EXPECT_FLOAT_EQ(label->getScale(), 0.5f);
}

} // namespace
