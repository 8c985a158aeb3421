/*
 * Lays ScrollButton items out on the scroll layer's content and turns a tap into a selection. A
 * running cursor, m_curItemPos, keeps the position of the last placed item; adding moves it on,
 * and a list that outgrows the content enlarges the content and is laid out again. Tags number the
 * items from 0 in step with m_tagIndex, and deleting and swapping keep that numbering up. A touch
 * counts as a tap until it moves too far; when it ends, the item under it is highlighted, compared
 * with m_lastSelected and reported to the target.
 */
#include "SkeletonFramework/Kit/ScrollMenu/ScrollMenu.h"

#include "engine/Director.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

ScrollMenu* ScrollMenu::ScrollMenuWithFrame(ScrollMenuLayoutType layoutType, const Rect& frame, float itemGap,
                                            std::int16_t firstOffset, ScrollVerticalDirection direction, bool lockAll,
                                            int touchPriority) {
    // The new menu is autoreleased, so a caller that wants to keep it has to add it to a parent or
    // retain it.
    auto* menu = new ScrollMenu(layoutType, frame, itemGap, firstOffset, direction, lockAll, touchPriority);
    menu->autorelease();
    return menu;
}

ScrollMenu::ScrollMenu(ScrollMenuLayoutType layoutType, const Rect& frame, float itemGap, std::int16_t firstOffset,
                       ScrollVerticalDirection direction, bool lockAll, int touchPriority)
    : ScrollLayerExt(frame, touchPriority), m_verticalDirection(direction), m_lockAll(lockAll),
      m_firstItemOffset(firstOffset), m_itemGap(itemGap) {
    setScrollDelegate(this);
    setLayoutType(layoutType);
    // The cursor starts at the edge the items grow from (left, bottom or top) and in the middle of
    // the other axis. Growing downwards it starts at the content's height, because y counts from
    // the bottom.
    if (layoutType == kLayoutHorizontal)
        m_curItemPos = Point(0, frame.size.height * 0.5f);
    else if (direction == kGrowUpwards)
        m_curItemPos = Point(frame.size.width * 0.5f, 0);
    else
        m_curItemPos = Point(frame.size.width * 0.5f, getContentLayer()->getContentSize().height);
}

ScrollMenu::~ScrollMenu() {
    // Cleanup stops the content's sequences, which call back into this menu.
    removeAllChildrenWithCleanup(true);
}

void ScrollMenu::setLayoutType(ScrollMenuLayoutType type) {
    m_layoutType = type;
    // A horizontal menu starts with both axes locked, as a row that fits has nothing to scroll;
    // growToFitLastItem opens the horizontal axis once the row is too long. A layout that is
    // neither 1 nor 2 leaves the locks as they are.
    if (m_lockAll || type == kLayoutHorizontal) {
        setLockVertical(true);
        setLockHorizontal(true);
        return;
    }
    if (type == kLayoutVertical) {
        setLockVertical(false);
        setLockHorizontal(true);
    }
}

void ScrollMenu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, getDefaultTouchPriority(), true);
}

void ScrollMenu::onExit() {
    // A touch still under way when the menu leaves the stage must not select anything later.
    m_tapPending = false;
    ScrollLayerExt::onExit();
}

// Moves the cursor to where `item` belongs. The first item is set half its size plus the offset
// from the edge, later ones a full size plus the gap from the previous position. With 100 wide
// items, offset 10 and gap 5, x runs 60, 165, 270. The step uses only the new item's size, so the
// gaps come out even only for items of equal size.
void ScrollMenu::advanceCursor(Node* item, bool first) {
    const float width = item->getContentSize().width * item->getScaleX();
    const float height = item->getContentSize().height * item->getScaleY();
    if (m_layoutType == kLayoutHorizontal) {
        m_curItemPos.x = first ? width * 0.5f + m_firstItemOffset : m_curItemPos.x + width + m_itemGap;
        return;
    }
    if (m_layoutType != kLayoutVertical)
        return;
    if (m_verticalDirection == kGrowUpwards)
        m_curItemPos.y += first ? height * 0.5f + m_firstItemOffset : height + m_itemGap;
    else
        m_curItemPos.y -= first ? height * 0.5f + m_firstItemOffset : height + m_itemGap;
}

void ScrollMenu::addMenuItemList(const std::vector<ScrollButton*>& items) {
    if (items.empty())
        return;
    LayerColor* content = getContentLayer();
    // The offset from the edge belongs to the very first item of the menu; a later call carries on
    // from the cursor with the normal gap.
    const bool hadItems = content->getChildrenCount() > 0;
    bool first = !hadItems;
    for (ScrollButton* item : items) {
        advanceCursor(item, first);
        first = false;
        const int tag = m_tagIndex++;
        item->setTag(tag);
        // The menu takes over each item's target and selector, replacing what the button was built
        // with. Callers get their calls through the menu's own target.
        item->setTarget(this);
        item->setSelector(menu_selector(ScrollMenu::menuItemSelect));
        item->setAnchorPoint(Point(0, 0));
        item->ignoreAnchorPointForPosition(false);
        item->setPosition(m_curItemPos);
        // z follows the tag, so items added by later calls stay after the earlier ones.
        content->addChild(item, tag);
    }
    // This relies on the cursor still standing on the last item of the list.
    growToFitLastItem(items.back());
}

// Enlarges the content when the last item plus a closing offset passes its far edge; otherwise
// nothing changes. It must run with the cursor on `last`.
void ScrollMenu::growToFitLastItem(Node* last) {
    LayerColor* content = getContentLayer();
    const Size size = content->getContentSize();
    if (m_layoutType == kLayoutHorizontal) {
        // With a 300 wide content, x 270, width 100 and offset 10, the end is 270 + 50 + 10 = 330,
        // so the content becomes 330 wide. Its middle then goes to x 165, which puts the left edge
        // at 0.
        const float end = m_curItemPos.x + last->getContentSize().width * 0.5f + m_firstItemOffset;
        if (end <= size.width)
            return;
        content->setContentSize(Size(end, size.height));
        setLockHorizontal(false);
        resetContentChildrenPosition();
        setContentOffset(Point(end * 0.5f, content->getPositionY()), false);
        return;
    }
    if (m_layoutType != kLayoutVertical)
        return;
    const float half = last->getContentSize().height * last->getScaleY() * 0.5f;
    if (m_verticalDirection == kGrowUpwards) {
        const float end = m_curItemPos.y + half + m_firstItemOffset;
        if (end <= size.height)
            return;
        content->setContentSize(Size(size.width, end));
        setLockVertical(false);
        resetContentChildrenPosition();
        content->setPosition(Point(m_curItemPos.x, end));
        return;
    }
    // Downwards the overflow shows as a negative end. In a 200 high content, 80 high items with
    // offset 10 and gap 5 sit at y 150, 65 and -20; the end is -20 - 40 - 10 = -70, and the height
    // becomes 270.
    const float end = m_curItemPos.y - half - m_firstItemOffset;
    if (end >= 0)
        return;
    content->setContentSize(Size(size.width, size.height - end));
    // Has to follow the resize: the items hang from the top, which has just moved up. In the
    // example they go to 220, 135 and 50.
    resetContentChildrenPosition();
    setLockVertical(false);
}

// Places all children afresh in child order and leaves the cursor on the last one, so that the
// next added item continues from there. Without children the cursor is untouched.
void ScrollMenu::resetContentChildrenPosition() {
    LayerColor* content = getContentLayer();
    const float contentHeight = content->getContentSize().height;
    bool first = true;
    for (Node* child : content->getChildren()) {
        if (first && m_layoutType == kLayoutVertical && m_verticalDirection != kGrowUpwards) {
            // Downwards the first item hangs from the top of the (possibly grown) content.
            m_curItemPos.y =
                contentHeight - child->getContentSize().height * child->getScaleY() * 0.5f - m_firstItemOffset;
        } else if (first && m_layoutType == kLayoutVertical) {
            // Upwards, advanceCursor adds to y, so y must restart at 0. A row needs no such reset,
            // since its first item sets x outright.
            m_curItemPos.y = 0;
            advanceCursor(child, true);
        } else {
            advanceCursor(child, first);
        }
        first = false;
        child->setPosition(m_curItemPos);
    }
}

// Drops the remembered pointers to an item that is about to go. A later button at the same address
// would otherwise pass for the last selected one, and its first tap would count as a repeat.
void ScrollMenu::forgetItem(Node* item) {
    if (item == m_lastSelected)
        m_lastSelected = nullptr;
    if (item == m_pressedItem)
        m_pressedItem = nullptr;
}

// Here `index` is matched against the tags, whereas getMenuItems goes by child order; the two
// agree while tags run from 0 without holes.
void ScrollMenu::deleteMenuItem(int index) {
    LayerColor* content = getContentLayer();
    const int count = static_cast<int>(content->getChildrenCount());
    if (index < 0 || index >= count)
        return;
    Node* item = content->getChildByTag(index);
    if (!item)
        return;
    const float width = item->getContentSize().width;
    const float height = item->getContentSize().height;
    // Items after the deleted one close up by one slot and take the next lower tag. Deleting 1
    // from tags 0, 1, 2, 3 leaves 0, 1, 2.
    for (int tag = index + 1; tag < count; ++tag) {
        Node* later = content->getChildByTag(tag);
        if (!later)
            continue;
        Point p = later->getPosition();
        if (m_layoutType == kLayoutHorizontal)
            p.x -= width + m_itemGap;
        else if (m_verticalDirection == kGrowUpwards)
            p.y -= height + m_itemGap;
        else
            p.y += height + m_itemGap;
        later->setPosition(p);
        later->setTag(tag - 1);
    }
    // Must come before removeChild, which may destroy the item.
    forgetItem(item);
    content->removeChild(item, true);
    // Gives the freed number back, so the next added item gets the tag right after the last one.
    --m_tagIndex;

    const Size size = content->getContentSize();
    if (m_layoutType == kLayoutHorizontal) {
        const float removed = width + m_itemGap;
        m_curItemPos.x -= removed;
        content->setContentSize(Size(size.width - removed, size.height));
        // Half the lost width keeps the content's left edge (anchored at its middle) in place.
        content->setPosition(content->getPosition() + Point(-removed * 0.5f, 0));
        return;
    }
    const float removed = height + m_itemGap;
    content->setContentSize(Size(size.width, size.height - removed));
    if (m_verticalDirection == kGrowUpwards) {
        m_curItemPos.y -= removed;
        content->setPosition(content->getPosition() + Point(0, -removed));
        return;
    }
    m_curItemPos.y += removed;
    resetContentChildrenPosition();
}

void ScrollMenu::removeAllMenuItems() {
    LayerColor* content = getContentLayer();
    while (content->getChildrenCount() > 0) {
        const unsigned int before = content->getChildrenCount();
        // Each deletion renumbers the rest, so the next item becomes 0 in turn.
        deleteMenuItem(0);
        // A child not tagged 0 would otherwise keep this loop going for ever.
        if (content->getChildrenCount() == before) {
            forgetItem(content->getChildren().front());
            content->removeChild(content->getChildren().front(), true);
        }
    }
}

bool ScrollMenu::swapMenuItem(int a, int b) {
    LayerColor* content = getContentLayer();
    const int count = static_cast<int>(content->getChildrenCount());
    if (a < 0 || a >= count || b < 0 || b >= count || a == b)
        return false;
    Node* first = content->getChildByTag(a);
    Node* second = content->getChildByTag(b);
    if (!first || !second)
        return false;
    const Point firstPosition = first->getPosition();
    first->setPosition(second->getPosition());
    second->setPosition(firstPosition);
    first->setTag(b);
    second->setTag(a);
    // The z order has to follow the exchanged tags, because lookups by index go through the child
    // list and not through tags.
    content->reorderChild(first, b);
    content->reorderChild(second, a);
    return true;
}

// Changes only how the buttons look. It neither records the selection in m_lastSelected nor calls
// the target; its callers do that through acceptSelection.
void ScrollMenu::menuItemSelect(Object* sender) {
    auto* item = dynamic_cast<ScrollButton*>(sender);
    if (!item)
        return;
    for (Node* child : getContentLayer()->getChildren()) {
        if (auto* button = dynamic_cast<ScrollButton*>(child); button && button != item)
            button->setState(ScrollButton::kStateNormal);
    }
    item->setState(ScrollButton::kStatePressed);
}

bool ScrollMenu::acceptSelection(ScrollButton* item) {
    // With repeats off, choosing A, A, B yields true, false, true.
    if (m_lastSelected && item == m_lastSelected && !m_canClickRepeat)
        return false;
    m_lastSelected = item;
    return true;
}

void ScrollMenu::setMenuItemSelected(int index, bool notify) {
    ScrollButton* item = getMenuItems(index);
    // A touch in progress is dropped as a tap, even for an index without an item, so lifting the
    // finger cannot override this call.
    m_pressedItem = nullptr;
    m_tapPending = false;
    if (!item)
        return;
    menuItemSelect(item);
    // acceptSelection comes first, so the item is recorded even when `notify` is false. A later
    // tap on it is then a repeat and, with repeats off, does not reach the target.
    if (!acceptSelection(item) || !notify || !m_target || !m_selector)
        return;
    (m_target->*m_selector)(item);
}

int ScrollMenu::getMenuItemSelected() const {
    int index = 0;
    for (Node* child : getContentLayer()->getChildren()) {
        if (auto* button = dynamic_cast<ScrollButton*>(child);
            button && button->getState() == ScrollButton::kStatePressed)
            return index;
        // Children that are not buttons are counted too, which keeps the result usable as an index
        // for getMenuItems.
        ++index;
    }
    return -1;
}

ScrollButton* ScrollMenu::getMenuItems(int index) const {
    const auto& children = getContentLayer()->getChildren();
    if (index < 0 || index >= static_cast<int>(children.size()))
        return nullptr;
    return dynamic_cast<ScrollButton*>(children[static_cast<std::size_t>(index)]);
}

// m_lastSelected stays as it was: after resetting all items to normal, a tap on the previously
// selected one still counts as a repeat.
void ScrollMenu::setMenuItemsState(unsigned int state) {
    for (Node* child : getContentLayer()->getChildren())
        if (auto* button = dynamic_cast<ScrollButton*>(child))
            button->setState(state);
}

// Where items overlap, the first in child order wins.
ScrollButton* ScrollMenu::itemUnderTouch(Touch* touch) const {
    for (Node* child : getContentLayer()->getChildren())
        if (auto* button = dynamic_cast<ScrollButton*>(child); button && button->containsTouchLocation(touch))
            return button;
    return nullptr;
}

bool ScrollMenu::ccTouchBegan(Touch* touch, Event* event) {
    if (!isShownWithAncestors() || !ScrollLayerExt::ccTouchBegan(touch, event))
        return false;
    m_touchStart = touch->getLocation();
    m_tapPending = true;
    return true;
}

void ScrollMenu::ccTouchMoved(Touch* touch, Event* event) {
    ScrollLayerExt::ccTouchMoved(touch, event);
    // The distance is taken from the starting point, not along the path. Once it exceeds the limit
    // the tap is lost for good, even if the finger comes back.
    if (m_tapPending && touch->getLocation().distance(m_touchStart) > kTapSlop)
        m_tapPending = false;
}

void ScrollMenu::ccTouchEnded(Touch* touch, Event* event) {
    ScrollLayerExt::ccTouchEnded(touch, event);
    if (!m_tapPending)
        return;
    m_tapPending = false;
    // The item is looked up where the finger lifts, not where it went down.
    m_pressedItem = itemUnderTouch(touch);
    if (!m_pressedItem)
        return;
    ScrollButton* item = m_pressedItem;
    menuItemSelect(item);
    // The highlight is already refreshed at this point; a refused repeat skips both the target and
    // the notification.
    if (!acceptSelection(item))
        return;
    // The target may remove this menu (a screen switching its page): keep it alive until done.
    RefPtr<ScrollMenu> keepAlive(this);
    if (m_target && m_selector)
        (m_target->*m_selector)(item);
    NotificationCenter::getInstance()->postNotification("BUTTON_CLICK");
}

void ScrollMenu::ccTouchCancelled(Touch* touch, Event* event) {
    ScrollLayerExt::ccTouchCancelled(touch, event);
    m_pressedItem = nullptr;
    m_tapPending = false;
}
