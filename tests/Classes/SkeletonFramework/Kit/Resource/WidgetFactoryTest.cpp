/*
 * Builds tiles, labels, buttons and panels through the widget factory functions and checks the
 * node trees that come back. Each test first registers the pictures it needs with the files
 * fixture, under the names the factory will look up, then calls one factory and finds the parts by
 * tag, by state or by walking the children. Art that is not registered counts as missing, and
 * several tests rely on that to see which parts are dropped. Expected sizes and positions are in
 * points and follow from the small fixture pictures.
 */
#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Bars/DecoratedBoxNode.h"
#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "Classes/SkeletonFramework/Kit/KitFiles.h"
#include "support/Stage.h"

#include "engine/LabelTTF.h"
#include "engine/Sprite.h"
#include "engine/SpriteBatchNode.h"
#include "engine/Texture2D.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Every test gets a fresh fixture. The stage is declared first, so it is built before the files
// and the texture pointer and destroyed after them.
class WidgetFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.packagedFixture("forGui/squared3.png", "squared.png");
        texture = addTexture2DCache("forGui/squared3.png");
        ASSERT_NE(texture, nullptr);
        // The tile tests depend on this size: 15 points divide into three 5-point cells each way,
        // matching the cell member. A failed assertion here keeps the test body from running.
        ASSERT_EQ(texture->getContentSize(), Size(15, 15)) << "30 pixels at content scale 2";
    }
    test_support::Stage stage;
    test_support::KitFiles files;
    Texture2D* texture = nullptr;
    const Size cell{5, 5};
};

TEST_F(WidgetFactoryTest, Scale9TileMakesTheBoxEvenInPlace) {
    const std::vector<std::pair<Size, Size>> cases = {
        {{151, 99}, {152, 100}}, {{150, 100}, {150, 100}}, {{40.7f, 21.2f}, {40, 22}}, {{1, 1}, {2, 2}}};
    for (const auto& [given, even] : cases) {
        // The call changes its box argument, so it works on a copy and the table entry stays as
        // the given size.
        Size box = given;
        ASSERT_NE(getScale9Tile(texture, cell, box), nullptr);
        EXPECT_EQ(box, even) << given.width << " x " << given.height;
    }
}

// One side smaller than the texture is enough for this path. The box 10 x 16 is tall enough for 15
// points but too narrow, and 10 x 14 is too small both ways.
TEST_F(WidgetFactoryTest, Scale9TileShowsATextureLargerThanTheBoxWhole) {
    Size box{9, 15};
    Node* node = getScale9Tile(texture, cell, box);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(box, Size(10, 16)) << "made even even though the texture wins";
    Size small{10, 14};
    node = getScale9Tile(texture, cell, small);
    // The node takes the texture's size here, not the box's, and holds a single plain sprite at
    // its middle instead of a batch of cells.
    EXPECT_EQ(node->getContentSize(), Size(15, 15));
    ASSERT_EQ(node->getChildrenCount(), 1u);
    auto* whole = dynamic_cast<Sprite*>(node->getChildren()[0]);
    ASSERT_NE(whole, nullptr);
    EXPECT_EQ(whole->getPosition(), Point(7.5f, 7.5f));
    EXPECT_EQ(whole->getContentSize(), Size(15, 15));
}

// Which third of the texture a cell comes from, and which band of the box it lies in, must agree;
// the cells must cover the box exactly once and never be stretched.
TEST_F(WidgetFactoryTest, Scale9TileRepeatsCellsIntoTheirBands) {
    // The sides are already even, so the box passes through unchanged and can be compared with the
    // node's size. 30 x 20 leaves a middle of 20 x 10, which is whole cells; 32 x 24 leaves 22 x
    // 14, so the last middle cell is cut to 2 points wide and 4 high.
    const std::vector<Size> boxes = {{30, 20}, {32, 24}, {62, 16}, {16, 44}};
    for (Size box : boxes) {
        SCOPED_TRACE(std::to_string(box.width) + " x " + std::to_string(box.height));
        Node* node = getScale9Tile(texture, cell, box);
        ASSERT_NE(node, nullptr);
        EXPECT_EQ(node->getContentSize(), box);
        ASSERT_EQ(node->getChildrenCount(), 1u);
        auto* batch = dynamic_cast<SpriteBatchNode*>(node->getChildren()[0]);
        ASSERT_NE(batch, nullptr);
        EXPECT_EQ(batch->getPosition(), PointZero);
        float area = 0;
        for (Node* child : batch->getChildren()) {
            auto* sprite = dynamic_cast<Sprite*>(child);
            ASSERT_NE(sprite, nullptr);
            const Rect rect = sprite->getTextureRect();
            const Size size = sprite->getContentSize();
            // A cell may be cut smaller to fill a remainder but may not be larger than 5 points,
            // and a scale of 1 rules out stretching it to fit.
            EXPECT_LE(size.width, cell.width);
            EXPECT_LE(size.height, cell.height);
            EXPECT_EQ(sprite->getScaleX(), 1.0f);
            const Point centre = sprite->getPosition();
            // The sprite's position is taken as its centre, so half the size is subtracted to get
            // the lower left corner used by all the checks below.
            const float left = centre.x - size.width / 2, bottom = centre.y - size.height / 2;
            EXPECT_GE(left, 0);
            EXPECT_GE(bottom, 0);
            EXPECT_LE(left + size.width, box.width);
            EXPECT_LE(bottom + size.height, box.height);
            // In the box 32 points wide, a cell from 0 to 5 is column 0 and one from 27 to 32 is
            // column 2. The cut cell from 25 to 27 ends exactly at the right band's start, and the
            // strict comparison keeps it in column 1.
            const int column = left < cell.width ? 0 : (left + size.width > box.width - cell.width ? 2 : 1);
            // Positions in the box grow upwards while rows in the texture count from the top, so
            // the distance from the top edge has to be worked out before choosing the row.
            const float top = box.height - (bottom + size.height);
            const int row = top < cell.height ? 0 : (bottom < cell.height ? 2 : 1);
            // Dividing the texture origin by the cell size and truncating gives the third it lies
            // in: 0, 5 and 10 become 0, 1 and 2.
            EXPECT_EQ(static_cast<int>(rect.origin.x / cell.width), column) << centre.x << "," << centre.y;
            EXPECT_EQ(static_cast<int>(rect.origin.y / cell.height), row) << centre.x << "," << centre.y;
            area += size.width * size.height;
        }
        // All cells lie inside the box, so a gap alone would make this sum too small and an
        // overlap alone would make it too large.
        EXPECT_FLOAT_EQ(area, box.width * box.height);
    }
}

// A refusal is a null result. NaN has its own case because every ordered comparison with it is
// false, so a test for sizes at or below zero does not catch it.
TEST_F(WidgetFactoryTest, Scale9TileRefusesWhatItCannotCut) {
    Size box{100, 100};
    EXPECT_EQ(getScale9Tile(nullptr, cell, box), nullptr);
    EXPECT_EQ(getScale9Tile(texture, Size(0, 5), box), nullptr);
    EXPECT_EQ(getScale9Tile(texture, Size(5, std::nanf("")), box), nullptr);
}

// A null bitmap font path selects an LabelTTF with the given font name. SizeZero leaves the label
// without fixed dimensions, while a width of 100 with height 0 is kept as given.
TEST_F(WidgetFactoryTest, LabelFollowsItsFontKind) {
    auto* plain = dynamic_cast<LabelTTF*>(getLabel("确定", nullptr, kUiFont, 13, SizeZero, kTextAlignmentCenter));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "确定");
    EXPECT_EQ(plain->getDimensions(), SizeZero);
    auto* boxed = dynamic_cast<LabelTTF*>(getLabel("确定", nullptr, kUiFont, 13, Size(100, 0), kTextAlignmentLeft));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getDimensions(), Size(100, 0));
    EXPECT_EQ(boxed->getHorizontalAlignment(), kTextAlignmentLeft);
    // Once a bitmap font is named, the font name beside it is not used as a substitute.
    EXPECT_EQ(getLabel("x", "fonts/missing.fnt", kUiFont, 13, SizeZero, kTextAlignmentCenter), nullptr)
        << "a bitmap font that does not load";
}

TEST_F(WidgetFactoryTest, ButtonFactoryAddsItsTitleAndImages) {
    files.packagedFixture("forGui/ok.png", "kit_atlas.png");
    // The normal and disabled states share one picture, and the pressed one names a file that was
    // never registered, so its absence must not disturb the other states.
    Button* button =
        getButton(nullptr, nullptr, "forGui/ok.png", "forGui/missing.png", "确定", nullptr, "forGui/ok.png", -131);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTouchPriority(), -131);
    EXPECT_EQ(button->getContentSize(), Size(8, 4));
    EXPECT_NE(button->imageForState(Button::kStateNormal), nullptr);
    EXPECT_EQ(button->imageForState(Button::kStatePressed), nullptr) << "missing art leaves the state empty";
    EXPECT_NE(button->imageForState(Button::kStateDisabled), nullptr);
    // A new button shows the normal state's image, found as a child under the image tag.
    EXPECT_EQ(button->getChildByTag(Button::kTagImage), button->imageForState(Button::kStateNormal));
    auto* title = dynamic_cast<LabelTTF*>(button->getChildByTag(Button::kTagTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "确定");
    EXPECT_EQ(title->getZOrder(), 2);
    EXPECT_EQ(title->getFontSize(), 13);

    // With every name null the button still exists, but has no children and no size of its own.
    Button* bare = getButton(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, -129);
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u);
    EXPECT_EQ(bare->getContentSize(), SizeZero);
}

TEST_F(WidgetFactoryTest, GeneralButtonScalesItsBackgrounds) {
    for (const char* name : {"Btn_GeneralN.png", "Btn_GeneralS.png", "Btn_GeneralU.png"})
        files.packagedFixture(name, "kit_atlas.png");
    Button* button = getGeneralButton(nullptr, nullptr, "出战", false, 2.0f, -129);
    ASSERT_NE(button, nullptr);
    // The fixture picture is 8 x 4 points, and the scale of 2 doubles both sides.
    EXPECT_EQ(button->getContentSize(), Size(16, 8)) << "the scaled normal background";
    for (unsigned state : {Button::kStateNormal, Button::kStatePressed, Button::kStateDisabled})
        EXPECT_NE(button->backgroundImageForState(state), nullptr) << state;
    EXPECT_STREQ(button->titleForState(Button::kStateNormal), "出战");
    // Passing true asks for another set of pictures, none registered here. The button itself must
    // still be created, since its background is read straight from the result.
    EXPECT_EQ(getGeneralButton(nullptr, nullptr, "x", true, 1.0f, -129)->backgroundImageForState(1), nullptr)
        << "the alternate set is not in this package";
}

TEST_F(WidgetFactoryTest, ShadowLabelTakesTheColoursOfItsType) {
    struct Case {
        LabelType type;
        Color3B text, stroke;
        Color4B shadow;
    };
    // Teal and gold have their own stroke and shadow colours; the other three types share a black
    // stroke and a white shadow and differ only in the text colour.
    const std::vector<Case> cases = {
        {kLabelTypeTeal, {14, 115, 133}, {255, 255, 255}, {255, 255, 255, 0}},
        {kLabelTypeGold, {242, 190, 9}, {59, 56, 54}, {59, 56, 54, 0}},
        {kLabelTypePlain, {255, 255, 255}, {0, 0, 0}, {255, 255, 255, 0}},
        {kLabelTypeRed, {195, 36, 36}, {0, 0, 0}, {255, 255, 255, 0}},
        {kLabelTypeGreen, {180, 246, 77}, {0, 0, 0}, {255, 255, 255, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        LabelExtShadow* label = getShadowLabel("金币", kUiFont, 14, c.type);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->getTextColor(), c.text);
        EXPECT_EQ(label->getStrokeColor(), c.stroke);
        const Color4B shadow = label->getShadowColor();
        // The colour channels are compared one by one, and alpha must be 0 for every type.
        EXPECT_TRUE(shadow.r == c.shadow.r && shadow.g == c.shadow.g && shadow.b == c.shadow.b && shadow.a == 0);
    }
}

TEST_F(WidgetFactoryTest, ScrollButtonFactoryGivesItsImagesAndOneTitle) {
    files.packagedFixture("Btn_Go.png", "kit_atlas.png");
    // The two fixtures differ in their corner pixel, red or blue, which is how the checks below
    // tell which file each state was loaded from.
    files.downloadedFixture("Btn_GoS.png", "kit_atlas_new.png");
    ScrollButton* button = getScrollButton(nullptr, nullptr, "Btn_Go.png", "Btn_GoS.png", nullptr, "出战", nullptr);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getContentSize(), Size(8, 4));
    auto* normal = dynamic_cast<Sprite*>(button->imageForState(ScrollButton::kStateNormal));
    auto* pressed = dynamic_cast<Sprite*>(button->imageForState(ScrollButton::kStatePressed));
    ASSERT_TRUE(normal && pressed);
    EXPECT_EQ(normal->getTexture()->pixelAt(0, 0).r, 255) << "red: the packaged image";
    EXPECT_EQ(pressed->getTexture()->pixelAt(0, 0).b, 255) << "blue: the downloaded copy wins";
    EXPECT_EQ(button->imageForState(ScrollButton::kStateDisabled), nullptr);

    auto* title = dynamic_cast<LabelTTF*>(button->getChildByTag(ScrollButton::kTagTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "出战");
    EXPECT_EQ(title->getZOrder(), 2);
    EXPECT_EQ(title->getFontSize(), 13);
    EXPECT_EQ(button->getTitle(), "出战");
    // The factory's label is the button's own title: a later title rewrites it, adds no second one.
    button->setTitle("撤退", 13);
    EXPECT_EQ(title->getString(), "撤退");
    // Each comparison adds 0 or 1, so a second title child would bring the sum to 2.
    int titles = 0;
    for (Node* child : button->getChildren())
        titles += child->getTag() == ScrollButton::kTagTitle;
    EXPECT_EQ(titles, 1);

    ScrollButton* bare = getScrollButton(nullptr, nullptr, nullptr, nullptr, nullptr, "x", "fonts/missing.fnt");
    ASSERT_NE(bare, nullptr);
    EXPECT_EQ(bare->getChildrenCount(), 0u) << "a title font that does not load leaves the title out";
}

TEST_F(WidgetFactoryTest, FullBackgroundIsACentredPanelWithItsFrameTitleAndClose) {
    files.packagedFixture("Panel_M.png", "squared.png");
    files.packagedFixture("Title_Login.png", "kit_atlas.png");
    files.packagedFixture("Btn_Cencel.png", "kit_atlas.png");
    Node* panel = getFullBackground("公告", true, nullptr, nullptr, 0, 0);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(480, 320)) << "both sizes 0: the default panel";
    EXPECT_EQ(panel->getAnchorPoint(), Point(0.5f, 0.5f));
    // The centre of a 320 x 480 window; the panel is wider than that, so it reaches past both
    // sides.
    EXPECT_EQ(panel->getPosition(), Point(160, 240)) << "the window's centre";

    auto* box = dynamic_cast<DecoratedBoxNode*>(panel->getChildByTag(kFullBackgroundBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->getContentSize(), Size(480, 320));
    EXPECT_EQ(box->getPosition(), Point(240, 160));
    EXPECT_FLOAT_EQ(box->getInsetX(), 5) << "a third of the packaged 15-point frame";

    // The 4-point-high ribbon: centre 2 points below the top edge, raised by 5.
    Node* ribbon = panel->getChildByTag(kFullBackgroundTitleTag);
    ASSERT_NE(ribbon, nullptr);
    EXPECT_EQ(ribbon->getPosition(), Point(240, 323));
    auto* title = dynamic_cast<LabelExtShadow*>(panel->getChildByTag(kFullBackgroundTitleLabelTag));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "公告");
    // The title text sits 4 points below the panel's top edge, 7 points lower than the ribbon's
    // centre.
    EXPECT_EQ(title->getPosition(), Point(240, 316));

    auto* close = dynamic_cast<Button*>(panel->getChildByTag(kFullBackgroundCloseTag));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->getTouchPriority(), -128);
    // The button is 40 x 40 although its background picture is only 8 x 4, so the size does not
    // come from the art. It is placed 24 points in from the right and top edges.
    EXPECT_EQ(close->getContentSize(), Size(40, 40));
    EXPECT_EQ(close->getPosition(), Point(480 - 24, 320 - 24));
    EXPECT_NE(close->backgroundImageForState(Button::kStateNormal), nullptr);
}

// Both copies of the frame have the same name but different heights, so the inset shows which was
// used: the packaged one would give 15 / 3 = 5, the downloaded one gives 4 / 3.
TEST_F(WidgetFactoryTest, FullBackgroundLeavesOutWhatIsNotAskedForAndTakesTheDownloadedFrame) {
    files.packagedFixture("Panel_M.png", "squared.png");
    files.downloadedFixture("Panel_M.png", "kit_atlas_new.png");
    Node* panel = getFullBackground(nullptr, false, nullptr, nullptr, 300, 200);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->getContentSize(), Size(300, 200));
    ASSERT_EQ(panel->getChildrenCount(), 1u);
    auto* box = dynamic_cast<DecoratedBoxNode*>(panel->getChildByTag(kFullBackgroundBoxTag));
    ASSERT_NE(box, nullptr);
    EXPECT_FLOAT_EQ(box->getInsetY(), 4.0f / 3) << "a third of the downloaded 8 x 4 frame";
}

// No panel art is registered in this test. The frame and the ribbon are pictures and disappear,
// while the title label and the close button do not depend on art and stay.
TEST_F(WidgetFactoryTest, FullBackgroundWithoutItsArtIsStillAPanel) {
    Node* bare = getFullBackground("公告", true, nullptr, nullptr, 300, 200);
    ASSERT_NE(bare, nullptr) << "missing art leaves its parts out, not the panel";
    EXPECT_EQ(bare->getChildByTag(kFullBackgroundBoxTag), nullptr);
    EXPECT_EQ(bare->getChildByTag(kFullBackgroundTitleTag), nullptr);
    EXPECT_NE(bare->getChildByTag(kFullBackgroundTitleLabelTag), nullptr);
    EXPECT_NE(bare->getChildByTag(kFullBackgroundCloseTag), nullptr);
}

} // namespace
