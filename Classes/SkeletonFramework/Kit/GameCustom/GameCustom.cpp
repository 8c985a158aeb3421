/*
 * Holds a dispatcher registration for as long as the node is on stage: onEnter adds it, onExit
 * removes it, and ccTouchBegan claims each touch offered in between. The dispatcher is given the
 * priority and the swallow flag only when the node registers, so both setters go through
 * reregister.
 */
#include "SkeletonFramework/Kit/GameCustom/GameCustom.h"

#include "engine/Log.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"

#include <cstdio>

using namespace engine;

GameCustom::GameCustom(const Rect& rect, int defaultTouchPriority, bool invalidTouchPriority)
    : m_defaultTouchPriority(defaultTouchPriority), m_invalidTouchPriority(invalidTouchPriority) {
    Size win = Director::getInstance()->getWinSize();
    m_viewRect = Rect(0, 0, win.width, win.height);
    // Both sides must be zero to mean the whole window, and the origin is then ignored: (30, 40,
    // 0, 0) lands at (0, 0), while a 0 by 50 rectangle is used as given.
    if (rect.size.width == 0 && rect.size.height == 0) {
        setContentSize(win);
        setPosition(Point(0, 0));
        return;
    }
    setContentSize(rect.size);
    setPosition(rect.origin);
}

GameCustom::~GameCustom() {
    removeAllChildrenWithCleanup(true);
    engine::log("析构函数---------~GameCustom\n");
}

// Changes take effect at once while on stage; otherwise at the next onEnter.
void GameCustom::reregister() {
    if (!isRunning())
        return;
    TouchDispatcher* dispatcher = Director::getInstance()->getTouchDispatcher();
    // Removing first keeps a single registration, now with the new values.
    dispatcher->removeDelegate(this);
    dispatcher->addTargetedDelegate(this, m_defaultTouchPriority, m_invalidTouchPriority);
}

void GameCustom::setInvalidTouchPriority(bool swallow) {
    if (m_invalidTouchPriority == swallow)
        return;
    m_invalidTouchPriority = swallow;
    reregister();
}

void GameCustom::setDefaultTouchPriority(int priority) {
    if (m_defaultTouchPriority == priority)
        return;
    m_defaultTouchPriority = priority;
    reregister();
}

bool GameCustom::ccTouchBegan(Touch*, Event*) {
    // No position test is made, so a touch outside the content size is claimed too.
    return true;
}
void GameCustom::ccTouchMoved(Touch*, Event*) {}
void GameCustom::ccTouchEnded(Touch*, Event*) {}
void GameCustom::ccTouchCancelled(Touch*, Event*) {}

void GameCustom::onEnter() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, m_defaultTouchPriority,
                                                                       m_invalidTouchPriority);
    Node::onEnter();
}

void GameCustom::onExit() {
    // Pairs with onEnter; without it the dispatcher would keep a delegate that is off stage.
    Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    Node::onExit();
}
