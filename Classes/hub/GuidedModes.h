#pragma once
// What the tutorial's last chapters press on the mode screens, as a player's taps would: a difficulty row's
// fight button on the copy entry panel and the underground palace's fight. The screens implement these; the
// tutorial finds the open one through the hub and does nothing when it is not open.

namespace engine {
class Object;
} // namespace engine

class GuidedCopyPanel {
public:
    virtual ~GuidedCopyPanel() = default;
    virtual void onFightCallback(engine::Object* sender) = 0;
};

class GuidedPalace {
public:
    virtual ~GuidedPalace() = default;
    virtual void onFightCallback(engine::Object* sender) = 0;
};
