#pragma once
// What the tutorial's tavern and card-evolve steps do on those screens, as a player's taps would: the
// tavern's common recruit and the draw result's leave button, the evolve screen's confirm. The screens
// implement these; the tutorial finds the open one through the hub and does nothing when it is not open.

namespace engine {
class Object;
} // namespace engine

class GuidedTavern {
public:
    virtual ~GuidedTavern() = default;
    virtual void onCommonCallback(engine::Object* sender) = 0;
    virtual void onExitCallback(engine::Object* sender) = 0;
};

class GuidedEvolve {
public:
    virtual ~GuidedEvolve() = default;
    virtual void onEvolveSureCallback(engine::Object* sender) = 0;
};
