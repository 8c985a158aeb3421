#pragma once
// What the tutorial's plunder steps do on the plunder screen, as a player's taps would: compound the selected
// treasure, ask for the holders of a fragment (the sender's tag names it) and rob an opponent (the sender is
// the row's rob button). The screen implements these; the tutorial finds it through the hub.

namespace engine {
class Object;
} // namespace engine

class GuidedRob {
public:
    virtual ~GuidedRob() = default;
    virtual void onCompoundCallback(engine::Object* sender) = 0;
    virtual void onFightCallback(engine::Object* sender) = 0;
    virtual void onRobCallback(engine::Object* sender) = 0;
};
