/*
 * Turns a touch into a press of one menu item, and lays items out in a column or a row. A touch
 * that begins on an enabled, visible item is tracked by its id until it ends or is cancelled; as
 * it moves, select keeps m_selectedItem at the item under it, or at null. Ending the touch
 * activates the item selected at that moment. While m_tracking is set, other touches are ignored.
 */
#include "engine/Menu.h"

#include "engine/Director.h"
#include "engine/Log.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

#include <cstdarg>

namespace engine {

namespace {

// Checks the whole chain up to the root, since visit skips the subtree of a hidden ancestor
// although the node's own flag stays true.
bool shownWithAncestors(const Node* node) {
    for (; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

std::vector<MenuItem*> menuItems(const std::vector<Node*>& children) {
    std::vector<MenuItem*> items;
    for (Node* child : children)
        if (auto* item = dynamic_cast<MenuItem*>(child))
            items.push_back(item);
    return items;
}

} // namespace

// The arguments must end with a null pointer, as the loop has no other way to find the end; a null
// first item gives an empty menu.
Menu* Menu::create(MenuItem* item, ...) {
    Array* items = Array::create();
    va_list args;
    va_start(args, item);
    for (MenuItem* next = item; next; next = va_arg(args, MenuItem*))
        items->addObject(next);
    va_end(args);
    return createWithArray(items);
}

Menu* Menu::create() {
    return createWithArray(nullptr);
}

Menu* Menu::createWithItem(MenuItem* item) {
    return item ? create(item, nullptr) : create();
}

Menu* Menu::createWithArray(Array* items) {
    auto* menu = new Menu();
    if (!menu->initWithArray(items)) {
        delete menu;
        return nullptr;
    }
    menu->autorelease();
    return menu;
}

bool Menu::init() {
    return initWithArray(nullptr);
}

bool Menu::initWithArray(Array* items) {
    if (!Layer::init())
        return false;
    // Set before touch is enabled, because registerWithTouchDispatcher reads the priority.
    m_touchPriority = kMenuHandlerPriority;
    m_touchMode = TouchMode::OneByOne;
    setTouchEnabled(true);
    m_enabled = true;
    Size win = Director::getInstance()->getWinSize();
    // With the anchor ignored, the menu's own origin sits at its position: in a 480 by 320 window
    // an item at (0, 0) lands at (240, 160) in the parent.
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(win);
    setPosition(win.width / 2, win.height / 2);
    if (!items)
        return true;
    int z = 0;
    for (Object* o : *items) {
        auto* item = dynamic_cast<MenuItem*>(o);
        if (!item) {
            log("engine: Menu: only MenuItems can be items; one was skipped");
            continue;
        }
        addChild(item, z++);
    }
    return true;
}

void Menu::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_touchPriority, true);
}

bool Menu::isShown() const {
    return shownWithAncestors(this);
}

MenuItem* Menu::itemForTouch(Touch* touch) const {
    Point location = touch->getLocation();
    std::vector<MenuItem*> items = menuItems(m_children);
    // Later children are drawn on top, so they are asked first.
    for (auto it = items.rbegin(); it != items.rend(); ++it) {
        MenuItem* item = *it;
        if (!item->isEnabled() || !shownWithAncestors(item))
            continue;
        // Testing in the item's own space makes its scale and rotation count.
        Point local = item->convertToNodeSpace(location);
        const Size& s = item->getContentSize();
        if (Rect(0, 0, s.width, s.height).containsPoint(local))
            return item;
    }
    return nullptr;
}

void Menu::select(MenuItem* item) {
    if (item == m_selectedItem.get())
        return;
    // Keeps the old item alive for its unselected call after m_selectedItem has let go of it.
    RefPtr<MenuItem> previous = m_selectedItem;
    m_selectedItem.reset(item);
    if (previous)
        previous->unselected();
    if (item)
        item->selected();
}

bool Menu::ccTouchBegan(Touch* touch, Event*) {
    if (m_tracking || !m_enabled || !isShown())
        return false;
    MenuItem* item = itemForTouch(touch);
    if (!item)
        return false;
    m_tracking = true;
    m_trackedTouch = touch->getID();
    select(item);
    return true;
}

void Menu::ccTouchMoved(Touch* touch, Event*) {
    if (!m_tracking || touch->getID() != m_trackedTouch)
        return;
    select(itemForTouch(touch));
}

void Menu::ccTouchEnded(Touch* touch, Event*) {
    if (!m_tracking || touch->getID() != m_trackedTouch)
        return;
    m_tracking = false;
    // The menu's state is cleared and the item held locally before activate, because the handler
    // may remove the item or the menu itself.
    RefPtr<MenuItem> item = m_selectedItem;
    m_selectedItem.reset();
    if (!item)
        return;
    item->unselected();
    item->activate();
}

void Menu::ccTouchCancelled(Touch* touch, Event*) {
    if (!m_tracking || touch->getID() != m_trackedTouch)
        return;
    m_tracking = false;
    select(nullptr);
}

void Menu::onExit() {
    if (m_tracking) {
        m_tracking = false;
        select(nullptr);
    }
    Layer::onExit();
}

void Menu::removeChild(Node* child, bool cleanup) {
    // Forgetting the item here keeps a later end of the touch from activating something no longer
    // in the menu.
    if (child && child == m_selectedItem.get()) {
        m_selectedItem.reset();
        m_tracking = false;
    }
    Layer::removeChild(child, cleanup);
}

void Menu::alignItemsVerticallyWithPadding(float padding) {
    std::vector<MenuItem*> items = menuItems(m_children);
    if (items.empty())
        return;
    // Starting at minus one padding leaves gaps only between items. Two items 40 high with padding
    // 10 give 90, so y starts at 45 and the centres land at 25 and -25.
    float height = -padding;
    for (MenuItem* item : items)
        height += item->getContentSize().height * item->getScaleY() + padding;
    float y = height / 2;
    for (MenuItem* item : items) {
        float h = item->getContentSize().height * item->getScaleY();
        item->setPosition(0, y - h / 2);
        y -= h + padding;
    }
}

void Menu::alignItemsHorizontallyWithPadding(float padding) {
    std::vector<MenuItem*> items = menuItems(m_children);
    if (items.empty())
        return;
    float width = -padding;
    for (MenuItem* item : items)
        width += item->getContentSize().width * item->getScaleX() + padding;
    // Runs left to right from the negative half, while the vertical version runs downwards from
    // the positive one.
    float x = -width / 2;
    for (MenuItem* item : items) {
        float w = item->getContentSize().width * item->getScaleX();
        item->setPosition(x + w / 2, 0);
        x += w + padding;
    }
}

void Menu::setColor(const Color3B& color) {
    m_color = color;
    for (MenuItem* item : menuItems(m_children))
        item->setColor(color);
}

void Menu::setOpacity(std::uint8_t opacity) {
    m_opacity = opacity;
    for (MenuItem* item : menuItems(m_children))
        item->setOpacity(opacity);
}

} // namespace engine
