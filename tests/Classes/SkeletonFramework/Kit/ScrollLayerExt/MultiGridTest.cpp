/*
 * Checks a grid that spreads items over rows and columns, and a paged scroll layer that fills one
 * such grid per page from a delegate. The grid tests compare where the children of a bare grid
 * land. Most layer tests go through build(), which sets the Feeder as delegate before
 * initMultiGrid() asks it for items, then send touches through the stage and read back what the
 * Feeder recorded. Touch points are scene coordinates, so the layer's home at (10, 20) has to be
 * added to a position inside the grid.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGrid.h"
#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGridScrollLayer.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "support/Stage.h"

#include "engine/Scene.h"

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

using namespace engine;

namespace {

Node* item(float w = 80, float h = 50) {
    Node* node = Node::create();
    node->setContentSize(Size(w, h));
    return node;
}

class MultiGridTest : public ::testing::Test {
protected:
    test_support::Stage stage;
};

TEST_F(MultiGridTest, FewerThanOneRowOrColumnFails) {
    EXPECT_EQ(MultiGrid::multiGrid(Size(300, 190), 0, 3), nullptr);
    EXPECT_EQ(MultiGrid::multiGrid(Size(300, 190), 2, 0), nullptr);
    EXPECT_EQ(MultiGrid::multiGrid(Size(300, 190), -1, -1), nullptr);
    MultiGrid* grid = MultiGrid::multiGrid(Size(300, 190), 2, 3);
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getItemCount(), 0);
    EXPECT_EQ(grid->getItemSize().width, 0);
    EXPECT_EQ(grid->getContentSize().width, 300);
}

struct CellCase {
    int index;
    Point centre;
};

class MultiGridCellTest : public MultiGridTest, public ::testing::WithParamInterface<CellCase> {};

TEST_P(MultiGridCellTest, ItemsAreCentredInEvenGaps) {
    // 300 x 190, 2 x 3, 80 x 50 items: gaps 15 and 30.
    MultiGrid* grid = MultiGrid::multiGrid(Size(300, 190), 2, 3);
    // One call ends with a null and the other does not, and both must add three items. The second
    // call carries the numbering on, so its items are found under tags 3 to 5.
    grid->addItems(item(), item(), item(), nullptr);
    grid->addItems(item(), item(), item());
    Node* node = grid->getChildByTag(GetParam().index);
    ASSERT_NE(node, nullptr);
    Rect box = node->boundingBox();
    EXPECT_FLOAT_EQ(box.getMidX(), GetParam().centre.x);
    EXPECT_FLOAT_EQ(box.getMidY(), GetParam().centre.y);
}

// Across, (300 - 3 x 80) / 4 leaves gaps of 15, so the first centre is 15 + 40 = 55 and the next
// lies 95 further on. Upwards, (190 - 2 x 50) / 3 gives 30, and index 0 is in the top row at 190 -
// 30 - 25 = 135, with the second row 80 lower at 55.
INSTANTIATE_TEST_SUITE_P(Cases, MultiGridCellTest,
                         ::testing::Values(CellCase{0, Point(55, 135)}, CellCase{1, Point(150, 135)},
                                           CellCase{2, Point(245, 135)}, CellCase{3, Point(55, 55)},
                                           CellCase{4, Point(150, 55)}, CellCase{5, Point(245, 55)}));

TEST_F(MultiGridTest, FirstItemFixesTheSizeAndNullEndsTheList) {
    MultiGrid* grid = MultiGrid::multiGrid(Size(300, 190), 2, 3);
    // The item after the null is not added, hence a count of 1.
    grid->addItems(item(80, 50), nullptr, item(10, 10));
    EXPECT_EQ(grid->getItemCount(), 1);
    // The smaller item is still placed by the 80-wide layout, so as index 1 it lands on the middle
    // column's centre, 150.
    grid->addItems(item(10, 10));
    EXPECT_EQ(grid->getItemSize().width, 80);
    EXPECT_EQ(grid->getItemCount(), 2);
    EXPECT_EQ(grid->getChildByTag(1)->getPosition().x, 150);
}

class Feeder : public Object, public MultiGridScrollLayerDelegate {
public:
    Node* itemForCell(MultiGridScrollLayer*, unsigned int page, unsigned int cell) override {
        // A skipped cell returns before it is recorded, so the asked list holds just the cells
        // that got a button.
        if (cell == skipCell)
            return nullptr;
        ScrollButton* button = ScrollButton::buttonWithFiles(nullptr, nullptr, nullptr, nullptr, nullptr);
        Node* image = Node::create();
        image->setContentSize(Size(80, 50));
        // Both state images measure 80 x 50, the item size behind the gaps of 15 and 30, so the
        // touch points used below depend on it.
        button->setImageForState(image, ScrollButton::kStateNormal);
        Node* pressed = Node::create();
        pressed->setContentSize(Size(80, 50));
        button->setImageForState(pressed, ScrollButton::kStatePressed);
        asked.emplace_back(page, cell);
        return button;
    }
    void itemSelected(MultiGridScrollLayer*, Node* item, unsigned int page, int tag) override {
        selected.emplace_back(item, page, tag);
    }
    // A 2 x 3 page has cells 0 to 5, so 1000 skips nothing unless a test lowers it.
    unsigned int skipCell = 1000;
    std::vector<std::pair<unsigned int, unsigned int>> asked;
    std::vector<std::tuple<Node*, unsigned int, int>> selected;
};

class MultiGridScrollLayerTest : public ::testing::Test {
protected:
    // The delegate must be set before initMultiGrid(), which asks it for the items and, with
    // selectFirst, also reports the first selection to it.
    MultiGridScrollLayer* build(bool selectFirst, int pages = 2) {
        scene = Scene::create();
        layer = MultiGridScrollLayer::multiGridScrollLayer(Size(300, 190), Point(10, 20), 2, 3, pages, 1, selectFirst);
        layer->setGridDelegate(&feeder);
        scene->addChild(layer);
        stage.run(scene);
        layer->initMultiGrid();
        return layer;
    }
    // Gives null both when there is no such item and when the item is not a ScrollButton.
    ScrollButton* buttonAt(int index, int page = -1) {
        return dynamic_cast<ScrollButton*>(layer->buttonForIndex(index, page));
    }

    test_support::Stage stage;
    Feeder feeder;
    Scene* scene = nullptr;
    MultiGridScrollLayer* layer = nullptr;
};

TEST_F(MultiGridScrollLayerTest, BuildsPagesFromTheDelegate) {
    feeder.skipCell = 2;
    build(false);
    EXPECT_EQ(layer->getTotalScreens(), 2u);
    // Two pages of six cells, less cell 2 on each, make 10 recorded requests.
    EXPECT_EQ(feeder.asked.size(), 10u) << "two cells give nothing";
    EXPECT_EQ(feeder.asked.back(), (std::pair<unsigned int, unsigned int>{1, 5}));
    EXPECT_EQ(layer->getContentSize().width, 300) << "restored after the pages were laid out";
    EXPECT_FLOAT_EQ(layer->getPosition().x, 10);
    // Items are numbered without holes: five of them take indices 0 to 4, whichever cell was
    // skipped.
    EXPECT_NE(buttonAt(4), nullptr);
    EXPECT_EQ(buttonAt(5), nullptr) << "the skipped cell leaves five items";
    EXPECT_EQ(layer->buttonForIndex(0, 7), nullptr);
    EXPECT_TRUE(feeder.selected.empty());
}

TEST_F(MultiGridScrollLayerTest, WithoutADelegateNothingIsBuilt) {
    scene = Scene::create();
    // Built by hand because build() would set a delegate. Selecting the first item is switched on,
    // so that path must also cope with having no items.
    layer = MultiGridScrollLayer::multiGridScrollLayer(Size(300, 190), Point(0, 0), 2, 3, 2, 1, true);
    scene->addChild(layer);
    stage.run(scene);
    layer->initMultiGrid();
    layer->AddGridPage();
    EXPECT_EQ(layer->getTotalScreens(), 0u);
    EXPECT_EQ(layer->buttonForIndex(0, -1), nullptr);
    // No expectation follows: the tap just has to come back from a layer without pages.
    stage.tap(Point(50, 50));
}

TEST_F(MultiGridScrollLayerTest, SelectFirstOnPageMarksAndReportsIt) {
    build(true);
    ASSERT_EQ(feeder.selected.size(), 1u);
    EXPECT_EQ(std::get<0>(feeder.selected[0]), buttonAt(0));
    EXPECT_EQ(std::get<1>(feeder.selected[0]), 0u);
    EXPECT_EQ(std::get<2>(feeder.selected[0]), 0);
    EXPECT_EQ(buttonAt(0)->getState(), ScrollButton::kStatePressed);
    EXPECT_EQ(buttonAt(1)->getState(), ScrollButton::kStateNormal);
}

TEST_F(MultiGridScrollLayerTest, TapSelectsTheItemUnderTheFinger) {
    build(false);
    // Item 4 centres at (150, 55) in the grid; the layer sits at (10, 20).
    stage.tap(Point(160, 75));
    ASSERT_EQ(feeder.selected.size(), 1u);
    EXPECT_EQ(std::get<0>(feeder.selected[0]), buttonAt(4));
    EXPECT_EQ(std::get<2>(feeder.selected[0]), 4);
    EXPECT_EQ(buttonAt(4)->getState(), ScrollButton::kStatePressed);
    EXPECT_EQ(buttonAt(0)->getState(), ScrollButton::kStateNormal);
    stage.tap(Point(160, 75));
    EXPECT_EQ(feeder.selected.size(), 1u) << "the selected item again, repeat clicks off";
    layer->setRepeatClicked(true);
    stage.tap(Point(160, 75));
    EXPECT_EQ(feeder.selected.size(), 2u);
    // Less the layer's home this is (2, 2) in the grid, left of the first column, which starts at
    // 15.
    stage.tap(Point(12, 22)); // a gap
    EXPECT_EQ(feeder.selected.size(), 2u);
}

TEST_F(MultiGridScrollLayerTest, ButtonPressedModeShowsThePressOnlyWhileDown) {
    build(false);
    // Without this mode a selected item stays pressed after the release, as the tap test above
    // shows.
    layer->setButtonPressedState(true);
    stage.touchDown(Point(65, 155)); // item 0 at (55, 135)
    EXPECT_EQ(buttonAt(0)->getState(), ScrollButton::kStatePressed);
    stage.touchUp(Point(65, 155));
    EXPECT_EQ(buttonAt(0)->getState(), ScrollButton::kStateNormal);
    ASSERT_EQ(feeder.selected.size(), 1u);
    EXPECT_EQ(std::get<2>(feeder.selected[0]), 0);
}

TEST_F(MultiGridScrollLayerTest, DragTurnsThePageInsteadOfSelecting) {
    build(true);
    // Building with selectFirst has already reported item 0, which would hide whether the drag
    // selects anything.
    feeder.selected.clear();
    stage.drag(Point(250, 100), Point(150, 100), 5);
    stage.advance(0.4);
    EXPECT_EQ(layer->getCurrentScreen(), 1u);
    EXPECT_TRUE(feeder.selected.empty());
}

TEST_F(MultiGridScrollLayerTest, AddGridPageAsksForTheNewPage) {
    build(false);
    // Drops the twelve requests of the first two pages, so the six that remain belong to the added
    // page, index 2.
    feeder.asked.clear();
    layer->AddGridPage();
    EXPECT_EQ(layer->getTotalScreens(), 3u);
    ASSERT_EQ(feeder.asked.size(), 6u);
    EXPECT_EQ(feeder.asked.front().first, 2u);
    EXPECT_EQ(layer->getContentSize().width, 300);
    EXPECT_NE(layer->buttonForIndex(0, 2), nullptr);
}

} // namespace
