#pragma once
// Shared by the kit's widget tests: a full-window claimer below the widgets that gets every touch
// they refuse, and a plain node of a given size to stand in for an image.

#include "engine/Node.h"
#include "engine/Scene.h"

namespace test_support {

class Catcher : public engine::Layer {
public:
    static Catcher* create() { return engine::createAutoreleased<Catcher>(); }
    bool init() override {
        if (!Layer::init())
            return false;
        setTouchMode(engine::TouchMode::OneByOne);
        setTouchPriority(0);
        setTouchEnabled(true);
        return true;
    }
    bool ccTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

inline engine::Node* imageOfSize(float width, float height) {
    engine::Node* node = engine::Node::create();
    node->setContentSize(engine::Size(width, height));
    return node;
}

} // namespace test_support
