#pragma once
// A layer that clips its children to its own rectangle while clips to bounds is on (the default).
// Touch is off until the owner enables it; then, at priority -128 and swallowing, it claims every
// touch while it and all its ancestors are shown, unless touch dispatch is set.

#include "engine/Geometry.h"
#include "engine/Scene.h"

class ClipLayer : public engine::Layer {
public:
    static constexpr int kTouchPriority = -128;

    // Size and position from the rectangle; autoreleased.
    static ClipLayer* ClipLayerWithFrame(const engine::Rect& rect);
    explicit ClipLayer(const engine::Rect& rect);
    ~ClipLayer() override;

    bool getTouchDispatch() const { return m_touchDispatch; }
    void setTouchDispatch(bool dispatch) { m_touchDispatch = dispatch; }
    bool getClipsToBounds() const { return m_clipsToBounds; }
    void setClipsToBounds(bool clips) { m_clipsToBounds = clips; }

    void visit() override;
    void draw() override {}

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;

private:
    bool isShownWithAncestors() const;

    bool m_touchDispatch = false;
    bool m_clipsToBounds = true;
};
