#pragma once
// The engine's template layer, kept as the project's smoke screen: a close button at the lower right
// that ends the director, the title "Hello World" and the template picture in the centre. No scene of
// the game uses it. A picture the package lacks is left out; init() fails only when the layer does.

#include "engine/Scene.h"

class HelloWorld : public engine::Layer {
public:
    enum Tag { kTagMenu = 1, kTagTitle = 2, kTagPicture = 3 };

    static engine::Scene* scene();
    static HelloWorld* create();
    bool init() override;

    void menuCloseCallback(engine::Object* sender);
};
