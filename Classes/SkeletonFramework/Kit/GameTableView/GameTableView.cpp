/*
 * Follows one touch at a time over child rows identified by their tags, and reports to the
 * delegate. A touch that stays within the slop ends as a tap in handleTap; with m_shifty set,
 * liftRow picks up the row under the finger, ccTouchMoved drags it, and the end of the touch swaps
 * it or sends it home. Either glide finishes in onReleaseLayerCallback, which puts the row in its
 * slot and lets touches in again. m_draggedRow holds its own reference from lift to release, and
 * m_initalPosition is the slot the row will return to.
 */
#include "SkeletonFramework/Kit/GameTableView/GameTableView.h"

#include "engine/Log.h"

#include "engine/Director.h"
#include "engine/EaseActions.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/TouchDispatcher.h"

#include <cmath>

using namespace engine;

GameTableView::GameTableView(const Rect& rect, int defaultTouchPriority, bool invalidTouchPriority)
    : m_invalidTouchPriority(invalidTouchPriority), m_defaultTouchPriority(defaultTouchPriority) {
    const Size winSize = Director::getInstance()->getWinSize();
    m_viewRect = Rect(Point(0, 0), winSize);
    // Only a rectangle with both sides zero means the whole window; its origin is then ignored.
    if (rect.size.width == 0 && rect.size.height == 0) {
        setContentSize(winSize);
        setPosition(Point(0, 0));
        return;
    }
    setContentSize(rect.size);
    setPosition(rect.origin);
}

GameTableView::~GameTableView() {
    // Balances the retain in liftRow when the view goes away with a row still lifted.
    if (m_draggedRow) {
        m_draggedRow->release();
        m_draggedRow = nullptr;
    }
    removeAllChildrenWithCleanup(true);
    engine::log("析构函数---------~GameTableView");
}

void GameTableView::onEnter() {
    Node::onEnter();
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_defaultTouchPriority,
                                                                       m_invalidTouchPriority);
}

void GameTableView::onExit() {
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    // A touch tracked when the view leaves the stage never ends here; without this reset the view
    // would refuse every touch after it comes back.
    m_isOnTouch = false;
    m_slipping = false;
    // Snaps the row into its slot instead of leaving a glide half done, and clears m_runing, which
    // would otherwise block touches after a return.
    if (m_draggedRow)
        onReleaseLayerCallback(nullptr);
    Node::onExit();
}

// Each row is tested in its own node space, so its position and scale are accounted for. Where
// rows overlap, the first match in m_children wins. The result -1 means no row, so no row may use
// that as its tag.
int GameTableView::rowForTouch(Touch* touch, bool includeHidden) const {
    const Point gl = touch->getLocation();
    for (Node* child : m_children) {
        if (!child->isVisible() && !includeHidden)
            continue;
        const Size size = child->getContentSize();
        if (Rect(0, 0, size.width, size.height).containsPoint(child->convertToNodeSpace(gl)))
            return child->getTag();
    }
    return -1;
}

// Two tests in different spaces must both pass: the content size in this node's space, and
// m_viewRect in world coordinates.
bool GameTableView::isTouchInside(Touch* touch) const {
    const Size size = getContentSize();
    if (!Rect(0, 0, size.width, size.height).containsPoint(convertTouchToNodeSpace(touch)))
        return false;
    return m_viewRect.containsPoint(touch->getLocation());
}

bool GameTableView::isDisabledTag(int tag, const std::vector<int>& list) {
    for (int entry : list)
        if (entry == tag)
            return true;
    return false;
}

bool GameTableView::passesIntervalGuard() {
    const long long now = Director::getInstance()->getClock().nowMillis();
    // The first touch always passes. With an interval of 300, a touch at 1000 passes, one at 1200
    // is refused and one at 1300 passes, because a refused touch does not move the stored time.
    if (m_hasLastTouchTime && static_cast<float>(now - m_lastTouchMillis) < m_intervalTime) {
        engine::log("--------时间太短--------");
        return false;
    }
    m_hasLastTouchTime = true;
    m_lastTouchMillis = now;
    return true;
}

bool GameTableView::acceptsTouchBegan(Touch* touch) const {
    // m_runing is true while a row glides; a new lift then would replace m_draggedRow under the
    // running action. m_isOnTouch turns away a second finger while the first is tracked.
    if (m_runing || !isTouchInside(touch) || !isVisible() || !m_isEnabled)
        return false;
    return !m_children.empty() && !m_isOnTouch;
}

bool GameTableView::ccTouchBegan(Touch* touch, Event*) {
    if (m_correctTouch) {
        m_touchPoint = touch->getLocationInView();
        m_touchStart = touch->getLocation();
    }
    if (!passesIntervalGuard())
        return false;
    if (!acceptsTouchBegan(touch))
        return false;
    m_isOnTouch = true;
    m_slipping = false;
    const int row = rowForTouch(touch, m_shifty || m_roll);
    if (row != -1) {
        // A disabled row is reported but not lifted, so the drag steps, which test m_draggedRow,
        // pass it by.
        if (isDisabledTag(row, m_disabledTags)) {
            if (m_tableViewDelegate)
                m_tableViewDelegate->shiftDidPress(this, row);
        } else if (m_shifty) {
            liftRow(row);
        }
    }
    if (m_roll && m_tableViewDelegate)
        m_tableViewDelegate->rollDidPress(this, touch, row);
    return true;
}

void GameTableView::liftRow(int row) {
    Node* child = getChildByTag(row);
    if (!child)
        return;
    forgetDraggedRow();
    // Keeps the row alive if its owner removes it mid-drag, so that forgetRowRemovedByOwner can
    // still ask for its parent.
    child->retain();
    m_draggedRow = child;
    m_draggedRowZOrder = child->getZOrder();
    m_initalPosition = child->getPosition();
    engine::log("--------------->X:%g Y:%g", m_initalPosition.x, m_initalPosition.y);
    if (m_tableViewDelegate)
        m_tableViewDelegate->shiftDidPress(this, row);
}

Point GameTableView::fingerInNodeSpace(Touch* touch) const {
    return convertToNodeSpace(touch->getLocation());
}

void GameTableView::forgetRowRemovedByOwner() {
    // A row taken out of the view mid-drag no longer runs actions: its glide would never end.
    if (m_draggedRow && m_draggedRow->getParent() != this)
        onReleaseLayerCallback(nullptr);
}

void GameTableView::ccTouchMoved(Touch* touch, Event*) {
    forgetRowRemovedByOwner();
    if (!m_correctTouch)
        return;
    const Point delta = touch->getLocation() - m_touchStart;
    // Both axes must be within the slop: if it were 10, a move of (10, -10) would still be a tap
    // and (11, 0) a drag. m_slipping is not cleared here, so a finger that returns to its start
    // does not become a tap again.
    if (std::fabs(delta.x) <= kTapSlop && std::fabs(delta.y) <= kTapSlop)
        return;
    m_isOnTouch = true;
    m_slipping = true;
    if (m_shifty && m_draggedRow) {
        // Raised while dragged; m_draggedRowZOrder keeps the order to restore.
        reorderChild(m_draggedRow, kDraggedZOrder);
        m_draggedRow->setPosition(fingerInNodeSpace(touch));
        if (m_tableViewDelegate)
            m_tableViewDelegate->shiftDidScroll(this, m_draggedRow->getTag());
    }
    if (m_roll && m_tableViewDelegate)
        m_tableViewDelegate->rollDidScroll(this, touch);
}

void GameTableView::ccTouchEnded(Touch* touch, Event*) {
    forgetRowRemovedByOwner();
    if (!m_isEnabled) {
        // A row lifted before the view was disabled would otherwise stay under the finger.
        if (m_draggedRow)
            sendDraggedRowHome();
    } else if (!isTouchInside(touch) || !m_isOnTouch) {
        // Released outside the view: the row goes back without the delegate being asked about a
        // swap.
        if (m_shifty && m_draggedRow)
            sendDraggedRowHome();
    } else if (!m_slipping) {
        if (isVisible() && !m_shifty)
            handleTap(touch);
        if (m_shifty && m_draggedRow) {
            // Read first, because the release below clears m_draggedRow.
            const int tag = m_draggedRow->getTag();
            // The row never left home; forgetting it keeps no stale lift for the next touch.
            onReleaseLayerCallback(nullptr);
            if (m_tableViewDelegate)
                m_tableViewDelegate->shiftDidEnd(this, tag);
        }
        if (m_roll && m_tableViewDelegate)
            m_tableViewDelegate->rollDidPopup(this, touch);
    } else {
        if (m_shifty && m_draggedRow)
            dropDraggedRow(touch);
        if (m_roll && m_tableViewDelegate)
            m_tableViewDelegate->rollDidPopup(this, touch);
    }
    m_isOnTouch = false;
    m_slipping = false;
}

void GameTableView::ccTouchCancelled(Touch*, Event*) {
    forgetRowRemovedByOwner();
    if (m_draggedRow)
        sendDraggedRowHome();
    m_isOnTouch = false;
    m_slipping = false;
}

void GameTableView::handleTap(Touch* touch) {
    const int row = rowForTouch(touch, false);
    if (!m_tableViewDelegate)
        return;
    if (row == -1) {
        m_tableViewDelegate->notifyUnForIndex(this);
        return;
    }
    if (!m_tableViewDelegate->notifyForIndex(this, m_currentIndex, row))
        return;
    // The delegate has already been given the old index. With row 1 current, an accepted tap on 4
    // leaves previous 1 and current 4; a refused tap changes neither.
    m_previousIndex = m_currentIndex;
    m_currentIndex = row;
}

// Needs a lifted row. Without a delegate no swap is tried and the row glides back to its slot.
void GameTableView::dropDraggedRow(Touch* touch) {
    const int target = rowForTouch(touch, true);
    const int source = m_draggedRow->getTag();
    if (m_tableViewDelegate) {
        if (target == source || isDisabledTag(target, m_disabledTags)) {
            m_tableViewDelegate->shiftDidEnd(this, source);
        } else if (!m_tableViewDelegate->shiftForIndex(this, source, target) || !swapDraggedRowWith(source, target)) {
            sendDraggedRowHome();
            return;
        }
    }
    Node* row = m_draggedRow;
    ActionInterval* move = EaseOut::create(MoveTo::create(kGlideSeconds, m_initalPosition), 3.0f);
    Action* glide = Sequence::create(
        move, CallFuncN::create(this, callfuncN_selector(GameTableView::onReleaseLayerCallback)), nullptr);
    glide->setTag(kGlideActionTag);
    row->stopActionByTag(kGlideActionTag);
    row->runAction(glide);
    m_runing = true;
}

// The rows trade tag, z order and position. If row 2 from (0, 100) is dropped on row 5 at (0,
// 250), the dragged row becomes 5 with (0, 250) as its slot, and the other becomes 2 and jumps to
// (0, 100). The dragged row itself is not moved here; the caller's glide does that.
bool GameTableView::swapDraggedRowWith(int source, int target) {
    if (target < 0)
        return false;
    Node* other = getChildByTag(target);
    if (!other || other == m_draggedRow)
        return false;
    const Point oldHome = m_initalPosition;
    m_initalPosition = other->getPosition();
    m_draggedRow->setTag(target);
    reorderChild(m_draggedRow, target);
    // Without this, the end of the glide would put the row back at its old z order.
    m_draggedRowZOrder = target;
    other->setTag(source);
    reorderChild(other, source);
    other->setPosition(oldHome);
    return true;
}

// Callers must have checked m_draggedRow. The delegate hears shiftDidEnd as the glide starts, not
// when the row arrives.
void GameTableView::sendDraggedRowHome() {
    Node* row = m_draggedRow;
    const int tag = row->getTag();
    ActionInterval* move = EaseOut::create(MoveTo::create(kGlideSeconds, m_initalPosition), 3.0f);
    Action* glide = Sequence::create(
        move, CallFuncN::create(this, callfuncN_selector(GameTableView::onReleaseLayerCallback)), nullptr);
    glide->setTag(kGlideActionTag);
    // Leaves one glide at a time on the row, so two cannot pull at its position.
    row->stopActionByTag(kGlideActionTag);
    row->runAction(glide);
    m_runing = true;
    if (m_tableViewDelegate)
        m_tableViewDelegate->shiftDidEnd(this, tag);
}

// Ends a lift in two ways: the glide passes the row as sender, while direct calls pass null to
// finish at once. Either way the row is set exactly on m_initalPosition and m_runing is cleared.
void GameTableView::onReleaseLayerCallback(Node* sender) {
    if (!m_draggedRow)
        return;
    // From inside the glide itself the action is finishing anyway; stopping it there is not safe.
    if (!sender)
        m_draggedRow->stopActionByTag(kGlideActionTag);
    m_draggedRow->setPosition(m_initalPosition);
    // The owner may have removed the row, and only a child of this view can be reordered here.
    if (m_draggedRow->getParent() == this)
        reorderChild(m_draggedRow, m_draggedRowZOrder);
    forgetDraggedRow();
    m_runing = false;
}

// Gives up the reference taken in liftRow; calling it with no row lifted does nothing.
void GameTableView::forgetDraggedRow() {
    if (!m_draggedRow)
        return;
    // Autorelease: this may run inside the row's own action, which must not free the row under it.
    m_draggedRow->autorelease();
    m_draggedRow = nullptr;
}
