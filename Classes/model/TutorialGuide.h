#pragma once
// The tutorial controller as the model's decoders and the screens reach it: the chapter the server reports,
// the opening scripted battle, the one question a screen asks at its hook (does the tutorial take over at
// this step), the hand-over to a named step and the target boxes that screens store. GameGuideManage
// implements it; the application delegate registers it. Unregistered, tutorialGuide() answers with a
// controller that never takes over and keeps nothing.

#include "model/GuideSlot.h"
#include "model/GuideStep.h"
#include "net/Seam.h"

#include "engine/Geometry.h"

namespace engine {
class Object;
} // namespace engine

class TutorialGuide {
public:
    virtual ~TutorialGuide() = default;
    virtual void setGuideStep(int chapter) = 0;
    virtual void startOpeningBattle() = 0;

    // Whether a chapter's step chain runs at all.
    virtual bool isGuiding() const = 0;
    // Whether the running chain stands at the step, so that the screen asking hands over there.
    virtual bool takesOverAt(GuideStep step) const = 0;
    // Runs the step's operation; the sender is the tapped node or the screen, and may be null.
    virtual void enter(GuideStep step, engine::Object* sender) = 0;
    // Sets the chain running at the step without running it: a chapter start that opens a screen first.
    virtual void holdAt(GuideStep step) = 0;
    // Stores the world box of the widget a step points at.
    virtual void setGuideRect(GuideSlot slot, const engine::Rect& rect) = 0;
    // A screen's resume point: starts the step due there and answers true when the tutorial took over
    // (the screen then skips its own continuation).
    virtual bool iContinueGuide() = 0;
};

using TutorialGuideSeam = Seam<TutorialGuide>;

TutorialGuide& tutorialGuide();
