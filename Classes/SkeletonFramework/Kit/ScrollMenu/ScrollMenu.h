#pragma once
// A scroll layer that lays out a row (layout 1) or a column (layout 2) of ScrollButton items, keeps
// one item shown as selected (state 8) and calls its target when a tap selects an item. A touch
// stays a tap while it has moved at most 22 points. A tap on the item already selected calls the
// target again only when can-click-repeat is set. Hidden menus take no touches.

#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerExt.h"
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayerExtDelegate.h"
#include "SkeletonFramework/Kit/ScrollMenu/ScrollButton.h"

#include "engine/Selectors.h"

#include <cstdint>
#include <type_traits>
#include <vector>

using ScrollMenuLayoutType = int;
using ScrollVerticalDirection = int;

class ScrollMenu : public ScrollLayerExt, public ScrollLayerExtDelegate {
public:
    static constexpr ScrollMenuLayoutType kLayoutHorizontal = 1;
    static constexpr ScrollMenuLayoutType kLayoutVertical = 2;
    static constexpr ScrollVerticalDirection kGrowUpwards = 1;
    static constexpr ScrollVerticalDirection kGrowDownwards = -1;
    static constexpr float kTapSlop = 22;

    static ScrollMenu* ScrollMenuWithFrame(ScrollMenuLayoutType layoutType, const engine::Rect& frame, float itemGap,
                                           std::int16_t firstOffset, ScrollVerticalDirection direction, bool lockAll,
                                           int touchPriority);
    ~ScrollMenu() override;

    virtual int getTagIndex() const { return m_tagIndex; }
    virtual void setTagIndex(int index) { m_tagIndex = index; }
    virtual engine::Point getCurItemPos() const { return m_curItemPos; }
    virtual void setCurItemPos(const engine::Point& p) { m_curItemPos = p; }
    virtual float getScrollIncrease() const { return m_scrollIncrease; }
    virtual void setScrollIncrease(float value) { m_scrollIncrease = value; }
    virtual bool getCanClickRepeat() const { return m_canClickRepeat; }
    virtual void setCanClickRepeat(bool on) { m_canClickRepeat = on; }
    virtual float getPadding() const { return m_itemGap; }
    virtual ScrollMenuLayoutType getLayoutType() const { return m_layoutType; }
    virtual void setLayoutType(ScrollMenuLayoutType type);
    virtual engine::Object* getTarget() const { return m_target; }
    virtual void setTarget(engine::Object* target) { m_target = target; }
    virtual engine::SEL_MenuHandler getSelector() const { return m_selector; }
    virtual void setSelector(engine::SEL_MenuHandler selector) { m_selector = selector; }
    // The menu's own flag, stored only; the scroll layer's refuse-all flag stays clear.
    bool getTouchDispatch() const override { return m_menuTouchDispatch; }
    void setTouchDispatch(bool on) override { m_menuTouchDispatch = on; }

    // addMenuItems(a, b, c, nullptr): the list ends at the first null.
    template <class... Rest> void addMenuItems(ScrollButton* first, Rest... rest) {
        static_assert((std::is_convertible_v<Rest, ScrollButton*> && ...), "addMenuItems takes ScrollButtons");
        std::vector<ScrollButton*> items;
        for (ScrollButton* item : {first, static_cast<ScrollButton*>(rest)...}) {
            if (!item)
                break;
            items.push_back(item);
        }
        addMenuItemList(items);
    }
    void addMenuItemList(const std::vector<ScrollButton*>& items);
    // Nothing happens for an index without an item.
    void deleteMenuItem(int index);
    void removeAllMenuItems();
    // Exchanges positions and tags of items a and b; false when either index has no item.
    bool swapMenuItem(int a, int b);
    void setMenuItemSelected(int index, bool notify);
    // Index of the first item in state 8, or -1.
    int getMenuItemSelected() const;
    // Null when the index is out of range.
    ScrollButton* getMenuItems(int index) const;
    void setMenuItemsState(unsigned int state);
    // Shows `item` (a ScrollButton) as the one selected item; null does nothing.
    void menuItemSelect(engine::Object* item);
    void resetContentChildrenPosition();

    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void registerWithTouchDispatcher() override;
    void onExit() override;
    void draw() override {}

private:
    ScrollMenu(ScrollMenuLayoutType layoutType, const engine::Rect& frame, float itemGap, std::int16_t firstOffset,
               ScrollVerticalDirection direction, bool lockAll, int touchPriority);
    void advanceCursor(engine::Node* item, bool first);
    void growToFitLastItem(engine::Node* last);
    ScrollButton* itemUnderTouch(engine::Touch* touch) const;
    // True when `item` becomes the last selected (new, or repeats allowed).
    bool acceptSelection(ScrollButton* item);
    void forgetItem(engine::Node* item);

    int m_tagIndex = 0;
    ScrollVerticalDirection m_verticalDirection = kGrowDownwards;
    bool m_lockAll = false;
    bool m_tapPending = false;
    std::int16_t m_firstItemOffset = 0;
    engine::Point m_touchStart;            // design points, so the slop does not depend on the screen density
    ScrollButton* m_pressedItem = nullptr; // compared only; cleared when the item goes
    ScrollButton* m_lastSelected = nullptr;
    engine::Point m_curItemPos;
    float m_scrollIncrease = 20.0f;
    bool m_menuTouchDispatch = true;
    bool m_canClickRepeat = false;
    float m_itemGap = 0;
    ScrollMenuLayoutType m_layoutType = kLayoutHorizontal;
    engine::Object* m_target = nullptr;
    engine::SEL_MenuHandler m_selector = nullptr;
};
