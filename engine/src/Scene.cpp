/*
 * Provides the window-sized root and layer nodes, and ties a layer's input to its time on stage. A
 * layer keeps its touch and keypad settings as plain fields; onEnter turns them into dispatcher
 * registrations and onExit takes them back. The setters touch a dispatcher only while the layer is
 * running, so settings made earlier simply wait for onEnter. LayerColor adds a colour, an opacity
 * and a size of its own on top of the layer setup.
 */
#include "engine/Scene.h"

#include "engine/Director.h"
#include "engine/Log.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    ignoreAnchorPointForPosition(true);
    setAnchorPoint(Point(0.5f, 0.5f));
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

// The mode decides which kind of delegate is added, so m_touchMode and m_touchPriority must be set
// before this runs.
void Layer::registerWithTouchDispatcher() {
    TouchDispatcher* d = Director::getInstance()->getTouchDispatcher();
    if (m_touchMode == TouchMode::OneByOne)
        d->addTargetedDelegate(this, m_touchPriority, true);
    else
        d->addStandardDelegate(this, m_touchPriority);
}

void Layer::onEnter() {
    if (m_touchEnabled)
        registerWithTouchDispatcher();
    Node::onEnter();
    if (m_keypadEnabled)
        Director::getInstance()->getKeypadDispatcher()->addDelegate(this);
}

// Uses the same flags as onEnter, so what was registered there is removed here, before the base
// class leaves.
void Layer::onExit() {
    if (m_touchEnabled)
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
    if (m_keypadEnabled)
        Director::getInstance()->getKeypadDispatcher()->removeDelegate(this);
    Node::onExit();
}

void Layer::setTouchEnabled(bool enabled) {
    if (m_touchEnabled == enabled)
        return;
    // The flag is stored before the running check, so that a layer off stage still remembers the
    // choice.
    m_touchEnabled = enabled;
    if (!m_running)
        return;
    if (enabled)
        registerWithTouchDispatcher();
    else
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
}

void Layer::setTouchMode(TouchMode mode) {
    if (m_touchMode == mode)
        return;
    m_touchMode = mode;
    if (m_touchEnabled && m_running) {
        // The two modes register in different ways, so a change of mode needs a full removal and a
        // new registration, while a change of priority is passed on in place.
        Director::getInstance()->getTouchDispatcher()->removeDelegate(this);
        registerWithTouchDispatcher();
    }
}

void Layer::setTouchPriority(int priority) {
    if (m_touchPriority == priority)
        return;
    m_touchPriority = priority;
    if (m_touchEnabled && m_running)
        Director::getInstance()->getTouchDispatcher()->setPriority(priority, this);
}

void Layer::setKeypadEnabled(bool enabled) {
    if (m_keypadEnabled == enabled)
        return;
    m_keypadEnabled = enabled;
    if (!m_running)
        return;
    KeypadDispatcher* d = Director::getInstance()->getKeypadDispatcher();
    if (enabled)
        d->addDelegate(this);
    else
        d->removeDelegate(this);
}

bool Layer::ccTouchBegan(Touch*, Event*) {
    log("engine: Layer::ccTouchBegan not overridden; hint: override it in a layer that takes single touches");
    return false;
}

LayerColor* LayerColor::create() {
    return createAutoreleased<LayerColor>();
}

LayerColor* LayerColor::create(const Color4B& color) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color)) {
        // Plain delete is right here because the object has not yet been handed to autorelease.
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

LayerColor* LayerColor::create(const Color4B& color, float width, float height) {
    auto* l = new LayerColor();
    if (!l->initWithColor(color, width, height)) {
        delete l;
        return nullptr;
    }
    l->autorelease();
    return l;
}

// The default is black with alpha 0, so a layer made without a colour is fully transparent until
// its opacity is raised.
bool LayerColor::init() {
    return initWithColor(Color4B{0, 0, 0, 0});
}

bool LayerColor::initWithColor(const Color4B& color) {
    Size s = Director::getInstance()->getWinSize();
    return initWithColor(color, s.width, s.height);
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!Layer::init())
        return false;
    m_color = {color.r, color.g, color.b};
    m_opacity = color.a;
    // This must follow Layer::init, which sets the window size and would otherwise overwrite the
    // requested one.
    setContentSize(Size(width, height));
    return true;
}

} // namespace engine
