#include "SkeletonFramework/Kit/Resource/WidgetFactory.h"
#include "SkeletonFramework/Kit/Button/Button.h"
#include "SkeletonFramework/Kit/LabelExtShadow/LabelExtShadow.h"
#include "SkeletonFramework/Kit/Resource/ResourceLookup.h"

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

class WidgetFactoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        files.packagedFixture("forGui/squared3.png", "squared.png");
        texture = addTexture2DCache("forGui/squared3.png");
        ASSERT_NE(texture, nullptr);
        ASSERT_EQ(texture->getContentSize(), Size(15, 15)) << "30 pixels at content scale 2";
    }
    test_support::Stage stage;
    kit_test::KitFiles files;
    Texture2D* texture = nullptr;
    const Size cell{5, 5};
};

TEST_F(WidgetFactoryTest, Scale9TileMakesTheBoxEvenInPlace) {
    const std::vector<std::pair<Size, Size>> cases = {
        {{151, 99}, {152, 100}}, {{150, 100}, {150, 100}}, {{40.7f, 21.2f}, {40, 22}}, {{1, 1}, {2, 2}}};
    for (const auto& [given, even] : cases) {
        Size box = given;
        ASSERT_NE(getScale9Tile(texture, cell, box), nullptr);
        EXPECT_EQ(box, even) << given.width << " x " << given.height;
    }
}

TEST_F(WidgetFactoryTest, Scale9TileShowsATextureLargerThanTheBoxWhole) {
    Size box{9, 15};
    Node* node = getScale9Tile(texture, cell, box);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(box, Size(10, 16)) << "made even even though the texture wins";
    Size small{10, 14};
    node = getScale9Tile(texture, cell, small);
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
            EXPECT_LE(size.width, cell.width);
            EXPECT_LE(size.height, cell.height);
            EXPECT_EQ(sprite->getScaleX(), 1.0f);
            const Point centre = sprite->getPosition();
            const float left = centre.x - size.width / 2, bottom = centre.y - size.height / 2;
            EXPECT_GE(left, 0);
            EXPECT_GE(bottom, 0);
            EXPECT_LE(left + size.width, box.width);
            EXPECT_LE(bottom + size.height, box.height);
            const int column = left < cell.width ? 0 : (left + size.width > box.width - cell.width ? 2 : 1);
            const float top = box.height - (bottom + size.height);
            const int row = top < cell.height ? 0 : (bottom < cell.height ? 2 : 1);
            EXPECT_EQ(static_cast<int>(rect.origin.x / cell.width), column) << centre.x << "," << centre.y;
            EXPECT_EQ(static_cast<int>(rect.origin.y / cell.height), row) << centre.x << "," << centre.y;
            area += size.width * size.height;
        }
        EXPECT_FLOAT_EQ(area, box.width * box.height);
    }
}

TEST_F(WidgetFactoryTest, Scale9TileRefusesWhatItCannotCut) {
    Size box{100, 100};
    EXPECT_EQ(getScale9Tile(nullptr, cell, box), nullptr);
    EXPECT_EQ(getScale9Tile(texture, Size(0, 5), box), nullptr);
    EXPECT_EQ(getScale9Tile(texture, Size(5, std::nanf("")), box), nullptr);
}

TEST_F(WidgetFactoryTest, LabelFollowsItsFontKind) {
    auto* plain = dynamic_cast<LabelTTF*>(getLabel("确定", nullptr, kUiFont, 13, SizeZero, kTextAlignmentCenter));
    ASSERT_NE(plain, nullptr);
    EXPECT_EQ(plain->getString(), "确定");
    EXPECT_EQ(plain->getDimensions(), SizeZero);
    auto* boxed = dynamic_cast<LabelTTF*>(getLabel("确定", nullptr, kUiFont, 13, Size(100, 0), kTextAlignmentLeft));
    ASSERT_NE(boxed, nullptr);
    EXPECT_EQ(boxed->getDimensions(), Size(100, 0));
    EXPECT_EQ(boxed->getHorizontalAlignment(), kTextAlignmentLeft);
    EXPECT_EQ(getLabel("x", "fonts/missing.fnt", kUiFont, 13, SizeZero, kTextAlignmentCenter), nullptr)
        << "a bitmap font that does not load";
}

TEST_F(WidgetFactoryTest, ButtonFactoryAddsItsTitleAndImages) {
    files.packagedFixture("forGui/ok.png", "kit_atlas.png");
    Button* button =
        getButton(nullptr, nullptr, "forGui/ok.png", "forGui/missing.png", "确定", nullptr, "forGui/ok.png", -131);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->getTouchPriority(), -131);
    EXPECT_EQ(button->getContentSize(), Size(8, 4));
    EXPECT_NE(button->imageForState(Button::kStateNormal), nullptr);
    EXPECT_EQ(button->imageForState(Button::kStatePressed), nullptr) << "missing art leaves the state empty";
    EXPECT_NE(button->imageForState(Button::kStateDisabled), nullptr);
    EXPECT_EQ(button->getChildByTag(Button::kTagImage), button->imageForState(Button::kStateNormal));
    auto* title = dynamic_cast<LabelTTF*>(button->getChildByTag(Button::kTagTitle));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->getString(), "确定");
    EXPECT_EQ(title->getZOrder(), 2);
    EXPECT_EQ(title->getFontSize(), 13);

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
    EXPECT_EQ(button->getContentSize(), Size(16, 8)) << "the scaled normal background";
    for (unsigned state : {Button::kStateNormal, Button::kStatePressed, Button::kStateDisabled})
        EXPECT_NE(button->backgroundImageForState(state), nullptr) << state;
    EXPECT_STREQ(button->titleForState(Button::kStateNormal), "出战");
    EXPECT_EQ(getGeneralButton(nullptr, nullptr, "x", true, 1.0f, -129)->backgroundImageForState(1), nullptr)
        << "the alternate set is not in this package";
}

TEST_F(WidgetFactoryTest, ShadowLabelTakesTheColoursOfItsType) {
    struct Case {
        LabelType type;
        Color3B text, stroke;
        Color4B shadow;
    };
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
        EXPECT_TRUE(shadow.r == c.shadow.r && shadow.g == c.shadow.g && shadow.b == c.shadow.b && shadow.a == 0);
    }
}

} // namespace
