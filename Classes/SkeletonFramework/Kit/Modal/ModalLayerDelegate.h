#pragma once
// What a modal layer's owner hears as the layer appears and goes away; every operation does
// nothing by default.

class ModalLayer;

class ModalLayerDelegate {
public:
    virtual ~ModalLayerDelegate() = default;
    virtual void modalLayerWillShow(ModalLayer*) {}
    virtual void modalLayerDidShow(ModalLayer*) {}
    virtual void modalLayerWillDismiss(ModalLayer*) {}
    virtual void modalLayerDidDismiss(ModalLayer*) {}
};
