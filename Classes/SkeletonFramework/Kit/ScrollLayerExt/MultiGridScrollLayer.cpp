/*
 * Builds one MultiGrid per page from the delegate's items and turns a touch that did not move into
 * a selection, leaving moved touches to ScrollLayer. The factory only stores settings:
 * setGridDelegate and then initMultiGrid must follow before there are pages. m_tapPending carries
 * the tap-or-drag decision from the start of a touch to its end, and the tag MultiGrid gave the
 * item is what itemSelected reports.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGridScrollLayer.h"

#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGrid.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "engine/Containers.h"

using namespace engine;

MultiGridScrollLayer* MultiGridScrollLayer::multiGridScrollLayer(const Size& size, const Point& position, int rows,
                                                                 int cols, int pageCount, ScrollLayerType type,
                                                                 bool selectFirstOnPage) {
    auto* layer = new MultiGridScrollLayer();
    if (!layer->initWithGrid(size, position, rows, cols, pageCount, type, selectFirstOnPage)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool MultiGridScrollLayer::initWithGrid(const Size& size, const Point& position, int rows, int cols, int pageCount,
                                        ScrollLayerType type, bool selectFirstOnPage) {
    // Only the Layer part is set up here; the page list and touch handling wait for
    // initWithLayers, which needs finished grids.
    if (!Layer::init())
        return false;
    m_rows = rows;
    m_cols = cols;
    m_pageCount = pageCount;
    m_gridScrollType = type;
    m_selectFirstOnPage = selectFirstOnPage;
    m_gridDelegate = nullptr;
    m_repeatClicked = false;
    m_buttonPressedState = false;
    m_gridSize = size;
    setPosition(position);
    setContentSize(size);
    return true;
}

// Asks the delegate for the page's items in cell order, cells 0 to 7 for 2 rows of 4. It uses
// m_gridDelegate untested, so a caller must check it first, as both do.
MultiGrid* MultiGridScrollLayer::makeGrid(unsigned int page) {
    MultiGrid* grid = MultiGrid::multiGrid(m_gridSize, m_rows, m_cols);
    if (!grid)
        return nullptr;
    unsigned int cells = static_cast<unsigned int>(m_rows * m_cols);
    for (unsigned int cell = 0; cell < cells; ++cell)
        if (Node* item = m_gridDelegate->itemForCell(this, page, cell))
            grid->addItems(item);
    return grid;
}

void MultiGridScrollLayer::initMultiGrid() {
    removeAllChildrenWithCleanup(true);
    if (!m_gridDelegate || m_pageCount < 1)
        return;
    Array* grids = Array::create();
    for (int page = 0; page < m_pageCount; ++page)
        if (MultiGrid* grid = makeGrid(static_cast<unsigned int>(page)))
            grids->addObject(grid);
    // The position at this moment becomes the home position from which page offsets are counted.
    if (!initWithLayers(grids, 0, getPosition(), m_gridScrollType))
        return;
    // Stride, clip and touch area all read the content size, so it is set to one grid's size after
    // initWithLayers, which runs Layer::init again.
    setContentSize(m_gridSize);
    setPageDefaultSelected();
}

void MultiGridScrollLayer::AddGridPage() {
    if (!m_gridDelegate)
        return;
    // The first page goes through initMultiGrid, because addPage does nothing until initWithLayers
    // has made the page list.
    if (getTotalScreens() == 0) {
        m_pageCount = 1;
        initMultiGrid();
        return;
    }
    // The count before the insertion is the new page's number: with 3 pages the delegate is asked
    // for page 3, and m_pageCount then becomes 4.
    MultiGrid* grid = makeGrid(getTotalScreens());
    if (!grid)
        return;
    addPage(grid);
    m_pageCount = static_cast<int>(getTotalScreens());
    setContentSize(m_gridSize);
    setPageDefaultSelected();
}

MultiGrid* MultiGridScrollLayer::gridForPage(int page) const {
    if (getTotalScreens() == 0)
        return nullptr;
    unsigned int index = page < 0 ? getCurrentScreen() : static_cast<unsigned int>(page);
    if (index >= getTotalScreens())
        return nullptr;
    // The cast answers null for a page that is not a MultiGrid.
    return dynamic_cast<MultiGrid*>(getPages()->objectAtIndex(index));
}

void MultiGridScrollLayer::setPageDefaultSelected() {
    if (!m_selectFirstOnPage)
        return;
    MultiGrid* grid = gridForPage(-1);
    if (!grid)
        return;
    ScrollButton* first = nullptr;
    for (Node* child : grid->getChildren()) {
        auto* button = dynamic_cast<ScrollButton*>(child);
        if (!button)
            continue;
        if (!first)
            first = button;
        button->setState(button == first ? ScrollButton::kStatePressed : ScrollButton::kStateNormal);
    }
    // The default choice is reported like a tap, so the delegate can get itemSelected while
    // initMultiGrid or AddGridPage is still running.
    if (first && m_gridDelegate)
        m_gridDelegate->itemSelected(this, first, getCurrentScreen(), first->getTag());
}

void MultiGridScrollLayer::setSelectedItem(Node* item) {
    MultiGrid* grid = gridForPage(-1);
    if (!grid)
        return;
    // A null item, or one that is not on the current page, leaves every button of the page in the
    // normal state.
    for (Node* child : grid->getChildren())
        if (auto* button = dynamic_cast<ScrollButton*>(child))
            button->setState(button == item ? ScrollButton::kStatePressed : ScrollButton::kStateNormal);
}

Node* MultiGridScrollLayer::buttonForIndex(int index, int page) {
    MultiGrid* grid = gridForPage(page);
    if (!grid || index < 0 || static_cast<unsigned int>(index) >= grid->getChildrenCount())
        return nullptr;
    return grid->getChildren()[static_cast<std::size_t>(index)];
}

ScrollButton* MultiGridScrollLayer::checkTouchButton(Touch* touch) {
    MultiGrid* grid = gridForPage(-1);
    if (!grid)
        return nullptr;
    // Where buttons overlap, the first one in child order gets the touch.
    for (Node* child : grid->getChildren())
        if (auto* button = dynamic_cast<ScrollButton*>(child); button && button->containsTouchLocation(touch))
            return button;
    return nullptr;
}

bool MultiGridScrollLayer::ccTouchBegan(Touch* touch, Event* event) {
    // Only a touch the pages take can press an item.
    if (!ScrollLayer::ccTouchBegan(touch, event))
        return false;
    // In this mode the item lights up as soon as it is touched; otherwise states wait until the
    // tap ends.
    if (m_buttonPressedState) {
        ScrollButton* button = checkTouchButton(touch);
        if (button && button->getState() != ScrollButton::kStatePressed)
            setSelectedItem(button);
    }
    m_tapPending = true;
    return true;
}

void MultiGridScrollLayer::ccTouchMoved(Touch* touch, Event* event) {
    if (m_buttonPressedState)
        if (ScrollButton* button = checkTouchButton(touch))
            button->setState(ScrollButton::kStateNormal);
    // Any move event ends the tap, however short; the sliding threshold in ScrollLayer does not
    // matter here.
    m_tapPending = false;
    ScrollLayer::ccTouchMoved(touch, event);
}

void MultiGridScrollLayer::ccTouchEnded(Touch* touch, Event* event) {
    if (!m_tapPending) {
        ScrollLayer::ccTouchEnded(touch, event);
        return;
    }
    m_tapPending = false;
    // A tap skips the base class's ccTouchEnded, so the touch is let go here and no page move
    // starts.
    releaseScrollTouch();
    if (!m_gridDelegate)
        return;
    ScrollButton* button = checkTouchButton(touch);
    if (!button)
        return;
    if (m_buttonPressedState) {
        button->setState(ScrollButton::kStateNormal);
    } else {
        // The pressed state is itself the record of the selection, so it must be read before
        // setSelectedItem changes it.
        if (!m_repeatClicked && button->getState() == ScrollButton::kStatePressed)
            return;
        setSelectedItem(button);
    }
    m_gridDelegate->itemSelected(this, button, getCurrentScreen(), button->getTag());
}
