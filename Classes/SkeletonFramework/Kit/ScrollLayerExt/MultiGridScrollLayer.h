#pragma once
// Pages of MultiGrids filled from a data delegate, turning taps on their ScrollButtons into
// selections (the selected item shows state 8, the others 1). Nothing is built without a data
// delegate or with no pages; lookups answer null for missing pages or items.

#include "SkeletonFramework/Kit/ScrollLayerExt/MultiGridScrollLayerDelegate.h"
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayer.h"

class MultiGrid;
class ScrollButton;

class MultiGridScrollLayer : public ScrollLayer {
public:
    static MultiGridScrollLayer* multiGridScrollLayer(const engine::Size& size, const engine::Point& position, int rows,
                                                      int cols, int pageCount, ScrollLayerType type,
                                                      bool selectFirstOnPage);
    bool initWithGrid(const engine::Size& size, const engine::Point& position, int rows, int cols, int pageCount,
                      ScrollLayerType type, bool selectFirstOnPage);

    MultiGridScrollLayerDelegate* getGridDelegate() const { return m_gridDelegate; }
    void setGridDelegate(MultiGridScrollLayerDelegate* delegate) { m_gridDelegate = delegate; }
    // Off: tapping the selected item again reports nothing.
    bool getRepeatClicked() const { return m_repeatClicked; }
    void setRepeatClicked(bool repeat) { m_repeatClicked = repeat; }
    // On: items show state 8 only while pressed.
    bool getButtonPressedState() const { return m_buttonPressedState; }
    void setButtonPressedState(bool pressed) { m_buttonPressedState = pressed; }
    bool getSelectFirstOnPage() const { return m_selectFirstOnPage; }
    int getPageCount() const { return m_pageCount; }

    void initMultiGrid();
    void AddGridPage();
    void setPageDefaultSelected();
    void setSelectedItem(engine::Node* item);
    // Page -1: the current page.
    engine::Node* buttonForIndex(int index, int page);
    ScrollButton* checkTouchButton(engine::Touch* touch);

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    MultiGrid* makeGrid(unsigned int page);
    MultiGrid* gridForPage(int page) const;

    MultiGridScrollLayerDelegate* m_gridDelegate = nullptr;
    int m_rows = 0;
    int m_cols = 0;
    int m_pageCount = 0;
    bool m_tapPending = false;
    bool m_selectFirstOnPage = false;
    bool m_repeatClicked = false;
    bool m_buttonPressedState = false;
    ScrollLayerType m_gridScrollType = kScrollLayerHorizontal;
    engine::Size m_gridSize;
};
