#pragma once
// Actions that happen at once: visibility, placement, flips and callbacks. create() returns an
// autoreleased action; a callback action made without a target or function logs a hint and
// does nothing when it runs. clone() and reverse() return autoreleased actions, reverse() null
// (with a hint in the log) where there is none.

#include "engine/Action.h"
#include "engine/Geometry.h"
#include "engine/Selectors.h"

#include <functional>

namespace engine {

// Implemented by nodes that can mirror their picture (sprites).
class FlipProtocol {
public:
    virtual ~FlipProtocol() = default;
    virtual void setFlipX(bool flip) = 0;
    virtual void setFlipY(bool flip) = 0;
};

class Show : public ActionInstant {
public:
    static Show* create();
    bool init() { return true; }
    Show* clone() const override;
    ActionInstant* reverse() const override;
    void update(float time) override;
};

class Hide : public ActionInstant {
public:
    static Hide* create();
    bool init() { return true; }
    Hide* clone() const override;
    ActionInstant* reverse() const override;
    void update(float time) override;
};

class ToggleVisibility : public ActionInstant {
public:
    static ToggleVisibility* create();
    bool init() { return true; }
    ToggleVisibility* clone() const override;
    ToggleVisibility* reverse() const override;
    void update(float time) override;
};

class Place : public ActionInstant {
public:
    static Place* create(const Point& position);
    bool init(const Point& position);
    Place* clone() const override;
    void update(float time) override;

private:
    Point m_position;
};

// Acts through FlipProtocol; a target without it is left alone.
class FlipX : public ActionInstant {
public:
    static FlipX* create(bool flip);
    bool init(bool flip);
    FlipX* clone() const override;
    FlipX* reverse() const override;
    void update(float time) override;

private:
    bool m_flip = false;
};

class FlipY : public ActionInstant {
public:
    static FlipY* create(bool flip);
    bool init(bool flip);
    FlipY* clone() const override;
    FlipY* reverse() const override;
    void update(float time) override;

private:
    bool m_flip = false;
};

// Base of the callback actions: keeps the selector's target retained while the action lives.
// The reverse of a callback is the same callback.
class CallbackAction : public ActionInstant {
public:
    ~CallbackAction() override;
    Object* getSelectorTarget() const { return m_selectorTarget; }

protected:
    void setSelectorTarget(Object* target);
    Object* m_selectorTarget = nullptr;
};

// Calls target->selector(), or a function.
class CallFunc : public CallbackAction {
public:
    static CallFunc* create(Object* target, SEL_CallFunc selector);
    static CallFunc* create(std::function<void()> function);
    bool init(Object* target, SEL_CallFunc selector);
    bool init(std::function<void()> function);
    CallFunc* clone() const override;
    CallFunc* reverse() const override;
    void update(float time) override;

private:
    SEL_CallFunc m_selector = nullptr;
    std::function<void()> m_function;
};

// Calls target->selector(node) with the node the action runs on, or a function of it.
class CallFuncN : public CallbackAction {
public:
    static CallFuncN* create(Object* target, SEL_CallFuncN selector);
    static CallFuncN* create(std::function<void(Node*)> function);
    bool init(Object* target, SEL_CallFuncN selector);
    bool init(std::function<void(Node*)> function);
    CallFuncN* clone() const override;
    CallFuncN* reverse() const override;
    void update(float time) override;

private:
    SEL_CallFuncN m_selector = nullptr;
    std::function<void(Node*)> m_function;
};

// Calls target->selector(node, data); the data pointer is passed through, never owned.
class CallFuncND : public CallbackAction {
public:
    static CallFuncND* create(Object* target, SEL_CallFuncND selector, void* data);
    bool init(Object* target, SEL_CallFuncND selector, void* data);
    CallFuncND* clone() const override;
    CallFuncND* reverse() const override;
    void update(float time) override;

private:
    SEL_CallFuncND m_selector = nullptr;
    void* m_data = nullptr;
};

} // namespace engine
