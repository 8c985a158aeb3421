#pragma once
// A full-window layer over the running scene (z 20000) that claims every touch at priority -128
// unless touch dispatch is set. It appears plainly, popping over or fading in, and goes away the
// same way. Made with new; the first show hands the creation reference to the scene. A second
// show or dismissal is ignored; without a running scene nothing is shown (the layer is still
// handed over and freed).

#include "SkeletonFramework/Kit/Modal/ModalLayerDelegate.h"

#include "engine/Geometry.h"
#include "engine/MenuItem.h"
#include "engine/Scene.h"
#include "engine/Sprite.h"

enum ModalLayerShowType { kModalLayerShowPlain = 1, kModalLayerShowPopOver = 2, kModalLayerShowFadeIn = 3 };

class ModalLayer : public engine::Layer {
public:
    static constexpr int kZOrder = 20000;
    static constexpr int kTouchPriority = -128;

    ModalLayer();
    // A zero rectangle takes the window's size; only the size is used.
    explicit ModalLayer(const engine::Rect& rect);
    ~ModalLayer() override;
    using engine::Layer::init;
    bool init(const engine::Rect& rect);

    virtual ModalLayerDelegate* getDelegate() const { return m_delegate; }
    virtual void setDelegate(ModalLayerDelegate* delegate) { m_delegate = delegate; }
    // True lets touches through to the handlers below.
    virtual bool getTouchDispatch() const { return m_touchDispatch; }
    virtual void setTouchDispatch(bool dispatch) { m_touchDispatch = dispatch; }
    virtual engine::LayerColor* getBackgroundLayerColor() const { return m_backgroundLayerColor; }
    virtual void setBackgroundLayerColor(engine::LayerColor* layer) { m_backgroundLayerColor = layer; }
    virtual engine::Sprite* getBackgroundImage() const { return m_backgroundImage; }
    virtual void setBackgroundImage(engine::Sprite* image) { m_backgroundImage = image; }
    virtual engine::MenuItem* getCloseButton() const { return m_closeButton; }
    virtual void setCloseButton(engine::MenuItem* button) { m_closeButton = button; }
    virtual ModalLayerShowType getShowType() const { return m_showType; }
    virtual void setShowType(ModalLayerShowType type) { m_showType = type; }

    void show();
    void popOver(float duration);
    void fadeIn(float duration);
    void didAnimationEnd();
    void dimiss(float duration);
    void purge();
    // A menu handler for the close button: dimiss(0.1), then "BUTTON_CLICK".
    void close(engine::Object* sender);

    void registerWithTouchDispatcher() override;
    bool ccTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void ccTouchMoved(engine::Touch* touch, engine::Event* event) override;
    void ccTouchEnded(engine::Touch* touch, engine::Event* event) override;
    void ccTouchCancelled(engine::Touch* touch, engine::Event* event) override;
    void onExit() override;

protected:
    // False when the layer was already handed over or no scene runs.
    bool addModalLayerToScene();

private:
    ModalLayerDelegate* m_delegate = nullptr;
    bool m_touchDispatch = false;
    engine::LayerColor* m_backgroundLayerColor = nullptr;
    engine::Sprite* m_backgroundImage = nullptr;
    engine::MenuItem* m_closeButton = nullptr;
    ModalLayerShowType m_showType = kModalLayerShowPlain;
    bool m_handedOver = false;
    bool m_dismissing = false;
};
