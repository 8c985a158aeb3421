#pragma once
// Receiver of a ScrollLayerExt's movement reports; every operation does nothing by default.
// The layer calls the first four; the touch begin and end reports are never made.

class ScrollLayerExt;

class ScrollLayerExtDelegate {
public:
    virtual ~ScrollLayerExtDelegate() = default;
    virtual void scrllViewWillBeginDecelerating(ScrollLayerExt*) {}
    virtual void scrollViewDidEndDecelerating(ScrollLayerExt*) {}
    virtual void scrollViewTouchMoving(ScrollLayerExt*) {}
    virtual void scrollViewDidEndMoving(ScrollLayerExt*) {}
    virtual void scrollViewTouchBegin(ScrollLayerExt*) {}
    virtual void scrollViewTouchEnd(ScrollLayerExt*) {}
};
