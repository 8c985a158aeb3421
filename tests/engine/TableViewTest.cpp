/*
 * Runs table views against a data source that counts how cells are made, reused and touched. The
 * table asks the source for the row count, the cell size and the cells; the source offers a
 * dequeued cell first and makes a new one when there is none. Tests scroll, insert, remove or tap,
 * then compare the rows that have a live cell with what fits in the view. Row data lives in the
 * source, so its count must be changed before the table is told about an insertion, a removal or a
 * reload.
 */
#include "engine/TableView.h"
#include "engine/Scene.h"
#include "support/Stage.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

using namespace engine;

namespace {

// Raised and lowered by the cell's constructor and destructor, so it also includes cells that wait
// for reuse and are not on show.
int g_cellsAlive = 0;

class CountedCell : public TableViewCell {
public:
    CountedCell() { ++g_cellsAlive; }
    ~CountedCell() override { --g_cellsAlive; }
};

// 40-point rows in a 200 x 200 view at (60, 140): five rows show, six when one is cut.
class Rows : public TableViewDataSource, public TableViewDelegate {
public:
    explicit Rows(unsigned int n) : count(n) {}
    Size cellSizeForTable(TableView*) override { return Size(200, 40); }
    TableViewCell* tableCellAtIndex(TableView* table, unsigned int) override {
        // The table gives back null when no cell is waiting. A returned cell still counts as a
        // request served, which is why reuse is counted here and not in the table.
        TableViewCell* cell = table->dequeueCell();
        if (cell) {
            ++reused;
            return cell;
        }
        ++created;
        // The new cell belongs to the autorelease pool, so the table has to retain it to keep it.
        return createAutoreleased<CountedCell>();
    }
    unsigned int numberOfCellsInTableView(TableView*) override { return count; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { touched.push_back(cell->getIdx()); }
    void tableCellHighlight(TableView*, TableViewCell*) override { ++highlights; }
    void tableCellUnhighlight(TableView*, TableViewCell*) override { ++unhighlights; }

    unsigned int count;
    int created = 0, reused = 0, highlights = 0, unhighlights = 0;
    std::vector<unsigned int> touched;
};

struct Fixture {
    test_support::Stage stage;
    Rows rows;
    TableView* table = nullptr;

    // The global cell count is shared by the tests and starts again here. The fill order is set
    // before reloadData, so the first layout already uses it.
    Fixture(unsigned int n, TableViewVerticalFillOrder order) : rows(n) {
        g_cellsAlive = 0;
        table = TableView::create(&rows, Size(200, 200));
        table->setDelegate(&rows);
        table->setVerticalFillOrder(order);
        table->setPosition(60, 140);
        table->reloadData();
        Scene* scene = Scene::create();
        scene->addChild(table);
        stage.run(scene);
    }
    // Probes each index: cellAtIndex gives null for a row that has no cell at the moment.
    std::set<unsigned int> liveIndices() const {
        std::set<unsigned int> out;
        for (unsigned int i = 0; i < rows.count; ++i)
            if (table->cellAtIndex(i))
                out.insert(i);
        return out;
    }
};

} // namespace

TEST(TableViewCells, OnlyVisibleCellsLiveAndScrolledOutOnesAreReused) {
    Fixture f(100, kTableViewFillTopDown);
    EXPECT_EQ(f.table->getContentSize(), Size(200, 4000));
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{0, 1, 2, 3, 4}));
    ASSERT_NE(f.table->cellAtIndex(0), nullptr);
    // Row 0 touches the top of the content: 4000 - 40 = 3960.
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Point(0, 3960)); // top-down: row 0 at the top

    // Scroll through the whole list in uneven steps.
    for (float y = f.table->getContentOffset().y; y < 0; y += 37) {
        // Steps of 37 do not divide the row height of 40, so at most stops a row is cut at both
        // edges and six are needed.
        f.table->setContentOffset(Point(0, y));
        EXPECT_LE(f.table->getUsedCellCount(), 6u);
        // The limit holds for every cell object in existence, so cells waiting for reuse must not
        // pile up either.
        EXPECT_LE(g_cellsAlive, 6);
    }
    // The loop ends before it reaches 0, so the last position is set exactly.
    f.table->setContentOffset(Point(0, 0));
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{95, 96, 97, 98, 99}));
    EXPECT_LE(f.rows.created, 6);
    // All 100 rows were shown with no more than six cells made, which leaves at least 94 requests
    // to reuse.
    EXPECT_GT(f.rows.reused, 90);

    // A drag reaches the same cells as setContentOffset does.
    f.table->setContentOffset(f.table->minContainerOffset());
    // The finger moves up by 160 points, which is four rows, so row 0 has left the view.
    f.stage.drag(Point(160, 160), Point(160, 320), 4);
    f.stage.advance(3);
    EXPECT_LE(f.table->getUsedCellCount(), 6u);
    EXPECT_EQ(f.liveIndices().count(0), 0u);
}

TEST(TableViewCells, BottomUpPutsRowZeroAtTheBottom) {
    Fixture f(3, kTableViewFillBottomUp);
    // Shorter than the view: the content sits at the top.
    EXPECT_EQ(f.table->getContentOffset(), Point(0, 80));
    // Three rows make 120 points of content in a view of 200, hence the offset of 200 - 120 = 80
    // above.
    ASSERT_NE(f.table->cellAtIndex(0), nullptr);
    EXPECT_EQ(f.table->cellAtIndex(0)->getPosition(), Point(0, 0));
    EXPECT_EQ(f.table->cellAtIndex(2)->getPosition(), Point(0, 80));
}

TEST(TableViewCells, HorizontalTablesRunLeftToRight) {
    test_support::Stage stage;
    struct Columns : Rows {
        Columns() : Rows(20) {}
        Size cellSizeForTable(TableView*) override { return Size(50, 200); }
    } columns;
    TableView* table = TableView::create(&columns, Size(200, 200));
    table->setDirection(kScrollViewDirectionHorizontal);
    table->reloadData();
    EXPECT_EQ(table->getContentSize(), Size(1000, 200));
    EXPECT_EQ(table->getContentOffset(), Point(0, 0));
    ASSERT_NE(table->cellAtIndex(3), nullptr);
    EXPECT_EQ(table->cellAtIndex(3)->getPosition(), Point(150, 0));
    // Column 4 begins at x = 200, exactly on the view's right edge, and touching the edge does not
    // count as visible.
    EXPECT_EQ(table->cellAtIndex(4), nullptr);
    // The view now shows x 775..975 of the content. Column 15 spans 750..800 and column 19 spans
    // 950..1000, so both are cut.
    table->setContentOffset(Point(-775, 0));
    EXPECT_EQ(table->getUsedCellCount(), 5u); // 15 (cut) to 19 (cut)
    EXPECT_NE(table->cellAtIndex(15), nullptr);
    EXPECT_NE(table->cellAtIndex(19), nullptr);
}

TEST(TableViewCells, InsertAndRemoveKeepIndicesInOrder) {
    Fixture f(10, kTableViewFillTopDown);
    // Holding the cell itself shows that the table moves and renumbers existing cells instead of
    // building new ones.
    TableViewCell* second = f.table->cellAtIndex(1);
    f.rows.count = 11;
    f.table->insertCellAtIndex(1);
    EXPECT_EQ(second->getIdx(), 2u);
    EXPECT_EQ(f.table->cellAtIndex(2), second);
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(f.table->getContentSize().height, 440);
    // Row 2 of the longer list lies at 440 - 3 * 40 = 320.
    EXPECT_EQ(second->getPosition(), Point(0, 320));

    f.rows.count = 10;
    f.table->removeCellAtIndex(1);
    EXPECT_EQ(second->getIdx(), 1u);
    EXPECT_EQ(f.table->cellAtIndex(1), second);
    // The cell does not move: its index and the content height both drop by one row, so 400 - 2 *
    // 40 is 320 again.
    EXPECT_EQ(second->getPosition(), Point(0, 320));
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{0, 1, 2, 3, 4}));

    // Shrinking the list and reloading must drop the cells of rows that are gone.
    f.rows.count = 2;
    f.table->reloadData();
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{0, 1}));
    f.table->removeCellAtIndex(7); // out of range: ignored
    f.table->updateCellAtIndex(9);
    EXPECT_EQ(f.liveIndices(), (std::set<unsigned int>{0, 1}));
}

namespace {

struct TapCase {
    const char* name;
    Point from, to;
    std::vector<unsigned int> touched;
};

} // namespace

class TableViewTap : public ::testing::TestWithParam<TapCase> {};

TEST_P(TableViewTap, TouchEndedWithoutMovingTouchesTheCell) {
    const TapCase& c = GetParam();
    Fixture f(100, kTableViewFillTopDown);
    f.stage.touchDown(c.from);
    f.stage.touchMove(c.to);
    f.stage.touchUp(c.to);
    // The row follows from the distance to the top edge: 340 - 250 = 90, and 90 / 40 gives row 2.
    // A wobble of 3 points each way still counts as a tap, while a move of 50 points is a scroll
    // and touches nothing.
    EXPECT_EQ(f.rows.touched, c.touched);
    // Whether the touch ends as a tap or a drag, a highlight must be matched by an unhighlight, or
    // a cell would stay lit.
    EXPECT_EQ(f.rows.highlights, f.rows.unhighlights);
}

// The view's top edge is at y = 340; rows are 40 high from there down.
INSTANTIATE_TEST_SUITE_P(Table, TableViewTap,
                         ::testing::Values(TapCase{"FirstRow", {100, 330}, {100, 330}, {0}},
                                           TapCase{"ThirdRow", {200, 250}, {200, 250}, {2}},
                                           TapCase{"SmallWobble", {200, 250}, {203, 253}, {2}},
                                           TapCase{"Dragged", {200, 250}, {200, 300}, {}},
                                           TapCase{"OutsideView", {20, 250}, {20, 250}, {}}),
                         [](const auto& info) { return std::string(info.param.name); });
