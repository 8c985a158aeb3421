/*
 * Makes a tree node able to receive input: Layer is at once a node, a touch delegate and a keypad
 * delegate. Its enabled flags, touch mode and priority are held as state in the layer itself.
 * LayerColor builds on that with a colour and a separate opacity, while its resizing helpers go
 * through the node's content size.
 */
#pragma once
// Scenes and layers: full-window roots of the node tree. A layer can take touches (registered
// while it is on stage) and the back and menu keys.

#include "engine/Node.h"
#include "engine/Touch.h"
#include "engine/TouchDispatcher.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;
};

enum class TouchMode { AllAtOnce, OneByOne };

class Layer : public Node, public TouchDelegate, public KeypadDelegate {
public:
    static Layer* create();
    bool init() override;

    void onEnter() override;
    void onExit() override;

    // Called when the layer goes on stage with touches enabled; override to register differently.
    virtual void registerWithTouchDispatcher();
    // Not virtual: a call through a Layer pointer runs this version even if a subclass declares
    // its own.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return m_touchEnabled; }
    void setTouchMode(TouchMode mode);
    TouchMode getTouchMode() const { return m_touchMode; }
    void setTouchPriority(int priority);
    int getTouchPriority() const { return m_touchPriority; }
    void setKeypadEnabled(bool enabled);
    bool isKeypadEnabled() const { return m_keypadEnabled; }

    bool ccTouchBegan(Touch* touch, Event* event) override;

protected:
    bool m_touchEnabled = false;
    bool m_keypadEnabled = false;
    TouchMode m_touchMode = TouchMode::AllAtOnce;
    int m_touchPriority = 0;
};

class LayerColor : public Layer, public RGBAProtocol {
public:
    static LayerColor* create();
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);
    bool init() override;
    virtual bool initWithColor(const Color4B& color, float width, float height);
    // A subclass that overrides only the sized overload hides this one unless it adds a using
    // declaration.
    bool initWithColor(const Color4B& color);

    // Replaces the three colour channels only: a layer at opacity 128 stays at 128.
    void setColor(const Color3B& color) override { m_color = color; }
    const Color3B& getColor() const override { return m_color; }
    void setOpacity(std::uint8_t opacity) override { m_opacity = opacity; }
    std::uint8_t getOpacity() const override { return m_opacity; }
    // Passes the current height back in, so 100 by 50 given 80 becomes 80 by 50.
    void changeWidth(float w) { setContentSize(Size(w, m_contentSize.height)); }
    void changeHeight(float h) { setContentSize(Size(m_contentSize.width, h)); }
    void changeWidthAndHeight(float w, float h) { setContentSize(Size(w, h)); }
    void draw() override;

protected:
    Color3B m_color = Color3Black;
    std::uint8_t m_opacity = 0;
};

} // namespace engine
