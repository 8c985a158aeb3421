#pragma once
// What a paging layer tells its owner; every operation does nothing (or allows) by default.

#include "engine/Touch.h"

class ScrollLayer;

class ScrollLayerDelegate {
public:
    virtual ~ScrollLayerDelegate() = default;
    // Sliding began.
    virtual void pageScrollStarted(ScrollLayer*) {}
    // A page move ended on another page.
    virtual void pageSettled(ScrollLayer*, unsigned int) {}
    // The finger drags beyond the first or last page by `distance` points (signed).
    virtual void pageOverscrolled(ScrollLayer*, unsigned int, int) {}
    // Whether a touch may begin.
    virtual bool pageTouchAllowed(engine::Touch*, engine::Event*) { return true; }
};
