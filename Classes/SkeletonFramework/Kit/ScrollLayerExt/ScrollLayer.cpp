/*
 * Shows a row or column of pages by moving this whole layer: the pages have fixed places inside
 * it, and its offset from m_homePosition decides which one lies in the clip. A touch turns from
 * idle to sliding after enough travel, followFinger then drags the layer, and ccTouchEnded picks a
 * page for moveToPage to glide to. The target becomes the current page only in moveToPageEnded, or
 * at once in selectPage. initWithLayers has to succeed first, since addPage ignores calls without
 * a page list.
 */
#include "SkeletonFramework/Kit/ScrollLayerExt/ScrollLayer.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/Log.h"
#include "engine/Renderer.h"
#include "engine/TouchDispatcher.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace engine;

ScrollLayer::ScrollLayer() = default;

ScrollLayer::~ScrollLayer() {
    if (m_pages)
        m_pages->release();
}

ScrollLayer* ScrollLayer::nodeWithLayers(Array* layers, int pagesOffset, const Point& homePosition,
                                         ScrollLayerType type) {
    auto* layer = new ScrollLayer();
    if (!layer->initWithLayers(layers, pagesOffset, homePosition, type)) {
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool ScrollLayer::initWithLayers(Array* layers, int pagesOffset, const Point& homePosition, ScrollLayerType type) {
    if (!layers || layers->count() == 0) {
        log("Assert failed: ScrollLayer#initWithLayers(arrayOfLayers) arrayOfLayers must contain at least one layer!");
        return false;
    }
    // The first entry must be a Layer, as it gives the page length; later entries of another type
    // are silently left out below.
    auto* first = dynamic_cast<Layer*>(layers->objectAtIndex(0));
    if (!first || !Layer::init())
        return false;
    m_scrollType = type;
    setTouchEnabled(true);
    m_parentPoint = Point(0, 0);
    m_stealTouches = true;
    m_minimumTouchLengthToSlide = 24;
    m_minimumTouchLengthToChangePage = 48;
    const Size& pageSize = first->getContentSize();
    // This is the length along the scroll axis, so a height for vertical pages. m_marginOffset
    // starts out equal to it, which makes followFinger show overscroll at full length.
    m_layerItemWidth = isHorizontal() ? pageSize.width : pageSize.height;
    m_marginOffset = m_layerItemWidth;
    m_showPagesIndicator = true;
    const Size& size = getContentSize();
    m_pagesIndicatorPosition = Point(size.width * 0.5f, std::ceil(size.height * 0.125f));
    m_currentScreen = 0;
    m_pagesOffset = static_cast<float>(pagesOffset);
    m_homePosition = homePosition;
    setPosition(homePosition);
    Array* pages = Array::create();
    for (Object* page : *layers)
        if (dynamic_cast<Layer*>(page))
            pages->addObject(page);
    // The list from create is autoreleased, so it is retained to outlive this call; the destructor
    // or the next init releases it.
    pages->retain();
    if (m_pages)
        m_pages->release();
    m_pages = pages;
    updatePages();
    return true;
}

// The stride uses this layer's size while updatePages steps by each page's size, so the two agree
// only when pages are as large as the layer.
float ScrollLayer::pageStride() const {
    const Size& size = getContentSize();
    return (isHorizontal() ? size.width : size.height) + m_pagesOffset;
}

void ScrollLayer::updatePages() {
    if (!m_pages)
        return;
    // Each place is worked out afresh from the index, so this has to follow an insertion or
    // removal in m_pages.
    for (unsigned int i = 0; i < m_pages->count(); ++i) {
        auto* page = static_cast<Layer*>(m_pages->objectAtIndex(i));
        const Size& size = page->getContentSize();
        page->setAnchorPoint(Point(0, 0));
        float step = static_cast<float>(i);
        if (isHorizontal())
            page->setPosition(Point(step * (size.width + m_pagesOffset), 0));
        else
            page->setPosition(Point(0, -step * (size.height + m_pagesOffset)));
        // A page already in the tree is only moved, as it must not be added twice.
        if (!page->getParent())
            addChild(page);
    }
}

// With a stride of 320 and a home x of 10, page 2 puts the layer at x = -630; a vertical layer
// moves to larger y instead.
Point ScrollLayer::positionForPageWithNumber(unsigned int page) const {
    float step = static_cast<float>(page) * pageStride();
    if (isHorizontal())
        return Point(-step + m_homePosition.x, m_homePosition.y);
    return Point(m_homePosition.x, step + m_homePosition.y);
}

// The inverse of positionForPageWithNumber, rounded to the nearest page: from home x 0 with a
// stride of 320, x = -500 gives 1.56 and so page 2. Positions past either end are held to the
// first or last page.
unsigned int ScrollLayer::pageNumberForPosition(const Point& position) const {
    unsigned int count = getTotalScreens();
    if (count == 0)
        return 0;
    float stride = pageStride();
    // A layer without a length would make the division below meaningless.
    if (stride <= 0)
        return 0;
    float along = isHorizontal() ? (m_homePosition.x - position.x) : (position.y - m_homePosition.y);
    float page = std::round(along / stride);
    page = std::clamp(page, 0.0f, static_cast<float>(count - 1));
    return static_cast<unsigned int>(page);
}

void ScrollLayer::moveToPage(unsigned int page) {
    if (page >= getTotalScreens())
        return;
    // m_currentScreen keeps the old page until the move ends, so touches and lookups during the
    // glide still work from that page.
    m_targetPage = page;
    // A new move replaces one still running, so two never pull at the layer.
    stopActionByTag(kPageMoveActionTag);
    Action* move = Sequence::create(MoveTo::create(kPageMoveSeconds, positionForPageWithNumber(page)),
                                    CallFunc::create(this, callfunc_selector(ScrollLayer::moveToPageEnded)));
    move->setTag(kPageMoveActionTag);
    runAction(move);
}

void ScrollLayer::moveToPageEnded() {
    // With a delegate, arriving at a different page hides all the others, and m_currentScreen is
    // updated before pageSettled so that the delegate reads the new page. A glide back to the same
    // page reports nothing.
    if (m_delegate && m_targetPage != m_currentScreen) {
        for (unsigned int i = 0; i < getTotalScreens(); ++i)
            static_cast<Node*>(m_pages->objectAtIndex(i))->setVisible(i == m_targetPage);
        m_currentScreen = m_targetPage;
        m_delegate->pageSettled(this, m_targetPage);
        return;
    }
    m_currentScreen = m_targetPage;
}

void ScrollLayer::selectPage(unsigned int page) {
    if (page >= getTotalScreens())
        return;
    // A move still running would pull the layer away again and later run moveToPageEnded.
    stopActionByTag(kPageMoveActionTag);
    setPosition(positionForPageWithNumber(page));
    m_currentScreen = page;
    m_targetPage = page;
}

void ScrollLayer::addPage(Layer* page, unsigned int index) {
    if (!page || !m_pages)
        return;
    // An index past the end appends the page.
    m_pages->insertObject(page, std::min(index, m_pages->count()));
    updatePages();
    moveToPage(m_currentScreen);
}

void ScrollLayer::addPage(Layer* page) {
    addPage(page, getTotalScreens());
}

void ScrollLayer::clampCurrentScreen() {
    unsigned int count = getTotalScreens();
    if (count == 0) {
        m_currentScreen = 0;
        return;
    }
    m_currentScreen = std::min(m_currentScreen, count - 1);
}

void ScrollLayer::removePage(Layer* page) {
    if (!page || !m_pages || !m_pages->containsObject(page))
        return;
    // The list and the parent both let go of the page below; this reference keeps it alive until
    // the function ends.
    RefPtr<Layer> keep(page);
    m_pages->removeObject(page);
    removeChild(page, true);
    updatePages();
    // moveToPage refuses a number past the end, so the number is clamped first: removing the last
    // of 3 pages while it is current turns 2 into 1.
    clampCurrentScreen();
    moveToPage(m_currentScreen);
}

void ScrollLayer::removePageWithNumber(unsigned int page) {
    if (page >= getTotalScreens())
        return;
    removePage(static_cast<Layer*>(m_pages->objectAtIndex(page)));
}

void ScrollLayer::replacePage(Layer* page, unsigned int index) {
    if (index >= getTotalScreens()) {
        engine::log("\n\n *** count = %d,%d", index, getTotalScreens());
        return;
    }
    if (!page)
        return;
    auto* old = static_cast<Layer*>(m_pages->objectAtIndex(index));
    if (old == page)
        return;
    RefPtr<Layer> keepOld(old);
    // The new page takes over the old one's place and visibility, so neither updatePages nor a
    // move is needed.
    page->setAnchorPoint(Point(0, 0));
    page->setPosition(old->getPosition());
    page->setVisible(old->isVisible());
    removeChild(old, true);
    if (page->getParent() != this)
        addChild(page);
    // The insertion pushes the old page to index + 1, where it is then removed; this order also
    // works for the last page.
    m_pages->insertObject(page, index);
    m_pages->removeObjectAtIndex(index + 1);
}

Layer* ScrollLayer::getCurrentLayer() const {
    if (getTotalScreens() == 0) {
        log("Assert failed: ScrollLayer#getCurrentLayer: no pages");
        return nullptr;
    }
    return static_cast<Layer*>(m_pages->objectAtIndex(std::min(m_currentScreen, getTotalScreens() - 1)));
}

unsigned int ScrollLayer::getTotalScreens() const {
    return m_pages ? m_pages->count() : 0;
}

// ---- drawing ----

void ScrollLayer::visit() {
    if (!isVisible())
        return;
    // The clip is given in points: the window's pixel scale is the renderer's business.
    Renderer* renderer = Renderer::current();
    m_clipPushed = false;
    if (renderer) {
        // Taking the layer's own position off the home position keeps the clip still on screen
        // while the layer moves: at home 0 and position -320 it starts at 320 in layer
        // coordinates.
        Point origin = convertToWorldSpace(m_homePosition - getPosition());
        renderer->pushScissor(Rect(origin, getContentSize()));
        m_clipPushed = true;
    }
    Layer::visit();
    postVisit();
}

// m_clipPushed pairs each popScissor with a push made in visit, so a second call pops nothing.
void ScrollLayer::postVisit() {
    if (!m_clipPushed)
        return;
    m_clipPushed = false;
    if (Renderer* renderer = Renderer::current())
        renderer->popScissor();
}

void ScrollLayer::draw() {
    Renderer* renderer = Renderer::current();
    if (!renderer)
        return;
    // The outline follows the same standing window as the clip and lies one point inside it, so
    // the clip does not cut it off.
    Point origin = m_homePosition - getPosition();
    const Size& size = getContentSize();
    Rect area(origin.x + 1, origin.y + 1, size.width - 2, size.height - 2);
    const Color4B blue{0, 0, 255, 255};
    const std::string name = "ScrollLayer outline";
    renderer->drawSolidRect(Rect(area.getMinX(), area.getMinY(), area.size.width, 1), blue, kBlendNonPremultiplied,
                            name, m_tag);
    renderer->drawSolidRect(Rect(area.getMinX(), area.getMaxY() - 1, area.size.width, 1), blue, kBlendNonPremultiplied,
                            name, m_tag);
    renderer->drawSolidRect(Rect(area.getMinX(), area.getMinY(), 1, area.size.height), blue, kBlendNonPremultiplied,
                            name, m_tag);
    renderer->drawSolidRect(Rect(area.getMaxX() - 1, area.getMinY(), 1, area.size.height), blue, kBlendNonPremultiplied,
                            name, m_tag);
}

// ---- touches ----

void ScrollLayer::registerWithTouchDispatcher() {
    // With swallowing off, other delegates can receive the same touch until ccTouchMoved steals
    // it.
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, false);
}

float ScrollLayer::axisCoordinate(Touch* touch) const {
    Point p = touch->getLocation();
    return isHorizontal() ? p.x : p.y;
}

// A node's own flag does not tell whether a parent is hidden, so the whole chain is tested;
// otherwise pages of a hidden screen would take touches.
bool ScrollLayer::isShownWithAncestors() const {
    for (const Node* node = this; node; node = node->getParent())
        if (!node->isVisible())
            return false;
    return true;
}

bool ScrollLayer::ccTouchBegan(Touch* touch, Event* event) {
    Layer* current = getTotalScreens() ? getCurrentLayer() : nullptr;
    if (!current || !isShownWithAncestors())
        return false;
    // Subtracting the current page's place turns layer coordinates into page coordinates, so only
    // touches on that page's area are taken.
    Point local = convertTouchToNodeSpace(touch) - current->getPosition();
    const Size& size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(local))
        return false;
    if (m_delegate && !m_delegate->pageTouchAllowed(touch, event))
        return false;
    // m_startSwipe is reset when sliding begins, while m_touchDown keeps the first point for the
    // page-change test in ccTouchEnded.
    m_startSwipe = axisCoordinate(touch);
    m_touchDown = m_startSwipe;
    m_state = kStateIdle;
    m_scrollTouch = touch;
    return true;
}

void ScrollLayer::followFinger(float coordinate) {
    float delta = coordinate - m_startSwipe;
    float rest = static_cast<float>(m_currentScreen) * pageStride();
    // For 3 horizontal pages with a stride of 320 and page 1 current, a finger 50 points to the
    // left gives -370, inside the range -640 to 0.
    float along = isHorizontal() ? -rest + delta : rest + delta;
    float first = 0;
    float last = static_cast<float>(getTotalScreens() - 1) * pageStride();
    // Along the axis, pages lie towards negative x or positive y.
    float low = isHorizontal() ? -last : first;
    float high = isHorizontal() ? first : last;
    float excess = along > high ? along - high : (along < low ? along - low : 0);
    if (excess != 0) {
        float edge = excess > 0 ? high : low;
        // Past an end, only the share m_marginOffset / m_layerItemWidth of the excess is shown: at
        // a ratio of 0.5, 100 points of excess move the layer 50. A zero page length shows the
        // excess whole.
        float shown = m_layerItemWidth != 0 ? m_marginOffset * excess / m_layerItemWidth : excess;
        along = edge + shown;
        // Passing the first page means a positive excess on a horizontal layer but a negative one
        // on a vertical layer.
        bool atFirst = isHorizontal() ? excess > 0 : excess < 0;
        unsigned int page = atFirst ? 0 : getTotalScreens() - 1;
        if (m_delegate)
            m_delegate->pageOverscrolled(this, page, static_cast<int>(excess));
    }
    if (isHorizontal())
        setPosition(Point(along + m_homePosition.x, m_homePosition.y));
    else
        setPosition(Point(m_homePosition.x, along + m_homePosition.y));
    // moveToPageEnded may have hidden the neighbours, which come into view during a drag.
    for (Object* page : *m_pages)
        static_cast<Node*>(page)->setVisible(true);
}

void ScrollLayer::ccTouchMoved(Touch* touch, Event*) {
    if (!m_scrollEnable || touch != m_scrollTouch)
        return;
    float coordinate = axisCoordinate(touch);
    if (m_state != kStateSliding && std::fabs(coordinate - m_startSwipe) >= m_minimumTouchLengthToSlide) {
        m_state = kStateSliding;
        // Starting again from this point gives followFinger a delta of 0, so the page does not
        // jump by the threshold distance.
        m_startSwipe = coordinate;
        // A glide still running would fight the finger over the layer's position.
        stopActionByTag(kPageMoveActionTag);
        if (m_stealTouches) {
            // While the flag is set ccTouchCancelled does nothing, so a cancel raised during the
            // steal cannot end this drag.
            m_stealing = true;
            Director::getInstance()->getTouchDispatcher()->stealTouch(touch, this);
            m_stealing = false;
        }
        if (m_delegate)
            m_delegate->pageScrollStarted(this);
    }
    if (m_state == kStateSliding)
        followFinger(coordinate);
}

void ScrollLayer::ccTouchEnded(Touch* touch, Event*) {
    if (!m_scrollEnable || touch != m_scrollTouch)
        return;
    m_scrollTouch = nullptr;
    m_state = kStateIdle;
    float coordinate = axisCoordinate(touch);
    // The vertical difference is turned round so that on both axes a negative delta, a finger
    // going left or up, leads to the next page.
    float delta = isHorizontal() ? coordinate - m_touchDown : m_touchDown - coordinate;
    unsigned int page = m_currentScreen;
    if (std::fabs(delta) >= m_minimumTouchLengthToChangePage) {
        page = pageNumberForPosition(getPosition());
        // A long enough swipe turns a page even when the nearest one is still the current: 60
        // points to the left from page 0 with a stride of 320 rounds to 0, so the page is raised
        // to 1.
        if (page == m_currentScreen) {
            if (delta < 0 && page + 1 < getTotalScreens())
                ++page;
            else if (delta > 0 && page > 0)
                --page;
        }
    }
    // This also runs for a short swipe, to bring the layer back to the current page.
    moveToPage(page);
}

// Ends the touch without choosing a page; later events of that touch then fail the m_scrollTouch
// test.
void ScrollLayer::releaseScrollTouch() {
    m_scrollTouch = nullptr;
    m_state = kStateIdle;
}

void ScrollLayer::ccTouchCancelled(Touch* touch, Event*) {
    if (m_stealing || touch != m_scrollTouch)
        return;
    m_scrollTouch = nullptr;
    m_state = kStateIdle;
    // A cancelled drag returns to the current page at once, without a glide or a report to the
    // delegate.
    selectPage(m_currentScreen);
}
