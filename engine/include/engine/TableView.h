#pragma once
// A scroll view of equal-purpose cells that a data source provides. Only the cells in view
// exist; cells scrolled out are kept for dequeueCell() to hand back. Vertical tables fill top
// down or bottom up (the default, index 0 at the bottom). A touch that ends on a cell without
// moving calls the delegate's tableCellTouched. Indices outside the data are ignored.

#include "engine/ScrollView.h"

#include <climits>
#include <vector>

namespace engine {

enum TableViewVerticalFillOrder { kTableViewFillTopDown, kTableViewFillBottomUp };

inline constexpr unsigned int kInvalidCellIndex = UINT_MAX;

class TableViewCell : public Node {
public:
    static TableViewCell* create();
    unsigned int getIdx() const { return m_idx; }
    void setIdx(unsigned int idx) { m_idx = idx; }
    // Called when the cell is recycled.
    virtual void reset() { m_idx = kInvalidCellIndex; }
    unsigned int getObjectID() const { return m_idx; }
    void setObjectID(unsigned int idx) { m_idx = idx; }

private:
    unsigned int m_idx = kInvalidCellIndex;
};

class TableView;

// Not retained: the data source normally owns the table.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    // Per-cell size; by default every cell is cellSizeForTable.
    virtual Size tableCellSizeForIndex(TableView* table, unsigned int) { return cellSizeForTable(table); }
    virtual Size cellSizeForTable(TableView*) { return SizeZero; }
    // An autoreleased cell (from dequeueCell when one is free).
    virtual TableViewCell* tableCellAtIndex(TableView* table, unsigned int idx) = 0;
    virtual unsigned int numberOfCellsInTableView(TableView* table) = 0;
};

class TableViewDelegate : public ScrollViewDelegate {
public:
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

class TableView : public ScrollView {
public:
    TableView();
    ~TableView() override;
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize, Node* container);
    bool initWithViewSize(const Size& viewSize, Node* container = nullptr);

    TableViewDataSource* getDataSource() const { return m_dataSource; }
    void setDataSource(TableViewDataSource* dataSource) { m_dataSource = dataSource; }
    TableViewDelegate* getDelegate() const { return m_tableDelegate; }
    void setDelegate(TableViewDelegate* delegate);
    void setVerticalFillOrder(TableViewVerticalFillOrder order);
    TableViewVerticalFillOrder getVerticalFillOrder() const { return m_fillOrder; }
    void setDirection(ScrollViewDirection direction) override;

    // Drops every cell into the reuse queue and asks the data source again.
    void reloadData();
    // A free cell, or null.
    TableViewCell* dequeueCell();
    // The live cell at idx, or null when it is not in view.
    TableViewCell* cellAtIndex(unsigned int idx) const;
    // Asks the data source for the cell at idx again.
    void updateCellAtIndex(unsigned int idx);
    // Call after the data source gained (lost) the cell at idx.
    void insertCellAtIndex(unsigned int idx);
    void removeCellAtIndex(unsigned int idx);
    // Cells alive, for checks.
    unsigned int getUsedCellCount() const { return static_cast<unsigned int>(m_cellsUsed.size()); }
    unsigned int getFreeCellCount() const { return static_cast<unsigned int>(m_cellsFreed.size()); }

    bool ccTouchBegan(Touch* touch, Event* event) override;
    void ccTouchMoved(Touch* touch, Event* event) override;
    void ccTouchEnded(Touch* touch, Event* event) override;
    void ccTouchCancelled(Touch* touch, Event* event) override;

protected:
    void onScroll() override;

private:
    unsigned int cellCount() const;
    void updateCellPositions();
    void updateContentSize();
    Point offsetFromIndex(unsigned int idx) const;
    // The index whose cell covers the offset along the scroll axis; clamped to the cells.
    unsigned int indexFromOffset(Point offset) const;
    void placeCell(unsigned int idx, TableViewCell* cell);
    // After the positions or the content size changed; drops cells past the end.
    void repositionCells();
    void addCellIfNecessary(TableViewCell* cell);
    void moveCellOutOfSight(TableViewCell* cell);
    void releaseTouchedCell(bool unhighlight);
    TableViewCell* cellUnderTouch(Touch* touch) const;
    bool isVertical() const { return m_direction != kScrollViewDirectionHorizontal; }

    TableViewDataSource* m_dataSource = nullptr;
    TableViewDelegate* m_tableDelegate = nullptr;
    TableViewVerticalFillOrder m_fillOrder = kTableViewFillBottomUp;
    ScrollViewDirection m_laidOutDirection = kScrollViewDirectionNone;
    std::vector<float> m_positions;           // start of each cell along the axis, plus the end
    std::vector<TableViewCell*> m_cellsUsed;  // retained, by index
    std::vector<TableViewCell*> m_cellsFreed; // retained
    TableViewCell* m_touchedCell = nullptr;   // retained
    bool m_inLayout = false;
};

} // namespace engine
