#pragma once
// The host's stand-in for the logo scene, run only while the game has none of its own, so a run
// shows a screen: a dark backdrop, a placeholder picture and the game's name.

#include "engine/Scene.h"

namespace host {

class StandInLogo : public engine::LayerColor {
public:
    static engine::Scene* scene();
    bool init() override;
};

} // namespace host
