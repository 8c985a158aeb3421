#pragma once
// A node whose children blink forever: wait, fade in, fade out, wait. Children that take no
// opacity are left alone. Nothing here can fail.

#include "engine/Node.h"

class GameFade : public engine::Node {
public:
    static GameFade* create();
    bool init() override;
    ~GameFade() override;

    // Only the low byte of `opacity` is used.
    void setFade(float fadeTime, float delayBefore, float delayAfter, int opacity);
    void setFadeIn() {}
    void setFadeOut() {}
};
