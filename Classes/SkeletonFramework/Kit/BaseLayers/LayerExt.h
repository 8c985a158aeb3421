#pragma once
// The layer every scene but the logo carries: the Android back key quits the game at once, with
// no confirmation. create() returns null when the layer cannot be initialised.

#include "engine/Scene.h"

class LayerExt : public engine::Layer {
public:
    static LayerExt* create();
    bool init() override;
    // Logs "Android- KeyBackClicked!" and asks the Java side to finish the game.
    void keyBackClicked() override;
};
