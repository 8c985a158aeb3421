/*
 * Plays touches on a stage and checks which menu item answers, then covers layout and the special
 * kinds of item. A touch goes from the stage through the dispatcher to the menu, which selects the
 * item under the finger and activates it when the finger lifts. The item then calls its target,
 * here a Receiver that records senders or a lambda that counts. Touch tests run their scene before
 * the first touch, and item positions are relative to the menu at the window centre.
 */
#include "engine/Menu.h"
#include "engine/LabelTTF.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/TouchDispatcher.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace engine;

namespace {

// Counts activations through the selector form, as game layers use it.
class Receiver : public Object {
public:
    // The senders are kept as plain pointers with no reference held. They are good for comparing
    // while the scene is alive.
    void pressed(Object* sender) { hits.push_back(sender); }
    std::vector<Object*> hits;
};

// The item has no image to take a size from, so the size set here is the area that reacts to
// touches.
MenuItem* boxItem(Receiver* r, float w, float h) {
    MenuItem* item = MenuItem::create(r, menu_selector(Receiver::pressed));
    item->setContentSize(Size(w, h));
    return item;
}

// A swallowing layer that claims every touch at a given priority.
class Blocker : public Layer {
public:
    static Blocker* make(int priority) {
        auto* b = createAutoreleased<Blocker>();
        // The priority must be set before touches are enabled, because registration reads it.
        b->m_priority = priority;
        b->setTouchEnabled(true);
        return b;
    }
    void registerWithTouchDispatcher() override {
        Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_priority, true);
    }
    bool ccTouchBegan(Touch*, Event*) override { return true; }
    int m_priority = 0;
};

const Point kCentre(160, 240); // the menu sits at the window centre

} // namespace

namespace {

// The defaults describe an item that can be reached, and each case changes only what it is about.
struct TapCase {
    const char* name;
    bool itemEnabled = true;
    bool itemVisible = true;
    bool menuVisible = true;
    bool menuEnabled = true;
    bool parentVisible = true;
    int blockerPriority = 0; // 0: no blocker
    int menuPriority = kMenuHandlerPriority;
    bool activated = true;
};

} // namespace

class MenuTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(MenuTap, ActivatesOnlyAReachableEnabledItem) {
    const TapCase& c = GetParam();
    test_support::Stage stage;
    RefPtr<Receiver> r(new Receiver());
    // new gives one reference and RefPtr takes another. Releasing the first leaves r as the only
    // owner, so the receiver goes away with the test.
    r->release();
    Scene* scene = Scene::create();
    Node* parent = Node::create();
    scene->addChild(parent);
    MenuItem* item = boxItem(r.get(), 60, 30);
    // The null pointer ends the variable argument list.
    Menu* menu = Menu::create(item, nullptr);
    parent->addChild(menu);
    if (c.blockerPriority)
        scene->addChild(Blocker::make(c.blockerPriority));
    item->setEnabled(c.itemEnabled);
    item->setVisible(c.itemVisible);
    menu->setVisible(c.menuVisible);
    menu->setEnabled(c.menuEnabled);
    parent->setVisible(c.parentVisible);
    menu->setHandlerPriority(c.menuPriority);
    stage.run(scene);

    // The item reaches 30 to each side and 15 up and down from the centre, so (20, 10) is inside
    // and (40, 0) further down is outside.
    stage.tap(kCentre + Point(20, 10));
    EXPECT_EQ(r->hits.size(), c.activated ? 1u : 0u);
    // Without the check for hits, a missing activation would read past the end of an empty vector.
    if (c.activated && !r->hits.empty()) {
        EXPECT_EQ(r->hits[0], item);
    }
    stage.tap(kCentre + Point(40, 0)); // outside the 60 x 30 item
    EXPECT_EQ(r->hits.size(), c.activated ? 1u : 0u);
}

// The lower number is asked first. A layer at -134 takes the touch before a menu at -128, a menu
// at -135 comes before that layer, and a layer at -100 is too late to stop a menu at -128.
INSTANTIATE_TEST_SUITE_P(
    Menu, MenuTap,
    ::testing::Values(TapCase{"Enabled"}, TapCase{"DisabledItem", false, true, true, true, true, 0, -128, false},
                      TapCase{"HiddenItem", true, false, true, true, true, 0, -128, false},
                      TapCase{"HiddenMenu", true, true, false, true, true, 0, -128, false},
                      TapCase{"DisabledMenu", true, true, true, false, true, 0, -128, false},
                      TapCase{"HiddenAncestor", true, true, true, true, false, 0, -128, false},
                      TapCase{"UnderSwallowingLayer", true, true, true, true, true, -134, -128, false},
                      TapCase{"RaisedAboveThatLayer", true, true, true, true, true, -134, -135, true},
                      TapCase{"LayerBelowTheMenu", true, true, true, true, true, -100, -128, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(MenuTouch, TheItemSelectedWhenTheFingerLiftsIsActivated) {
    test_support::Stage stage;
    RefPtr<Receiver> r(new Receiver());
    r->release();
    MenuItem* a = boxItem(r.get(), 100, 40);
    MenuItem* b = boxItem(r.get(), 100, 40);
    Menu* menu = Menu::create(a, b, nullptr);
    // With a height of 40 the items cover 30 to 70 and -70 to -30. The gap between them is why a
    // finger lifted at the centre hits neither.
    a->setPosition(0, 50);
    b->setPosition(0, -50);
    Scene* scene = Scene::create();
    scene->addChild(menu);
    stage.run(scene);

    stage.touchDown(kCentre + Point(0, 50));
    EXPECT_TRUE(a->isSelected());
    // Sliding to the other item moves the selection along, so the item where the touch began is
    // not the one activated.
    stage.touchMove(kCentre + Point(0, -50));
    EXPECT_FALSE(a->isSelected());
    EXPECT_TRUE(b->isSelected());
    stage.touchUp(kCentre + Point(0, -50));
    ASSERT_EQ(r->hits.size(), 1u);
    EXPECT_EQ(r->hits[0], b);
    EXPECT_FALSE(b->isSelected());

    // Off every item at the end: nothing.
    stage.touchDown(kCentre + Point(0, 50));
    stage.touchMove(kCentre + Point(0, 0));
    stage.touchUp(kCentre + Point(0, 0));
    EXPECT_EQ(r->hits.size(), 1u);

    // Cancelled: unselected, not activated.
    stage.touchDown(kCentre + Point(0, 50));
    stage.touchCancel(kCentre + Point(0, 50));
    EXPECT_FALSE(a->isSelected());
    EXPECT_EQ(r->hits.size(), 1u);
}

TEST(MenuTouch, SpriteItemShowsItsSelectedImageWhilePressed) {
    test_support::Stage stage;
    Node* normal = Node::create();
    Node* pressed = Node::create();
    Node* disabled = Node::create();
    // Only the normal node gets a size, and the item takes its own from it.
    normal->setContentSize(Size(50, 50));
    int calls = 0;
    MenuItemSprite* item = MenuItemSprite::create(normal, pressed, disabled);
    ASSERT_NE(item, nullptr);
    item->setCallback([&](Object*) { ++calls; });
    EXPECT_EQ(item->getContentSize(), Size(50, 50));
    Scene* scene = Scene::create();
    scene->addChild(Menu::create(item, nullptr));
    stage.run(scene);

    stage.touchDown(kCentre);
    EXPECT_TRUE(pressed->isVisible());
    EXPECT_FALSE(normal->isVisible());
    stage.touchUp(kCentre);
    EXPECT_TRUE(normal->isVisible());
    EXPECT_FALSE(pressed->isVisible());
    EXPECT_EQ(calls, 1);

    item->setEnabled(false);
    EXPECT_TRUE(disabled->isVisible());
    EXPECT_FALSE(normal->isVisible());
    // Called directly, without a touch: a disabled item has to refuse by itself.
    item->activate();
    EXPECT_EQ(calls, 1);
}

TEST(MenuLayout, AlignItemsStacksThemAroundTheOrigin) {
    test_support::Stage stage;
    MenuItem* a = MenuItem::create();
    MenuItem* b = MenuItem::create();
    MenuItem* c = MenuItem::create();
    a->setContentSize(Size(10, 20));
    b->setContentSize(Size(30, 30));
    c->setContentSize(Size(50, 40));
    Menu* menu = Menu::create(a, b, c, nullptr);
    EXPECT_EQ(menu->getPosition(), kCentre);

    // The stack is 100 high and starts at 50. The first centre is 50 - 10 = 40, the second 50 - 20
    // - 5 - 15 = 10, and the third -10 - 20 = -30.
    menu->alignItemsVertically(); // 90 of items + 2 x 5 padding
    EXPECT_EQ(a->getPosition(), Point(0, 40));
    EXPECT_EQ(b->getPosition(), Point(0, 10));
    EXPECT_EQ(c->getPosition(), Point(0, -30));

    // The row is 110 wide and starts at -55. The centres are -55 + 5 = -50, then -35 + 15 = -20,
    // then 5 + 25 = 30. The vertical offsets from the first layout must be reset to 0.
    menu->alignItemsHorizontallyWithPadding(10); // 90 + 20
    EXPECT_EQ(a->getPosition(), Point(-50, 0));
    EXPECT_EQ(b->getPosition(), Point(-20, 0));
    EXPECT_EQ(c->getPosition(), Point(30, 0));
}

TEST(MenuItems, ToggleCyclesAndLabelItemsFollowTheirText) {
    test_support::Stage stage;
    RefPtr<Receiver> r(new Receiver());
    r->release();
    MenuItemToggle* toggle = MenuItemToggle::createWithTarget(
        r.get(), menu_selector(Receiver::pressed), MenuItemFont::create("开"), MenuItemFont::create("关"), nullptr);
    ASSERT_EQ(toggle->getSubItems()->count(), 2u);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    // The sender is the toggle itself, not the sub-item that was showing.
    EXPECT_EQ(r->hits, (std::vector<Object*>{toggle, toggle}));
    toggle->setEnabled(false);
    toggle->activate();
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    MenuItemLabel* label = MenuItemLabel::create(LabelTTF::create("短", "Arial", 20));
    float narrow = label->getContentSize().width;
    label->setString("长长长长");
    // Four characters against one. The factor 3 leaves some slack for rounding.
    EXPECT_GT(label->getContentSize().width, narrow * 3);
    label->setEnabled(false);
    EXPECT_EQ(dynamic_cast<LabelTTF*>(label->getLabel())->getColor(), label->getDisabledColor());
    label->setEnabled(true);
    EXPECT_EQ(dynamic_cast<LabelTTF*>(label->getLabel())->getColor(), Color3White);
}

// A missing selected image is tolerated and just leaves that slot null. A missing normal image
// makes creation fail, unless placeholder art can stand in for it.
TEST(MenuItems, ImageItemNeedsItsNormalImageUnlessPlaceholdersAreOn) {
    test_support::Stage stage;
    std::string dir = std::string(KESTREL_SOURCE_DIR) + "/tests/engine/fixtures/text/";
    MenuItemImage* item = MenuItemImage::create(dir + "digits.png", dir + "missing.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->getContentSize(), Size(100, 14));
    EXPECT_EQ(item->getSelectedImage(), nullptr);

    EXPECT_EQ(MenuItemImage::create(dir + "missing.png", dir + "digits.png"), nullptr);
    stage.director()->setPlaceholderArtEnabled(true);
    EXPECT_NE(MenuItemImage::create(dir + "missing.png", dir + "digits.png"), nullptr);
}
