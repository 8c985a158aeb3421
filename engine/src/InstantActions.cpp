/*
 * Carries out actions that take effect in a single update(): changing a node's visibility,
 * position or flip, or calling back into other code. init() stores the arguments given to
 * create(), and update() ignores its time argument and applies them to m_target. Nothing here
 * remembers the node's earlier state, so a reverse() is a new action with its own fixed effect,
 * not a restore. The callback actions share one rule: the selector target is retained through
 * CallbackAction and released when it is replaced or the action is destroyed.
 */
#include "engine/InstantActions.h"

#include "engine/Log.h"
#include "engine/Node.h"

namespace engine {

// ---- visibility ----

Show* Show::create() {
    return createAutoreleased<Show>();
}
Show* Show::clone() const {
    return create();
}
ActionInstant* Show::reverse() const {
    return Hide::create();
}

void Show::update(float) {
    if (m_target)
        m_target->setVisible(true);
}

Hide* Hide::create() {
    return createAutoreleased<Hide>();
}
Hide* Hide::clone() const {
    return create();
}
ActionInstant* Hide::reverse() const {
    return Show::create();
}

void Hide::update(float) {
    if (m_target)
        m_target->setVisible(false);
}

ToggleVisibility* ToggleVisibility::create() {
    return createAutoreleased<ToggleVisibility>();
}
ToggleVisibility* ToggleVisibility::clone() const {
    return create();
}
// Toggling is its own inverse, so the reverse is one more toggle. That holds only if each run
// calls update() once, since a second call would undo the first.
ToggleVisibility* ToggleVisibility::reverse() const {
    return create();
}

void ToggleVisibility::update(float) {
    if (m_target)
        m_target->setVisible(!m_target->isVisible());
}

// ---- placement and flips ----

Place* Place::create(const Point& position) {
    return createAutoreleased<Place>(position);
}

bool Place::init(const Point& position) {
    m_position = position;
    return true;
}

Place* Place::clone() const {
    return create(m_position);
}

void Place::update(float) {
    if (m_target)
        m_target->setPosition(m_position);
}

FlipX* FlipX::create(bool flip) {
    return createAutoreleased<FlipX>(flip);
}

bool FlipX::init(bool flip) {
    m_flip = flip;
    return true;
}

FlipX* FlipX::clone() const {
    return create(m_flip);
}
// The reverse sets the opposite flag whatever the node had before: after create(true) it sets
// false, even on a node that was already flipped.
FlipX* FlipX::reverse() const {
    return create(!m_flip);
}

void FlipX::update(float) {
    // The cast goes from Node to an interface that a node may or may not implement. It gives null
    // for a null target and for a node without flipping, and both are passed over silently.
    if (auto* flippable = dynamic_cast<FlipProtocol*>(m_target))
        flippable->setFlipX(m_flip);
}

FlipY* FlipY::create(bool flip) {
    return createAutoreleased<FlipY>(flip);
}

bool FlipY::init(bool flip) {
    m_flip = flip;
    return true;
}

FlipY* FlipY::clone() const {
    return create(m_flip);
}
FlipY* FlipY::reverse() const {
    return create(!m_flip);
}

void FlipY::update(float) {
    if (auto* flippable = dynamic_cast<FlipProtocol*>(m_target))
        flippable->setFlipY(m_flip);
}

// ---- callbacks ----

CallbackAction::~CallbackAction() {
    if (m_selectorTarget)
        m_selectorTarget->release();
}

void CallbackAction::setSelectorTarget(Object* target) {
    // The new target is retained before the old one is released. If both are the same object and
    // this action holds its last reference, releasing first would destroy it. A null target just
    // drops the old one.
    if (target)
        target->retain();
    if (m_selectorTarget)
        m_selectorTarget->release();
    m_selectorTarget = target;
}

CallFunc* CallFunc::create(Object* target, SEL_CallFunc selector) {
    return createAutoreleased<CallFunc>(target, selector);
}

CallFunc* CallFunc::create(std::function<void()> function) {
    return createAutoreleased<CallFunc>(std::move(function));
}

bool CallFunc::init(Object* target, SEL_CallFunc selector) {
    // An incomplete pair is only logged. init() still returns true, so the action exists and keeps
    // its place in a list.
    if (!target || !selector)
        log("engine: CallFunc without a target or selector will do nothing");
    setSelectorTarget(target);
    m_selector = selector;
    return true;
}

bool CallFunc::init(std::function<void()> function) {
    if (!function)
        log("engine: CallFunc with an empty function will do nothing");
    m_function = std::move(function);
    return true;
}

CallFunc* CallFunc::clone() const {
    // The function form wins when it is set. An action with neither form takes the selector path
    // as well, so cloning it logs the message again.
    if (m_function)
        return create(m_function);
    return create(m_selectorTarget, m_selector);
}

CallFunc* CallFunc::reverse() const {
    return clone();
}

void CallFunc::update(float) {
    if (m_function) {
        m_function();
        return;
    }
    // Through locals: g++ 12's sanitizer checks misread a member-pointer call made on members.
    Object* target = m_selectorTarget;
    SEL_CallFunc selector = m_selector;
    if (target && selector)
        (target->*selector)();
}

CallFuncN* CallFuncN::create(Object* target, SEL_CallFuncN selector) {
    return createAutoreleased<CallFuncN>(target, selector);
}

CallFuncN* CallFuncN::create(std::function<void(Node*)> function) {
    return createAutoreleased<CallFuncN>(std::move(function));
}

bool CallFuncN::init(Object* target, SEL_CallFuncN selector) {
    if (!target || !selector)
        log("engine: CallFuncN without a target or selector will do nothing");
    setSelectorTarget(target);
    m_selector = selector;
    return true;
}

bool CallFuncN::init(std::function<void(Node*)> function) {
    if (!function)
        log("engine: CallFuncN with an empty function will do nothing");
    m_function = std::move(function);
    return true;
}

CallFuncN* CallFuncN::clone() const {
    if (m_function)
        return create(m_function);
    return create(m_selectorTarget, m_selector);
}

CallFuncN* CallFuncN::reverse() const {
    return clone();
}

void CallFuncN::update(float) {
    if (m_function) {
        m_function(m_target);
        return;
    }
    Object* target = m_selectorTarget;
    SEL_CallFuncN selector = m_selector;
    if (target && selector)
        (target->*selector)(m_target);
}

CallFuncND* CallFuncND::create(Object* target, SEL_CallFuncND selector, void* data) {
    return createAutoreleased<CallFuncND>(target, selector, data);
}

bool CallFuncND::init(Object* target, SEL_CallFuncND selector, void* data) {
    if (!target || !selector)
        log("engine: CallFuncND without a target or selector will do nothing");
    setSelectorTarget(target);
    m_selector = selector;
    // Only the pointer is kept. clone() and reverse() share the same data and nothing here frees
    // it, so it must stay valid for as long as one of those actions can run.
    m_data = data;
    return true;
}

CallFuncND* CallFuncND::clone() const {
    return create(m_selectorTarget, m_selector, m_data);
}
CallFuncND* CallFuncND::reverse() const {
    return clone();
}

void CallFuncND::update(float) {
    Object* target = m_selectorTarget;
    SEL_CallFuncND selector = m_selector;
    if (target && selector)
        (target->*selector)(m_target, m_data);
}

} // namespace engine
