/*
 * Spreads items over a page from the top left, row by row. addItemList numbers the items with
 * m_itemCount, which serves both as the cell for centreForItem and as the child's tag.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGrid.h"

using namespace engine;

MultiGrid* MultiGrid::multiGrid(const Size& size, int rows, int cols) {
    auto* grid = new MultiGrid();
    if (!grid->initWithSize(size, rows, cols)) {
        delete grid;
        return nullptr;
    }
    grid->autorelease();
    return grid;
}

bool MultiGrid::initWithSize(const Size& size, int rows, int cols) {
    // With zero columns the remainder and division by m_cols in centreForItem would be undefined.
    if (rows < 1 || cols < 1 || !Layer::init())
        return false;
    m_rows = rows;
    m_cols = cols;
    m_itemCount = 0;
    m_itemSize = Size(0, 0);
    setContentSize(size);
    return true;
}

Point MultiGrid::centreForItem(int k) const {
    const Size& size = getContentSize();
    float cols = static_cast<float>(m_cols);
    float rows = static_cast<float>(m_rows);
    // The free width is split into one gap more than there are columns: 4 items of 70 on a
    // 320-wide page leave gaps of 40 / 5 = 8, so the first two columns are centred at 43 and 121.
    float gx = (size.width - cols * m_itemSize.width) / (cols + 1);
    float gy = (size.height - rows * m_itemSize.height) / (rows + 1);
    float column = static_cast<float>(k % m_cols);
    float row = static_cast<float>(k / m_cols);
    float x = gx + m_itemSize.width * 0.5f + column * (m_itemSize.width + gx);
    // y grows upwards, so rows are counted down from the top edge.
    float y = size.height - gy - m_itemSize.height * 0.5f - row * (m_itemSize.height + gy);
    return Point(x, y);
}

void MultiGrid::addItemList(const std::vector<Node*>& items) {
    for (Node* item : items) {
        if (!item)
            return;
        if (m_itemCount == 0)
            m_itemSize = item->getContentSize();
        // Every item is placed by its centre, the first of a call included.
        item->setAnchorPoint(Point(0.5f, 0.5f));
        item->ignoreAnchorPointForPosition(false);
        item->setPosition(centreForItem(m_itemCount));
        addChild(item, 0, m_itemCount);
        ++m_itemCount;
    }
}
