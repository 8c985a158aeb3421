/*
 * Takes a modal layer from its creation through showing to removal, telling the delegate before
 * and after each change. The three ways of showing share addModalLayerToScene and record a show
 * type. dimiss reads that type to choose the matching way out, and each way out ends in purge. Two
 * flags, one for the handover and one for the dismissal, let each happen only once.
 */
#include "SkeletonFramework/Kit/Modal/ModalLayer.h"

#include "engine/Director.h"
#include "engine/InstantActions.h"
#include "engine/IntervalActions.h"
#include "engine/NotificationCenter.h"
#include "engine/TouchDispatcher.h"

using namespace engine;

ModalLayer::ModalLayer() : ModalLayer(Rect()) {}

ModalLayer::ModalLayer(const Rect& rect) {
    init(rect);
}

ModalLayer::~ModalLayer() {
    removeAllChildrenWithCleanup(true);
}

bool ModalLayer::init(const Rect& rect) {
    if (!Layer::init())
        return false;
    m_showType = kModalLayerShowPlain;
    m_delegate = nullptr;
    m_touchDispatch = false;
    setTouchEnabled(true);
    Size win = Director::getInstance()->getWinSize();
    // Both sides must be zero for the window size to apply; a 0 by 100 rectangle is used as given.
    bool zero = rect.size.width == 0 && rect.size.height == 0;
    setContentSize(zero ? win : rect.size);
    setAnchorPoint(Point(0.5f, 0.5f));
    // With the anchor respected, the position is the layer's centre: in a 480 by 320 window a
    // layer of any size is centred on (240, 160).
    ignoreAnchorPointForPosition(false);
    setPosition(Point(win.width / 2, win.height / 2));
    return true;
}

bool ModalLayer::addModalLayerToScene() {
    if (m_handedOver)
        return false;
    // Set before the scene check, so the creation reference is given up once only. After a call
    // without a scene the layer cannot be shown later, and the caller must not keep the pointer.
    m_handedOver = true;
    // The pool now owns the creation reference; addChild takes the scene's own, and without a
    // scene the pool's release frees the layer.
    autorelease();
    Scene* scene = Director::getInstance()->getRunningScene();
    if (!scene)
        return false;
    if (m_delegate)
        m_delegate->modalLayerWillShow(this);
    scene->addChild(this, kZOrder);
    return true;
}

void ModalLayer::show() {
    if (!addModalLayerToScene())
        return;
    // Written after the layer has joined the scene, so modalLayerWillShow still sees the earlier
    // type, and a type set there is overwritten.
    m_showType = kModalLayerShowPlain;
    if (m_delegate)
        m_delegate->modalLayerDidShow(this);
}

void ModalLayer::popOver(float duration) {
    if (!addModalLayerToScene())
        return;
    m_showType = kModalLayerShowPopOver;
    // ScaleTo starts from the current scale, so the small size must be in place before the action
    // runs.
    setScale(0.05f);
    runAction(Sequence::create(ScaleTo::create(duration, 1.0f),
                               CallFunc::create(this, callfunc_selector(ModalLayer::didAnimationEnd))));
}

void ModalLayer::fadeIn(float duration) {
    if (!addModalLayerToScene())
        return;
    m_showType = kModalLayerShowFadeIn;
    runAction(Sequence::create(FadeIn::create(duration),
                               CallFunc::create(this, callfunc_selector(ModalLayer::didAnimationEnd))));
}

void ModalLayer::didAnimationEnd() {
    if (m_delegate)
        m_delegate->modalLayerDidShow(this);
}

void ModalLayer::dimiss(float duration) {
    // Only a layer on stage can go away, and only once.
    if (m_dismissing || !getParent())
        return;
    // Set before anyone is told, so a listener that calls dimiss again returns at once.
    m_dismissing = true;
    // Listeners may drop the layer while they run; this reference keeps it alive to the end of the
    // method.
    RefPtr<ModalLayer> keep(this);
    NotificationCenter::getInstance()->postNotification("FORCE_KEYBOARD_HIDE");
    if (m_delegate)
        m_delegate->modalLayerWillDismiss(this);
    // Also cancels an entrance still running, together with its closing callback, so
    // modalLayerDidShow is not sent for it.
    stopAllActions();
    if (m_showType == kModalLayerShowFadeIn) {
        runAction(
            Sequence::create(FadeOut::create(duration), CallFunc::create(this, callfunc_selector(ModalLayer::purge))));
        return;
    }
    if (m_showType == kModalLayerShowPopOver) {
        runAction(Sequence::create(ScaleTo::create(duration, 0.1f),
                                   CallFunc::create(this, callfunc_selector(ModalLayer::purge))));
        return;
    }
    // A plain layer leaves at once and the duration is not used.
    purge();
}

void ModalLayer::purge() {
    // The scene may hold the last reference: keep the layer alive for its delegate's call.
    RefPtr<ModalLayer> keep(this);
    ModalLayerDelegate* delegate = m_delegate;
    removeFromParentAndCleanup(true);
    if (delegate)
        delegate->modalLayerDidDismiss(this);
}

void ModalLayer::close(Object*) {
    dimiss(0.1f);
    // A plain layer has already been purged here and may be gone, so nothing after dimiss touches
    // a member.
    NotificationCenter::getInstance()->postNotification("BUTTON_CLICK");
}

void ModalLayer::registerWithTouchDispatcher() {
    Director::getInstance()->getTouchDispatcher()->addTargetedDelegate(this, kTouchPriority, true);
}

bool ModalLayer::ccTouchBegan(Touch*, Event*) {
    return !m_touchDispatch;
}
void ModalLayer::ccTouchMoved(Touch*, Event*) {}
void ModalLayer::ccTouchEnded(Touch*, Event*) {}
void ModalLayer::ccTouchCancelled(Touch*, Event*) {}

void ModalLayer::onExit() {
    Layer::onExit();
}
