/*
 * Scrolls a list of cells while keeping nodes just for the rows in view. The data source gives the
 * count and the sizes, updateCellPositions turns them into running offsets, and updateContentSize
 * sizes the container from those, in that order. onScroll then works out the visible range,
 * recycles cells outside it and asks the data source for the missing ones. A cell's reference
 * moves between the used list and the freed queue. Touches highlight the cell under the finger and
 * report a tap if they end there without scrolling.
 */
#include "engine/TableView.h"

#include "engine/Log.h"
#include "engine/Touch.h"

#include <algorithm>

namespace engine {

namespace {

// The far edge of the view belongs to the next cell only when the cell shows by some amount.
constexpr float kEdgeEpsilon = 0.01f;

} // namespace

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

TableView::TableView() = default;

TableView::~TableView() {
    for (TableViewCell* cell : m_cellsUsed)
        cell->release();
    for (TableViewCell* cell : m_cellsFreed)
        cell->release();
    if (m_touchedCell)
        m_touchedCell->release();
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    return create(dataSource, viewSize, nullptr);
}

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize, Node* container) {
    auto* table = new TableView();
    table->m_dataSource = dataSource;
    if (!table->initWithViewSize(viewSize, container)) {
        delete table;
        return nullptr;
    }
    table->autorelease();
    table->updateCellPositions();
    table->updateContentSize();
    return table;
}

bool TableView::initWithViewSize(const Size& viewSize, Node* container) {
    if (!ScrollView::initWithViewSize(viewSize, container))
        return false;
    m_direction = kScrollViewDirectionVertical;
    // Differs from the direction above, so the first updateContentSize sets the starting offset.
    m_laidOutDirection = kScrollViewDirectionNone;
    return true;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    m_tableDelegate = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(TableViewVerticalFillOrder order) {
    if (order == m_fillOrder)
        return;
    m_fillOrder = order;
    if (!m_cellsUsed.empty())
        reloadData();
}

void TableView::setDirection(ScrollViewDirection direction) {
    ScrollView::setDirection(direction);
}

unsigned int TableView::cellCount() const {
    return m_dataSource ? m_dataSource->numberOfCellsInTableView(const_cast<TableView*>(this)) : 0;
}

// ---- layout ----

void TableView::updateCellPositions() {
    unsigned int n = cellCount();
    // Holds n + 1 entries: rows of 10, 20 and 30 give 0, 10, 30, 60, the last being the total.
    // Negative sizes count as 0 so the values never fall, which the binary search in
    // indexFromOffset relies on.
    m_positions.assign(n + 1, 0);
    float at = 0;
    for (unsigned int i = 0; i < n; ++i) {
        m_positions[i] = at;
        Size s = m_dataSource->tableCellSizeForIndex(this, i);
        at += std::max(isVertical() ? s.height : s.width, 0.0f);
    }
    m_positions[n] = at;
}

void TableView::updateContentSize() {
    float total = m_positions.empty() ? 0 : m_positions.back();
    Size size = isVertical() ? Size(m_viewSize.width, total) : Size(total, m_viewSize.height);
    float grown = size.height - getContentSize().height;
    setContentSize(size);
    repositionCells();
    if (m_laidOutDirection != m_direction) {
        m_laidOutDirection = m_direction;
        // A new table starts at its top (vertical) or its left (horizontal).
        setContentOffset(isVertical() ? Point(0, minContainerOffset().y) : Point(0, 0), false);
        return;
    }
    // Top-down rows hang from the top: keep the rows in view where they were.
    if (isVertical() && m_fillOrder == kTableViewFillTopDown && grown != 0) {
        // When the content grows by 50, rows at an unchanged distance from the top rise by 50, so
        // the container moves down by 50 times the zoom.
        m_container->setPosition(getContentOffset() - Point(0, grown * getZoomScale()));
        notifyScrolled();
        return;
    }
    onScroll();
}

Point TableView::offsetFromIndex(unsigned int idx) const {
    float at = m_positions[idx];
    if (!isVertical())
        return Point(at, 0);
    // y points up and a cell is placed by its lower edge, hence idx + 1: with offsets 0, 10, 30,
    // 60, row 0 sits at 50 and row 2 at 0.
    if (m_fillOrder == kTableViewFillTopDown)
        return Point(0, getContentSize().height - m_positions[idx + 1]);
    return Point(0, at);
}

unsigned int TableView::indexFromOffset(Point offset) const {
    if (m_positions.size() < 2)
        return kInvalidCellIndex;
    unsigned int n = static_cast<unsigned int>(m_positions.size()) - 1;
    float at = isVertical() ? offset.y : offset.x;
    if (isVertical() && m_fillOrder == kTableViewFillTopDown)
        at = getContentSize().height - at;
    // Finds the last row starting at or before the point: 10 in offsets 0, 10, 30, 60 gives row 1.
    // The clamp maps points before the start to row 0 and points past the end to the last row.
    auto it = std::upper_bound(m_positions.begin(), m_positions.end() - 1, at);
    long idx = static_cast<long>(it - m_positions.begin()) - 1;
    return static_cast<unsigned int>(std::clamp(idx, 0L, static_cast<long>(n) - 1));
}

void TableView::placeCell(unsigned int idx, TableViewCell* cell) {
    cell->setAnchorPoint(Point(0, 0));
    cell->setPosition(offsetFromIndex(idx));
    cell->setIdx(idx);
}

void TableView::addCellIfNecessary(TableViewCell* cell) {
    // A cell comes from the queue, is in use already, or is new to the table; just the last case
    // needs a retain.
    auto freed = std::find(m_cellsFreed.begin(), m_cellsFreed.end(), cell);
    if (freed != m_cellsFreed.end()) {
        m_cellsFreed.erase(freed);
        m_cellsUsed.push_back(cell); // takes over the queue's reference
    } else if (std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell) == m_cellsUsed.end()) {
        cell->retain();
        m_cellsUsed.push_back(cell);
    }
    Node* container = getContainer();
    if (cell->getParent() == container)
        return;
    if (cell->getParent())
        cell->removeFromParentAndCleanup(false);
    container->addChild(cell);
}

void TableView::moveCellOutOfSight(TableViewCell* cell) {
    auto it = std::find(m_cellsUsed.begin(), m_cellsUsed.end(), cell);
    if (it == m_cellsUsed.end())
        return;
    // The delegate is told before the cell is reset and taken out of the container.
    if (m_tableDelegate)
        m_tableDelegate->tableCellWillRecycle(this, cell);
    m_cellsUsed.erase(it);
    m_cellsFreed.push_back(cell); // the used list's reference moves to the queue
    cell->reset();
    if (cell->getParent() == getContainer())
        getContainer()->removeChild(cell, true);
}

TableViewCell* TableView::cellAtIndex(unsigned int idx) const {
    for (TableViewCell* cell : m_cellsUsed)
        if (cell->getIdx() == idx)
            return cell;
    return nullptr;
}

TableViewCell* TableView::dequeueCell() {
    if (m_cellsFreed.empty())
        return nullptr;
    TableViewCell* cell = m_cellsFreed.front();
    m_cellsFreed.erase(m_cellsFreed.begin());
    cell->autorelease(); // hands the queue's reference to the pool
    return cell;
}

void TableView::updateCellAtIndex(unsigned int idx) {
    if (!m_dataSource || idx >= cellCount() || idx + 1 >= m_positions.size())
        return;
    // Freed before the data source is asked, so dequeueCell can hand the same cell back.
    if (TableViewCell* old = cellAtIndex(idx))
        moveCellOutOfSight(old);
    TableViewCell* cell = m_dataSource->tableCellAtIndex(this, idx);
    if (!cell) {
        log("engine: TableView: the data source gave no cell for index %u; hint: return a cell", idx);
        return;
    }
    placeCell(idx, cell);
    addCellIfNecessary(cell);
}

void TableView::onScroll() {
    // Callbacks below can scroll the table; the flag turns such a nested call into a no-op while
    // the lists are changing.
    if (m_inLayout || !getContainer())
        return;
    m_inLayout = true;
    unsigned int n = m_positions.empty() ? 0 : static_cast<unsigned int>(m_positions.size()) - 1;
    unsigned int first = 0, last = 0;
    if (n > 0) {
        float scale = std::max(getZoomScale(), 0.01f);
        // Converts the view to container space, pulled in a little at both ends: ten-unit rows
        // filled bottom up, in a 30-unit view at offset 0, give 0.01 to 29.99, so rows 0 to 2 show
        // and row 3 stays out.
        Point low = getContentOffset() * (-1.0f / scale) + Point(kEdgeEpsilon, kEdgeEpsilon);
        Point high =
            low + Point(m_viewSize.width / scale - 2 * kEdgeEpsilon, m_viewSize.height / scale - 2 * kEdgeEpsilon);
        unsigned int a = indexFromOffset(low), b = indexFromOffset(high);
        // Top-down order puts the higher index at the lower edge, so either result can be the
        // smaller.
        first = std::min(a, b);
        last = std::max(a, b);
    }
    std::vector<TableViewCell*> stale;
    for (TableViewCell* cell : m_cellsUsed)
        if (n == 0 || cell->getIdx() < first || cell->getIdx() > last)
            stale.push_back(cell);
    // Recycled before new cells are requested, which lets the data source reuse them in this same
    // pass.
    for (TableViewCell* cell : stale)
        moveCellOutOfSight(cell);
    for (unsigned int i = first; i <= last && n > 0; ++i)
        if (!cellAtIndex(i))
            updateCellAtIndex(i);
    m_inLayout = false;
}

void TableView::reloadData() {
    std::vector<TableViewCell*> used = m_cellsUsed;
    for (TableViewCell* cell : used)
        moveCellOutOfSight(cell);
    updateCellPositions();
    // Read now because updateContentSize sets m_laidOutDirection.
    bool firstLayout = m_laidOutDirection != m_direction;
    updateContentSize();
    // Fewer rows than before must not leave the view past the end.
    Point now = getContentOffset();
    if (!firstLayout && !m_dragging && isOutOfBounds(now))
        setContentOffset(clampOffset(now), false);
    onScroll();
}

void TableView::insertCellAtIndex(unsigned int idx) {
    // The data source must already include the new row, since the count is read from it.
    if (!m_dataSource || idx >= cellCount())
        return;
    // Inserting at 2 turns shown indexes 1, 2, 3 into 1, 3, 4 and leaves 2 free for the new row.
    for (TableViewCell* cell : m_cellsUsed)
        if (cell->getIdx() >= idx)
            cell->setIdx(cell->getIdx() + 1);
    updateCellPositions();
    updateContentSize();
}

void TableView::removeCellAtIndex(unsigned int idx) {
    // Checked against the old layout because the data source may have dropped the row already:
    // removing the last of three rows has idx 2 while cellCount() gives 2.
    if (!m_dataSource || idx + 1 >= m_positions.size())
        return;
    if (TableViewCell* cell = cellAtIndex(idx))
        moveCellOutOfSight(cell);
    for (TableViewCell* cell : m_cellsUsed)
        if (cell->getIdx() > idx)
            cell->setIdx(cell->getIdx() - 1);
    updateCellPositions();
    updateContentSize();
}

void TableView::repositionCells() {
    std::vector<TableViewCell*> gone;
    for (TableViewCell* cell : m_cellsUsed) {
        if (cell->getIdx() + 1 < m_positions.size())
            cell->setPosition(offsetFromIndex(cell->getIdx()));
        else
            gone.push_back(cell);
    }
    for (TableViewCell* cell : gone)
        moveCellOutOfSight(cell);
}

// ---- touches ----

TableViewCell* TableView::cellUnderTouch(Touch* touch) const {
    Node* container = getContainer();
    if (!container || m_positions.size() < 2)
        return nullptr;
    Point p = container->convertTouchToNodeSpace(touch);
    float at = isVertical() ? p.y : p.x;
    // indexFromOffset clamps, so without this test a touch past the end would hit the last row.
    if (at < 0 || at >= m_positions.back())
        return nullptr;
    return cellAtIndex(indexFromOffset(p));
}

void TableView::releaseTouchedCell(bool unhighlight) {
    if (!m_touchedCell)
        return;
    TableViewCell* cell = m_touchedCell;
    // Cleared before the callback so that a nested call finds nothing and can't release the cell
    // twice.
    m_touchedCell = nullptr;
    if (unhighlight && m_tableDelegate)
        m_tableDelegate->tableCellUnhighlight(this, cell);
    cell->release();
}

bool TableView::ccTouchBegan(Touch* touch, Event* event) {
    if (!ScrollView::ccTouchBegan(touch, event))
        return false;
    releaseTouchedCell(true);
    if (!isDragging())
        return true; // a second finger
    m_touchedCell = cellUnderTouch(touch);
    if (!m_touchedCell)
        return true;
    // The table may recycle the cell during the touch, so the field holds a reference of its own.
    m_touchedCell->retain();
    if (m_tableDelegate)
        m_tableDelegate->tableCellHighlight(this, m_touchedCell);
    return true;
}

void TableView::ccTouchMoved(Touch* touch, Event* event) {
    ScrollView::ccTouchMoved(touch, event);
    // Once the touch counts as a scroll, the cell is let go and ccTouchEnded reports no tap.
    if (m_touchedCell && isTouchMoved())
        releaseTouchedCell(true);
}

void TableView::ccTouchEnded(Touch* touch, Event* event) {
    // The delegate may drop the table from tableCellTouched, and ScrollView::ccTouchEnded still
    // has to run on it.
    RefPtr<TableView> keep(this);
    if (m_touchedCell) {
        // Outlives releaseTouchedCell, which gives up the field's reference before the cell is
        // passed to the delegate.
        RefPtr<TableViewCell> cell(m_touchedCell);
        bool stillOnIt = !isTouchMoved() && cellUnderTouch(touch) == cell.get();
        releaseTouchedCell(true);
        if (stillOnIt && m_tableDelegate)
            m_tableDelegate->tableCellTouched(this, cell.get());
    }
    ScrollView::ccTouchEnded(touch, event);
}

void TableView::ccTouchCancelled(Touch* touch, Event* event) {
    releaseTouchedCell(true);
    ScrollView::ccTouchCancelled(touch, event);
}

} // namespace engine
